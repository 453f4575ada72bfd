// The partition window: its tabs, the part menu, the term menu, the list exports and the part
// permutation.

#include "StatPartEssai.h"
#include "../FichiersEssai.h"

#include "CalcSpecTot.h"
#include "ModeleStatPart.h"
#include "Rapport.h"
#include "Specif.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

using essai::StatPartTest;

namespace {

// Parts a and b hold 13 words each and c holds 12, 38 in all. Over the whole text x and y occur 12
// times each, w 8 and z 6, and z is found only in c. The row numbers, sizes and term counts
// expected below depend on this string.
const QString kTexte = QStringLiteral(
    "<k=a> x x x x x x x x x x w w y <k=b> y y y y y y y y y y w w x <k=c> w w z z z z x y w w z z");

// Flattens a menu into its texts in display order, with "-" for a separator, so that one
// comparison checks content, order and grouping.
QStringList Actions(const QMenu* menu)
{
    QStringList l;
    for (const QAction* a : menu->actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

}  // namespace

TEST_F(StatPartTest, NewWindowShowsTwoTabsAndResetsThePartitionFlags)
{
    Partitionne(kTexte);
    // Flags that differ from the defaults are set before the window is built; otherwise the reset
    // by the constructor could not be told from values that were already there.
    partition->PartiesActives = {0, 1, 0};
    partition->PartiesSelectionnees = {1, 1, 0};
    fen = std::make_unique<TFenStatPart>(nullptr, QStringLiteral("Arial"), 3, CouleurRGB(1, 2, 3), &messages,
                                         partition.get(), hoteFenetre);
    EXPECT_EQ(partition->PartiesActives, (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(partition->PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(fen->OngletsVisibles(), (QStringList{"TabPCLC", "TabVentilation"}));
    EXPECT_EQ(fen->FenPartPageFond->currentWidget(), fen->TabPCLC);
    EXPECT_EQ(fen->FenPartPageFond->tabText(0), QStringLiteral("[262/0]"));
    EXPECT_EQ(fen->FenPartPageFond->tabText(1), QStringLiteral("[42/0]"));
    EXPECT_EQ(fen->windowTitle(), QStringLiteral("[262/0]k"));
    // Three parts plus the header row and the totals row make 5, so part j sits on row j + 1.
    EXPECT_EQ(fen->ModeleParties->NbLignesGrille(), 5);
    // The tab order the main window's sheets rely on; an unknown name gives the first tab.
    const QStringList ordre{"TabPCLC",   "TabVentilation", "TabAFC",      "TabSpecTot", "TabSpecChrono",
                            "TabCAHP",   "TabCAHF",        "TabAccVocab", "TabPareto",  "TabSpecDiachro"};
    // Indexes count the hidden tabs too: only two tabs are visible at this point, yet
    // TabSpecDiachro is still at 9.
    for (int i = 0; i < ordre.size(); ++i)
        EXPECT_EQ(fen->IndexOnglet(ordre[i]), i);
    EXPECT_EQ(fen->IndexOnglet(QStringLiteral("TabInconnu")), 0);

    // A second window on another partition keeps its own state.
    Partition autre(base->base.get(), -1);
    TFenStatPart deuxieme(nullptr, QStringLiteral("Arial"), 4, 0, &messages, &autre, hoteFenetre);
    // Row 1 is the first part. The click selects it in this window's partition only, and the
    // single flag of autre stays 0.
    fen->GrdPCLCClick(3, 1);
    EXPECT_EQ(fen->NbPartiesSelectionnees(), 1);
    EXPECT_EQ(deuxieme.NbPartiesSelectionnees(), 0);
    EXPECT_EQ(autre.PartiesSelectionnees, (std::vector<uint8_t>{0}));
}

TEST_F(StatPartTest, PartMenuOnlyForAPartRowAndItsSpecificitiesKeepTheSelection)
{
    std::vector<std::vector<uint8_t>> vues;
    std::vector<std::pair<int32_t, int32_t>> runs;
    essai::HoteStatPartEssai hote;
    // Copies the selection as it stands during the call, the only moment when the temporary
    // selection made by SpecificitesPartie can be seen.
    hote.specificites = [&] { vues.push_back(partition->PartiesSelectionnees); };
    hote.afficheIntervallesCarte = [&](const std::vector<std::pair<int32_t, int32_t>>& r) { runs = r; };
    TFenStatPart& f = Ouvre(kTexte, hote);
    // A left press does nothing; a right press on the forms column charts it and opens the menu.
    f.GrdPCLCMouseDown(4, 2, Qt::LeftButton);
    EXPECT_EQ(f.ModeleParties->MesureBarre(), 3);
    EXPECT_EQ(f.MenuPartie, nullptr);
    // Row 2 is part b, hence the "k : b" heading. The column clicked becomes the charted measure,
    // here 4 in place of the 3 the window starts with.
    f.GrdPCLCMouseDown(4, 2, Qt::RightButton);
    EXPECT_EQ(f.ModeleParties->MesureBarre(), 4);
    ASSERT_NE(f.MenuPartie, nullptr);
    EXPECT_EQ(Actions(f.MenuPartie), (QStringList{"k : b", "-", "[310/0]", "[193/0]", "[76/0]"}));
    // The header and the totals row name no part: no menu.
    for (int32_t ligne : {0, 4, -1}) {
        f.GrdPCLCMouseDown(6, ligne, Qt::RightButton);
        EXPECT_EQ(f.MenuPartie, nullptr) << ligne;
    }
    // The right presses on column 6 changed the charted measure although none of their rows opened
    // a menu, so charting does not depend on the row naming a part.
    EXPECT_EQ(f.ModeleParties->MesureBarre(), 6);

    f.GrdPCLCClick(2, 1);  // part a selected
    // Column 0 switches the active flag of a part, while column 2 in the click above switches its
    // selection.
    f.GrdPCLCClick(0, 3);  // part c inactive
    // The argument is a part index from 0, not a grid row: 2 is part c, which was just made
    // inactive, so the host is not called.
    f.SpecificitesPartie(2);
    EXPECT_TRUE(vues.empty());
    f.SpecificitesPartie(1);
    ASSERT_EQ(vues.size(), 1u);
    // During the call only b is selected, then the user's own selection of a comes back. Losing
    // that restore would silently change what the next calculation covers.
    EXPECT_EQ(vues[0], (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(partition->PartiesSelectionnees, (std::vector<uint8_t>{1, 0, 0}));

    f.SectionsPartie(1);
    // Part b is one unbroken stretch of the text, so a single pair is expected. Its bounds differ
    // by 14, against 13 words in the part.
    EXPECT_EQ(runs, (std::vector<std::pair<int32_t, int32_t>>{{15, 29}}));
}

TEST_F(StatPartTest, TermMenuTakesTheTermOfItsRowAndNothingOutsideTheRows)
{
    std::vector<int32_t> formes;
    int concordances = 0;
    essai::HoteStatPartEssai hote;
    hote.fixeFormesCourantes = [&](const std::vector<int32_t>& f) { formes = f; };
    hote.concordanceFormes = [&] { ++concordances; };
    hote.listeNomsPartitions = [] { return QStringList{"k", "t"}; };
    TFenStatPart& f = Ouvre(kTexte, hote);
    auto calcul = std::make_unique<CalcSpecTot>(partition.get(), false, false, 2, 5, -50, nullptr, 0, false);
    f.FixeCalcSpecTot(std::move(calcul));
    // Four terms fill rows 1 to 4 under the header, which makes 5 the first row past the end in
    // the loop below.
    f.InitGrilleSpecTot(4, false);
    f.AfficheOngletSpecTot();
    EXPECT_EQ(f.OngletsVisibles(), (QStringList{"TabPCLC", "TabVentilation", "TabSpecTot"}));

    for (int32_t ligne : {-1, 0, 5}) {
        f.PopupMenuDicNumPopup(ligne);
        EXPECT_TRUE(f.TermesCourants().empty()) << ligne;
        // Triggering the first entry while no term is current must have no effect; the counter and
        // boites are checked once, after the three rows.
        f.PopupMenuDicNum->actions().first()->trigger();
    }
    EXPECT_EQ(concordances, 0);
    EXPECT_TRUE(boites.isEmpty());
    f.PopupMenuDicNumPopup(2);
    // Row 2 is the second term, index 1, because row 0 is the header. The host receives the same
    // list through fixeFormesCourantes.
    EXPECT_EQ(f.TermesCourants(), (std::vector<int32_t>{f.ModeleTotal->Termes()[1]}));
    EXPECT_EQ(formes, f.TermesCourants());
    EXPECT_EQ(boites, (QStringList{base->base->RetourneGraphie(f.ModeleTotal->Termes()[1])}));
    EXPECT_EQ(Actions(f.PopupMenuDicNum), (QStringList{"[22/0]", "[42/1]", "[133/1]", "[193/0]"}));
    // The submenu takes its entries from listeNomsPartitions, so it offers both k and t although
    // the window itself is open on k.
    EXPECT_EQ(Actions(f.PopupMenuDicNum->actions()[1]->menu()), (QStringList{"k", "t"}));
    f.PopupMenuDicNum->actions().first()->trigger();
    EXPECT_EQ(concordances, 1);
}

TEST_F(StatPartTest, ListExportsWriteTheBanalOrSpecificTermsAsTheScoresSay)
{
    QTemporaryDir dossier;
    QString choisi;
    int dialogues = 0;
    essai::HoteStatPartEssai hote;
    // Returns choisi by reference capture, so each step below sets the next answer of the dialog,
    // and an empty string stands for a cancelled one.
    hote.choixFichierListe = [&](const QString&) {
        ++dialogues;
        return choisi;
    };
    TFenStatPart& f = Ouvre(kTexte, hote);
    f.FixeCalcSpecTot(std::make_unique<CalcSpecTot>(partition.get(), false, false, 2, 5, -50, nullptr, 0, false));
    f.InitGrilleSpecTot(4, false);

    // The oracle: each term's largest score over the parts, from counts made here.
    std::map<int32_t, int32_t> plusGrand;
    // Sizes of a, b and c in words, counted by hand from kTexte: 10 + 2 + 1 for a and for b, 2 + 4
    // + 1 + 1 + 2 + 2 for c. They add up to the 38 passed below.
    const int32_t tailles[] = {13, 13, 12};
    for (int32_t t : f.ModeleTotal->Termes()) {
        const int32_t F = base->base->RetourneFrq(t);
        for (int32_t j = 0; j < 3; ++j)
            plusGrand[t] = std::max(plusGrand[t], std::abs(SpecifArrondie(38, tailles[j], F, partition->FreqForme(t, j),
                                                                            0.05, -50)));
    }
    // Builds the whole expected file: a UTF-8 byte order mark, then one term per line in the order
    // of the model. The threshold is ignored for the banal list, which wants a largest score of
    // exactly 0.
    const auto attendu = [&](bool banales, int32_t seuil) {
        QByteArray octets("\xEF\xBB\xBF");
        for (int32_t t : f.ModeleTotal->Termes())
            if (banales ? plusGrand[t] == 0 : plusGrand[t] >= seuil)
                octets += base->base->RetourneGraphie(t).toUtf8() + '\n';
        return octets;
    };

    // The name has no extension, and the file is looked for with .lst added. The second export
    // already ends in .lst and must keep its name as it is.
    choisi = dossier.filePath(QStringLiteral("specifiques"));
    f.EditSeuilSpecif->setText(QStringLiteral(" 3 "));
    f.RadioButtonExporterFormesSpecifsClick();
    EXPECT_EQ(essai::litOctets(choisi + QStringLiteral(".lst")), attendu(false, 3));
    // The byte order mark alone takes 3 bytes, so this makes sure at least one term passes the
    // threshold; the comparison above would otherwise hold for an empty list.
    EXPECT_GT(attendu(false, 3).size(), 3);
    choisi = dossier.filePath(QStringLiteral("banales.lst"));
    f.RadioButtonExporterFormesBanalesClick();
    EXPECT_EQ(essai::litOctets(choisi), attendu(true, 0));

    // A threshold that is no number stops before the dialog; a cancelled dialog writes nothing.
    f.EditSeuilSpecif->setText(QStringLiteral("trois"));
    f.RadioButtonExporterFormesSpecifsClick();
    EXPECT_EQ(dialogues, 2);
    EXPECT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites.value(0).startsWith(u'!'));
    EXPECT_TRUE(boites.value(0).endsWith(QStringLiteral("trois"))) << boites.value(0).toStdString();
    choisi.clear();
    f.RadioButtonExporterFormesBanalesClick();
    EXPECT_EQ(dialogues, 3);
    // Only the two lists from the successful exports are in the folder.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(StatPartTest, PermutationWritesThePartsInTheOrderOfTheFile)
{
    QTemporaryDir dossier;
    // The trailing slash is needed because file names are appended directly to this string.
    const QString recod = dossier.path() + u'/';
    essai::HoteStatPartEssai hote;
    hote.dossierTxtRecod = [&] { return recod; };
    TFenStatPart& f = Ouvre(QStringLiteral("<k=a> un ¶ deux <k=b> trois <k=c> quatre"), hote);
    // Hidden until a click with Ctrl on the title panel.
    f.Panel9Click(Qt::NoModifier);
    EXPECT_TRUE(f.ButtonPermutationParties->isHidden());
    f.Panel9Click(Qt::ControlModifier);
    EXPECT_FALSE(f.ButtonPermutationParties->isHidden());

    const QString resu = recod + QStringLiteral("resu.txt");
    f.ButtonPermutationPartiesClick();
    EXPECT_FALSE(QFile::exists(resu));
    EXPECT_EQ(boites.size(), 1);
    // Only the first line counts, and repeated spaces and the carriage return are tolerated.
    // Numbers start at 1, so "3 1" gives c, then a, and b is left out because it is not named.
    essai::ecritOctets(recod + QStringLiteral("permutation.txt"), QByteArray("  3   1 \r\nignorée\r\n"));
    f.ButtonPermutationPartiesClick();
    // Each word is followed by a space, and ¶ ends its line, which is why part a takes two lines.
    EXPECT_EQ(essai::litOctets(resu), QByteArray("\xEF\xBB\xBF<k=c>quatre \r\n<k=a>un \xC2\xB6 \r\ndeux \r\n"));
    // A number that names no part writes nothing for it; one that is no number writes no file.
    essai::ecritOctets(recod + QStringLiteral("permutation.txt"), QByteArray("4 2 0"));
    // Of 4, 2 and 0 only 2 lies in the range 1 to 3, so b is written alone. No message is added
    // for the other two, as the final count of boites shows.
    f.ButtonPermutationPartiesClick();
    EXPECT_EQ(essai::litOctets(resu), QByteArray("\xEF\xBB\xBF<k=b>trois \r\n"));
    // The earlier result has to go first, or its presence would hide whether the next run wrote a
    // file. That run writes none, even though its first number, 2, names a part.
    QFile::remove(resu);
    essai::ecritOctets(recod + QStringLiteral("permutation.txt"), QByteArray("2 b"));
    f.ButtonPermutationPartiesClick();
    EXPECT_FALSE(QFile::exists(resu));
    EXPECT_EQ(boites.size(), 2);
}

TEST_F(StatPartTest, PartsGridDragCarriesThePartitionAndTakesGroups)
{
    int ventilations = 0;
    essai::HoteStatPartEssai hote;
    hote.afficheVentilation = [&] { ++ventilations; };
    TFenStatPart& f = Ouvre(kTexte, hote);
    auto objet = std::dynamic_pointer_cast<TPartDragObject>(f.GrdPCLCStartDrag());
    ASSERT_TRUE(objet);
    // The drag carries the address of the partition as an integer, so the object means something
    // only while that partition exists.
    EXPECT_EQ(objet->RetourneContenu(), reinterpret_cast<intptr_t>(partition.get()));
    EXPECT_FALSE(f.GrdPCLCDragOver(*objet));
    // The grid refuses its own kind of object, and dropping it anyway does nothing: the count of 1
    // at the end comes from the group alone.
    f.GrdPCLCDragDrop(*objet);
    TTgenDragObject groupe(nullptr, 1, 0xFFFFFF, QString());
    EXPECT_TRUE(f.GrdPCLCDragOver(groupe));
    f.GrdPCLCDragDrop(groupe);
    EXPECT_EQ(ventilations, 1);
}

TEST_F(StatPartTest, ReportElementsGoToTheWorkFolderUnderTheKeysNumberEachWithFilesOfItsOwn)
{
    QTemporaryDir dossier;
    TFenStatPart& f = Ouvre(QStringLiteral("<k=seul> le chat le"));
    EXPECT_FALSE(f.ExporterPCLC());
    auto rapport = std::make_unique<Rapport>(dossier.path() + u'/', nullptr, base->base.get(), &messages, QString());
    // The window was opened before this assignment and the export now succeeds, so the host's
    // report is looked up at the time of the export.
    hoteFenetre.rapport = rapport.get();
    // Read before the export, because a successful export uses up the number: the second element
    // below is named with n + 1.
    const int32_t n = f.CompteurRapport();
    ASSERT_TRUE(f.ExporterPCLC());
    // Without a calculator or a chronological result there is nothing to add.
    EXPECT_FALSE(f.ExporterSpecifTotales());
    EXPECT_FALSE(f.ExporterSpecifChrono());
    const QString racine = QStringLiteral("pclc%1_%2").arg(partition->Cle).arg(n);
    const QString travail = rapport->getDossierTravail();
    EXPECT_TRUE(essai::litOctets(travail + racine + QStringLiteral(".html")).startsWith("<html>"));
    EXPECT_TRUE(essai::litOctets(travail + racine + QStringLiteral(".xml")).startsWith("<contenu>"));
    ASSERT_EQ(rapport->getElements().size(), 1u);
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(fichier, racine);
    EXPECT_EQ(info->getTitre(), QStringLiteral("[263/0] k"));
    EXPECT_EQ(info->getFeuilleStyle(), QStringLiteral("pclc.xsl"));
    EXPECT_EQ(info->getTypes(), (QStringList{"[258/0]", "PCLC"}));
    // A second element of the kind keeps the first's files and has its own.
    ASSERT_TRUE(f.ExporterPCLC());
    ASSERT_EQ(rapport->getElements().size(), 2u);
    EXPECT_EQ(rapport->getElements()[1].first, QStringLiteral("pclc%1_%2").arg(partition->Cle).arg(n + 1));
    EXPECT_TRUE(QFile::exists(travail + racine + QStringLiteral(".xml")));
    rapport.reset();
    // The host keeps a plain pointer and outlives this test body, while the report belongs to the
    // test, so the pointer must not be left behind.
    hoteFenetre.rapport = nullptr;
}

TEST_F(StatPartTest, TotalSpecificitiesElementMovesTheGaugeAndStopsAtAnUnwritablePage)
{
    std::vector<int32_t> pas;
    essai::HoteStatPartEssai hote;
    hote.avanceJauge = [&pas](int32_t n) { pas.push_back(n); };
    TFenStatPart& f = Ouvre(kTexte, hote);
    f.FixeCalcSpecTot(std::make_unique<CalcSpecTot>(partition.get(), false, false, 1, 5, -50, nullptr, 0, false));
    f.InitGrilleSpecTot(base->base->Nbform(), false);
    ASSERT_EQ(f.ModeleTotal->Termes().size(), 4u);
    QTemporaryDir dossier;
    auto rapport = std::make_unique<Rapport>(dossier.path() + u'/', nullptr, base->base.get(), &messages, QString());
    hoteFenetre.rapport = rapport.get();
    const QString travail = rapport->getDossierTravail();
    // Works out the path from the counter at the time of the call, so it has to run just before
    // the export whose files it names.
    const auto racineSuivante = [&] {
        return travail + QStringLiteral("tfg%1_%2").arg(partition->Cle).arg(f.CompteurRapport());
    };
    QString racine = racineSuivante();

    // A folder where the page goes: the element file is not written and nothing is registered.
    ASSERT_TRUE(QDir().mkpath(racine + QStringLiteral(".html")));
    EXPECT_FALSE(f.ExporterSpecifTotales());
    EXPECT_FALSE(QFile::exists(racine + QStringLiteral(".xml")));
    EXPECT_TRUE(rapport->getElements().empty());
    EXPECT_EQ(boites, QStringList{QStringLiteral("![580/0]")});
    // The failed export moves the gauge by no row and still sends the 0 that resets it.
    EXPECT_EQ(pas, std::vector<int32_t>{0});
    ASSERT_TRUE(QDir().rmdir(racine + QStringLiteral(".html")));

    // The gauge steps forward through the rows of both files, within its 300 steps, and is reset.
    pas.clear();
    // Worked out again rather than reused, so the test holds whether or not the failed export used
    // up a number.
    racine = racineSuivante();
    ASSERT_TRUE(f.ExporterSpecifTotales());
    ASSERT_GE(pas.size(), 3u);
    EXPECT_EQ(pas.back(), 0);
    // The last entry is the reset and is left out of the range. The ASSERT_GE above guarantees
    // that end() - 1 is valid.
    EXPECT_TRUE(std::all_of(pas.begin(), pas.end() - 1, [](int32_t n) { return n > 0; }));
    // The steps are increments, so their sum is the distance travelled, and the closing 0 adds
    // nothing to it.
    EXPECT_LE(std::accumulate(pas.begin(), pas.end(), 0), 300);
    EXPECT_TRUE(essai::litOctets(racine + QStringLiteral(".html")).startsWith("<html>"));
    EXPECT_TRUE(essai::litOctets(racine + QStringLiteral(".xml")).endsWith("</tgsp>\n</contenu>\n"));
    ASSERT_EQ(rapport->getElements().size(), 1u);
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(travail + fichier, racine);
    EXPECT_EQ(info->getTitre(), QStringLiteral("[244/0] - k"));
    EXPECT_EQ(info->getFeuilleStyle(), QStringLiteral("specif-totale.xsl"));
    EXPECT_EQ(info->getTypes(), (QStringList{"[258/0]", "[264/0]"}));
    rapport.reset();
    hoteFenetre.rapport = nullptr;
}
