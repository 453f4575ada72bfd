// The preparation window's frame (construction, tabs, save and return), its character and form
// inventories. The key tabs are in TFormPreparationCorpusClefs.cpp.

#include "TFormPreparationCorpus.h"

#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "DialoguesUtilisateur.h"
#include "HotePreparationCorpus.h"
#include "InterfaceMessages.h"
#include "ModeleInventaireCaracteres.h"
#include "ModeleInventaireFormes.h"
#include "ModeleJalons.h"
#include "ModeleParties.h"
#include "ControlesPreparation.h"
#include "PreparationTexte.h"
#include "TFormDialogEditerSectionFenJalons.h"
#include "TFormDialogRemplCarac.h"
#include "TOngletsCouleur.h"
#include "TexteEnPages.h"
#include "baseQuorix14.h"
#include "pivotext15d.h"
#include "preparationcorpus14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tabs, painted; where the page control lacks room for them, narrowed to their captions,
// then with their captions on two lines, before the strip scrolls.
class OngletsPreparation : public TOngletsCouleur {
public:
    // The colour callback gives 0 for any tab, since paintEvent below draws the tabs itself with
    // PageControl1DrawTab.
    explicit OngletsPreparation(QWidget* parent)
        : TOngletsCouleur(parent, QSize(176, 24), QPoint(20, 5), [](int) { return TCouleur(0); })
    {
        // A plain page control: the strip scrolls by the bar's own arrows.
        setUsesScrollButtons(true);
        // Only the active tab's caption is bold.
        QFont f = font();
        f.setBold(false);
        setFont(f);
    }

protected:
    // Replaces the bar's own painting. Hidden tabs and invalid rectangles are skipped; the lines
    // LignesOnglet gives for a caption are joined by a line feed, the mark at which
    // PageControl1DrawTab cuts it again, so a narrowed tab and a wide one go through the same
    // drawing code.
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i);
            if (isTabVisible(i) && r.isValid())
                TFormPreparationCorpus::PageControl1DrawTab(g, r, LignesOnglet(i).join(u'\n'), font(),
                                                            i == currentIndex());
        }
    }
};

// Page control that tells its tab bar how much width it has, so that the bar can choose between
// the wide, narrowed and two-line forms of its captions.
class PagesPreparation : public QTabWidget {
public:
    explicit PagesPreparation(QWidget* parent) : QTabWidget(parent), m_onglets(new OngletsPreparation(this))
    {
        // Must come before any addTab: QTabWidget wants its bar replaced while it has no pages
        // yet.
        setTabBar(m_onglets);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // The bar learns the new width before the base handler lays the strip out; the other way
        // round, the layout would use the tab sizes of the previous width.
        m_onglets->FixeLargeurDisponible(width());
        QTabWidget::resizeEvent(e);
    }

private:
    OngletsPreparation* m_onglets;
};

}  // namespace

// hote must not be null, as it is used without a test from here on. The controls are built first
// because Traduit and initialiseTravail both write into them. Without a current text no working
// copy is made, and the error view is opened only when the copy succeeded and drapeau asks for it.
TFormPreparationCorpus::TFormPreparationCorpus(QWidget* owner, HotePreparationCorpus* hote, bool drapeau)
    : QWidget(owner), m_hote(hote), m_drapeau(drapeau)
{
    setObjectName(QStringLiteral("FormPreparationCorpus"));
    // Not the bold of the page control it stands on.
    QFont f = font();
    f.setBold(false);
    setFont(f);
    construit();
    Traduit();
    if (!m_hote->TexteAPreparer().isEmpty() && initialiseTravail(drapeau) && drapeau)
        montreErreursJalons();
}

// The models are children of the widget, so they are deleted by the QWidget destructor, after the
// members of this class. Without this body they would outlive m_base while still pointing into it.
TFormPreparationCorpus::~TFormPreparationCorpus()
{
    // The grids point into the base: they go first.
    Parties->Vide();
    ModeleFormes->Charge(nullptr);
}

QString TFormPreparationCorpus::message(int32_t numero, int32_t variante) const
{
    // Without a message table each caption comes out empty rather than failing.
    const InterfaceMessages* m = m_hote->Messages();
    return m ? m->RetourneMessage(numero, variante) : QString();
}

// --- Construction -------------------------------------------------------------------------------

void TFormPreparationCorpus::construit()
{
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new PagesPreparation(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    disposition->addWidget(PageControl1);
    // The order of the rows must stay that of the enum Onglet, as must the title numbers in
    // Traduit and the list ImagesRetour. A new tab has to be added in all four places.
    const std::pair<QWidget**, QWidget* (TFormPreparationCorpus::*)()> pages[] = {
        {&TabSheetInventaireTypographique, &TFormPreparationCorpus::construitCaracteres},
        {&TabSheetInventaireQuorixgraphique, &TFormPreparationCorpus::construitFormes},
        {&TabSheetInventaireJalons, &TFormPreparationCorpus::construitJalons},
        {&TabSheetRecodageClefs, &TFormPreparationCorpus::construitRecodage},
        {&TabSheetReorgParties, &TFormPreparationCorpus::construitParties},
    };
    // Each builder returns its page, stored in the member of that row, so that PageControl1Change
    // can later recognise the tab by comparing pointers.
    for (const auto& [page, construction] : pages) {
        *page = (this->*construction)();
        // Hidden tabs still count in the main window's minimum width: a narrow screen scrolls them.
        auto* defile = new QScrollArea;
        defile->setFrameShape(QFrame::NoFrame);
        defile->setWidgetResizable(true);
        // The scroll area takes ownership of the page and becomes the tab's widget.
        // PageControl1->currentWidget() therefore gives the scroll area, and code that looks for a
        // TabSheet pointer must first take its widget().
        defile->setWidget(*page);
        PageControl1->addTab(defile, QString());
    }
    // Filled after the loop because the builders create these buttons; any earlier the list would
    // hold null pointers, which montreImagesRetour would then dereference.
    ImagesRetour = {ImageRechargerInventaireTypo, ImageRechargerInventaireQuorix2, ImageRechargerInventaireJalons,
                    ImageRechargerRecodageClefs, ImageRechargerReorgParties};
    montreImagesRetour(false);
    // Connected once the pages are in: adding the first tab already emits currentChanged, and the
    // handler is meant for changes of tab in a finished window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormPreparationCorpus::PageControl1Change);
    QPalette p = palette();
    // The page takes the application's button colour as its background; setAutoFillBackground is
    // needed as well, since a plain child widget does not otherwise paint its own.
    p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
}

QWidget* TFormPreparationCorpus::construitCaracteres()
{
    auto* page = prep::Page(QStringLiteral("TabSheetInventaireTypographique"));
    auto* haut = prep::Barre(page);
    ImageCalcInventaireTypo = prep::Image(page, haut, "ImageCalcInventaireTypo", QStringLiteral("\u2211"));
    ImageRechargerInventaireTypo = prep::Image(page, haut, "ImageRechargerInventaireTypo", QStringLiteral("\u21b5"));
    LabelNbCaracLus = prep::Etiquette(page, haut, "LabelNbCaracLus");
    haut->addStretch(1);
    LabelTitreDelimiteurs = prep::Etiquette(page, haut, "LabelTitreDelimiteurs");
    LabelDelimiteurs = prep::Etiquette(page, haut, "LabelDelimiteurs");
    // The delimiters are arbitrary characters: with automatic format detection, a run containing
    // "<" could be taken for markup and vanish from the label.
    LabelDelimiteurs->setTextFormat(Qt::PlainText);
    ModeleCaracteres = new ModeleInventaireCaracteres(this);
    // One width for each of the eleven columns, in the order of the captions given to FixeEntetes
    // in Traduit; the two lists must change together.
    DrawGridInventaireTypographique =
        prep::Grille(page, "DrawGridInventaireTypographique", ModeleCaracteres,
                     {30, 30, 60, 60, 60, 300, 30, 300, 50, 50, 50});
    connect(ImageCalcInventaireTypo, &QToolButton::clicked, this, &TFormPreparationCorpus::ImageCalcInventaireTypoClick);
    connect(ImageRechargerInventaireTypo, &QToolButton::clicked, this, [this] { SauveEtRevient(); });
    // The view gives the displayed row. The handler turns it into a record index through Ordre,
    // because sorting changes the one but not the other.
    connect(DrawGridInventaireTypographique, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DrawGridInventaireTypographiqueClick(i.row()); });
    connect(DrawGridInventaireTypographique->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormPreparationCorpus::DrawGridInventaireTypographiqueEnteteClick);
    EnteteAuClavier(DrawGridInventaireTypographique, message(633, 0), message(633, 1));
    return page;
}

QWidget* TFormPreparationCorpus::construitFormes()
{
    auto* page = prep::Page(QStringLiteral("TabSheetInventaireQuorixgraphique"));
    auto* haut = prep::Barre(page);
    ImageCalcInventaireQuorix = prep::Image(page, haut, "ImageCalcInventaireQuorix", QStringLiteral("\u2211"));
    ImageRechargerInventaireQuorix2 =
        prep::Image(page, haut, "ImageRechargerInventaireQuorix2", QStringLiteral("\u21b5"));
    LabelNbF = prep::Etiquette(page, haut, "LabelNbF");
    haut->addSpacing(20);
    LabelNbO = prep::Etiquette(page, haut, "LabelNbO");
    haut->addStretch(1);
    ModeleFormes = new ModeleInventaireFormes(this);
    // Five widths for the five captions Traduit gives to ModeleFormes, in the same order.
    DrawGridInventaireQuorixgraphique =
        prep::Grille(page, "DrawGridInventaireQuorixgraphique", ModeleFormes, {60, 200, 60, 100, 50});
    connect(ImageCalcInventaireQuorix, &QToolButton::clicked, this,
            &TFormPreparationCorpus::ImageCalcInventaireQuorixClick);
    connect(ImageRechargerInventaireQuorix2, &QToolButton::clicked, this, [this] { SauveEtRevient(); });
    connect(DrawGridInventaireQuorixgraphique, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DrawGridInventaireQuorixgraphiqueClick(i.row()); });
    connect(DrawGridInventaireQuorixgraphique->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormPreparationCorpus::DrawGridInventaireQuorixgraphiqueEnteteClick);
    EnteteAuClavier(DrawGridInventaireQuorixgraphique, message(633, 0), message(633, 1));
    return page;
}

// Can be called again at any time after construit, and initialiseTravail does so for each new
// copy. It writes the bare captions back into the count labels, so the figures of an earlier
// inventory go too, until the next load adds its own.
void TFormPreparationCorpus::Traduit()
{
    // Message numbers of the tab titles, indexed by Onglet: 179 for the characters, 83 for the
    // forms, 92 for the keys, 327 for recoding, 339 for the parts.
    const int titres[] = {179, 83, 92, 327, 339};
    for (int i = 0; i < NbOnglets; ++i)
        PageControl1->setTabText(i, message(titres[i]));
    LabelNbF->setText(message(109));
    LabelNbO->setText(message(108));
    LabelNbCaracLus->setText(message(97));
    LabelTitreDelimiteurs->setText(message(58));
    for (QToolButton* calcul : {ImageCalcInventaireTypo, ImageCalcInventaireQuorix, ImageCalcInventaireJalons})
        calcul->setToolTip(message(93));
    for (QToolButton* retour : ImagesRetour)
        retour->setToolTip(message(292));
    ImageVoirErreursInventaireJalons->setToolTip(message(293));
    for (QToolButton* application : {Image2, Image4})
        application->setToolTip(message(331));
    afficheTitreTableau();

    ModeleCaracteres->FixeEntetes({QString(), QStringLiteral("Car"), QStringLiteral("L"), QStringLiteral("Hex"),
                                   QStringLiteral("F"), QStringLiteral("<--"), QStringLiteral("Car"),
                                   QStringLiteral("-->"), message(99, 1), message(94, 1), message(58, 1)});
    ModeleFormes->FixeEntetes(
        {QStringLiteral("N"), message(116), QStringLiteral("F"), message(99, 1), message(94, 1)});
    Jalons->FixeEntetes({QStringLiteral("N"), QStringLiteral("N1"), QStringLiteral("L"), message(306), message(7),
                         message(307)});
    ModeleErreurs->FixeEntetes(
        {QStringLiteral("N"), QStringLiteral("N1"), message(304), message(306), message(7)});
    Parties->FixeEntetes({QString(), QStringLiteral("N"), message(207), message(112), message(113), message(114),
                          message(115), message(116), message(112)});
    Parties->TitreTotal = message(150);
    // Columns are adjusted after the captions are set, so that the adjustment works on the texts
    // now shown.
    for (QTableView* grille : {DrawGridInventaireTypographique, DrawGridInventaireQuorixgraphique,
                               StringGridInventaireJalons, StringGridInventaireJalonsErreurs, GrdPCLC})
        grille::AjusteColonnes(grille);

    LabelTypeRecodage->setText(message(347));
    LabelTypeClefACoder->setText(message(340));
    LabelTypeClefACoder2->setText(message(340));
    LabelContenusCible->setText(message(341));
    // The caption follows the state of the target list: 343 while m_afficheCible is true, 342
    // while it is false.
    ButtonAffCtnuCible->setText(message(m_afficheCible ? 343 : 342));
    LabelContenusCibleAjouter->setText(message(344));
    LabelRecodage->setText(message(331));
    LabelContenusClef->setText(message(333));
    LabelContenusClef2->setText(message(333));
    LabelClef1->setText(message(306) + QStringLiteral("1"));
    LabelClef2->setText(message(306) + QStringLiteral("2"));
    LabelClefComposee->setText(message(345));
    LabelRecodageContenusClef->setText(message(346));
    LabelTypeClefParties->setText(message(340));
    GroupBoxClefType->setTitle(message(328));
    GroupBoxClefContenu->setTitle(message(329));
    GroupBoxClefComposition->setTitle(message(330));
}

QString TFormPreparationCorpus::texteEchecCopie(const QString& texte, quorix::EchecCopie echec) const
{
    // When the source itself could not be read, the work file is not involved, so the message
    // names the user's text alone.
    if (echec == quorix::EchecCopie::Lecture)
        return message(566) + u' ' + texte;
    // The work file that failed, then why, then that the user's own text has not been touched.
    QString raison = message(545) + u' ' + preparationcorpus14::CopieTravail(m_hote->RepBin());
    // The line about the full disk is added only for that cause; any other write failure goes
    // straight from the work file's name to the line about the user's text.
    if (echec == quorix::EchecCopie::DisquePlein)
        raison += u'\n' + message(554);
    return raison + u'\n' + message(555) + u' ' + texte;
}

// Guard of the calculation commands. It returns at once when a copy exists, otherwise it tries to
// make one, so a command stopped by a full disk can simply be run again once there is room.
bool TFormPreparationCorpus::exigeTravail()
{
    if (m_travail)
        return true;
    // A base opened with Base comes without its text: the page says what it needs.
    if (m_hote->TexteAPreparer().isEmpty()) {
        m_hote->Signale(message(556), false);
        return false;
    }
    // The copy failed before: tried again (a failure is said), the tab shown then loaded from it,
    // as entering it would have, before the command works on it.
    if (!initialiseTravail(m_drapeau))
        return false;
    if (m_drapeau)
        montreErreursJalons();
    // initialiseTravail has emptied the grids of the tab on screen; without this reload the
    // command would go on with no records to work from.
    PageControl1Change();
    return true;
}

// Puts the window back to its starting state, then makes a working copy of the current text. The
// clearing comes first and is not undone, so after a failure the tabs are empty and m_travail is
// null. On success the delimiters and labels are refilled, but no inventory is loaded here: that
// is left to the tab changes and to the callers.
bool TFormPreparationCorpus::initialiseTravail(bool drapeau)
{
    // Kept so that exigeTravail can repeat a failed attempt with the same choice of view.
    m_drapeau = drapeau;
    montreImagesRetour(false);
    CheminSauve.clear();
    // Every tab starts afresh; the grids on the old base go before it.
    Parties->Vide();
    ModeleFormes->Charge(nullptr);
    m_base.reset();
    // With the base gone there are no form records left to apply; ImageCalcInventaireQuorixClick
    // reads this flag before it rewrites the text.
    m_baseAJour = false;
    ModeleCaracteres->Vide();
    Jalons->Charge({});
    ModeleErreurs->Construit();
    m_table.clear();
    m_types.clear();
    m_contenus.clear();
    m_ligneCible = 0;
    for (ModeleTexteGrille* m : {ModeleRecodeType, ModeleRecodeContenu, ModeleCibles, ModeleComposition})
        m->FixeLignes({});
    for (QComboBox* c : {ComboBoxTypeRecodage, ComboBoxClefPartitionA, ComboBoxClefPartitionB,
                         ComboBoxClefPartition1, ComboBoxClefPartition2, ComboBoxAfficher, ComboBoxTypeClefParties})
        c->clear();
    // What was typed for the old copy is no name for this one.
    for (QLineEdit* e : {EditClefRemplacement, EditContenuCibleAjouter, EditClef3})
        e->clear();
    PagesApercu->FixeTexte(QString());

    const QString texte = m_hote->TexteAPreparer();
    const QFileInfo info(texte);
    // Prepared in a local object and moved into m_travail only once it has its files and
    // delimiters, so the rest of the window does not meet a half-made copy.
    auto travail = std::make_unique<preparationcorpus14>();
    quorix::EchecCopie echec = quorix::EchecCopie::Aucun;
    if (!travail->FixeFichiers(texte, m_hote->RepBin(), &echec)) {
        // A null m_travail marks the failure: exigeTravail then tries again, and ActualiseTexte
        // does not take the text for one already copied.
        m_travail.reset();
        m_hote->Signale(texteEchecCopie(texte, echec), true);
        return false;
    }
    // Path, size, date and choice number of the source, which ActualiseTexte compares with the
    // present ones to decide whether the copy is out of date.
    m_source = texte;
    m_tailleSource = info.size();
    m_dateSource = info.lastModified();
    m_choixSource = m_hote->ChoixTexte();
    const ParametresSegmentation p = m_hote->ParametresDecoupage();
    travail->FixeDelimiteurs(p.delimsFormes, p.delimsSections);
    m_travail = std::move(travail);

    m_afficheCible = false;
    ButtonAffCtnuCibleClick();
    RepUtils = m_travail->getRepUtils();
    // Read back from the working copy rather than from p, so the window shows and later hands over
    // the delimiters as that object holds them.
    DelimiteursFormes = m_travail->getDelimiteursFormes();
    DelimiteursSections = m_travail->getDelimiteursSections();
    LabelDelimiteurs->setText(DelimiteursFormes + DelimiteursSections);
    // 999 is no column of these grids, so the first click on a header does not count as a second
    // click on the same column.
    DerniereColonneTriee = 999;
    m_vueErreurs = true;
    ImageVoirErreursInventaireJalonsClick();
    // Run last, to put the captions in step with the state just reset and to take the old counts
    // off the labels.
    Traduit();
    return true;
}

// The keys are scanned first so that the errors are there to show. m_vueErreurs is then set to the
// opposite of the view wanted, because the button's handler switches from the current view to the
// other one.
void TFormPreparationCorpus::montreErreursJalons()
{
    ScanneJalons();
    m_vueErreurs = false;
    ImageVoirErreursInventaireJalonsClick();
}

// The result says whether the tabs were reset, not whether a copy exists: it is also true when
// initialiseTravail failed, since the old contents are gone by then.
bool TFormPreparationCorpus::ActualiseTexte(bool drapeau)
{
    const QString texte = m_hote->TexteAPreparer();
    if (texte.isEmpty())
        return false;
    const QFileInfo info(texte);
    // All of these must hold for the copy to be kept. For example, a text saved again elsewhere
    // under the same name and with the same length still differs by its date, and one merely
    // chosen again differs by ChoixTexte.
    if (m_travail && texte == m_source && info.size() == m_tailleSource && info.lastModified() == m_dateSource
        && m_hote->ChoixTexte() == m_choixSource) {
        // The same text, shown again with faulty keys: the key tab shows them.
        if (drapeau)
            montreErreursJalons();
        return false;
    }
    if (initialiseTravail(drapeau)) {
        // The key tabs' lists are what the user acts on: the tab shown lists the new copy's keys
        // rather than none.
        QWidget* page = PageControl1->currentWidget();
        // The tab's widget is the scroll area made in construit; the page to compare is inside it.
        if (auto* defile = qobject_cast<QScrollArea*>(page))
            page = defile->widget();
        if (page == TabSheetRecodageClefs || page == TabSheetReorgParties)
            PageControl1Change();
        // Comes after the reload above, which would otherwise be free to change what the error
        // view had just set up.
        if (drapeau)
            montreErreursJalons();
    }
    return true;
}

// --- Frame ----------------------------------------------------------------------------------------

void TFormPreparationCorpus::PageControl1DrawTab(QPainter& g, const QRect& r, const QString& titre,
                                                  const QFont& police, bool actif)
{
    // Pen, brush and font are changed below; saving them lets the caller's loop use the same
    // painter for the next tab.
    g.save();
    g.setPen(Qt::black);
    g.setBrush(QGuiApplication::palette().color(QPalette::Button));
    // drawRect with a one-pixel pen covers one pixel more than the given width and height: a tab
    // of 100 by 24 is passed as 99 by 23, so that its right and bottom edges stay inside it.
    g.drawRect(r.adjusted(0, 0, -1, -1));
    QFont f = police;
    f.setPointSize(8);
    f.setBold(actif);
    g.setFont(f);
    g.setPen(actif ? QColor(0, 0, 255) : QGuiApplication::palette().color(QPalette::WindowText));
    const QFontMetrics m(f);
    const QStringList lignes = titre.split(u'\n');
    // drawText wants the baseline, hence the ascent added to the 5-pixel margin. With a top of 0,
    // an ascent of 11 and a line spacing of 14, the two lines of a caption stand at 16 and 30.
    for (qsizetype k = 0; k < lignes.size(); ++k)
        g.drawText(r.left() + 20, r.top() + 5 + m.ascent() + int(k) * m.lineSpacing(), lignes[k]);
    g.restore();
}

// Entering a tab reads its contents again from the working copy, so a correction applied on one
// tab shows on the next. The price is that marks set in a grid but not yet applied do not outlast
// a reload.
void TFormPreparationCorpus::PageControl1Change()
{
    // Done even without a working copy: the selected target row belongs to the tab as it was shown
    // before.
    m_ligneCible = 0;
    if (!m_travail)
        return;
    QWidget* page = PageControl1->currentWidget();
    if (auto* defile = qobject_cast<QScrollArea*>(page))
        page = defile->widget();
    if (page == TabSheetInventaireTypographique) {
        ChargeInventaireCaracteres();
    } else if (page == TabSheetInventaireJalons) {
        ScanneJalons();
        // Set to true so that the handler, which switches views, leaves the tab on the list of
        // keys and not on the errors.
        m_vueErreurs = true;
        ImageVoirErreursInventaireJalonsClick();
    } else if (page == TabSheetInventaireQuorixgraphique) {
        ChargeInventaireFormes();
    } else if (page == TabSheetRecodageClefs) {
        EntreeRecodage();
    } else if (page == TabSheetReorgParties) {
        EntreeParties();
    }
}

void TFormPreparationCorpus::montreImagesRetour(bool montrer)
{
    for (QToolButton* image : ImagesRetour)
        image->setVisible(montrer);
}

// To be called after each successful rewrite of the working copy. It offers the save buttons on
// all tabs and declares the loaded base stale; the flag comes back only through
// ChargeInventaireFormes.
void TFormPreparationCorpus::copieModifiee()
{
    montreImagesRetour(true);
    m_baseAJour = false;
}

// Does nothing without a working copy. With one, control goes back to the set-up page in every
// case, after a cancelled choice or a failed copy too.
void TFormPreparationCorpus::SauveEtRevient(bool ecrireJalons)
{
    if (!m_travail)
        return;
    // Written before the file is copied, so that the saved text contains the keys as edited.
    if (ecrireJalons)
        EcritJalons();
    // completeBaseName drops only the last extension: with a text named corpus.v2.txt the name
    // proposed is corpus.v2_M.txt, which keeps it apart from the original.
    const QString propose = m_hote->RepTxtRecod() + QFileInfo(m_hote->NomTexte()).completeBaseName() + Suffixe +
                            QStringLiteral(".txt");
    const QString choisi = m_hote->ChoisitFichierEnregistrement(propose, QStringLiteral("Fichier texte (*.txt)"));
    if (!choisi.isEmpty()) {
        // A copy, not a move: the working copy stays where it is. The path and the delimiters are
        // passed on only when the copy succeeded, so a failure leaves the current text as it was.
        if (quorix::CopieFichier(m_travail->getFichierIn(), choisi)) {
            CheminSauve = choisi;
            m_hote->FixeCheminTexte(choisi);
            m_hote->TransmetTexteParametrage(DelimiteursFormes, DelimiteursSections);
        } else {
            m_hote->Signale(message(546) + QStringLiteral(" ") + choisi, true);
        }
    }
    m_hote->RetourParametrageCorpus();
}

// --- Character inventory ----------------------------------------------------------------------------

bool TFormPreparationCorpus::ChargeInventaireCaracteres()
{
    if (!m_travail)
        return false;
    m_hote->AfficheMessageStatut(179);
    {
        CurseurSablier sablier;
        // LanceInventaire has to run first: it produces the inventory of the present working copy
        // that the model loads next. If either step fails the count label is left alone.
        if (!m_travail->LanceInventaire())
            return false;
        // Both kinds of delimiter are passed as one string, as they are shown in LabelDelimiteurs.
        if (!ModeleCaracteres->Charge(m_travail->getFichierInventaire(), DelimiteursFormes + DelimiteursSections))
            return false;
    }
    LabelNbCaracLus->setText(message(97) + u' ' + QString::number(ModeleCaracteres->Total()));
    return true;
}

void TFormPreparationCorpus::ImageCalcInventaireTypoClick()
{
    if (!exigeTravail())
        return;
    m_hote->InitJauge();
    // Disabled until the end of the method, so the correction cannot be started a second time over
    // a file being rewritten; every path after this line reaches the matching setEnabled(true).
    ImageCalcInventaireTypo->setEnabled(false);
    // Taken from the grid before ChargeInventaireCaracteres below, which replaces the records that
    // hold the user's replacements.
    const quorix::TableCaracteres table = ModeleCaracteres->TableRemplacements();
    m_hote->AvanceJauge(50);
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::AppliqueCorrectionsTypo(m_travail->getFichierIn(), table);
    }
    if (ecrit)
        copieModifiee();
    else
        m_hote->Signale(message(545) + QStringLiteral(" ") + m_travail->getFichierIn(), true);
    m_hote->AvanceJauge(30);
    // Run after a failed write as well, so the grid shows what the file really contains.
    ChargeInventaireCaracteres();
    m_hote->InitJauge();
    ImageCalcInventaireTypo->setEnabled(true);
}

void TFormPreparationCorpus::DrawGridInventaireTypographiqueClick(int r)
{
    if (!m_travail || r < 0 || r >= ModeleCaracteres->rowCount())
        return;
    using M = ModeleInventaireCaracteres;
    // r is a position on screen, k the record behind it. After a sort the first row may be record
    // 12, and marking by r would alter another character.
    const size_t k = size_t(ModeleCaracteres->Ordre(r));
    const M::Enregistrement& e = ModeleCaracteres->Enreg(k);
    QString remplacement;
    bool supprimer = e[M::Supprime] == QLatin1String("1");
    bool delimiteur = e[M::Delimiteur] == QLatin1String("1");
    {
        TFormDialogRemplCarac dialogue(this, false, supprimer, delimiteur, e[M::Car]);
        dialogue.CheckBoxSupprimer->setText(message(94));
        dialogue.CheckBoxDelimiteur->setText(message(204));
        dialogue.LabelCaractereARemplacerTitre->setText(message(205));
        dialogue.ButtonOK->setText(message(169));
        dialogue.Button2->setText(message(64));
        prep::Place(dialogue, QPoint(800, 500));
        if (m_hote->Utilisateur().ExecuteDialogue(dialogue) == QDialog::Accepted) {
            remplacement = dialogue.Remplacement();
            delimiteur = dialogue.Delimiteur();
            supprimer = dialogue.Supprimer();
        }
    }
    ModeleCaracteres->FixeMarques(k, remplacement, supprimer, delimiteur);
    // Rebuilt from all the marked characters after each click, because SauveEtRevient hands this
    // string to the set-up page.
    DelimiteursFormes = ModeleCaracteres->DelimiteursMarques();
    LabelDelimiteurs->setText(DelimiteursFormes);
}

void TFormPreparationCorpus::DrawGridInventaireTypographiqueEnteteClick(int c)
{
    CurseurSablier sablier;
    ModeleCaracteres->TriColonne(c, DerniereColonneTriee);
}

// --- Form inventory -----------------------------------------------------------------------------------

bool TFormPreparationCorpus::chargeBaseTemporaire()
{
    ParametresSegmentation p = m_hote->ParametresDecoupage();
    // Only the folder is changed in this local copy of the settings: the base of the working copy
    // is written in its own place, while the segmentation keeps the user's other choices.
    p.repBases = m_travail->getRepBases();
    bool segmente = false;
    {
        CurseurSablier sablier;
        segmente = m_segmentation.Segmente(
            m_travail->getFichierIn(), p, m_hote->Messages(), [this](int32_t n) { m_hote->AvanceJauge(n); },
            [this](const QString& t) { m_hote->AfficheTexteStatut(t); },
            [this](const QString& t) { m_hote->Signale(t, true); });
    }
    m_hote->AvanceJauge(0);
    if (!segmente)
        return false;
    // Noted before the load is tried: if ChargeBase then fails, the files exist all the same and
    // SupprimeBaseTemporaire can still find them.
    m_repBaseEcrite = m_segmentation.repBaseSegmentee;
    auto base = std::make_unique<baseQuorix14>();
    // The parts are joined without a separator, so repBaseSegmentee has to end with one.
    const QString par = m_segmentation.repBaseSegmentee + m_segmentation.nomCourtBase + QStringLiteral(".par");
    // Zero means loaded. On any other value the new object is dropped and the window's present
    // base is left in place.
    if (base->ChargeBase(par) != 0) {
        m_hote->Signale(message(335) + QStringLiteral(" ") + par, true);
        return false;
    }
    // Reached only with a loaded base. The grids let go of the old one before the assignment below
    // destroys it.
    Parties->Vide();
    ModeleFormes->Charge(nullptr);
    m_base = std::move(base);
    return true;
}

// Can be called more than once: the folder name is emptied at the end, and an empty name means
// there is nothing to delete. The base is released before its files are removed.
void TFormPreparationCorpus::SupprimeBaseTemporaire()
{
    if (m_repBaseEcrite.isEmpty())
        return;
    Parties->Vide();
    ModeleFormes->Charge(nullptr);
    m_base.reset();
    m_baseAJour = false;
    // The files the last segmentation replaced go on a thread of their own, with their folder.
    if (m_segmentation.segmenteur)
        m_segmentation.segmenteur->AttendsRetrait();
    const QString nom = QFileInfo(preparationcorpus14::kCopieTravail).completeBaseName();
    // The base's files carry the name of the working copy without its extension. Only these three
    // are removed, so anything else in the folder survives and keeps the folder in place.
    for (const char* extension : {".par", ".dic", ".num"}) {
        const QString chemin = m_repBaseEcrite + nom + QLatin1String(extension);
        if (QFileInfo(chemin).isFile())
            QFile::remove(chemin);
    }
    // Only an empty folder goes.
    QDir().rmdir(m_repBaseEcrite);
    m_repBaseEcrite.clear();
}

bool TFormPreparationCorpus::ChargeInventaireFormes()
{
    if (!m_travail)
        return false;
    // Lowered before the attempt: if segmentation or loading fails, an older base may still be on
    // show, and its records must not be used to rewrite the newer text.
    m_baseAJour = false;
    if (!chargeBaseTemporaire())
        return false;
    // The model keeps pointing into m_base, so each place that replaces or resets the base first
    // calls Charge(nullptr).
    ModeleFormes->Charge(m_base.get());
    m_baseAJour = true;
    LabelNbF->setText(message(109) + QStringLiteral(" : ") + QString::number(m_base->Nbform()));
    LabelNbO->setText(message(108) + QStringLiteral(" : ") + QString::number(m_base->Nbocc()));
    return true;
}

// Applies the marks to the form records, rebuilds the working copy from them, then segments it
// again so that the grid and its counts come from the new text. The reload also takes place when
// the rewrite was skipped or failed.
void TFormPreparationCorpus::ImageCalcInventaireQuorixClick()
{
    if (!exigeTravail())
        return;
    m_hote->AvanceJauge(0);
    // Out of step with the working copy, the records would rebuild an older text: they are
    // loaded again instead.
    if (m_baseAJour) {
        ModeleFormes->AppliqueMarques();
        m_hote->AvanceJauge(1);
        ReecritTexteDepuisBase();
        m_hote->AvanceJauge(1);
    }
    ChargeInventaireFormes();
    m_hote->AvanceJauge(1);
}

// Writes the working copy anew from the order of the base and the current texts of the forms, so a
// form changed once in the grid changes wherever it occurs. False without a copy or a base, or
// when the file could not be written; only a successful write goes through copieModifiee.
bool TFormPreparationCorpus::ReecritTexteDepuisBase()
{
    if (!m_travail || !m_base)
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::ReecritTexteDepuisBase(*m_base, ModeleFormes->Textes(), m_travail->getFichierIn());
    }
    if (!ecrit) {
        m_hote->Signale(message(545) + QStringLiteral(" ") + m_travail->getFichierIn(), true);
        return false;
    }
    copieModifiee();
    return true;
}

void TFormPreparationCorpus::DrawGridInventaireQuorixgraphiqueClick(int r)
{
    if (!m_travail || r < 0 || r >= ModeleFormes->rowCount())
        return;
    // As in the character grid, the displayed row is turned into a record index before anything is
    // marked.
    const size_t k = size_t(ModeleFormes->Ordre(r));
    QString remplacement;
    bool supprimer = ModeleFormes->EstSupprime(k);
    {
        // Forms carry no delimiter mark, hence the fixed false here and a FixeMarques that takes
        // only the replacement and the deletion.
        TFormDialogRemplCarac dialogue(this, true, supprimer, false, ModeleFormes->TexteEntree(k));
        prep::Place(dialogue, QPoint(800, 500));
        if (m_hote->Utilisateur().ExecuteDialogue(dialogue) == QDialog::Accepted) {
            remplacement = dialogue.Remplacement();
            supprimer = dialogue.Supprimer();
        }
    }
    ModeleFormes->FixeMarques(k, remplacement, supprimer);
}

void TFormPreparationCorpus::DrawGridInventaireQuorixgraphiqueEnteteClick(int c)
{
    CurseurSablier sablier;
    // DerniereColonneTriee is the same member the character grid uses, so the last sorted column
    // is not kept separately for each grid.
    ModeleFormes->TriColonne(c, DerniereColonneTriee);
}
