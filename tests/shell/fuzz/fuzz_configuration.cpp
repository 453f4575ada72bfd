// Mutated configuration files: reading never fails on content, every size it keeps lies within
// its bounds, and one rewrite reaches a fixed point: read again, the file gives the same
// settings, nothing to report, and only the writer's lines and the known kept keys.
// Usage: fuzz_configuration SEED COUNT
#include "Mutations.h"

#include "Configuration.h"
#include "TexteUtf8.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Flattens the settings into one list of texts so that two configurations compare with a single
// `!=`. The order is fixed, so a position holds the same setting in both lists. A setting left out
// here could change across a rewrite unnoticed.
QStringList Reglages(const Configuration& c)
{
    QStringList r;
    for (int32_t n : {c.taillePoliceResultats, c.taillePoliceInterface, c.carteSectionsLgBoites,
                      c.carteSectionsNbBoitesLigne, c.tailleInitialePanneauFond, c.tailleFonteAFCParties,
                      c.tailleFonteAFCClasses, c.tailleFonteAFCTermes, c.tailleAxesAFC})
        r << QString::number(n);
    for (TCouleur k : {c.couleurFondGraphiques, c.couleurFondAFCParties, c.couleurCadreAFCParties,
                       c.couleurTexteAFCParties, c.couleurFondAFCClasses, c.couleurCadreAFCClasses,
                       c.couleurTexteAFCClasses, c.couleurTexteAFCTermes, c.couleurAxesAFC, c.couleurTresse})
        r << QString::number(k);
    for (bool b : {c.imageSplash, c.topoTex, c.workInProgress, c.firstUtilisation})
        r << (b ? QStringLiteral("1") : QStringLiteral("0"));
    r << c.langueInterface << c.directionTexte << c.policeResultats << c.policeInterface << c.nomFonteAFCParties
      << c.nomFonteAFCClasses << c.nomFonteAFCTermes << c.parentWorkspace << c.corpusParDefaut;
    return r;
}

// Font sizes are held between two constants. The box sizes run from 10 to their own maximum, while
// the left panel has a floor of 400 and no ceiling tested here.
bool DansSesBornes(const Configuration& c)
{
    for (int32_t t : {c.taillePoliceResultats, c.taillePoliceInterface, c.tailleFonteAFCParties,
                      c.tailleFonteAFCClasses, c.tailleFonteAFCTermes})
        if (t < Configuration::kTaillePoliceMin || t > Configuration::kTaillePoliceMax)
            return false;
    return c.carteSectionsLgBoites >= 10 && c.carteSectionsLgBoites <= Configuration::kLgBoitesMax
           && c.carteSectionsNbBoitesLigne >= 10 && c.carteSectionsNbBoitesLigne <= Configuration::kNbBoitesLigneMax
           && c.tailleInitialePanneauFond >= 400;
}

}  // namespace

int main(int argc, char** argv)
{
    std::mt19937 g;
    long nombre = 0;
    if (!essai::arguments(argc, argv, "fuzz_configuration", g, nombre))
        return 2;
    // The added Q5Workspace and corpusParDefaut lines belong to the keys a rewrite keeps, so
    // mutations also reach that path.
    QStringList lignesModele = Configuration::LignesDefaut();
    lignesModele << QStringLiteral("Q5Workspace=/data/moi/") << QStringLiteral("corpusParDefaut=a.par")
                 << QStringLiteral("workInProgress=false");
    QByteArray modele("\xEF\xBB\xBF");
    for (const QString& l : lignesModele)
        modele += l.toUtf8() + "\r\n";
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("quorix5.ini"));
    // Cases found before, run first: lines longer than the reader's chunks, with and without a
    // line end.
    const QByteArray longue(3 << 19, 'p');
    // Each long run is 3 << 19 = 1572864 bytes. It stands in turn as a value on a closed last
    // line, as a last line without an end, and as the first line, where left(3) and mid(3) keep
    // the three-byte mark in front of it.
    const QList<QByteArray> graines = {modele + "policeResultats=" + longue + "\r\n", modele + longue,
                                       modele.left(3) + longue + "\r\n" + modele.mid(3)};
    long signales = 0;
    // The three cases come on top of COUNT: asking for 1000 runs 1003 files, and the printed total
    // includes them.
    nombre += graines.size();
    for (long i = 0; i < nombre; ++i) {
        const QByteArray octets = i < graines.size() ? graines[i]
            : essai::mute(modele, g, {"=", "-1", "0", "2147483648", "99999", "$", "0x", "\xC3", "\t", "\r\n", "cl", " "});
        const auto faute = [&](const char* quoi) { return essai::faute("fuzz_configuration", i, octets, quoi); };
        if (!essai::ecritEssai(chemin, octets))
            return 1;
        Configuration config(dossier.path());
        if (!config.LitConfiguration())
            return faute("a readable file reported unreadable");
        if (!DansSesBornes(config))
            return faute("a size outside its bounds");
        // Counts files with at least one replaced value, not the values themselves.
        signales += config.Replis().empty() ? 0 : 1;
        // The writer takes the panel width from its argument, not from the settings. Passing the
        // width just read is what lets the comparison below hold for that field.
        if (!config.EcritConfiguration(config.tailleInitialePanneauFond))
            return faute("the rewrite failed");
        // A second object on the same folder, so that nothing held in memory by the first can hide
        // a loss in the file.
        Configuration relue(dossier.path());
        if (!relue.LitConfiguration() || Reglages(relue) != Reglages(config))
            return faute("the rewritten file reads to other settings");
        // The file now holds the values used instead of the ones replaced, so a second read must
        // have nothing left to replace.
        if (!relue.Replis().empty())
            return faute("the rewritten file still has values to report");
        QStringList ecrites;
        quorix::LitLignes(chemin, ecrites);
        static const QStringList kGardees{"firstUtilisation", "repertoireWorkSpace", "Q5Workspace", "corpusParDefaut"};
        if (ecrites.size() < 31)
            return faute("the writer's lines are missing");
        // The writer's own 31 lines take indexes 0 to 30, and the kept keys follow. A line without
        // an equals sign splits to an empty key, which is not in the list, so leftover garbage
        // fails here too. Adding a line to the writer means changing both 31s.
        for (qsizetype k = 31; k < ecrites.size(); ++k)
            if (!kGardees.contains(Configuration::DecoupeCleValeur(ecrites[k]).first))
                return faute("a line that is no known setting survived");
    }
    std::printf("%ld mutations: %ld with values reported\n", nombre, signales);
    return 0;
}
