// The whole road as a user walks it, on a copy of the tree the build lays out: a text of three
// authors checked, segmented and opened; its dictionary, a concordance, the partition by author,
// the parts' characteristics, the specificities, the correspondence analysis and its map, the
// clustering and its dendrogram, the section map with a group, the distribution and
// vocabulary-growth charts; every result in the report, the report saved and read by a real
// browser; a clean exit. Each figure is checked against the text counted here, not against what
// the program wrote.

#include "Oracles.h"

#include "../FichiersEssai.h"
#include "../MiseEnPageEssai.h"
#include "../RouteSansEcran.h"
#include "../Navigateur.h"
#include "../base/BaseEssai.h"
#include "../engine/outils.h"
#include "../factorial/CAHEssai.h"
#include "../factorial/CarteAFCEssai.h"
#include "../shell/AppEssai.h"
#include "../app/FenPrincEssai.h"
#include "../shell/GlisserEssai.h"

#include "CalcSpecTot.h"
#include "Configuration.h"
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
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

const QString kPonctuation = QStringLiteral(".,:;!?/_-\"'()[]{}$");

// Files of the system's temporary folder that the program names with its own prefixes.
QStringList FichiersTemporaires()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("q3*")}, QDir::Files);
}

// Where the two axes of a map cross: the column and the row that the axis colour runs along
// for most of the picture; (-1, -1) when there is none.
QPoint CroisementDesAxes(const QImage& image, const QColor& couleur)
{
    const QRgb cible = couleur.rgb() | 0xFF000000u;
    std::vector<int> colonnes(size_t(image.width()), 0), lignes(size_t(image.height()), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == cible) {
                ++colonnes[size_t(x)];
                ++lignes[size_t(y)];
            }
    const auto c = std::max_element(colonnes.begin(), colonnes.end());
    const auto l = std::max_element(lignes.begin(), lignes.end());
    if (colonnes.empty() || lignes.empty() || *c < image.height() / 2 || *l < image.width() / 2)
        return {-1, -1};
    return {int(c - colonnes.begin()), int(l - lignes.begin())};
}

// Whether screen positions follow values by one affine map of the given direction (1: growing
// values to the right or down, -1: up), to a few pixels: the map keeps order, sides and ratios.
bool Proportionnels(const std::vector<double>& valeurs, const std::vector<double>& ecran, int sens)
{
    const auto [bas, haut] = std::minmax_element(valeurs.begin(), valeurs.end());
    const size_t i = size_t(bas - valeurs.begin()), j = size_t(haut - valeurs.begin());
    if (*haut - *bas <= 0)
        return false;
    const double a = (ecran[j] - ecran[i]) / (*haut - *bas);
    if (a * sens <= 0)
        return false;
    for (size_t k = 0; k < valeurs.size(); ++k)
        if (std::fabs(ecran[i] + a * (valeurs[k] - *bas) - ecran[k]) > 3)
            return false;
    return true;
}

class Route : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        InstalleAvecDocuments();
        ASSERT_FALSE(HasFatalFailure());
        reponses = std::make_unique<essai::ReponsesRoute>(documents);
        reponses->Installe(dialogues);
        temporairesAvant = FichiersTemporaires();
        courantAvant = essai::FichiersSous(QDir::currentPath());
    }
    void TearDown() override
    {
        fen.reset();
        reponses.reset();
        FenPrincEssai::TearDown();
    }

    // --- The steps of the road, in the order a user takes them ---------------------------------

    void ChoisitEtVerifieTexte()
    {
        DemarreInstalle();
        ASSERT_FALSE(HasFatalFailure());
        // Shown as the program shows it, so that the map has the size a user's window gives it.
        fen->show();
        outilsInstalles = essai::FichiersSous(fen->Programme().repUtils);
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
        ASSERT_EQ(fen->Session().texteCourant.cheminTexte, cheminTexte);
        // The detector found UTF-8, the first choice of the list.
        EXPECT_EQ(fen->RetourneEncodageDetecte(cheminTexte), QStringLiteral("UTF-8"));
        EXPECT_EQ(page->ComboBoxEncodage->currentIndex(), 0);
        EXPECT_EQ(boites(), QStringList());
    }

    void Segmente()
    {
        page->ImageValide1Click();
        page->ImageGoVerif1Click();
        EXPECT_FALSE(fen->Session().erreurCles);
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbocc], comptage.nbocc);
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbform], int32_t(comptage.frequences.size()));
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbcle], int32_t(comptage.cles.size()));
        EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbctnu], int32_t(comptage.contenus.size()));
        EXPECT_EQ(boites(), QStringList());
    }

    void OuvreBaseEtDictionnaire()
    {
        page->ImageGoBaseClick();
        ASSERT_NE(fen->Session().Base(), nullptr);
        base = fen->Session().Base();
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
        auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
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
        auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
        ASSERT_NE(concor, nullptr);
        EXPECT_EQ(concor->Modele().NbLignes(), comptage.frequences.at(forme));
        AjouteAuRapport(QStringLiteral("CONCORDANCES"));
    }

    void PartitionParAuteur()
    {
        essai::ChoisiraCle(reponses->modaux, QStringLiteral("auteur"), true, true);
        fen->boutonImagePartitionClick();
        statPart = fen->Pages().Statistiques(2);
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

    // The specificity command of the partition page, its dialog answered: the threshold in per
    // cent, the lowest frequency kFqMin, the total grid, and the chronological one when asked.
    void CommandeSpecificites(int seuil, bool chrono)
    {
        reponses->modaux.Pour<TFenParamSpec>([=](TFenParamSpec& d) {
            d.CSpinEdit1->setValue(seuil);
            d.CSpinEdit2->setValue(kFqMin);
            d.CheckBoxSpTot->setChecked(true);
            d.CheckBoxSpChrono->setChecked(chrono);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
        EXPECT_EQ(boites(), QStringList());
    }

    // One part selected; the dialog asks for the total and the chronological grids too.
    void Specificites()
    {
        const int32_t zola = int32_t(std::find(noms.begin(), noms.end(), QStringLiteral("Zola")) - noms.begin());
        ASSERT_LT(zola, 3);
        for (int32_t ligne = 1; ligne <= 3; ++ligne)
            if (statPart->ModeleParties->PartieLigne(ligne) == zola)
                statPart->GrdPCLCClick(2, ligne);
        CommandeSpecificites(5, true);
        const int T = comptage.nbocc;

        // The part: every form of frequency kFqMin or more, present in it, whose exact score is
        // not 0.
        auto* liste = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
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
        grillesTotales.push_back({RapportCourant()->getElements().size(), 0.05});

        // The grid's menu sends the form of a row to the concordance.
        statPart->PopupMenuDicNumPopup(1);
        ASSERT_EQ(statPart->TermesCourants().size(), 1u);
        const int32_t terme = statPart->TermesCourants()[0];
        // The window names the row's term as the menu opens.
        EXPECT_EQ(boites(), QStringList{base->RetourneGraphie(terme)});
        boites().clear();
        ASSERT_LT(terme, base->Nbform());
        statPart->PopupMenuDicNum->actions().at(0)->trigger();
        auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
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

    // The total grid again at 1 %, into the report too: a second element of the kind, which
    // leaves the first its own table.
    void SpecificitesTotalesAUnPourCent()
    {
        CommandeSpecificites(1, false);
        fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecTot")));
        AjouteAuRapport(QStringLiteral("SPECTOT"));
        grillesTotales.push_back({RapportCourant()->getElements().size(), 0.01});
    }

    // A saved total grid read back: each term's frequency and specificity text in each part.
    struct Cellule {
        QString frequence, specificite;
        bool operator==(const Cellule&) const = default;
    };
    using Grille = std::map<QString, std::vector<Cellule>>;
    static Grille LitGrille(const QByteArray& xml)
    {
        Grille g;
        QXmlStreamReader r(xml);
        int lignes = 0;
        QString terme;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (r.name() == QLatin1String("tgsp"))
                ++lignes;
            else if (r.name() == QLatin1String("t") && lignes > 1)
                g[terme = r.readElementText()];
            else if (r.name() == QLatin1String("c") && lignes > 1)
                g[terme].push_back({r.attributes().value(QLatin1String("f")).toString(),
                                    r.attributes().value(QLatin1String("spf")).toString()});
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return g;
    }

    // Forms of frequency 10 or more by the three parts, checked against the engine tests' own
    // analysis by Jacobi rotations: the eigenvalues, then what the map window shows of them.
    void AnalyseDesCorrespondances()
    {
        reponses->modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
            d.CSpinEdit1->setValue(kFqMinAFC);
            d.BitBtnOKClick();
            return d.result();
        });
        fen->boutonImageAFCClick();
        EXPECT_EQ(boites(), QStringList());
        ASSERT_GT(fen->Pages().Nombre(), 2);
        auto* afc = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
        ASSERT_NE(afc, nullptr);
        std::vector<std::vector<double>> table;
        for (const auto& [forme, F] : comptage.frequences)
            if (F >= kFqMinAFC)
                table.push_back({double(Sous(forme, 0)), double(Sous(forme, 1)), double(Sous(forme, 2))});
        const essai::Reference ref = essai::analyse(table);
        // Three parts give two factors.
        const std::vector<double>& valeurs = afc->ValeursPropres();
        ASSERT_EQ(valeurs.size(), 2u);
        ASSERT_GT(ref.valeurs[1], 1e-6);
        for (size_t f = 0; f < 2; ++f)
            EXPECT_NEAR(valeurs[f], ref.valeurs[f], 1e-4 * ref.valeurs[0]) << f;

        // The map opens at once on the partition page.
        ASSERT_EQ(fen->TypeFicheCourante(), QStringLiteral("AFC"));
        ASSERT_TRUE(afc->isVisible());
        ASSERT_EQ(afc->PageControl1->currentWidget(), afc->TabSheetGraph);
        ASSERT_EQ(afc->FichesParties().size(), 3u);
        // An analysis fixes each axis up to its sign: the sign is the program's, read on the part
        // farthest from the origin.
        double signeAxe[2] = {1, 1};
        for (size_t a = 0; a < 2; ++a) {
            size_t loin = 0;
            for (size_t j = 1; j < 3; ++j)
                if (std::fabs(ref.colonnes[j][a]) > std::fabs(ref.colonnes[loin][a]))
                    loin = j;
            const double lu = a == 0 ? afc->FichesParties()[loin].x0 : afc->FichesParties()[loin].y0;
            signeAxe[a] = lu * ref.colonnes[loin][a] < 0 ? -1 : 1;
        }
        const auto coordonnee = [&](size_t j, size_t a) { return signeAxe[a] * ref.colonnes[j][a]; };
        for (size_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(noms[j].toStdString());
            EXPECT_EQ(afc->FichesParties()[j].libelle, noms[j]);
            EXPECT_NEAR(afc->FichesParties()[j].x0, coordonnee(j, 0), 1e-4);
            EXPECT_NEAR(afc->FichesParties()[j].y0, coordonnee(j, 1), 1e-4);
        }

        // What the paint box shows: a label a part, and the axes through the origin. Placed on
        // the screen by a transform that keeps proportions on each axis, the three labels' corners
        // and the crossing of the axes lie, on each axis, where the coordinates say.
        essai::AttendMiseEnPage();
        carteAffichee = afc->Surface->grab().toImage();
        const QColor fondParties = VersQColor(fen->Programme().config->couleurFondAFCParties);
        etiquettesCarte = essai::Taches(carteAffichee, fondParties);
        ASSERT_EQ(etiquettesCarte.size(), 3u);
        const QPoint origine = CroisementDesAxes(carteAffichee, VersQColor(fen->Programme().config->couleurAxesAFC));
        ASSERT_GE(origine.x(), 0);
        // The parts left to right: the labels in the same order.
        std::vector<size_t> parX{0, 1, 2};
        std::sort(parX.begin(), parX.end(), [&](size_t i, size_t j) { return coordonnee(i, 0) < coordonnee(j, 0); });
        std::sort(etiquettesCarte.begin(), etiquettesCarte.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        std::vector<QRect> etiquette(3);
        for (size_t r = 0; r < 3; ++r)
            etiquette[parX[r]] = etiquettesCarte[r];
        // A label hangs from its point, 20 pixels to the right, inside its frame.
        std::vector<double> x{0}, ex{double(origine.x() + 21)}, y{0}, ey{double(origine.y() + 1)};
        for (size_t j = 0; j < 3; ++j) {
            x.push_back(coordonnee(j, 0));
            ex.push_back(etiquette[j].left());
            y.push_back(coordonnee(j, 1));
            ey.push_back(etiquette[j].top());
        }
        EXPECT_TRUE(Proportionnels(x, ex, 1)) << "horizontal";
        EXPECT_TRUE(Proportionnels(y, ey, -1)) << "vertical";
        // Every name is whole: no label runs into the map's edge.
        for (const QRect& e : etiquettesCarte)
            EXPECT_LT(e.right(), carteAffichee.width() - 1) << e.left() << "," << e.top();

        // The histogram: each factor's share of the inertia as a percentage cut to one decimal,
        // the last factor first.
        ASSERT_NE(afc->SerieHisto, nullptr);
        const QList<QBarSet*> barres = afc->SerieHisto->barSets();
        ASSERT_EQ(barres.size(), 1);
        ASSERT_EQ(barres[0]->count(), 2);
        const double inertie = std::accumulate(ref.valeurs.begin(), ref.valeurs.end(), 0.0);
        for (int k = 0; k < 2; ++k) {
            const double part = 1000.0 * ref.valeurs[size_t(k)] / inertie;
            // Too near a cut for the engine's printed percentage to fall on the same side.
            if (std::fabs(part - std::round(part)) < 1e-2)
                continue;
            EXPECT_NEAR(barres[0]->at(1 - k), std::trunc(part) / 10, 1e-4) << k;
        }
        const QList<QAbstractAxis*> facteurs = afc->GrapheHisto->chart()->axes(Qt::Vertical, afc->SerieHisto);
        ASSERT_EQ(facteurs.size(), 1);
        auto* categories = qobject_cast<QBarCategoryAxis*>(facteurs[0]);
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->categories(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

        // The factor list: a part a row, its mass and squared distance to the centre with three
        // decimals, its coordinates with two, in the user's notation.
        const QAbstractItemModel* liste = afc->LVFact->model();
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->rowCount(), 3);
        ASSERT_EQ(liste->columnCount(), 5);
        std::vector<double> sommes(3, 0.0);
        for (const std::vector<double>& l : table)
            for (size_t j = 0; j < 3; ++j)
                sommes[j] += l[j];
        const double total = std::accumulate(sommes.begin(), sommes.end(), 0.0);
        partiesAnalysees.clear();
        for (size_t j = 0; j < 3; ++j) {
            double distance = 0;
            for (double g : ref.colonnes[j])
                distance += g * g;
            partiesAnalysees.push_back({sommes[j] / total, distance, coordonnee(j, 0), coordonnee(j, 1)});
        }
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(noms[size_t(j)].toStdString());
            const std::vector<double>& a = partiesAnalysees[size_t(j)];
            const std::vector<std::pair<double, double>> attendus{{a[0], 5e-4}, {a[1], 5e-4}, {a[2], 5e-3}, {a[3], 5e-3}};
            EXPECT_EQ(liste->index(j, 0).data().toString(), noms[size_t(j)]);
            for (int c = 1; c < 5; ++c) {
                bool ok = false;
                const double lu = QLocale().toDouble(liste->index(j, c).data().toString(), &ok);
                ASSERT_TRUE(ok) << liste->index(j, c).data().toString().toStdString();
                EXPECT_NEAR(lu, attendus[size_t(c - 1)].first, attendus[size_t(c - 1)].second + 1e-9) << c;
            }
        }

        AjouteAuRapport(QStringLiteral("AFC"));
        elementCarte = RapportCourant()->getElements().size();
    }

    // The analysed forms clustered into ten classes by Ward's method, as SciPy clusters the
    // engine's row coordinates; every analysed form in one class.
    void Classification()
    {
        reponses->modaux.autres = [](QDialog& d) {
            auto& cah = dynamic_cast<TFenParamCAHformes&>(d);
            cah.BitBtnOKClick();
            return cah.result();
        };
        fen->boutonImageCAHClick();
        reponses->modaux.autres = nullptr;
        EXPECT_EQ(boites(), QStringList());
        ASSERT_GT(fen->Pages().Nombre(), 2);
        auto* dendrogramme = qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(2));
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
        EXPECT_EQ(classes, essai::DixClassesScipy((fen->Programme().repUtils + QStringLiteral("data_cah.txt")).toStdString()));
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
        auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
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
        auto* croissance = qobject_cast<TFenAccVoc*>(fen->Fenetres().fenAccVoc.data());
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
        ASSERT_NE(RapportCourant(), nullptr);
        const size_t avant = RapportCourant()->getElements().size();
        fen->panneauRapport->buttonImageAjouteRapportClick();
        EXPECT_EQ(RapportCourant()->getElements().size(), avant + 1) << type.toStdString();
        EXPECT_EQ(boites(), QStringList());
    }

    void SauveEtLitLeRapport()
    {
        const size_t elements = RapportCourant()->getElements().size();
        // One for each result of the road but the dictionary, which has no report page.
        EXPECT_EQ(elements, 11u);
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

        LitLesGrillesTotales(d);

        // Every picture a page shows is in the saved folder, and each result's picture can be read.
        const QRegularExpression source(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
        const QRegularExpression graphique(QStringLiteral("<img [^>]*class=\"graphique\"[^>]*src=\"([^\"]+)\""));
        int graphiques = 0;
        for (size_t e = 1; e <= elements; ++e) {
            const QString page = QString::fromUtf8(essai::litOctets(d + QStringLiteral("contenu/element%1.html").arg(e)));
            for (const QRegularExpressionMatch& m : source.globalMatch(page))
                EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("contenu/") + m.captured(1))) << e << " " << m.captured(1).toStdString();
            for (const QRegularExpressionMatch& m : graphique.globalMatch(page)) {
                ++graphiques;
                EXPECT_FALSE(QImage(d + QStringLiteral("contenu/") + m.captured(1)).isNull()) << e << " " << m.captured(1).toStdString();
            }
        }
        // The map, the dendrogram, the section map and the two charts.
        EXPECT_GE(graphiques, 5);

        // The map's page: its picture is the map as it was shown, its data file the parts'
        // coordinates as the independent analysis gives them.
        ASSERT_GT(elementCarte, 0u);
        const QString carte = essai::RenduNavigateur(d + QStringLiteral("contenu/element%1.html").arg(elementCarte), &erreur);
        ASSERT_FALSE(carte.isEmpty()) << erreur.toStdString();
        const QRegularExpressionMatch image = graphique.match(carte);
        ASSERT_TRUE(image.hasMatch()) << carte.toStdString();
        const QImage photo(d + QStringLiteral("contenu/") + image.captured(1));
        ASSERT_EQ(photo.size(), carteAffichee.size()) << image.captured(1).toStdString();
        const QColor fond = VersQColor(fen->Programme().config->couleurFondAFCParties);
        for (const QRect& etiquette : etiquettesCarte) {
            // A JPEG keeps colours only near: the middle of the label's left margin.
            const QColor vu = photo.pixelColor(etiquette.left() + 1, etiquette.center().y());
            EXPECT_LT(std::abs(vu.red() - fond.red()) + std::abs(vu.green() - fond.green()) + std::abs(vu.blue() - fond.blue()), 60)
                << etiquette.left() << "," << etiquette.top();
        }
        const QRegularExpressionMatch lien = QRegularExpression(QStringLiteral("<a class=\"data\" href=\"([^\"]+)\"")).match(carte);
        ASSERT_TRUE(lien.hasMatch()) << carte.toStdString();
        QStringList lignes = QString::fromUtf8(essai::litOctets(d + QStringLiteral("contenu/") + lien.captured(1))).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lignes.size(), 4) << lignes.join(u'|').toStdString();
        lignes.removeFirst();
        for (size_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(noms[j].toStdString());
            const QStringList champs = lignes[qsizetype(j)].trimmed().split(u';');
            ASSERT_EQ(champs.size(), 5) << lignes[qsizetype(j)].toStdString();
            // Named as the factor list names it.
            EXPECT_EQ(champs[0], noms[j]);
            for (size_t c = 1; c < 5; ++c)
                EXPECT_NEAR(champs[qsizetype(c)].toDouble(), partiesAnalysees[j][c - 1], 2e-5) << c;
        }
    }

    // The two total grids as saved, each the table its threshold gives, counted here; and as a
    // browser shows the first: every term in its row, over-use and under-use in the window's colours.
    void LitLesGrillesTotales(const QString& d)
    {
        ASSERT_EQ(grillesTotales.size(), 2u);
        const int T = comptage.nbocc;
        std::vector<Grille> grilles;
        for (const auto& [element, seuil] : grillesTotales) {
            SCOPED_TRACE(seuil);
            grilles.push_back(LitGrille(essai::litOctets(d + QStringLiteral("contenu/element%1.xml").arg(element))));
            const Grille& g = grilles.back();
            // The forms of the dialog's lowest frequency or more.
            int attendus = 0;
            for (const auto& [forme, F] : comptage.frequences)
                attendus += F >= kFqMin;
            ASSERT_EQ(int(g.size()), attendus);
            for (const auto& [forme, cellules] : g) {
                ASSERT_EQ(cellules.size(), 3u) << forme.toStdString();
                for (int32_t j = 0; j < 3; ++j) {
                    const Cellule& c = cellules[size_t(j)];
                    EXPECT_EQ(c.frequence.toInt(), Sous(forme, j)) << forme.toStdString();
                    const double exact = Sous(forme, j) == 0
                                             ? 0.0
                                             : oracle::Score(T, comptage.tailleAuteur.at(noms[size_t(j)]),
                                                             comptage.frequences.at(forme), Sous(forme, j), seuil);
                    if (c.specificite == QLatin1String("+***") || c.specificite == QLatin1String("-***"))
                        EXPECT_GT((c.specificite.startsWith(u'-') ? -1 : 1) * oracle::Arrondi(exact), 49)
                            << forme.toStdString();
                    else
                        EXPECT_TRUE(oracle::Accord(c.specificite.toInt(), exact))
                            << forme.toStdString() << " " << j << " " << c.specificite.toStdString() << " " << exact;
                }
            }
        }
        EXPECT_NE(grilles[0], grilles[1]);

        essai::SessionNavigateur navigateur;
        ASSERT_TRUE(navigateur.ok()) << navigateur.erreur().toStdString();
        ASSERT_TRUE(navigateur.Ouvre(d + QStringLiteral("contenu/element%1.html").arg(grillesTotales[0].first)))
            << navigateur.erreur().toStdString();
        const QJsonObject vu = navigateur
                                   .Evalue(QStringLiteral(
                                       "(() => { const couleur = s => { const c = document.querySelector(s);"
                                       " return c ? getComputedStyle(c).color : ''; };"
                                       " return { termes: [...document.querySelectorAll('div.bloc tr')]"
                                       ".map(r => r.cells[0].textContent),"
                                       " positif: couleur('div.bloc td.positif'), negatif: couleur('div.bloc td.negatif') }; })()"))
                                   .toObject();
        QStringList termes;
        for (const QJsonValue& t : vu.value(QStringLiteral("termes")).toArray())
            termes << t.toString();
        QStringList attendus;
        for (const auto& [forme, cellules] : grilles[0])
            attendus << forme;
        termes.sort();
        EXPECT_EQ(termes, attendus);
        const ModeleSpecTot& total = *statPart->ModeleTotal;
        const auto css = [](TCouleur c) {
            const QColor q = VersQColor(c);
            return QStringLiteral("rgb(%1, %2, %3)").arg(q.red()).arg(q.green()).arg(q.blue());
        };
        EXPECT_EQ(vu.value(QStringLiteral("positif")).toString(), css(total.CouleurPositive));
        EXPECT_EQ(vu.value(QStringLiteral("negatif")).toString(), css(total.CouleurNegative));
    }

    void SortiePropre()
    {
        const QString racine = fen->Programme().repWorkspace;
        const QString utils = fen->Programme().repUtils;
        const QString bases = fen->Programme().repBases;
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

    QString cheminTexte;
    const QByteArray texte = oracle::TexteCorpus();
    const oracle::Comptage comptage = oracle::Compte(texte, kPonctuation);
    TFenParametrageCorpus* page = nullptr;
    const baseQuorix14* base = nullptr;
    TFenStatPart* statPart = nullptr;
    Partition* partition = nullptr;
    std::vector<QString> noms;  // the parts' names in the partition's order
    // The map as shown, its picture and the parts' labels on it; each part's mass, squared
    // distance and two coordinates by the independent analysis.
    QImage carteAffichee;
    std::vector<QRect> etiquettesCarte;
    std::vector<std::vector<double>> partiesAnalysees;
    size_t elementCarte = 0;  // the map's element in the report, from 1
    std::vector<std::pair<size_t, double>> grillesTotales;  // each total grid's element and threshold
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
    SpecificitesTotalesAUnPourCent();
    AnalyseDesCorrespondances();
    Classification();
    CarteDesSections();
    Graphiques();
    ASSERT_FALSE(HasFatalFailure());
    SauveEtLitLeRapport();
    SortiePropre();
}

}  // namespace
