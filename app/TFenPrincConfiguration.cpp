// The main window's configuration, help and export commands, and what its navigation tree shows.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "ControlesPreparation.h"
#include "CurseurSablier.h"
#include "EspaceTravail.h"
#include "ExportTexte.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenCarteParag.h"
#include "TFenConfiguration.h"
#include "TFenHelp.h"
#include "TFenNavig.h"
#include "TFenParamExport.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "Partition.h"
#include "baseQuorix14.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The tag of a navigation node: the main-window member of the window it shows.
constexpr int kRoleFenetre = Qt::UserRole + 1;

// The tab of the window's first page control that holds w; its current tab when none does.
int32_t OngletDe(QWidget* fenetrePage, const QWidget* w)
{
    auto* pages = fenetrePage ? fenetrePage->findChild<QTabWidget*>() : nullptr;
    if (!pages)
        return 0;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i) == w || pages->widget(i)->isAncestorOf(w))
            return i;
    return pages->currentIndex();
}

}  // namespace

// --- Configuration ------------------------------------------------------------------------------

void TFenPrinc::boutonImageModeClick()
{
    QWidget* image = Image(QStringLiteral("boutonImageMode"));
    TFenConfiguration fenetre(this);
    FenConfiguration = &fenetre;
    // Its right edge at the image's left edge, its top 40 pixels below the image's top.
    const QPoint coin = image ? image->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    prep::Place(fenetre, QPoint(coin.x() - fenetre.width(), coin.y() + 40));
    ExecuteDialogueModal(fenetre);
}

bool TFenPrinc::EnregistreDossierWorkspace(const QString& dossier)
{
    if (!config)
        return false;
    config->parentWorkspace = dossier;
    if (!EcritConfiguration()) {
        Signale(Message(580).arg(config->cheminConfiguration), true);
        return false;
    }
    Signale(Message(583).arg(dossier + QStringLiteral("Q5Workspace/")), false);
    return true;
}

// --- Help ---------------------------------------------------------------------------------------

QString TFenPrinc::LangueAide() const
{
    return m_langueCourante.isEmpty() && config ? config->langueInterface : m_langueCourante;
}

void TFenPrinc::boutonImageAideClick()
{
    const QString page = PageAideDisponible(repProgramme, LangueAide());
    if (!QFileInfo(page).isFile()) {
        Signale(QStringLiteral("fichier introuvable : ") + page, true);
        return;
    }
    const bool ouvert = m_dialogues.OuvreFichier ? m_dialogues.OuvreFichier(page)
                                                 : QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    if (!ouvert)
        Signale(Message(592) + page, true);
}

void TFenPrinc::ConstruitMenuAide()
{
    PopupMenuHelp = new QMenu(this);
    PopupMenuHelp->setObjectName(QStringLiteral("PopupMenuHelp"));
    QAction* aide = PopupMenuHelp->addAction(QStringLiteral("Aide de Quorix3"));
    aide->setObjectName(QStringLiteral("AideQuorix"));
    connect(aide, &QAction::triggered, this, &TFenPrinc::AfficheAideEnLigne);
    QAction* credits = PopupMenuHelp->addAction(QStringLiteral("Credits"));
    credits->setObjectName(QStringLiteral("Credits"));
    connect(credits, &QAction::triggered, this, [this] { AfficheCredits(QString()); });
    QAction* liens = PopupMenuHelp->addAction(QStringLiteral("Liens web"));
    liens->setObjectName(QStringLiteral("LiensWeb"));
    connect(liens, &QAction::triggered, this, [this] { AfficheCredits(QStringLiteral("liens")); });
    QAction* aPropos = PopupMenuHelp->addAction(QStringLiteral("About Quorix3"));
    aPropos->setObjectName(QStringLiteral("AboutQuorix"));
    connect(aPropos, &QAction::triggered, this, &TFenPrinc::AfficheAPropos);
    // Offered on the help image's right click; its left click opens the same pages outside.
    if (ImageCommande* image = Image(QStringLiteral("boutonImageAide")))
        image->MenuContextuel = [this](const QPoint& p) { PopupMenuHelp->popup(p); };
}

void TFenPrinc::AfficheAideEnLigne()
{
    TFenHelp fenetre(this, LangueAide(), repProgramme);
    ExecuteDialogueModal(fenetre);
}

void TFenPrinc::AfficheCredits(const QString& ancre)
{
    TFrmCredits fenetre(this, LangueAide(), repProgramme, ancre);
    ExecuteDialogueModal(fenetre);
}

void TFenPrinc::AfficheAPropos()
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("About Quorix3"),
                      TexteAPropos(espace ? espace->LitFichierVersion() : QString()), QMessageBox::Ok, this);
    boite.setObjectName(QStringLiteral("APropos"));
    boite.setTextFormat(Qt::RichText);
    ExecuteDialogueModal(boite);
}

// --- Base export --------------------------------------------------------------------------------

void TFenPrinc::boutonImageExporterClick()
{
    if (!ExigeBase())
        return;
    HoteExport hote;
    hote.base = Base();
    hote.partitionPremierOnglet = partitionPremierOnglet;
    hote.dossierBase = dossierBase;
    hote.messages = tableMessages.get();
    hote.signale = [this](const QString& texte, bool erreur) { Signale(texte, erreur); };
    int32_t choix = -1;
    bool selectionnees = false, coloriees = false, vierges = false;
    QString chemin;
    {
        TFenParamExport dialogue(this, std::move(hote));
        FenParamExport = &dialogue;
        const int resultat = ExecuteDialogueModal(dialogue);
        if (resultat == QDialog::Accepted) {
            choix = dialogue.choix;
            selectionnees = dialogue.selectionnees;
            coloriees = dialogue.coloriees;
            vierges = dialogue.vierges;
            chemin = dialogue.cheminSortie;
        }
    }
    if (chemin.isEmpty())
        return;
    switch (choix) {
    case 0:
        ExporteCorpusTexte(chemin);
        break;
    case 1:
        if (auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data()))
            carte->ExporteSectionsTexte(chemin, selectionnees, coloriees, vierges);
        break;
    case 3:
        ExportePartiesSelectionnees(chemin);
        break;
    default:  // the permutation: the dialog wrote it
        break;
    }
}

bool TFenPrinc::ExporteCorpusTexte(const QString& chemin)
{
    if (!Base())
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::ExporteCorpusTexte(*Base(), chemin);
    }
    if (!ecrit)
        Signale(Message(580).arg(chemin), true);
    return ecrit;
}

bool TFenPrinc::ExportePartiesSelectionnees(const QString& chemin)
{
    if (!Base() || !PartitionCourante())
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::ExporteSections(*Base(), PartitionCourante()->Cle,
                                        quorix::ContenusPartiesActives(*PartitionCourante()), chemin);
    }
    if (!ecrit)
        Signale(Message(580).arg(chemin), true);
    return ecrit;
}

// --- Navigation tree ----------------------------------------------------------------------------

void TFenPrinc::LieNoeudsNavig(QTreeWidgetItem* racine)
{
    if (!FenNavig || !racine)
        return;
    QTreeWidget* arbre = FenNavig->TreePages;
    // The nodes of a replaced base show nothing any more.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        for (int j = 0; QTreeWidgetItem* n = arbre->topLevelItem(i)->child(j); ++j)
            n->setData(0, kRoleFenetre, QVariant());
    // In the order the opening adds them: text, dictionary, section map, dictionary.
    const char* const fenetres[] = {"fenPreparation", "fenDicNum", "fenCarteParag", "fenDicNum"};
    for (int j = 0; j < racine->childCount() && j < 4; ++j)
        racine->child(j)->setData(0, kRoleFenetre, QString::fromLatin1(fenetres[j]));
    FenNavig->MontreNoeud = [this](QTreeWidgetItem* noeud) {
        const QString nom = noeud ? noeud->data(0, kRoleFenetre).toString() : QString();
        // Found when the node is selected: the section map is made again by its command.
        QWidget* fenetre = nom == QLatin1String("fenPreparation") ? fenPreparation.data()
                           : nom == QLatin1String("fenDicNum")    ? fenDicNum.data()
                           : nom == QLatin1String("fenCarteParag") ? fenCarteParag.data()
                                                                   : nullptr;
        if (!fenetre)
            return false;
        MontreFenetreNavig(fenetre);
        return true;
    };
}

void TFenPrinc::MontreFenetreNavig(QWidget* fenetre)
{
    if (!fenetre)
        return;
    for (int p = 0; p < FenMerePageFond->count(); ++p) {
        QWidget* page = FenMerePageFond->widget(p);
        if (page != fenetre && !page->isAncestorOf(fenetre))
            continue;
        QWidget* fenetrePage = p == 0   ? fenPreparation.data()
                               : p == 1 ? static_cast<QWidget*>(fenStatCorpus.data())
                                        : static_cast<QWidget*>(m_pages.Statistiques(p));
        AfficheFiche(p, OngletDe(fenetrePage, fenetre));
        break;
    }
    for (int i = 0; i < ListesGauche->count(); ++i)
        if (ListesGauche->widget(i) == fenetre || ListesGauche->widget(i)->isAncestorOf(fenetre))
            ListesGauche->setCurrentIndex(i);
    if (fenetre->isMinimized())
        fenetre->showNormal();
    fenetre->raise();
}
