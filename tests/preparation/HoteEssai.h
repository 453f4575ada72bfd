/*
 * Stands in for the application behind the corpus set-up code: a test sets the answers in public
 * fields, acts, then reads what was recorded in the lists and counters. The workspace is a
 * temporary directory with folders made by the constructor, holding real tools, scripts put in
 * their place or nothing. SegmenteTexte does real work: it hands the text to TexteCourant with the
 * delimiters that FixeDelimiteurs stored, so those have to be set first. The other callbacks
 * mostly record their arguments and return a preset answer.
 */
#pragma once
// A small host for the set-up page: its own workspace folders, the real tool programs copied
// into its tools folder, the commands recorded, and the user's side a test answers.

#include "../DialoguesEssai.h"
#include "../OutilsEssai.h"
#include "../shell/AppEssai.h"

#include "Configuration.h"
#include "EspaceTravail.h"
#include "HoteParametrageCorpus.h"
#include "InterfaceMessages.h"
#include "TexteCourant.h"
#include "TexteUtf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace essai {

class MessagesNumeros : public InterfaceMessages {
public:
    // Message 571 reads "[571]", so expectations check the number asked for and not its wording;
    // the second argument plays no part.
    QString RetourneMessage(int32_t numero, int32_t) const override { return QStringLiteral("[%1]").arg(numero); }
};

class HoteEssai : public HoteParametrageCorpus {
public:
    explicit HoteEssai(bool outils = true) : reglages(rep)
    {
        // Made before any tool is copied or script written, since opening a file for writing does
        // not create its folder; mkpath makes the missing parents too.
        for (const char* d : {"bin/utils", "bin/illustrations", "config", "txtrecod", "bases", "textes"})
            QDir().mkpath(rep + QLatin1String(d));
        // With false the tools folder starts empty, and the test puts in it only the programs or
        // scripts it wants.
        if (outils) {
            for (const char* nom : {"detect-encoding-quorix", "recodeur"})
                copieOutil(QLatin1String(nom));
        }
        encodages = EspaceTravail::LignesEncodagesDefaut();
    }
    void copieOutil(const QString& nom) { CopieOutil(nom, RepUtils()); }
    void script(const QString& nom, const QByteArray& corps)
    {
        QFile f(RepUtils() + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + corps + "\n");
        // Closed before it is made executable: Linux refuses to run a file that is still open for
        // writing.
        f.close();
        QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString ecritTexte(const QString& nom, const QByteArray& octets)
    {
        QFile f(rep + QStringLiteral("textes/") + nom);
        // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
        // that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        return f.fileName();
    }

    const InterfaceMessages* Messages() const override { return &messages; }
    TexteCourant& Texte() override { return texte; }
    Configuration& Reglages() override { return reglages; }
    QStringList Encodages() const override { return encodages; }
    QString DelimsFixes() const override { return QStringLiteral("<&>\n¶"); }
    QString RepUtils() const override { return rep + QStringLiteral("bin/utils/"); }
    QString RepConfig() const override { return rep + QStringLiteral("config/"); }
    QString RepTxtRecod() const override { return rep + QStringLiteral("txtrecod/"); }
    QString RepBin() const override { return rep + QStringLiteral("bin/"); }
    void FixeDelimiteurs(const QString& f, const QString& s) override
    {
        delimiteursFormes = f;
        delimiteursSections = s;
    }
    void FixeErreurCles(bool e) override { erreurCles = e; }
    bool ChoisitFichierTexte(const QString&, const QString&) override
    {
        if (choix.isEmpty())
            return false;
        texte.FixeChemin(choix);
        return true;
    }
    bool SegmenteTexte(const QString& chemin) override
    {
        segmentes << chemin;
        const ParametresSegmentation p{RepUtils(), rep + QStringLiteral("bases/"), QStringLiteral(" \t\r"),
                                       DelimsFixes(), delimiteursFormes, delimiteursSections};
        return texte.Segmente(chemin, p, Messages(), {}, {}, [this](const QString& t) { signales << t; });
    }
    bool EcritConfiguration() override
    {
        ++ecritures;
        return true;
    }
    bool OuvreBase(const QString& par) override
    {
        ouvertes << par;
        return ouvertureReussie;
    }
    // Each call adds two entries, so one reset leaves a list of two strings.
    void ReinitialiseBase(const QString& f, const QString& s) override { reinitialisations << f << s; }
    void MontreFeuilles() override { ++feuillesMontrees; }
    void Signale(const QString& t, bool) override { signales << t; }
    DialoguesUtilisateur& Utilisateur() override { return utilisateur; }

    QTemporaryDir dir;
    // Must stay after dir and before reglages: members are initialised in declaration order, and
    // each of these is built from the one before.
    QString rep = dir.path() + u'/';
    MessagesNumeros messages;
    DialoguesEssai utilisateur;
    TexteCourant texte;
    Configuration reglages;
    QStringList encodages;
    QString choix;  // the file the open dialog answers, "" for cancel
    QString delimiteursFormes, delimiteursSections;
    QStringList segmentes, ouvertes, reinitialisations, signales;
    int ecritures = 0, feuillesMontrees = 0;
    bool erreurCles = false;
    bool ouvertureReussie = true;
};

}  // namespace essai
