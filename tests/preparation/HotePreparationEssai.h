#pragma once
// A small host for the preparation window: workspace folders of its own, the installed counter
// in its tools folder, a text to prepare, the calls back to the main window recorded, and the
// user's side a test answers.

#include "HoteEssai.h"
#include "../FichiersEssai.h"

#include "HotePreparationCorpus.h"
#include "TFormPreparationCorpus.h"

#include <QFileInfo>

namespace essai {

class HotePreparationEssai : public HotePreparationCorpus {
public:
    HotePreparationEssai()
    {
        for (const char* d : {"bin/utils", "txtrecod", "bases", "textes"})
            QDir().mkpath(rep + QLatin1String(d));
        CopieOutil(QStringLiteral("typocount"), RepUtils());
    }
    // The text of that name, made the current one.
    QString ecritTexte(const QString& nom, const QByteArray& octets)
    {
        texte = rep + QStringLiteral("textes/") + nom;
        ecritOctets(texte, octets);
        return texte;
    }
    QString RepUtils() const { return rep + QStringLiteral("bin/utils/"); }
    QString CopieTravail() const { return RepUtils() + QStringLiteral("preparation.txt"); }

    const InterfaceMessages* Messages() const override { return &messages; }
    QString TexteAPreparer() const override { return texte; }
    int64_t ChoixTexte() const override { return choixTexte; }
    QString NomTexte() const override { return QFileInfo(texte).fileName(); }
    QString RepBin() const override { return rep + QStringLiteral("bin/"); }
    QString RepTxtRecod() const override { return rep + QStringLiteral("txtrecod/"); }
    ParametresSegmentation ParametresDecoupage() const override
    {
        return {RepUtils(), rep + QStringLiteral("bases/"), QStringLiteral(" \t\r"), QStringLiteral("<&>\n¶"),
                delimiteursFormes, delimiteursSections};
    }
    void InitJauge() override {}
    void AvanceJauge(int32_t) override {}
    void AfficheMessageStatut(int32_t numero) override { statuts << numero; }
    void AfficheTexteStatut(const QString&) override {}
    void Signale(const QString& t, bool) override { signales << t; }
    QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) override
    {
        propositions << propose << filtre;
        return choix;
    }
    void FixeCheminTexte(const QString& chemin) override
    {
        cheminsFixes << chemin;
        texte = chemin;
    }
    void TransmetTexteParametrage(const QString& f, const QString& s) override { transmis << f << s; }
    void RetourParametrageCorpus() override { ++retours; }
    DialoguesUtilisateur& Utilisateur() override { return utilisateur; }

    QTemporaryDir dir;
    QString rep = dir.path() + u'/';
    MessagesNumeros messages;
    DialoguesEssai utilisateur;
    QString texte;
    int64_t choixTexte = 0;  // grows as the user chooses or segments a text
    QString delimiteursFormes = QStringLiteral(".,;:!?"), delimiteursSections = QStringLiteral("§");
    QString choix;  // the file the save dialog answers, "" for cancel
    QList<int32_t> statuts;
    QStringList signales, propositions, cheminsFixes, transmis;
    int retours = 0;
};

}  // namespace essai
