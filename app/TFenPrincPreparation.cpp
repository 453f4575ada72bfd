// The main window's side of the corpus preparation: the preparation window on page 0, what it
// needs of the main window, its work files at a clean exit.

#include "TFenPrinc.h"

#include "HotePreparationCorpus.h"
#include "KVXE2userlang.h"
#include "OuvertureBase.h"
#include "TFormPreparationCorpus.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"
#include "preparationcorpus14.h"

#include <QFileInfo>
#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

class HotePreparationFenPrinc : public HotePreparationCorpus {
public:
    explicit HotePreparationFenPrinc(TFenPrinc& fen) : m_fen(fen) {}

    const InterfaceMessages* Messages() const override { return m_fen.tableMessages.get(); }
    QString TexteAPreparer() const override { return m_fen.TexteAPreparer(); }
    int64_t ChoixTexte() const override { return m_fen.texteCourant.choix; }
    QString NomTexte() const override { return m_fen.texteCourant.nomTexte; }
    QString RepBin() const override { return m_fen.repBin; }
    QString RepTxtRecod() const override { return m_fen.repTxtRecod; }
    ParametresSegmentation ParametresDecoupage() const override
    {
        return {m_fen.repUtils,     m_fen.repBases,          m_fen.delimsFixes2,
                m_fen.delimsFixes1, m_fen.delimiteursFormes, m_fen.delimiteursSections};
    }
    void InitJauge() override { m_fen.InitJauge(); }
    void AvanceJauge(int32_t n) override { m_fen.AvanceJauge(n); }
    void AfficheMessageStatut(int32_t numero) override { m_fen.AfficheMessageStatut(numero); }
    void AfficheTexteStatut(const QString& texte) override { m_fen.AfficheTexteStatut(texte); }
    void Signale(const QString& texte, bool erreur) override
    {
        static_cast<HoteParametrageCorpus&>(m_fen).Signale(texte, erreur);
    }
    QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) override
    {
        return m_fen.ChoisitFichierEnregistrement(propose, filtre);
    }
    void FixeCheminTexte(const QString& chemin) override
    {
        m_fen.FixeCheminTexte(chemin);
        // The saved working copy is UTF-8 whatever the text it came from.
        m_fen.texteCourant.texteTranscode = false;
        m_fen.texteCourant.cheminTexteUtf8 = chemin;
    }
    void TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections) override
    {
        m_fen.TransmetTexteParametrage(delimFormes, delimSections);
    }
    void RetourParametrageCorpus() override { m_fen.RetourParametrageCorpus(); }

private:
    TFenPrinc& m_fen;
};

}  // namespace

QString TFenPrinc::TexteAPreparer() const
{
    if (texteCourant.texteTranscode && !texteCourant.cheminTexteUtf8.isEmpty())
        return texteCourant.cheminTexteUtf8;
    return texteCourant.cheminTexte;
}

void TFenPrinc::InstalleFenPreparation()
{
    if (!hotePreparation)
        hotePreparation = std::make_shared<HotePreparationFenPrinc>(*this);
    auto* fenetre = qobject_cast<TFormPreparationCorpus*>(fenPreparation.data());
    if (!fenetre) {
        fenetre = new TFormPreparationCorpus(TabPreparation, hotePreparation.get(), erreurCles);
        fenPreparation = fenetre;
        TabPreparation->layout()->addWidget(fenetre);
        const QSignalBlocker bloque(fenetre->PageControl1);
        fenetre->PageControl1->setCurrentIndex(0);
    } else {
        fenetre->ActualiseTexte(erreurCles);
    }
    // The registry is made again with every base: the page's sheets come back with it.
    if (gestionnaireFiches && gestionnaireFiches->RetourneIdFiche(0, 0) < 0) {
        QStringList titres;
        for (int t = 0; t < 4; ++t)
            titres << fenetre->PageControl1->tabText(t);
        OuvertureBase::EnregistreFichesPreparation(*gestionnaireFiches, titres);
    }
    const int page = FenMerePageFond->indexOf(TabPreparation);
    FenMerePageFond->setTabVisible(page, true);
    fenetre->show();
    const QSignalBlocker bloque(FenMerePageFond);
    FenMerePageFond->setCurrentIndex(page);
}

void TFenPrinc::TraduitFenPreparation()
{
    if (auto* fenetre = qobject_cast<TFormPreparationCorpus*>(fenPreparation.data()))
        fenetre->Traduit();
}

void TFenPrinc::NettoieFichiersPreparation()
{
    for (const QString& nom : {preparationcorpus14::kCopieTravail, preparationcorpus14::kEntreeCompteur}) {
        const QString chemin = repUtils + nom;
        if (QFileInfo(chemin).isFile())
            QFile::remove(chemin);
    }
    // Only the temporary base this run wrote: any other base is a user's.
    if (auto* fenetre = qobject_cast<TFormPreparationCorpus*>(fenPreparation.data()))
        fenetre->SupprimeBaseTemporaire();
}
