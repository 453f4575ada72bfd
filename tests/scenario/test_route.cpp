// The whole road as a user walks it, on a copy of the tree the build lays out: a text of three
// authors checked, segmented and opened; its dictionary, a concordance, the partition by author,
// the parts' characteristics, the specificities, the correspondence analysis and the clustering,
// the section map, the
// distribution and vocabulary-growth charts; every result in the report, the report saved and read by a real browser; a clean exit. Each
// figure is checked against the text counted here, not against what the program wrote.

#include "Oracles.h"

#include "../FichiersEssai.h"
#include "../RouteSansEcran.h"
#include "../Navigateur.h"
#include "../base/BaseEssai.h"
#include "../engine/outils.h"
#include "../factorial/CAHEssai.h"
#include "../shell/AppEssai.h"
#include "../shell/GlisserEssai.h"

#include "CalcSpecTot.h"
#include "ImageCommande.h"
#include "ModeleCarteSections.h"
#include "ModeleConcordance.h"
#include "ModeleDicNum.h"
#include "ModeleStatPart.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "Rapport.h"
#include "TFenAccVoc.h"
#include "TFenCarteParag.h"
#include "TFenChoixFormatFichier.h"
#include "TFenChoixPart.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenGrapheTgen.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamCAHformes.h"
#include "TFenParamAFC.h"
#include "TFenParamSpec.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrinc.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TOptionsOpenDialog.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPonctuation = QStringLiteral(".,:;!?/_-\"'()[]{}$");

// Files of the system's temporary folder that the program names with its own prefixes.
QStringList FichiersTemporaires()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("q3*")}, QDir::Files);
}

class Route : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(dossier.isValid());
        programme = dossier.path() + QStringLiteral("/programme/");
        documents = dossier.path() + QStringLiteral("/documents/");
        ASSERT_TRUE(QDir().mkpath(documents));
        essai::CopieInstallation(programme);
        ASSERT_FALSE(HasFatalFailure());
        reponses = std::make_unique<essai::ReponsesRoute>(documents);
        temporairesAvant = FichiersTemporaires();
        courantAvant = essai::FichiersSous(QDir::currentPath());
    }
    void TearDown() override
    {
        fen.reset();
        reponses.reset();
        TFenPrinc::ExecuteDialogue = nullptr;
        TestFrancais::TearDown();
    }

    // --- The steps of the road, in the order a user takes them ---------------------------------

    void ChoisitEtVerifieTexte()
    {
        fen = std::make_unique<TFenPrinc>(nullptr, programme);
        ASSERT_EQ(fen->ErreurDemarrage(), QString());
        outilsInstalles = essai::FichiersSous(fen->repUtils);
        cheminTexte = documents + QStringLiteral("trois_auteurs.txt");
        essai::ecritOctets(cheminTexte, texte);

        // The text command's open dialog answers with the file as soon as it shows.
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->setDirectory(documents);
            d->selectFile(QFileInfo(cheminTexte).fileName());
            static_cast<QDialog*>(d)->accept();
        });
        fen->boutonImageFichierClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(fen->texteCourant.cheminTexte, cheminTexte);
        // The detector found UTF-8, the first choice of the list.
        EXPECT_EQ(fen->RetourneEncodageDetecte(cheminTexte), QStringLiteral("UTF-8"));
        EXPECT_EQ(page->ComboBoxEncodage->currentIndex(), 0);
        EXPECT_EQ(boites(), QStringList());
    }

    void Segmente()
    {
        page->ImageValide1Click();
        page->ImageGoVerif1Click();
        EXPECT_FALSE(fen->erreurCles);
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbocc], comptage.nbocc);
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbform], int32_t(comptage.frequences.size()));
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbcle], int32_t(comptage.cles.size()));
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbctnu], int32_t(comptage.contenus.size()));
        EXPECT_EQ(boites(), QStringList());
    }

    void OuvreBaseEtDictionnaire()
    {
        page->ImageGoBaseClick();
        ASSERT_NE(fen->baseCourante, nullptr);
        base = fen->baseCourante.get();
        EXPECT_EQ(base->Nbocc(), comptage.nbocc);
        EXPECT_EQ(base->Nbform(), int32_t(comptage.frequences.size()));
        int hapax = 0, fmax = 0;
        for (const auto& [forme, f] : comptage.frequences) {
            EXPECT_EQ(base->RetourneFrq(base->LocFormDic(forme, true)), f) << forme.toStdString();
            hapax += f == 1;
            fmax = std::max(fmax, f);
        }
        EXPECT_EQ(base->Nhap(), hapax);
        EXPECT_EQ(base->Fmax(), fmax);
        auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->fenDicNum.data());
        ASSERT_NE(dictionnaire, nullptr);
        EXPECT_EQ(dictionnaire->Modele->rowCount(), base->Nbform() + base->Nbponct());
        // Listed most frequent first.
        EXPECT_EQ(dictionnaire->Modele->index(0, 0).data().toString(), FormeLaPlusFrequente());
        EXPECT_EQ(boites(), QStringList());
    }

    QString FormeLaPlusFrequente() const
    {
        return std::max_element(comptage.frequences.begin(), comptage.frequences.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

    void Concordance()
    {
        const QString forme = FormeLaPlusFrequente();
        fen->BoutonConcorDropDragDrop(nullptr, *essai::FormesDuDictionnaire(*base, {forme}));
        auto* concor = qobject_cast<TFenConcor*>(fen->fenConcor.data());
        ASSERT_NE(concor, nullptr);
        EXPECT_EQ(concor->Modele().NbLignes(), comptage.frequences.at(forme));
        AjouteAuRapport(QStringLiteral("CONCORDANCES"));
    }

    void PartitionParAuteur()
    {
        TFenChoixPart::Modal = [](TFenChoixPart& d) {
            const auto trouves = d.ListParts->findItems(QStringLiteral("auteur"), Qt::MatchExactly);
            ASSERT_FALSE(trouves.isEmpty());
            d.ListParts->setCurrentItem(trouves.first());
            d.BtnValideClick();
        };
        fen->boutonImagePartitionClick();
        statPart = fen->FenStatPartPage(2);
        ASSERT_NE(statPart, nullptr);
        partition = statPart->partition();
        ASSERT_EQ(partition->NbParties, 3);
        for (int32_t j = 0; j < 3; ++j) {
            const QString nom = base->RetourneGraphie(partition->ContenusParties[size_t(j)]);
            noms.push_back(nom);
            EXPECT_EQ(partition->TaillesParties[size_t(j)], comptage.tailleAuteur.at(nom)) << nom.toStdString();
        }
    }

    // Size, distinct forms, hapaxes and highest frequency of each part, as the grid shows them.
    void CaracteristiquesPrincipales()
    {
        const ModelePCLC& m = *statPart->ModeleParties;
        ASSERT_EQ(m.NbLignesGrille(), 3 + 2);
        for (int32_t ligne = 1; ligne <= 3; ++ligne) {
            const int32_t j = m.PartieLigne(ligne);
            ASSERT_GE(j, 0);
            const std::map<QString, int>& formes = comptage.parAuteur.at(noms[size_t(j)]);
            int hapax = 0, fmax = 0;
            for (const auto& [forme, f] : formes) {
                hapax += f == 1;
                fmax = std::max(fmax, f);
            }
            SCOPED_TRACE(noms[size_t(j)].toStdString());
            EXPECT_EQ(m.TexteCellule(2, ligne), noms[size_t(j)]);
            EXPECT_EQ(m.TexteCellule(3, ligne).toInt(), comptage.tailleAuteur.at(noms[size_t(j)]));
            EXPECT_EQ(m.TexteCellule(4, ligne).toInt(), int(formes.size()));
            EXPECT_EQ(m.TexteCellule(5, ligne).toInt(), hapax);
            EXPECT_EQ(m.TexteCellule(6, ligne).toInt(), fmax);
        }
        AjouteAuRapport(QStringLiteral("STATS_PART"));
    }

    int Sous(const QString& forme, int32_t j) const
    {
        const auto& f = comptage.parAuteur.at(noms[size_t(j)]);
        const auto it = f.find(forme);
        return it == f.end() ? 0 : it->second;
    }

    // One part selected; the dialog asks for the total and the chronological grids too.
    void Specificites()
    {
        const int32_t zola = int32_t(std::find(noms.begin(), noms.end(), QStringLiteral("Zola")) - noms.begin());
        ASSERT_LT(zola, 3);
        for (int32_t ligne = 1; ligne <= 3; ++ligne)
            if (statPart->ModeleParties->PartieLigne(ligne) == zola)
                statPart->GrdPCLCClick(2, ligne);
        TFenParamSpec::Modal = [](TFenParamSpec& d) {
            d.CSpinEdit1->setValue(5);
            d.CSpinEdit2->setValue(kFqMin);
            d.CheckBoxSpTot->setChecked(true);
            d.CheckBoxSpChrono->setChecked(true);
            d.BtnOKClick();
            return d.result();
        };
        fen->BtnSpecifsPrincClick();
        EXPECT_EQ(boites(), QStringList());
        const int T = comptage.nbocc;

        // The part: every form of frequency kFqMin or more, present in it, whose exact score is
        // not 0.
        auto* liste = qobject_cast<TFenSpecGrp*>(fen->fenSpecGrp.data());
        ASSERT_NE(liste, nullptr);
        std::map<int32_t, int32_t> programme;
        for (const StructSpec& s : liste->Records())
            programme[s.num] = s.S;
        int attendus = 0;
        for (const auto& [forme, F] : comptage.frequences) {
            if (F < kFqMin || Sous(forme, zola) == 0)
                continue;
            const double exact = oracle::Score(T, comptage.tailleAuteur.at(QStringLiteral("Zola")), F, Sous(forme, zola), 0.05);
            const int32_t e = base->LocFormDic(forme, true);
            const auto it = programme.find(e);
            if (oracle::Arrondi(exact) == 0) {
                EXPECT_TRUE(it == programme.end() || oracle::Accord(it->second, exact)) << forme.toStdString();
                continue;
            }
            ++attendus;
            ASSERT_NE(it, programme.end()) << forme.toStdString() << " " << exact;
            EXPECT_TRUE(oracle::Accord(it->second, exact)) << forme.toStdString() << " " << it->second << " " << exact;
        }
        EXPECT_GT(attendus, 10);
        liste->BtnSpfAddRapClick();

        // The total grid: each listed form scored in each part; a part without it scores 0.
        const ModeleSpecTot& total = *statPart->ModeleTotal;
        ASSERT_FALSE(total.Termes().empty());
        int positifs = 0, negatifs = 0;
        for (int32_t e : total.Termes()) {
            const QString forme = base->RetourneGraphie(e);
            for (int32_t j = 0; j < 3; ++j) {
                EXPECT_EQ(total.Frequence(e, j), Sous(forme, j)) << forme.toStdString();
                const double exact = Sous(forme, j) == 0
                                         ? 0.0
                                         : oracle::Score(T, comptage.tailleAuteur.at(noms[size_t(j)]),
                                                         comptage.frequences.at(forme), Sous(forme, j), 0.05);
                const int32_t s = total.Specificite(e, j);
                EXPECT_TRUE(oracle::Accord(s, exact)) << forme.toStdString() << " " << j << " " << s << " " << exact;
                positifs += s > 0;
                negatifs += s < 0;
            }
        }
        EXPECT_GT(positifs, 0);
        EXPECT_GT(negatifs, 0);
        fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecTot")));
        AjouteAuRapport(QStringLiteral("SPECTOT"));

        // The grid's menu sends the form of a row to the concordance.
        statPart->PopupMenuDicNumPopup(1);
        ASSERT_EQ(statPart->TermesCourants().size(), 1u);
        const int32_t terme = statPart->TermesCourants()[0];
        // The window names the row's term as the menu opens.
        EXPECT_EQ(boites(), QStringList{base->RetourneGraphie(terme)});
        boites().clear();
        ASSERT_LT(terme, base->Nbform());
        statPart->PopupMenuDicNum->actions().at(0)->trigger();
        auto* concor = qobject_cast<TFenConcor*>(fen->fenConcor.data());
        ASSERT_NE(concor, nullptr);
        EXPECT_EQ(concor->Modele().NbLignes(), comptage.frequences.at(base->RetourneGraphie(terme)));
        EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("CONCORDANCES"));
        EXPECT_EQ(boites(), QStringList());

        // The chronological records: each form's best span of consecutive parts, found here by
        // scoring every span.
        const PrimSpecChr* chrono = statPart->SpecChrono();
        ASSERT_NE(chrono, nullptr);
        std::map<int32_t, StructSpecChr> records;
        for (const StructSpecChr& r : chrono->Resultats)
            records[r.num] = r;
        int trouves = 0;
        for (const auto& [forme, F] : comptage.frequences) {
            if (F <= kFqMin)
                continue;
            double meilleur = 0;
            for (int32_t a = 0; a < 3; ++a) {
                int k = 0, t = 0;
                for (int32_t b = a; b < 3; ++b) {
                    k += Sous(forme, b);
                    t += comptage.tailleAuteur.at(noms[size_t(b)]);
                    const double s = oracle::Score(T, t, F, k, 0.05);
                    if (std::fabs(s) > std::fabs(meilleur))
                        meilleur = s;
                }
            }
            const auto it = records.find(base->LocFormDic(forme, true));
            if (oracle::Arrondi(meilleur) == 0) {
                EXPECT_TRUE(it == records.end() || oracle::Accord(std::abs(it->second.specif), std::fabs(meilleur)))
                    << forme.toStdString();
                continue;
            }
            ++trouves;
            ASSERT_NE(it, records.end()) << forme.toStdString();
            EXPECT_TRUE(oracle::Accord(std::abs(it->second.specif), std::fabs(meilleur)))
                << forme.toStdString() << " " << it->second.specif << " " << meilleur;
        }
        EXPECT_GT(trouves, 10);
        fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecChrono")));
        AjouteAuRapport(QStringLiteral("SPECCHRONO"));
    }

    // Forms of frequency 10 or more by the three parts.
    void AnalyseDesCorrespondances()
    {
        TFenParamAFC::Modal = [](TFenParamAFC& d) {
            d.CSpinEdit1->setValue(kFqMinAFC);
            d.BitBtnOKClick();
            return d.result();
        };
        fen->boutonImageAFCClick();
        EXPECT_EQ(boites(), QStringList());
        ASSERT_GT(fen->fenAFCParPage.size(), size_t(2));
        auto* afc = qobject_cast<TFenGrapheAFC*>(fen->fenAFCParPage[2].data());
        ASSERT_NE(afc, nullptr);
        std::vector<std::vector<double>> table;
        for (const auto& [forme, F] : comptage.frequences)
            if (F >= kFqMinAFC)
                table.push_back({double(Sous(forme, 0)), double(Sous(forme, 1)), double(Sous(forme, 2))});
        // The engine tests' own analysis by Jacobi rotations; three parts give two factors.
        const std::vector<double> attendues = essai::analyse(table).valeurs;
        const std::vector<double>& valeurs = afc->ValeursPropres();
        ASSERT_GE(valeurs.size(), 2u);
        ASSERT_GT(attendues[1], 1e-6);
        for (size_t f = 0; f < 2; ++f)
            EXPECT_NEAR(valeurs[f], attendues[f], 1e-4 * attendues[0]) << f;
    }

    // The analysed forms clustered into ten classes by Ward's method, as SciPy clusters the
    // engine's row coordinates; every analysed form in one class.
    void Classification()
    {
        TFenPrinc::ExecuteDialogue = [](QDialog& d) {
            auto& cah = dynamic_cast<TFenParamCAHformes&>(d);
            cah.BitBtnOKClick();
            return cah.result();
        };
        fen->boutonImageCAHClick();
        TFenPrinc::ExecuteDialogue = nullptr;
        EXPECT_EQ(boites(), QStringList());
        ASSERT_GT(fen->fenCAHParPage.size(), size_t(2));
        auto* dendrogramme = qobject_cast<TFenGrapheCAHformes*>(fen->fenCAHParPage[2].data());
        ASSERT_NE(dendrogramme, nullptr);
        std::set<std::vector<int32_t>> classes;
        std::set<int32_t> toutes, analysees;
        for (int32_t k = 0; k < 10; ++k) {
            std::vector<int32_t> f = dendrogramme->formesDeLaClasse(k);
            toutes.insert(f.begin(), f.end());
            std::sort(f.begin(), f.end());
            classes.insert(f);
        }
        for (const auto& [forme, F] : comptage.frequences)
            if (F >= kFqMinAFC)
                analysees.insert(base->LocFormDic(forme, true));
        EXPECT_EQ(toutes, analysees);
        EXPECT_EQ(classes, essai::DixClassesScipy((fen->repUtils + QStringLiteral("data_cah.txt")).toStdString()));
        AjouteAuRapport(QStringLiteral("CAH_FORM"));
    }

    // Two forms of Zola's drawn on the map as one group: the sections that hold either of them.
    void CarteDesSections()
    {
        const std::vector<QString> formes = {QStringLiteral("grève"), QStringLiteral("Étienne")};
        std::vector<int32_t> termes;
        for (const QString& f : formes)
            termes.push_back(base->LocFormDic(f, true));
        fen->FixeFormesCourantes(termes);
        fen->EnvoieSelectionCarte(nullptr);
        auto* carte = qobject_cast<TFenCarteParag*>(fen->fenCarteParag.data());
        ASSERT_NE(carte, nullptr);
        ASSERT_EQ(carte->NbSections(), int32_t(comptage.formesSection.size()));
        int avecGroupe = 0;
        for (const std::set<QString>& s : comptage.formesSection)
            avecGroupe += s.count(formes[0]) || s.count(formes[1]);
        EXPECT_GT(avecGroupe, 0);
        EXPECT_EQ(carte->Modele().NbSectionsAvecGroupe(), avecGroupe);
        AjouteAuRapport(QStringLiteral("CARTE_SECTIONS"));
    }

    // A form charted over the parts, in occurrences per 10 000 of each part; the vocabulary growth
    // of the corpus, its distinct forms after each number of occurrences.
    void Graphiques()
    {
        const QString forme = QStringLiteral("faim");
        fen->AfficheFiche(2, 0);
        fen->FixeFormesCourantes({base->LocFormDic(forme, true)});
        fen->AfficheVentilation(nullptr);
        auto* ventilation = qobject_cast<TFenGrapheTgen*>(statPart->FenVentilation());
        ASSERT_NE(ventilation, nullptr);
        ASSERT_EQ(ventilation->NbSeries(), 1);
        std::vector<double> attendues;
        for (int32_t j = 0; j < 3; ++j)
            attendues.push_back(std::trunc(Sous(forme, j) * 10000.0 / comptage.tailleAuteur.at(noms[size_t(j)])));
        EXPECT_EQ(ventilation->ValeursSerie(0), attendues);
        AjouteAuRapport(QStringLiteral("VENTIL"));

        fen->BoutonAccVocClick();
        auto* croissance = qobject_cast<TFenAccVoc*>(fen->fenAccVoc.data());
        ASSERT_NE(croissance, nullptr);
        const QList<QPointF> points = croissance->SerieEmpirique()->points();
        ASSERT_GT(points.size(), 10);
        std::vector<int> distinctes{0};
        std::set<QString> vues;
        for (const QString& mot : comptage.sequence) {
            vues.insert(mot);
            distinctes.push_back(int(vues.size()));
        }
        for (const QPointF& p : points) {
            ASSERT_GE(p.x(), 0);
            ASSERT_LE(p.x(), comptage.nbocc);
            EXPECT_EQ(p.y(), distinctes[size_t(p.x())]) << p.x();
        }
        EXPECT_EQ(points.last(), QPointF(comptage.nbocc, comptage.frequences.size()));
        AjouteAuRapport(QStringLiteral("ACC_VOC"));
    }

    // The report button takes the sheet that is shown: one more element each time.
    void AjouteAuRapport(const QString& type)
    {
        ASSERT_EQ(fen->TypeFicheCourante(), type);
        ASSERT_NE(RapportCourant, nullptr);
        const size_t avant = RapportCourant->getElements().size();
        fen->panneauRapport->buttonImageAjouteRapportClick();
        EXPECT_EQ(RapportCourant->getElements().size(), avant + 1) << type.toStdString();
        EXPECT_EQ(boites(), QStringList());
    }

    void SauveEtLitLeRapport()
    {
        const size_t elements = RapportCourant->getElements().size();
        fen->panneauRapport->BtnSauvRapport->click();
        EXPECT_EQ(boites(), QStringList());
        const QStringList sauvegardes = QDir(documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(sauvegardes.size(), 1);
        const QString d = documents + sauvegardes[0] + u'/';
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
        for (const QString& f : essai::FichiersSous(d))
            if (f.endsWith(QLatin1String(".xml")) || f.endsWith(QLatin1String(".xsl"))) {
                QProcess p;
                p.start(xmllint, {QStringLiteral("--noout"), d + f});
                ASSERT_TRUE(p.waitForFinished(-1));
                EXPECT_EQ(p.exitCode(), 0) << f.toStdString() << p.readAllStandardError().toStdString();
            }

        fen->Image(QStringLiteral("buttonImageVoirRapport"))->clic();
        ASSERT_EQ(reponses->vus, QStringList{d + QStringLiteral("index.html")});
        QString erreur;
        const QString index = essai::RenduNavigateur(reponses->vus[0], &erreur);
        ASSERT_FALSE(index.isEmpty()) << erreur.toStdString();
        EXPECT_TRUE(index.contains(QStringLiteral("<td class=\"nombre\">%1</td>").arg(comptage.nbocc))) << index.toStdString();
        EXPECT_TRUE(index.contains(QStringLiteral("<td class=\"nombre\">%1</td>").arg(comptage.frequences.size())));
        for (size_t e = 1; e <= elements; ++e)
            EXPECT_TRUE(index.contains(QStringLiteral("href=\"contenu/element%1.html\"").arg(e))) << e;

        // The concordance's page: one line per occurrence of the form, accents as written.
        const QString forme = FormeLaPlusFrequente();
        const QString concordance = essai::RenduNavigateur(d + QStringLiteral("contenu/element1.html"), &erreur);
        ASSERT_FALSE(concordance.isEmpty()) << erreur.toStdString();
        EXPECT_EQ(concordance.count(QStringLiteral("<td class=\"pole\">%1</td>").arg(forme)), comptage.frequences.at(forme));
        // The parts' page names every author with its size.
        const QString parties = essai::RenduNavigateur(d + QStringLiteral("contenu/element2.html"), &erreur);
        ASSERT_FALSE(parties.isEmpty()) << erreur.toStdString();
        for (const QString& nom : noms) {
            EXPECT_TRUE(parties.contains(nom)) << nom.toStdString();
            EXPECT_TRUE(parties.contains(QString::number(comptage.tailleAuteur.at(nom)))) << nom.toStdString();
        }
    }

    void SortiePropre()
    {
        const QString racine = fen->repWorkspace;
        const QString utils = fen->repUtils;
        const QString bases = fen->repBases;
        fen->ImageSortiePropreClick();
        fen.reset();
        EXPECT_EQ(QDir(racine + QStringLiteral("rapport")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        // Only the files the clean exit's list leaves out join the tools: the factor list's header
        // and the clustering program's exchange files.
        QStringList outils = outilsInstalles;
        outils << QStringLiteral("AFCfacteurs.csv") << QStringLiteral("Arbre14formes.txt") << QStringLiteral("cah_sor.txt")
               << QStringLiteral("data_cah.txt");
        outils.sort();
        EXPECT_EQ(essai::FichiersSous(utils).join(u' ').toStdString(), outils.join(u' ').toStdString());
        EXPECT_EQ(essai::FichiersSous(bases + QStringLiteral("trois_auteurs")),
                  (QStringList{"trois_auteurs.dic", "trois_auteurs.num", "trois_auteurs.par"}));
        EXPECT_EQ(FichiersTemporaires().join(u' ').toStdString(), temporairesAvant.join(u' ').toStdString());
        EXPECT_EQ(essai::FichiersSous(QDir::currentPath()).join(u' ').toStdString(), courantAvant.join(u' ').toStdString());
        EXPECT_TRUE(QFileInfo(programme + QStringLiteral("quorix5.ini")).isFile());
    }

    static constexpr int32_t kFqMin = 2;
    static constexpr int32_t kFqMinAFC = 10;

    QTemporaryDir dossier;
    QString programme, documents, cheminTexte;
    const QByteArray texte = oracle::TexteCorpus();
    const oracle::Comptage comptage = oracle::Compte(texte, kPonctuation);
    std::unique_ptr<TFenPrinc> fen;
    TFenParametrageCorpus* page = nullptr;
    const baseQuorix14* base = nullptr;
    TFenStatPart* statPart = nullptr;
    Partition* partition = nullptr;
    std::vector<QString> noms;  // the parts' names in the partition's order
    std::unique_ptr<essai::ReponsesRoute> reponses;
    QStringList& boites() { return reponses->boites; }
    QStringList outilsInstalles, temporairesAvant, courantAvant;
};

TEST_F(Route, FromAThreeAuthorTextToTheReportInABrowserAndACleanExit)
{
    // The generated text is what the road needs: a few thousand words, accents, three authors.
    ASSERT_GT(comptage.nbocc, 2000);
    ASSERT_EQ(comptage.tailleAuteur.size(), 3u);
    ASSERT_TRUE(comptage.frequences.count(QStringLiteral("cœur")));

    ChoisitEtVerifieTexte();
    ASSERT_FALSE(HasFatalFailure());
    Segmente();
    OuvreBaseEtDictionnaire();
    ASSERT_FALSE(HasFatalFailure());
    Concordance();
    PartitionParAuteur();
    ASSERT_FALSE(HasFatalFailure());
    CaracteristiquesPrincipales();
    Specificites();
    AnalyseDesCorrespondances();
    Classification();
    CarteDesSections();
    Graphiques();
    ASSERT_FALSE(HasFatalFailure());
    SauveEtLitLeRapport();
    SortiePropre();
}

}  // namespace
