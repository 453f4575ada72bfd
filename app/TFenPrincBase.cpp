// The main window's handling of the current corpus base: the base command, opening a base and
// rebuilding what shows it, the reset before a segmentation, the return to the set-up dialog.

#include "TFenPrinc.h"

#include "CommandesNavigation.h"
#include "CommandesPreparation.h"
#include "CommandesSegments.h"
#include "Configuration.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "FocusCommande.h"
#include "HoteCommandesFenPrinc.h"
#include "HotePageCorpusFenPrinc.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "ModeleDicNum.h"
#include "OuvertureBase.h"
#include "HoteListeFenPrinc.h"
#include "TFenCarteParag.h"
#include "TFenDicNum.h"
#include "TFenNavig.h"
#include "TFenParametrageCorpus.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "TableCommandes.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QFileDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QWidget* NouvelOnglet(QTabWidget* pages, int index, const QString& nom, const QString& titre)
{
    QWidget* onglet = PageOnglet(nom);
    const QSignalBlocker bloque(pages);
    pages->insertTab(index, onglet, titre);
    return onglet;
}

}  // namespace

OuvertureBase& TFenPrinc::Ouverture()
{
    OuvertureBase& ouverture = m_session.Ouverture();
    // Closes or forgets every window, group and page that points into the base about to go.
    if (!ouverture.AvantRetrait) {
        ouverture.AvantRetrait = [this](baseQuorix14*) {
            // Every window below holds the base without owning it.
            FenetresUniques& u = m_fenetres;
            for (QPointer<QWidget>* f : {&u.fenDicNum, &u.fenConcor, &u.fenZipf, &u.fenAccVoc, &u.fenCarteParag, &u.fenGroupes})
                delete f->data();
            m_segments->RetireSegments();
            for (int i = ListesGauche->count() - 1; i >= 0; --i) {
                QWidget* page = ListesGauche->widget(i);
                const QString nom = page->objectName();
                if (nom == QLatin1String("OngletSR") || nom == QLatin1String("OngletSpecs"))
                    delete page;
            }
            m_termes.formesCourantes.clear();
            m_termes.segmentsCourants.clear();
            m_termes.queueTgen.clear();
            m_termes.dernierGroupe.reset();
            m_session.FixePartitionCourante(nullptr);
            // The partition pages and their windows.
            ReinitialiseFeuilles();
        };
    }
    return ouverture;
}

void TFenPrinc::NouvelleBase()
{
    Ouverture().NouvelleBase();
}

void TFenPrinc::boutonImageBaseClick()
{
    const QString choisi = m_dialogues.ChoixFichierBase
        ? m_dialogues.ChoixFichierBase(m_reglages.repBases)
        : QFileDialog::getOpenFileName(this, QStringLiteral("Ouverture d'une base Quorix"), m_reglages.repBases,
                                       QStringLiteral("Fichiers paramètres (*.par)"));
    // Cancelled: the set-up page, or the pages, stay on screen.
    if (choisi.isEmpty())
        return;
    OuvertureBase& o = Ouverture();
    const QString chemin = o.ChoixFichier(choisi);
    m_session.dossierBase = o.dossierBase;
    m_session.nomCourtBase = o.nomCourtBase;
    // Cleared before the opening: a key error of an earlier set-up would choose its first sheet.
    m_session.erreurCles = false;
    // The set-up page goes once a base has taken its place; a failed opening leaves it.
    if (OuvreBase(chemin))
        delete FenParametrageCorpus.data();
    m_pages.parametrageOuvert = false;
    m_session.partitionPremierOnglet = false;
}

bool TFenPrinc::OuvreBase(const QString& cheminPar)
{
    OuvertureBase& o = Ouverture();
    // The gauge's 300 steps over what an opening builds: the load (100, moving as the files are
    // read), the dictionary, the cutting, the map and its text; each step lets the window repaint.
    InitJauge();
    AfficheMessageStatut(268);
    {
        CurseurSablier sablier;
        int32_t pas = 0;
        const auto avance = [this, &pas](int32_t milliemes) {
            const int32_t vise = milliemes / 10;
            if (vise > pas) {
                AvanceJauge(vise - pas);
                pas = vise;
            }
        };
        // Loaded aside: a failure leaves the current base and its windows as they are.
        if (o.Charge(cheminPar, avance) != 0) {
            AvanceJauge(0);
            m_hotes.commandes->Signale(o.TexteEchec([this](int32_t numero) { return m_reglages.Message(numero); }), true);
            return false;
        }
    }
    CurseurSablier sablier;
    o.Installe();
    m_session.delimiteursSections = o.delimiteursSections;
    AfficheTexteStatut(QString());
    m_statut->Panneau(2)->setText(cheminPar);
    Image("boutonImageCarteSections")->setEnabled(true);

    if (!FenNavig)
        CreeFenNavig();
    QTreeWidget* arbre = FenNavig->TreePages;
    auto* racine = new QTreeWidgetItem(arbre, {cheminPar});
    racine->insertChild(0, new QTreeWidgetItem({m_reglages.Message(7)}));
    for (int numero : {8, 23, 8})
        racine->addChild(new QTreeWidgetItem({m_reglages.Message(numero)}));
    arbre->hide();
    QPalette blanc = arbre->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    arbre->setPalette(blanc);
    arbre->expandAll();

    Image("ImageCube0")->hide();
    Image("ImageCube2")->hide();
    Image("ImageCube1")->show();
    Image("ImageVaVient0")->hide();
    Image("ImageVaVient1")->show();

    // The set-up page goes first: with the pages beside it for a moment, the client area would ask
    // for the height of both, and the window would grow past the screen.
    if (FenParametrageCorpus)
        FenParametrageCorpus->hide();
    MasqueFeuilles(false);
    CreeOngletPreparation();
    CreeOngletCorpus();
    ReduitPanneauFond(false);

    delete m_fenetres.fenDicNum.data();
    auto* dictionnaire = new TFenDicNum(this, m_reglages.tableMessages.get(), m_session.Base(), *m_hotes.listes);
    m_fenetres.fenDicNum = dictionnaire;
    dictionnaire->setWindowTitle(m_reglages.Message(8));
    dictionnaire->setObjectName(QStringLiteral("OngletDic"));
    dictionnaire->Traduit(m_reglages.Message(15), m_reglages.Message(16), m_reglages.Message(18));
    dictionnaire->show();
    AvanceJauge(50);

    AfficheTexteStatut(QString());
    arbre->show();
    ListesGauche->setCurrentIndex(ListesGauche->count() - 1);

    if (panneauRapport)
        panneauRapport->NouveauRapport(m_session.Base());
    AfficheMessageStatut(58);
    ActiveCommandesBase(true);
    for (const Commande& c : TableCommandes())
        if (c.activation == ActivationCommande::Base)
            BasculeBouton(Image(c.images[0].nom), Image(c.images[1].nom), true);
    DecoupeSections(m_session.delimiteursSections, -1);
    AvanceJauge(50);
    AfficheCarteSections(m_session.Decoupage());
    AvanceJauge(100);
    m_navigation->LieNoeuds(racine);
    // Everything that read the replaced bases has been rebuilt.
    o.LibereRemplacees();
    AvanceJauge(0);
    // The user goes on in the dictionary.
    FocusAuResultat(dictionnaire->ListeFormes);
    return true;
}

void TFenPrinc::ActiveCommandesBase(bool actives)
{
    for (const Commande& c : TableCommandes())
        if (c.activation != ActivationCommande::Toujours)
            for (const ImageTuile& i : c.images)
                Image(i.nom)->setEnabled(actives);
    if (FenNavig)
        FenNavig->TreePages->setEnabled(actives);
}

void TFenPrinc::ReinitialiseBase(const QString& delimFormes, const QString& delimSections)
{
    OuvertureBase& o = Ouverture();
    o.ReinitialiseBase(delimFormes, delimSections);
    ReinitialiseFeuilles();
    m_session.delimiteursFormes = delimFormes;
    m_session.delimiteursSections = delimSections;
    CreeOngletPreparation();
}

void TFenPrinc::RetourParametrageCorpus()
{
    if (m_fenetres.fenPreparation)
        m_fenetres.fenPreparation->hide();
    if (FenMerePageFond->count() > 0)
        FenMerePageFond->setTabVisible(0, false);
    // The set-up page stands alone in the client area again, as before the preparation page:
    // the pages go first, or the client area would ask for the height of both.
    FenMerePageFond->hide();
    // The base command may have freed it.
    AssureParametrageCorpus()->show();
}

bool TFenPrinc::CreeOngletPreparation()
{
    if (!TabPreparation)
        TabPreparation = NouvelOnglet(FenMerePageFond, 0, QStringLiteral("TabPreparation"), m_reglages.Message(20));
    m_preparation->Installe();
    return true;
}

bool TFenPrinc::CreeOngletCorpus()
{
    delete TabCorpus.data();
    TabCorpus = NouvelOnglet(FenMerePageFond, 1, QStringLiteral("TabCorpus"), m_reglages.Message(150));
    FenMerePageFond->setTabVisible(1, true);
    TabCorpus->setEnabled(true);

    auto* stat = new TFormStatCorpus(this, m_hotes.pageCorpus.get(), QString::number(m_couleurs.couleursFond[1]),
                                     m_reglages.tableMessages.get(), m_session.Base());
    m_fenetres.fenStatCorpus = stat;
    TabCorpus->layout()->addWidget(stat);
    stat->AfficheStatCorpus();
    stat->show();
    QTabWidget* pages = stat->PageControlStatCorpus;
    const int numeros[] = {193, 22, 133, 132};
    QStringList titres;
    for (int t = 0; t < 4 && t < pages->count(); ++t) {
        pages->setTabText(t, m_reglages.Message(numeros[t]));
        pages->setTabVisible(t, t == 0);
        titres << pages->tabText(t);
    }
    OuvertureBase::EnregistreFichesCorpus(*gestionnaireFiches, titres);
    if (m_session.erreurCles)
        AfficheFiche(0, 1);
    else
        AfficheFiche(1, 0);
    return true;
}

void TFenPrinc::DecoupeSections(const QString& delimiteurs, int32_t parametre)
{
    Ouverture().DecoupeSections(delimiteurs, parametre);
    // The map drew the freed cutting: it takes the new one before it paints again.
    if (auto* carte = qobject_cast<TFenCarteParag*>(m_fenetres.fenCarteParag.data())) {
        carte->FixePartition(m_session.Decoupage());
        carte->InitSections();
    }
}
