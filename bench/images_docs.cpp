// The pictures of the README: the road walked through the main window on a copy of the installed
// tree, on a real corpus, each main window grabbed as the user sees it at 1280 x 800. Not a test
// and not a benchmark: run it under a display (xvfb-run), as scripts/images does.
//
//   images_docs CORPUS.txt OUTPUT_FOLDER
//   images_docs --reduce PICTURE.png      (the same size rule on a picture made elsewhere)
//
// writes OUTPUT_FOLDER/<step>.png for each step and OUTPUT_FOLDER/report/, the saved report, whose
// page the script shows in headless Chromium. The forms shown are those of the corpus the README
// names (docs/corpus/kjv.txt); another corpus takes its most frequent forms instead. Each
// picture is written with fewer colours when its full colours pass QUORIX_IMAGE_MAX bytes
// (150 000 when unset). QUORIX_IMAGES_DOSSIER names the folder of the walk's program and texts.

#include "../tests/FichiersEssai.h"
#include "../tests/RouteSansEcran.h"

#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenChoixPart.h"
#include "TFenConfiguration.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamAFC.h"
#include "TFenParamCAHformes.h"
#include "TFenParamSpec.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrinc.h"
#include "TFenStatPart.h"
#include "TFormPreparationCorpus.h"
#include "TOptionsOpenDialog.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Attend()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

QByteArray EnPng(const QImage& image, int qualite)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG", qualite);
    return octets;
}

// The picture in full colours, or in 256 when that is too large.
bool EcritImage(const QImage& source, const QString& chemin)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const qint64 maximum = qEnvironmentVariableIsSet("QUORIX_IMAGE_MAX") ? qEnvironmentVariable("QUORIX_IMAGE_MAX").toLongLong()
                                                                          : 150000;
    QByteArray octets = EnPng(image, 0);
    if (octets.size() > maximum)
        octets = EnPng(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither), 0);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        return false;
    std::printf("%s %lld bytes\n", QFileInfo(chemin).fileName().toLocal8Bit().constData(),
                static_cast<long long>(octets.size()));
    std::fflush(stdout);
    return true;
}

// The window as it shows.
bool Enregistre(QWidget* fenetre, const QString& dossier, const char* nom)
{
    Attend();
    return EcritImage(fenetre->grab().toImage(), dossier + u'/' + QLatin1String(nom) + QStringLiteral(".png"));
}

int Echec(const char* etape, const QStringList& boites = {})
{
    std::fprintf(stderr, "images_docs: %s%s%s\n", etape, boites.isEmpty() ? "" : ": ",
                 boites.join(QStringLiteral(" | ")).toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    if (argc == 3 && QByteArray(argv[1]) == "--reduce") {
        const QString chemin = QString::fromLocal8Bit(argv[2]);
        const QImage image(chemin);
        return !image.isNull() && EcritImage(image, chemin) ? 0 : Echec("the picture cannot be read or written");
    }
    if (argc != 3)
        return Echec("usage: images_docs CORPUS.txt OUTPUT_FOLDER | --reduce PICTURE.png");
    const QFileInfo corpus(QString::fromLocal8Bit(argv[1]));
    const QString sortie = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(sortie);
    // The walk's program and documents go where QUORIX_IMAGES_DOSSIER says (the pictures show
    // its paths), else into a temporary folder.
    QTemporaryDir temporaire;
    const QString dossier = qEnvironmentVariableIsSet("QUORIX_IMAGES_DOSSIER")
                                ? QDir(qEnvironmentVariable("QUORIX_IMAGES_DOSSIER")).absolutePath()
                                : temporaire.path();
    QString programme, documents;
    essai::PrepareProgrammeEtDocuments(dossier, programme, documents);
    const QString texte = documents + corpus.fileName();
    if (!QFile::copy(corpus.absoluteFilePath(), texte))
        return Echec("the corpus cannot be read");
    essai::ReponsesRoute reponses(documents);

    auto fen = std::make_unique<TFenPrinc>(nullptr, programme, reponses.Dialogues());
    if (!fen->ErreurDemarrage().isEmpty())
        return Echec("start-up", {fen->ErreurDemarrage()});
    fen->resize(1280, 800);
    fen->show();
    Attend();

    // 1. The text, checked on the set-up page, then segmented.
    QTimer::singleShot(0, [documents, nom = corpus.fileName()] {
        auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->setDirectory(documents);
        d->selectFile(nom);
        static_cast<QDialog*>(d)->accept();
    });
    fen->boutonImageFichierClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    if (!page)
        return Echec("no set-up page", reponses.boites);
    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    if (!Enregistre(fen.get(), sortie, "setup"))
        return Echec("setup.png");

    // 2. The base opened on its dictionary.
    page->ImageGoBaseClick();
    if (!fen->BaseOuverte())
        return Echec("the base did not open", reponses.boites);
    const baseQuorix14& base = *fen->Session().Base();
    const auto forme = [&base](const char* graphie, int32_t rangSinon) {
        const int32_t n = base.LocFormDic(QString::fromUtf8(graphie), true);
        return n >= 0 ? n : rangSinon;
    };
    const int32_t lord = forme("LORD", 20), jesus = forme("Jesus", 60), god = forme("God", 30);
    if (!Enregistre(fen.get(), sortie, "dictionary"))
        return Echec("dictionary.png");

    // 3. The concordance of a form, added to the report.
    {
        auto objet = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QString());
        objet->Entites[0] = god;
        fen->BoutonConcorDropDragDrop(nullptr, *objet);
    }
    if (!Enregistre(fen.get(), sortie, "concordance"))
        return Echec("concordance.png");
    fen->panneauRapport->buttonImageAjouteRapportClick();

    const auto repond = [](QDialog& d) {
        if (auto* choix = dynamic_cast<TFenChoixDelim*>(&d)) {
            choix->SelectionneDelims(QStringLiteral("."));
            return choix->result();
        }
        if (auto* cah = dynamic_cast<TFenParamCAHformes*>(&d)) {
            cah->BitBtnOKClick();
            return cah->result();
        }
        return int(QDialog::Rejected);
    };
    reponses.modaux.autres = repond;

    // 4. The partition by book: its principal characteristics.
    reponses.modaux.Pour<TFenChoixPart>([](TFenChoixPart& d) {
        const auto trouves = d.ListParts->findItems(QStringLiteral("livre"), Qt::MatchExactly);
        if (!trouves.isEmpty())
            d.ListParts->setCurrentItem(trouves.first());
        d.BtnValideClick();
    });
    fen->boutonImagePartitionClick();
    TFenStatPart* statPart = fen->Pages().Statistiques(2);
    if (!statPart)
        return Echec("no partition page", reponses.boites);
    if (!Enregistre(fen.get(), sortie, "partition"))
        return Echec("partition.png");
    fen->panneauRapport->buttonImageAjouteRapportClick();

    // 5. The section map cut at full stops, laid out by book, with the verses holding two forms.
    fen->boutonImageCarteSectionsClick();
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    if (!carte)
        return Echec("no section map", reponses.boites);
    carte->ChargeParts();
    if (carte->ComboGrp->count() > 1) {
        carte->ComboGrp->setCurrentIndex(1);
        carte->ComboGrpChange(1);
    }
    fen->FixeFormesCourantes({lord, jesus});
    fen->EnvoieSelectionCarte(nullptr);
    if (!Enregistre(fen.get(), sortie, "section-map"))
        return Echec("section-map.png");
    fen->panneauRapport->buttonImageAjouteRapportClick();

    // 6. A chart: the distribution of a form over the books.
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabVentilation")));
    fen->FixeFormesCourantes({lord});
    fen->AfficheVentilation(nullptr);
    if (!Enregistre(fen.get(), sortie, "distribution"))
        return Echec("distribution.png");

    // 7. The total specificities of every book.
    reponses.modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        d.CheckBoxSpTot->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecTot")));
    if (!reponses.boites.isEmpty())
        return Echec("specificities", reponses.boites);
    if (!Enregistre(fen.get(), sortie, "specificities"))
        return Echec("specificities.png");
    fen->panneauRapport->buttonImageAjouteRapportClick();

    // 8. The correspondence analysis of the forms of 100 occurrences or more.
    reponses.modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
        d.CSpinEdit1->setValue(100);
        d.BitBtnOKClick();
        return d.result();
    });
    fen->boutonImageAFCClick();
    if (!reponses.boites.isEmpty())
        return Echec("correspondence analysis", reponses.boites);
    if (!Enregistre(fen.get(), sortie, "correspondence"))
        return Echec("correspondence.png");
    fen->panneauRapport->buttonImageAjouteRapportClick();

    // 9. The clustering of those forms, once the settings' Mode XT makes its command available.
    {
        const std::unique_ptr<HoteConfiguration> hote = CreeHoteConfiguration(*fen);
        TFenConfiguration reglages(fen.get(), *hote);
        reglages.ImageAutresOptionsClick();
        reglages.ModeXT->setChecked(true);
        reglages.BitBtnOKClick();
    }
    fen->boutonImageCAHClick();
    if (!reponses.boites.isEmpty() || !fen->Pages().Dendrogramme(2))
        return Echec("clustering", reponses.boites);
    if (!Enregistre(fen.get(), sortie, "dendrogram"))
        return Echec("dendrogram.png");

    // 10. The report, shown in the left panel, then saved.
    fen->ListesGauche->setCurrentIndex(1);
    if (!Enregistre(fen.get(), sortie, "report-panel"))
        return Echec("report-panel.png");
    fen->panneauRapport->BtnSauvRapport->click();
    const Rapport* courant = fen->Session().RapportCourant();
    if (!courant || courant->getDernierDossier().isEmpty())
        return Echec("the report was not saved", reponses.boites);
    const QString rapport = courant->getDernierDossier();
    const QString copie = sortie + QStringLiteral("/report/");
    QDir(copie).removeRecursively();
    for (const QString& f : essai::FichiersSous(rapport)) {
        QDir().mkpath(QFileInfo(copie + f).path());
        QFile::copy(rapport + f, copie + f);
    }
    std::printf("report/ %lld files\n", static_cast<long long>(essai::FichiersSous(rapport).size()));

    // 11. The preparation window on the text: its typographic inventory.
    fen->AfficheFiche(0, 0);
    auto* preparation = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    if (!preparation)
        return Echec("no preparation window", reponses.boites);
    preparation->PageControl1->setCurrentIndex(0);
    preparation->ImageCalcInventaireTypo->click();
    if (!Enregistre(fen.get(), sortie, "preparation"))
        return Echec("preparation.png");

    reponses.modaux.autres = nullptr;
    fen->ImageSortiePropreClick();
    fen.reset();
    return 0;
}
