/*
 * Assembles a partition's statistics window from a table of page builders, then mostly routes
 * between those pages and the host. The constructor walks the table, takes the controls out of the
 * finished pages, resets the partition's part flags and ends with FormCreate, which leaves two
 * tabs showing; MontreOnglet reveals another one on demand. Results and grid behaviour stay in the
 * pages, so many methods here only forward. The exporters that write report files add their
 * element only once those files are written. Shared state is the partition's selection and
 * activity flags, and the current term list that the term menu's actions read when clicked.
 */
#include "TFenStatPart.h"

#include "CalcSpecTot.h"
#include "CurseurSablier.h"
#include "FluxUtf8.h"
#include "GrilleColonneFigee.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "ModeleStatPart.h"
#include "OngletParties.h"
#include "OngletSpecChrono.h"
#include "OngletSpecTot.h"
#include "OngletsGraphesPartition.h"
#include "Partition.h"
#include "PartiesTexte.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "Rapport.h"
#include "RapportStatPart.h"
#include "SurfaceClassesCAH.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The order of the body matters: the page control first, then the pages, then the pointers and
// connections taken from them, and last the captions and FormCreate, which need the tabs in place.
// The host is kept by reference and must outlive the window.
TFenStatPart::TFenStatPart(QWidget* owner, const QString& policeInterface, int32_t numPage, TCouleur couleur,
                           const InterfaceMessages* messages, Partition* partition, HoteStatPart& hote)
    : QWidget(owner), m_hote(hote), m_messages(messages), m_partition(partition), m_numPage(numPage),
      m_couleur(couleur)
{
    setObjectName(QStringLiteral("FenStatPart"));
    OngletStatPart::Colore(this, m_couleur);
    QFont police = font();
    police.setFamily(policeInterface);
    setFont(police);

    FenPartPageFond = new TPagesCouleur(this, QSize(176, 24), QPoint(20, 5), [this](int) { return m_couleur; });
    FenPartPageFond->setObjectName(QStringLiteral("FenPartPageFond"));
    // Each builder also fills the window's typed page pointer (m_parties, m_specTot and so on),
    // while this loop stores the plain widget pointer named by the table entry. Storing it before
    // the next turn lets a later builder use an earlier page. Tabs are added in table order, so
    // entry i of the table is tab i.
    for (const DescriptionOnglet& o : kOnglets) {
        OngletStatPart* page = o.construit(*this);
        this->*o.onglet = page;
        FenPartPageFond->addTab(page, QString::fromUtf8(o.titre));
    }
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(FenPartPageFond);
    // These are shortcuts to controls that belong to the pages. They can be read only after the
    // loop above, since the typed page pointers are null until the builders have run.
    ButtonPermutationParties = m_parties->BoutonPermutation();
    GrdPCLC = m_parties->Grille();
    ModeleParties = m_parties->Modele();
    RadTriSpec = m_specTot->BoutonTriSpecificite();
    EditSeuilSpecif = m_specTot->Seuil();
    GridTFG = m_specTot->Grille();
    ModeleTotal = m_specTot->Modele();
    GridSC = m_chrono->Grille();
    ModeleChrono = m_chrono->Modele();
    GridDiachro = m_diachro->Grille();
    ModeleDiachro = m_diachro->Modele();
    PopupMenuDicNum = new QMenu(this);
    // The three term pages share one menu. The signal carries the row but not the page, so the
    // handler finds the term through the page that is current.
    for (OngletStatPart* page : std::initializer_list<OngletStatPart*>{m_specTot, m_chrono, m_diachro})
        connect(page, &OngletStatPart::MenuTermes, this, &TFenStatPart::menuTermes);
    connect(m_parties, &OngletParties::Pression, this, &TFenStatPart::GrdPCLCMouseDown);
    connect(m_parties, &OngletParties::Depot, this, &TFenStatPart::GrdPCLCDragDrop);
    // Opens the menu that the last GrdPCLCMouseDown built for the part under the mouse. That
    // handler leaves MenuPartie null on a row that names no part, and then nothing opens.
    connect(m_parties, &OngletParties::MenuPartie, this, [this](QPoint global) {
        if (MenuPartie)
            MenuPartie->exec(global);
    });

    setWindowTitle(message(218));
    if (m_partition) {
        // A new window starts with no part selected and every part active. The two flag vectors
        // are tested separately because either may hold fewer entries than NbParties: with 5 parts
        // and 3 selection flags, the turns for 3 and 4 leave the selection alone.
        for (size_t j = 0; j < size_t(m_partition->NbParties); ++j) {
            if (j < m_partition->PartiesSelectionnees.size())
                m_partition->PartiesSelectionnees[j] = 0;
            if (j < m_partition->PartiesActives.size())
                m_partition->PartiesActives[j] = 1;
        }
    }
    FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(TabVentilation), true);
    FenPartPageFond->setCurrentWidget(TabVentilation);
    m_specTot->ColoreMenu(m_couleur);
    m_diachro->ColoreMenu(m_couleur);
    legendesOnglets();
    connect(FenPartPageFond->Onglets, &TOngletsCouleur::OngletChoisi, this, &TFenStatPart::FenPartPageFondChange);
    // Runs last because it sets the opening state: it replaces the title given above with the
    // caption of the partition, moves from the distribution page to the parts page and hides the
    // tabs that have nothing to show yet.
    FormCreate();
}

// The pages in tab order: the design-time caption, the message that captions the tab (0: the
// design-time caption stays) and the page's builder. A page of the base class waits for the
// window its command docks there, or stays empty. Each page is made inside the page control, so
// that its controls take the window's font from the start.
const TFenStatPart::DescriptionOnglet TFenStatPart::kOnglets[] = {
    {&TFenStatPart::TabPCLC, "Princ. Caract. Quorixmétriques", 262,
     [](TFenStatPart& f) -> OngletStatPart* {
         // The assignment inside the return keeps the derived type in m_parties, which the window
         // needs to call the page's own methods; the table only handles the base type. The other
         // builders with a typed member do the same.
         return f.m_parties = new OngletParties(f.m_partition, f.m_messages, f.m_hote, f.FenPartPageFond);
     }},
    {&TFenStatPart::TabVentilation, "Ventilation", 42,
     [](TFenStatPart& f) {
         return f.m_ventilation = new OngletStatPart(QStringLiteral("TabVentilation"), f.FenPartPageFond);
     }},
    {&TFenStatPart::TabAFC, "AFC", 127,
     [](TFenStatPart& f) { return f.m_afc = new OngletStatPart(QStringLiteral("TabAFC"), f.FenPartPageFond); }},
    {&TFenStatPart::TabSpecTot, "Spécificités totales", 243,
     [](TFenStatPart& f) -> OngletStatPart* {
         return f.m_specTot = new OngletSpecTot(f.m_partition, f.m_messages, f.m_hote, f.FenPartPageFond);
     }},
    {&TFenStatPart::TabSpecChrono, "Spécificités Chronologiques", 257,
     [](TFenStatPart& f) -> OngletStatPart* {
         return f.m_chrono = new OngletSpecChrono(f.m_partition, f.m_messages, f.m_hote, f.FenPartPageFond);
     }},
    {&TFenStatPart::TabCAHP, "CAHP", 0,
     [](TFenStatPart& f) { return new OngletStatPart(QStringLiteral("TabCAHP"), f.FenPartPageFond); }},
    {&TFenStatPart::TabCAHF, "CAHF", 0,
     [](TFenStatPart& f) {
         // The page is made first because the class surface is its child and goes into its layout.
         // The surface is kept in a member so that FixeFenCAHF can hide it when a window is docked
         // over it.
         f.m_cahf = new OngletStatPart(QStringLiteral("TabCAHF"), f.FenPartPageFond);
         f.SurfaceCAHformes = new SurfaceClassesCAH(f.m_cahf, &f, f.m_messages, f.m_hote);
         f.m_cahf->layout()->addWidget(f.SurfaceCAHformes);
         return f.m_cahf;
     }},
    {&TFenStatPart::TabAccVocab, "Acc. Vocabulaire", 0,
     [](TFenStatPart& f) { return new OngletStatPart(QStringLiteral("TabAccVocab"), f.FenPartPageFond); }},
    // The vocabulary-growth chart and the Pareto chart are built together.
    {&TFenStatPart::TabPareto, "TabPareto", 0,
     [](TFenStatPart& f) {
         auto* page = new OngletStatPart(QStringLiteral("TabPareto"), f.FenPartPageFond);
         // TabAccVocab is already set here because its entry comes earlier in the table. Moving
         // this entry above it would pass a null page.
         ConstruitOngletsGraphesPartition(f.TabAccVocab, page);
         return page;
     }},
    {&TFenStatPart::TabSpecDiachro, "Spécificités Diachroniques", 123,
     [](TFenStatPart& f) -> OngletStatPart* {
         return f.m_diachro = new OngletSpecDiachro(f.m_partition, f.m_messages, f.m_hote, f.FenPartPageFond);
     }},
};

// The page control is a child widget, so without the explicit delete it would be destroyed by the
// QWidget base destructor, after this class's own members are gone.
TFenStatPart::~TFenStatPart()
{
    // The pages go before the host they read.
    delete FenPartPageFond;
}

QString TFenStatPart::message(int32_t numero, int32_t variante) const
{
    // Without a message table every text is empty, so callers need no test of their own.
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TFenStatPart::legendesOnglets()
{
    // Uses i both as table entry and as tab index, which holds as long as the tabs stay in the
    // order in which the constructor added them. An entry with message 0, such as "CAHP", keeps
    // the caption written in the table.
    for (int i = 0; i < int(std::size(kOnglets)); ++i)
        if (kOnglets[i].message != 0)
            FenPartPageFond->setTabText(i, message(kOnglets[i].message));
    FenPartPageFond->setTabToolTip(FenPartPageFond->indexOf(TabPCLC), message(262, 1));
}

void TFenStatPart::FormCreate()
{
    // The parts page becomes current before the others are hidden, so that none of the tabs hidden
    // below is the one on display.
    FenPartPageFond->setCurrentWidget(TabPCLC);
    setWindowTitle(Legende());
    // These eight stay hidden until MontreOnglet reveals them, which leaves the parts and
    // distribution tabs at the start.
    for (QWidget* t : std::initializer_list<QWidget*>{TabSpecTot, TabSpecChrono, TabAFC, TabCAHP, TabCAHF, TabAccVocab,
                                                      TabPareto, TabSpecDiachro})
        FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(t), false);
    FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(TabVentilation), true);
    m_parties->ColoreBandeau(m_couleur);
}

QString TFenStatPart::Legende() const
{
    // Without a partition or its base, the caption is the message alone.
    return message(262) + (m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(m_partition->Cle) : QString());
}

void TFenStatPart::signale(const QString& texte, bool erreur) const
{
    m_hote.Signale(texte, erreur);
}

// --- Pages and tabs ------------------------------------------------------------------------------

int32_t TFenStatPart::IndexOnglet(const QString& nom) const
{
    for (int i = 0; i < FenPartPageFond->count(); ++i)
        if (FenPartPageFond->widget(i)->objectName() == nom)
            return i;
    // An unknown name gives 0, the same answer as the first page, so a caller cannot tell the two
    // apart.
    return 0;
}

QStringList TFenStatPart::OngletsVisibles() const
{
    QStringList noms;
    for (int i = 0; i < FenPartPageFond->count(); ++i)
        if (FenPartPageFond->isTabVisible(i))
            noms << FenPartPageFond->widget(i)->objectName();
    return noms;
}

void TFenStatPart::FenPartPageFondChange(int index)
{
    m_hote.AfficheFiche(m_numPage, index);
}

void TFenStatPart::MontreOnglet(QWidget* onglet)
{
    // A null widget, or one that is not a page of this control, gives a negative index and changes
    // nothing. The tab is made visible before it is selected, since FormCreate may have hidden it.
    const int i = FenPartPageFond->indexOf(onglet);
    if (i < 0)
        return;
    FenPartPageFond->setTabVisible(i, true);
    FenPartPageFond->setCurrentIndex(i);
}

void TFenStatPart::FixeFenVentilation(QWidget* fenetre)
{
    // Held in a QPointer, which becomes null by itself when the main window destroys the docked
    // window; ExporterVentilation relies on this to know whether there is still a chart to ask.
    m_fenVentilation = fenetre;
    m_ventilation->Accueille(fenetre);
}

void TFenStatPart::FixeFenAFC(QWidget* fenetre)
{
    m_fenAFC = fenetre;
    m_afc->Accueille(fenetre);
}

void TFenStatPart::FixeFenCAHF(QWidget* fenetre)
{
    m_fenCAHF = fenetre;
    // Passing null undocks: the page is told there is no window, and the line below brings the
    // class surface back.
    m_cahf->Accueille(fenetre);
    // The docked dendrogram covers the tab's own class boxes.
    SurfaceCAHformes->setVisible(fenetre == nullptr);
}

void TFenStatPart::AfficheOngletAFC()
{
    MontreOnglet(TabAFC);
    update();
}

void TFenStatPart::AfficheOngletCAHF()
{
    MontreOnglet(TabCAHF);
    SurfaceCAHformes->update();
    update();
}

void TFenStatPart::AfficheOngletSpecTot()
{
    MontreOnglet(TabSpecTot);
}

// --- Results -------------------------------------------------------------------------------------

void TFenStatPart::LibereCalcSpecTot()
{
    m_specTot->Libere();
}

void TFenStatPart::FixeCalcSpecTot(std::unique_ptr<CalcSpecTot> calcul)
{
    m_specTot->Fixe(std::move(calcul));
}

const CalcSpecTot* TFenStatPart::CalcSpecTotale() const
{
    return m_specTot->Calcul();
}

void TFenStatPart::InitGrilleSpecTot(int32_t nbFormes, bool avecSegments)
{
    m_specTot->Remplit(nbFormes, avecSegments);
}

void TFenStatPart::ChargeSpecChrono(std::unique_ptr<PrimSpecChr> resultat)
{
    // The page takes ownership of the result and fills itself before its tab is shown, so the tab
    // never appears with the previous result.
    m_chrono->Charge(std::move(resultat));
    MontreOnglet(TabSpecChrono);
}

void TFenStatPart::ChargeSpecDiachro(std::unique_ptr<PrimSpec> resultat)
{
    m_diachro->Charge(std::move(resultat));
    MontreOnglet(TabSpecDiachro);
}

const PrimSpecChr* TFenStatPart::SpecChrono() const
{
    return m_chrono->Resultat();
}

const PrimSpec* TFenStatPart::SpecDiachro() const
{
    return m_diachro->Resultat();
}

void TFenStatPart::OublieSegments(int32_t nbart)
{
    m_specTot->OublieSegments(nbart);
    m_chrono->OublieSegments(nbart);
    m_diachro->OublieSegments(nbart);
}

// --- The chronological and diachronic grids ------------------------------------------------------

void TFenStatPart::GridSCMouseDown()
{
    m_chrono->Pression();
}

void TFenStatPart::GridSCExit()
{
    m_chrono->Sortie();
}

void TFenStatPart::GridSCMouseUp(int32_t colonne, int32_t ligne)
{
    m_chrono->Relachement(colonne, ligne);
}

void TFenStatPart::GridDiachroMouseDown()
{
    m_diachro->Pression();
}

void TFenStatPart::GridDiachroExit()
{
    m_diachro->Sortie();
}

void TFenStatPart::GridDiachroMouseUp(int32_t colonne, int32_t ligne)
{
    m_diachro->Relachement(colonne, ligne);
}

void TFenStatPart::OuvreOptionsTresse()
{
    m_chrono->OuvreOptionsTresse();
}

ReglagesTresse& TFenStatPart::ReglagesAffichageTresse()
{
    return m_chrono->Reglages();
}

const DelegateSpecChrono::Tresse& TFenStatPart::Tresse() const
{
    return m_chrono->Tresse();
}

// --- Report --------------------------------------------------------------------------------------

bool TFenStatPart::ecritRapport(const QString& fichier, const QString& texte) const
{
    // A ready-made text goes through the streaming overload, so that both kinds of file share one
    // way of opening and one error message.
    return ecritRapport(fichier, [&texte](FluxUtf8& flux) { flux << texte; });
}

bool TFenStatPart::ecritRapport(const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit) const
{
    // Receives the path of the file, which takes the place of the %1 in message 580 when the write
    // fails. The exporters check that a report is open before they come here.
    QString chemin;
    if (EcritFichierRapport(m_hote.RapportOuvert(), fichier, ecrit, chemin))
        return true;
    signale(message(580).arg(chemin));
    return false;
}

// Each element keeps files of its own: a second one of a kind, on any partition window, never
// rewrites the first's. The counter only grows while the program runs, as the charts' do.
QString TFenStatPart::racineRapport(const char* prefixe)
{
    // With prefix "pclc", key 12 and number 3 the stem is "pclc12_3". Each call takes a new
    // number, so an exporter calls this once and reuses the stem for its .html and .xml files. The
    // partition must not be null.
    return QLatin1String(prefixe) + QString::number(m_partition->Cle) + u'_' + QString::number(m_hote.PrendNumeroRapport());
}

bool TFenStatPart::ExporterPCLC()
{
    Rapport* rapport = m_hote.RapportOuvert();
    if (!rapport || !m_partition)
        return false;
    // A named local lives until the method returns, so it covers the writing of both files and
    // every early exit.
    const CurseurSablier sablier;
    const QString racine = racineRapport("pclc");
    // The test stops at the first failure: if the page cannot be written, the XML is not tried. In
    // either case the method leaves before AjouteElement, so the report gets no element with a
    // file missing.
    if (!ecritRapport(racine + QStringLiteral(".html"), PagePCLC(*m_partition, Legende(), m_messages))
        || !ecritRapport(racine + QStringLiteral(".xml"), ContenuPCLC(*m_partition, m_messages)))
        return false;
    const QString titre = message(263) + u' ' + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), QStringLiteral("PCLC"), titre);
    info->setFeuilleStyle(QStringLiteral("pclc.xsl"));
    rapport->AjouteElement(Legende(), racine, QString(), std::move(info));
    return true;
}

bool TFenStatPart::ExporterSpecifDiachro()
{
    // The message is passed as information, not as an error, and the false result tells the caller
    // that the report has not changed.
    signale(message(558), false);
    return false;
}

bool TFenStatPart::ExporterVentilation()
{
    // The distribution chart adds its own element.
    return m_fenVentilation && QMetaObject::invokeMethod(m_fenVentilation.data(), "ExporteGraphe");
}

bool TFenStatPart::ExporterSpecifTotales()
{
    // The computation, the open report and the partition are all needed. Without any one of them
    // the method leaves before it takes a report number or touches the gauge.
    const CalcSpecTot* calcul = m_specTot->Calcul();
    Rapport* rapport = m_hote.RapportOuvert();
    if (!rapport || !m_partition || !calcul)
        return false;
    const CurseurSablier sablier;
    const QString racine = racineRapport("tfg");
    // A reference to the page's own list, not a copy: both files are written from it, so they hold
    // the same terms in the same order.
    const std::vector<int32_t>& termes = m_specTot->Termes();
    // The rows of both files over the gauge's 300 steps.
    // The gauge keeps a reference to the function it calls.
    const std::function<void(int32_t)> avance = [this](int32_t n) { m_hote.AvanceJauge(n); };
    // Rows per gauge step, counting each term twice because it is written to both files. With 4500
    // terms that is 9000 / 300 = 30; with 100 terms the division gives 0, and the minimum of 1
    // keeps the step from being zero.
    PasJauge jauge(avance, int32_t(std::max<size_t>(1, 2 * termes.size() / 300)));
    // Both writers receive the same gauge, so the XML carries on from where the page stopped. If
    // the page fails, the XML writer does not run.
    const bool ecrits = ecritRapport(racine + QStringLiteral(".html"),
                                     [&](FluxUtf8& flux) {
                                         EcritPageSpecTot(flux, *m_partition, *calcul, termes, Legende(),
                                                          m_messages, &jauge);
                                     })
                        && ecritRapport(racine + QStringLiteral(".xml"), [&](FluxUtf8& flux) {
                               EcritContenuSpecTot(flux, *m_partition, *calcul, termes, m_messages, &jauge);
                           });
    // Put back to 0 before the result is tested, so that a failed export does not leave the gauge
    // part-way.
    m_hote.AvanceJauge(0);
    if (!ecrits)
        return false;
    const QString titre = message(244) + QStringLiteral(" - ") + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), message(264), titre);
    info->setFeuilleStyle(QStringLiteral("specif-totale.xsl"));
    rapport->AjouteElement(titre, racine, QString(), std::move(info));
    return true;
}

bool TFenStatPart::ExporterSpecifChrono()
{
    // Null until a chronological computation has been loaded, in which case there is nothing to
    // export. Unlike the two exporters above, this one writes only an XML file.
    const PrimSpecChr* chrono = m_chrono->Resultat();
    Rapport* rapport = m_hote.RapportOuvert();
    if (!rapport || !m_partition || !chrono)
        return false;
    const CurseurSablier sablier;
    const QString racine = racineRapport("sc");
    if (!ecritRapport(racine + QStringLiteral(".xml"), ContenuSpecChrono(*m_partition, *chrono, m_messages)))
        return false;
    const QString titre = message(257) + QStringLiteral(" : ") + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), message(125), titre);
    info->setFeuilleStyle(QStringLiteral("specif.xsl"));
    rapport->AjouteElement(titre, racine, QString(), std::move(info));
    return true;
}

// --- The parts grid ------------------------------------------------------------------------------

const std::set<int32_t>& TFenStatPart::PartiesSelectionnees() const
{
    return m_parties->Selection();
}

void TFenStatPart::GrdPCLCClick(int32_t colonne, int32_t ligne)
{
    m_parties->Clic(colonne, ligne);
}

void TFenStatPart::GrdPCLCMouseDown(int32_t colonne, int32_t ligne, Qt::MouseButton bouton)
{
    // The left button has no effect here; any other button chooses the measure of the column and
    // prepares the part menu.
    if (bouton == Qt::LeftButton)
        return;
    m_parties->ChoisitMesure(colonne);
    // The old menu goes before the row is examined, and the pointer is cleared. Otherwise a press
    // on the header or totals row would leave the menu of an earlier part ready to open.
    delete MenuPartie;
    MenuPartie = nullptr;
    const int32_t partie = m_parties->PartieLigne(ligne);
    // The header and totals rows name no part.
    if (partie < 0 || !m_partition || !m_partition->Base)
        return;
    MenuPartie = new QMenu(this);
    // ContenusParties gives, for each part, the entry number whose text in the base is the name of
    // the part.
    const QString nom = m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(partie)]);
    // The first entry is disabled: it only serves as a title showing which part the commands act
    // on.
    MenuPartie->addAction(m_partition->Nom + QStringLiteral(" : ") + nom)->setEnabled(false);
    MenuPartie->addSeparator();
    // The part number is captured by value, so the commands keep acting on the row that was
    // pressed, whatever happens to the selection before the click.
    connect(MenuPartie->addAction(message(310)), &QAction::triggered, this, [this, partie] { ExtraitPartie(partie); });
    connect(MenuPartie->addAction(message(193)), &QAction::triggered, this, [this, partie] { SectionsPartie(partie); });
    connect(MenuPartie->addAction(message(76)), &QAction::triggered, this,
            [this, partie] { SpecificitesPartie(partie); });
}

void TFenStatPart::ExtraitPartie(int32_t partie)
{
    // The range is tested again because this method is public and can be called without going
    // through the menu.
    if (m_partition && partie >= 0 && partie < m_partition->NbParties)
        m_hote.ExtraitPartie(partie);
}

void TFenStatPart::SectionsPartie(int32_t partie)
{
    if (!m_partition)
        return;
    // A part with no interval leaves the section map as it is instead of sending it an empty list.
    const auto runs = IntervallesPartie(*m_partition, partie);
    if (!runs.empty())
        m_hote.AfficheIntervallesCarte(runs);
}

void TFenStatPart::SpecificitesPartie(int32_t partie)
{
    // An inactive part is refused, as is a number outside the activity flags.
    if (!m_partition || partie < 0 || size_t(partie) >= m_partition->PartiesActives.size()
        || !m_partition->PartiesActives[size_t(partie)])
        return;
    // A real copy, because the vector itself is overwritten just below and has to be put back
    // after the command.
    const std::vector<uint8_t> choix = m_partition->PartiesSelectionnees;
    // The host's command takes no part number, so the part is handed over through the selection
    // flags. With flags 1,0,1,0 and part 3, the command runs on 0,0,0,1, and the user's choice
    // 1,0,1,0 then returns.
    std::fill(m_partition->PartiesSelectionnees.begin(), m_partition->PartiesSelectionnees.end(), uint8_t(0));
    m_partition->PartiesSelectionnees[size_t(partie)] = 1;
    m_hote.Specificites();
    // The window may have gone with the base while the command ran; the flags are the
    // partition's, which lives as long as the window.
    m_partition->PartiesSelectionnees = choix;
    m_parties->Rafraichit();
}

std::shared_ptr<TQuorixDragObject> TFenStatPart::GrdPCLCStartDrag()
{
    return m_parties->DebutGlisser();
}

bool TFenStatPart::GrdPCLCDragOver(const TQuorixDragObject& source) const
{
    return OngletParties::AccepteGlisser(source);
}

void TFenStatPart::GrdPCLCDragDrop(TQuorixDragObject& source)
{
    // Applies the same acceptance rule as the drag-over test, so a drop that was not announced as
    // possible does nothing. The dropped object only triggers the command; its contents are not
    // passed on.
    if (GrdPCLCDragOver(source))
        m_hote.AfficheVentilation();
}

void TFenStatPart::Panel9Click(Qt::KeyboardModifiers touches)
{
    m_parties->BandeauClic(touches);
}

void TFenStatPart::ButtonPermutationPartiesClick()
{
    m_parties->Permute();
}

// --- The term grids' menu ------------------------------------------------------------------------

int32_t TFenStatPart::termeLigne(int32_t ligne) const
{
    // The cast gives null when the current widget is not one of the statistics pages, and the row
    // then has no term. The answer depends on the page on display, so this must be called while
    // the page that was clicked is still current.
    const auto* page = qobject_cast<const OngletStatPart*>(FenPartPageFond->currentWidget());
    const int32_t terme = page ? page->TermeLigne(ligne) : -1;
    // A segment of an earlier segment computation is no current term.
    return terme >= 0 && m_partition && m_partition->Base && TermeExiste(*m_partition->Base, terme) ? terme : -1;
}

void TFenStatPart::menuTermes(int32_t ligne, QPoint global)
{
    // The menu is rebuilt for the row before it opens, so its actions always match the term that
    // was clicked.
    PopupMenuDicNumPopup(ligne);
    PopupMenuDicNum->exec(global);
}

void TFenStatPart::PopupMenuDicNumPopup(int32_t ligne)
{
    // Emptied before the row is looked up: a row without a term must leave no term from an earlier
    // click for the concordance action to use.
    m_termesCourants.clear();
    const int32_t terme = termeLigne(ligne);
    const baseQuorix14* base = m_partition ? m_partition->Base : nullptr;
    if (terme >= 0 && base) {
        // On the chronological page the row number is reported too, ahead of the text of the term.
        if (FenPartPageFond->currentWidget() == TabSpecChrono)
            signale(QString::number(ligne), false);
        signale(base->RetourneGraphie(terme), false);
        m_termesCourants.push_back(terme);
        // Entries below Nbform() are forms and keep their number. Other terms are segments, which
        // the host counts from 0 after the articles: with Nbart() at 1000, entry 1001 becomes
        // segment 0 and entry 1005 becomes segment 4.
        const bool forme = terme < base->Nbform();
        if (forme)
            m_hote.FixeFormesCourantes(m_termesCourants);
        else
            m_hote.FixeSegmentsCourants({terme - base->Nbart() - 1});
    }
    // One menu object serves every opening, so without this the new entries would pile up after
    // the old ones.
    PopupMenuDicNum->clear();
    connect(PopupMenuDicNum->addAction(message(22)), &QAction::triggered, this, [this] {
        // The concordance needs a term: an empty list asks for nothing.
        if (m_termesCourants.empty() || !m_partition || !m_partition->Base)
            return;
        // The list can hold either kind of term, so the same bound as above decides which
        // concordance to ask for. It is read when the entry is clicked, not when the menu is
        // built.
        if (m_termesCourants.front() < m_partition->Base->Nbform())
            m_hote.ConcordanceFormes();
        else
            m_hote.ConcordanceSegments();
    });
    QMenu* ventilation = PopupMenuDicNum->addMenu(message(42, 1));
    // The names are asked for at each opening, so the submenu follows the partitions the host
    // knows at that moment.
    const QStringList noms = m_hote.ListeNomsPartitions();
    for (const QString& nom : noms)
        connect(ventilation->addAction(nom), &QAction::triggered, this, [this, nom] {
            // The name is captured by value, since the loop's list is gone by the time the entry
            // is clicked.
            m_hote.VentilationSelectionDictionnaire(nom);
        });
    PopupMenuDicNum->addAction(message(133, 1));
    connect(PopupMenuDicNum->addAction(message(193)), &QAction::triggered, this, [this] {
        m_hote.CarteSectionsTermesCourants();
    });
}

// --- Total specificities -------------------------------------------------------------------------

void TFenStatPart::GridTFGHeaderClick(int32_t colonne)
{
    m_specTot->ClicEntete(colonne);
}

void TFenStatPart::RadioButtonExporterFormesBanalesClick()
{
    m_specTot->ExporteBanales();
}

void TFenStatPart::RadioButtonExporterFormesSpecifsClick()
{
    m_specTot->ExporteSpecifiques();
}
