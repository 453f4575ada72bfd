/*
 * Shows a concordance: the occurrences of a pivot group between their left and right contexts, or
 * the repeated segments that start from it. A pivot is typed, dropped or taken from the history
 * and becomes m_groupe; AfficheConcordance then loads the model through ConcordanceFormes or
 * ConcordanceSegments, and RemplitListe sizes the columns and resets the row marks. The groups are
 * owned by m_groupes, while the history, m_groupe and m_groupeDepose only point into it, so all
 * four must be emptied together. Selected rows become marks, whose text positions are sent to the
 * host's section map. The same content is written as an HTML page, which LitPageHTML reads back
 * line by line, and as XML for the report.
 */
#include "TFenConcor.h"

#include "ClavierVues.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "DispositionFlux.h"
#include "EcritureSure.h"
#include "FluxUtf8.h"
#include "GenerateurEnteteParties.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "Partition.h"
#include "Rapport.h"
#include "SegRep.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Tgen.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringBuilder>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

// Each character counts as a delimiter of its own: ConcordanceSegments looks them up in the
// dictionary one by one. The literal goes through fromUtf8 because of the § sign.
const QString TFenConcor::DelimiteursSegments = QString::fromUtf8(".,:;!?/_-\\\"'()[]{}§$");

namespace {

// A drop-down list that lets its owner refill it just before it opens.
class ComboDeroulant : public QComboBox {
public:
    using QComboBox::QComboBox;
    // May be left empty; showPopup tests it before the call.
    std::function<void()> avantDeroulement;
    void showPopup() override
    {
        // The refill must come before the base call, which opens the list with the entries it
        // holds at that moment.
        if (avantDeroulement)
            avantDeroulement();
        QComboBox::showPopup();
    }
};

// Turns the five XML entities back into their characters, for the texts LitPageHTML takes out of a
// page.
QString desechappe(QString t)
{
    if (!t.contains(u'&'))
        return t;
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand comes last: "&amp;lt;" must give the text "&lt;", whereas replacing "&amp;"
    // first would make a new "&lt;" and end as "<".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// A marker the reading back does not find counts as found at 0.
qsizetype trouve(const QString& s, const QString& marque, qsizetype depuis = 0)
{
    // A negative start is raised to 0, since indexOf would count it from the end of the string.
    const qsizetype i = s.indexOf(marque, std::max<qsizetype>(depuis, 0));
    return i < 0 ? 0 : i;
}

// The text from debut up to, but not including, fin. It is empty when fin is not past debut, which
// is also what a missing end marker gives, as trouve then returns 0.
QString entre(const QString& s, qsizetype debut, qsizetype fin)
{
    return fin > debut ? s.mid(debut, fin - debut) : QString();
}

// The leading newline puts each occurrence row on a line of its own, which LitPageHTML needs: it
// knows a row by the start of its line. Without that newline the string has 22 characters, the
// offset at which the left context is read back.
const QString DebutLigneDroite = QStringLiteral("\n<tr><td align=\"right\">");

}  // namespace

// The host must not be null, as its colour is asked for at once. The model is made before the form
// because ConstruitFormulaire hands it to the list.
TFenConcor::TFenConcor(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base,
                       std::unique_ptr<HoteConcordance> hote)
    : QWidget(owner), m_messages(messages), m_base(base),
      m_hote(std::move(hote)), m_marques(25, 0)
{
    m_couleurPole = m_hote->CouleurCourante();
    m_modele = new ModeleConcordance(this);
    m_modele->FixeCouleurPole(m_couleurPole);
    ConstruitFormulaire();
    FormCreate();
}

// The members, m_groupes among them, are destroyed after this body but before the QWidget base
// deletes the child list, so the list would outlive the groups its model was loaded from.
TFenConcor::~TFenConcor()
{
    // The list must stop asking for rows before the groups go.
    if (ListViewConcor)
        ListViewConcor->setModel(nullptr);
}

// Without a message table the texts are empty and the window still works.
QString TFenConcor::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

// Builds the controls, then the list, then the connections. The order matters: Traduit needs the
// tool panel's controls, the hidden column needs the model, and the selection connection needs the
// selection model that setModel creates.
void TFenConcor::ConstruitFormulaire()
{
    auto* fond = new QVBoxLayout(this);
    fond->setContentsMargins(0, 0, 0, 0);
    fond->setSpacing(0);

    PanneauOutils = new QWidget(this);
    PanneauOutils->setObjectName(QStringLiteral("PanneauOutils"));
    PanneauOutils->setMinimumHeight(58);
    // A child widget paints its own palette's background only when this is set.
    PanneauOutils->setAutoFillBackground(true);
    QPalette p = PanneauOutils->palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));
    PanneauOutils->setPalette(p);
    // The controls wrap onto a second row rather than widen the window.
    auto* flux = new DispositionFlux(PanneauOutils, 8, 2);
    flux->setContentsMargins(4, 2, 4, 2);

    // A control under its label, or several side by side.
    const auto groupe = [&](QLabel* titre, std::initializer_list<QWidget*> controles) {
        // The controls are made as children of the panel and move here to a small widget of their
        // own, so that the wrapping layout keeps a label and its controls together. A title needs
        // at least one control, as the first becomes its buddy.
        auto* g = new QWidget(PanneauOutils);
        auto* v = new QVBoxLayout(g);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        if (titre) {
            titre->setParent(g);
            v->addWidget(titre);
            // A screen reader names the first control by its label.
            titre->setBuddy(*controles.begin());
        }
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        for (QWidget* c : controles) {
            c->setParent(g);
            h->addWidget(c);
        }
        v->addLayout(h);
        flux->addWidget(g);
    };
    const auto etiquette = [&](const char* nom) {
        auto* l = new QLabel(PanneauOutils);
        l->setObjectName(QLatin1String(nom));
        return l;
    };
    const auto liste = [&](const char* nom, QComboBox* c) {
        c->setObjectName(QLatin1String(nom));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    const auto bouton = [&](const char* nom, const QString& texte = QString()) {
        auto* b = new QPushButton(texte, PanneauOutils);
        b->setObjectName(QLatin1String(nom));
        return b;
    };

    LbForme = etiquette("LbForme");
    EdForme = new QLineEdit(PanneauOutils);
    EdForme->setObjectName(QStringLiteral("EdForme"));
    EdForme->setToolTip(QStringLiteral("Entrez une forme"));
    EdForme->setMinimumWidth(110);
    groupe(LbForme, {EdForme});

    LbTri = etiquette("LbTri");
    ComboTri = liste("ComboTri", new QComboBox(PanneauOutils));
    // Empty entries to be named by Traduit: setItemText changes only an entry that exists. Their
    // order is the one SensTri reads: text order, left, right.
    ComboTri->addItems({QString(), QString(), QString()});
    ComboTri->setMaxVisibleItems(4);
    groupe(LbTri, {ComboTri});

    LabelType = etiquette("LabelType");
    CbTypeDocu = liste("CbTypeDocu", new QComboBox(PanneauOutils));
    CbTypeDocu->addItems({QString(), QString()});
    groupe(LabelType, {CbTypeDocu});

    LbGrp = etiquette("LbGrp");
    auto* grp = new ComboDeroulant(PanneauOutils);
    // The partitions are read again each time the list opens, so one added to the registry
    // meanwhile is offered.
    grp->avantDeroulement = [this] { ComboGrpChargePart(); };
    ComboGrp = liste("ComboGrp", grp);
    groupe(LbGrp, {ComboGrp});

    LbLong = etiquette("LbLong");
    SpinLgCont = new QSpinBox(PanneauOutils);
    SpinLgCont->setObjectName(QStringLiteral("SpinLgCont"));
    SpinLgCont->setRange(10, 255);
    SpinLgCont->setSingleStep(5);
    SpinLgCont->setValue(60);
    BtnRecycle = bouton("BtnRecycle", QStringLiteral("↻"));
    groupe(LbLong, {SpinLgCont, BtnRecycle});

    BtnPrec = bouton("BtnPrec", QStringLiteral("<"));
    BtnSuiv = bouton("BtnSuiv", QStringLiteral(">"));
    for (QPushButton* b : {BtnRecycle, BtnPrec, BtnSuiv})
        b->setFixedWidth(std::max(30, b->fontMetrics().horizontalAdvance(b->text()) + 16));
    groupe(nullptr, {BtnPrec, BtnSuiv});

    SpeedButtonCarteSections = bouton("SpeedButtonCarteSections");
    BtnEffacer = bouton("BtnEffacer");
    groupe(nullptr, {SpeedButtonCarteSections, BtnEffacer});

    // The two controls that nothing enables come last.
    ChkExpRep = new QCheckBox(PanneauOutils);
    ChkExpRep->setObjectName(QStringLiteral("ChkExpRep"));
    ChkExpRep->setEnabled(false);
    groupe(nullptr, {ChkExpRep});
    LabelDelims = etiquette("LabelDelims");
    EdDelims = new QLineEdit(DelimiteursSegments, PanneauOutils);
    EdDelims->setObjectName(QStringLiteral("EdDelims"));
    EdDelims->setEnabled(false);
    EdDelims->setMinimumWidth(EdDelims->fontMetrics().horizontalAdvance(DelimiteursSegments) + 16);
    groupe(LabelDelims, {EdDelims});
    // Called before the list is made, which is why Traduit tests ListViewConcor and why the list's
    // accessible name is set again below.
    Traduit();
    fond->addWidget(PanneauOutils);

    ListViewConcor = new QTableView(this);
    ListViewConcor->setObjectName(QStringLiteral("ListViewConcor"));
    ListViewConcor->setModel(m_modele);
    ListViewConcor->setAccessibleName(message(22));
    // An empty concordance has no cell to frame.
    MarqueFocus(ListViewConcor);
    ListViewConcor->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewConcor->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewConcor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by pixel gives the scroll bar a range in pixels; RemplitListe relies on it when it
    // sets the bar to half the list's width.
    ListViewConcor->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListViewConcor->setShowGrid(false);
    ListViewConcor->setWordWrap(false);
    ListViewConcor->verticalHeader()->hide();
    ListViewConcor->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListViewConcor->horizontalHeader()->setSectionsClickable(true);
    // Has to follow setModel: a header without sections has nothing to hide.
    ListViewConcor->setColumnHidden(ModeleConcordance::ColCachee, true);
    ListViewConcor->setAcceptDrops(true);
    ListViewConcor->viewport()->setAcceptDrops(true);
    // In a scroll area the drag events go to the viewport, not to the view, so the viewport takes
    // the drops and eventFilter handles them.
    ListViewConcor->viewport()->installEventFilter(this);
    fond->addWidget(ListViewConcor, 1);

    BarreEtat = new QStatusBar(this);
    BarreEtat->setSizeGripEnabled(false);
    fond->addWidget(BarreEtat);
    setAcceptDrops(true);

    connect(EdForme, &QLineEdit::returnPressed, this, [this] { EdFormeKeyPress(QChar(13)); });
    // activated is sent for the user's choice only, not for setCurrentIndex. The history and the
    // header clicks can therefore set the sort without a display being started behind their back.
    connect(ComboTri, &QComboBox::activated, this, [this] { ComboTriChange(); });
    connect(CbTypeDocu, &QComboBox::activated, this, [this] { ComboTriChange(); });
    connect(ComboGrp, &QComboBox::activated, this, [this] { ComboGrpChange(); });
    connect(BtnRecycle, &QPushButton::clicked, this, [this] { BtnRecycleClick(); });
    connect(BtnPrec, &QPushButton::clicked, this, [this] { BtnPrecClick(); });
    connect(BtnSuiv, &QPushButton::clicked, this, [this] { BtnSuivClick(); });
    connect(BtnEffacer, &QPushButton::clicked, this, [this] { BtnEffacerClick(); });
    connect(SpeedButtonCarteSections, &QPushButton::clicked, this,
            [this] { SpeedButtonCarteSectionsClick(); });
    connect(ListViewConcor->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int colonne) { ListViewConcorColumnClick(colonne); });
    EnteteAuClavier(ListViewConcor, message(633, 0), message(633, 1));
    // setModel gives the view a new selection model, so another call of it after this line would
    // lose the connection.
    connect(ListViewConcor->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListViewConcorSelectItem(); });
}

// Sets every caption from the message table. Entries are renamed in place rather than added again,
// so the current choices of the lists survive a second call.
void TFenConcor::Traduit()
{
    LbForme->setText(message(116));
    if (ListViewConcor)
        ListViewConcor->setAccessibleName(message(22));
    LbTri->setText(message(49));
    const int numerosTri[] = {248, 357, 358};
    for (int i = 0; i < 3; ++i)
        ComboTri->setItemText(i, message(numerosTri[i]));
    LabelType->setText(message(53));
    CbTypeDocu->setItemText(0, message(22));
    CbTypeDocu->setItemText(1, message(55));
    LbGrp->setText(message(25));
    // Only entry 0, the choice of no partition, has a translated text; the others carry the
    // partitions' names.
    if (ComboGrp->count() > 0)
        ComboGrp->setItemText(0, message(57));
    LbLong->setText(message(245));
    // The buttons that show a sign for a caption.
    BtnRecycle->setAccessibleName(message(643));
    BtnPrec->setAccessibleName(message(643, 1));
    BtnSuiv->setAccessibleName(message(644));
    SpeedButtonCarteSections->setText(message(23));
    BtnEffacer->setText(message(68));
    ChkExpRep->setText(message(48));
    LabelDelims->setText(message(58));
    // The list's captions, once a concordance has set them.
    if (m_groupe)
        titresListe();
}

void TFenConcor::titresListe()
{
    // The side captions use the same messages as entries 1 and 2 of ComboTri, the sorts that a
    // click on those two headers chooses.
    m_modele->FixeTitresColonnes(QStringLiteral("< ") + message(357), message(248),
                                 message(358) + QStringLiteral(" >"));
    // A pole narrower than its header's caption would cut it.
    ElargitColonne(ListViewConcor, ModeleConcordance::ColPole);
}

// Puts the controls in their starting state, once ConstruitFormulaire has made them.
// ComboGrpChargePart adds its entry 0 even without a registry, so there is an entry to select.
void TFenConcor::FormCreate()
{
    move(0, 0);
    ComboTri->setCurrentIndex(0);
    CbTypeDocu->setCurrentIndex(0);
    BtnPrec->setEnabled(false);
    BtnSuiv->setEnabled(false);
    ComboGrpChargePart();
    ComboGrp->setCurrentIndex(0);
    // The window has no close command of its own; closing it frees it.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Goes over to another base and forgets all that was built on the former one. The rows are emptied
// first and the pointers to groups are cleared before m_groupes destroys the groups. The partition
// list is refilled after m_base changes because it takes its names from the base.
void TFenConcor::FixeBase(baseQuorix14* base)
{
    m_modele->Vide();
    m_marques.assign(25, 0);
    m_historique.clear();
    m_indexHistorique = -1;
    m_groupe = nullptr;
    m_groupeDepose = nullptr;
    m_partition = nullptr;
    m_groupes.clear();
    m_base = base;
    majBoutonsHistorique();
    ComboGrpChargePart();
    ComboGrp->setCurrentIndex(0);
    BarreEtat->clearMessage();
}

QString TFenConcor::directionTexte() const
{
    return m_hote->DirectionTexte();
}

// The group lives in m_groupes until FixeBase or the end of the window. Each is allocated on its
// own, so the pointer returned stays valid when the vector grows. The callers make sure that
// m_base is set.
Tgen* TFenConcor::NouveauGroupe(const std::vector<int32_t>& entites)
{
    m_groupes.push_back(
        std::make_unique<Tgen>(m_base, entites.data(), int32_t(entites.size()), QString(), -1));
    return m_groupes.back().get();
}

// ---- Pivots and history ----

void TFenConcor::EdFormeKeyPress(QChar touche)
{
    // Only Enter starts a search. A form that is not in the dictionary gives a negative number
    // below and leaves the concordance and the history as they were.
    if (touche != QChar(13) || ChkExpRep->isChecked() || !m_base)
        return;
    const int32_t n = m_base->LocFormDic(EdForme->text(), true);
    if (n >= 0)
        AjouteHistorique(NouveauGroupe({n}));
}

void TFenConcor::majBoutonsHistorique()
{
    // The test on n is needed for an empty history, where the index is -1: being different from 0,
    // it would enable the button to go back.
    const int32_t n = NbHistorique();
    BtnPrec->setEnabled(n > 0 && m_indexHistorique != 0);
    BtnSuiv->setEnabled(n > 0 && m_indexHistorique != n - 1);
}

void TFenConcor::AjouteHistorique(Tgen* groupe)
{
    // An entry without a group would only leave a blank step in the history.
    if (!groupe)
        return;
    // The entry goes just after the current one and those that followed are kept. With A, B, C and
    // the index on B (1), adding D gives A, B, D, C with the index at 2, and the next step forward
    // shows C. From an empty history the index goes from -1 to 0.
    ++m_indexHistorique;
    // The sort is stored as it stands now, so a caller that wants another one must set ComboTri
    // first, as the click on the pole's header does.
    m_historique.insert(m_historique.begin() + m_indexHistorique,
                        EntreeHistorique{groupe, int32_t(ComboTri->currentIndex())});
    m_groupe = groupe;
    majBoutonsHistorique();
    montrePivot();
    AfficheConcordance();
}

void TFenConcor::montrePivot()
{
    // The form box names the pivot shown, whichever way it came (typed, dropped, from the history).
    if (m_groupe)
        EdForme->setText(m_groupe->RetourneLibelle());
}

// Brings back the group and the sort of an entry. The kind of rows, the partition and the context
// length are not part of an entry and stay as the controls have them.
void TFenConcor::AfficheHistorique(int32_t index)
{
    if (index < 0 || index >= NbHistorique())
        return;
    m_groupe = m_historique[size_t(index)].groupe;
    ComboTri->setCurrentIndex(m_historique[size_t(index)].tri);
    montrePivot();
    AfficheConcordance();
}

void TFenConcor::BtnPrecClick()
{
    // Also stops on an empty history, whose index is -1.
    if (m_indexHistorique <= 0)
        return;
    --m_indexHistorique;
    if (m_indexHistorique == 0)
        BtnPrec->setEnabled(false);
    if (m_indexHistorique < NbHistorique() - 1)
        BtnSuiv->setEnabled(true);
    AfficheHistorique(m_indexHistorique);
}

void TFenConcor::BtnSuivClick()
{
    // With an empty history both sides are -1 and the click does nothing.
    if (m_indexHistorique >= NbHistorique() - 1)
        return;
    ++m_indexHistorique;
    if (m_indexHistorique == NbHistorique() - 1)
        BtnSuiv->setEnabled(false);
    if (m_indexHistorique > 0)
        BtnPrec->setEnabled(true);
    AfficheHistorique(m_indexHistorique);
}

// The sort direction: -1 by the left context, 1 by the right, 0 for text order. No selection in
// the list also gives 0.
int32_t TFenConcor::SensTri() const
{
    switch (ComboTri->currentIndex()) {
    case 1: return -1;
    case 2: return 1;
    default: return 0;
    }
}

QString TFenConcor::LibelleTri() const
{
    const int32_t d = SensTri();
    return message(d < 0 ? 51 : d > 0 ? 52 : 249);
}

// Serves the choice of sort and the choice between forms and segments; AfficheConcordance reads
// both from their lists.
void TFenConcor::ComboTriChange()
{
    if (m_groupe)
        AfficheConcordance();
}

void TFenConcor::ComboGrpChargePart()
{
    // Clearing and refilling move the current index; the blocker keeps these steps from being
    // signalled as changes.
    const QSignalBlocker bloque(ComboGrp);
    ComboGrp->clear();
    ComboGrp->addItem(message(57));
    const Corpus* registre = m_hote->Registre();
    if (!registre)
        return;
    for (const auto& info : registre->Partitions) {
        const Partition* p = info ? info->partition.get() : nullptr;
        if (!p)
            continue;
        ComboGrp->addItem(m_base ? m_base->RetourneGraphie(p->Cle, false) : p->Nom);
    }
}

void TFenConcor::ComboGrpChange()
{
    const int k = ComboGrp->currentIndex();
    // Cleared first, so that entry 0, a missing registry or an index past the registry's end shows
    // the rows without groups. The test k > 0 must stay ahead of the conversions, since a negative
    // value would become a huge size_t.
    m_partition = nullptr;
    const Corpus* registre = m_hote->Registre();
    if (k > 0 && registre && size_t(k - 1) < registre->Partitions.size() && registre->Partitions[size_t(k - 1)])
        m_partition = registre->Partitions[size_t(k - 1)]->partition.get();
    AfficheConcordance();
}

// ---- Building the rows ----

void TFenConcor::AfficheConcordance()
{
    // Read from the host at each display, so a font changed there is taken up the next time the
    // concordance is shown, by the list and by the HTML page.
    m_police = m_hote->PoliceResultats();
    m_taillePolice = m_hote->TaillePoliceResultats();
    if (!m_groupe || !m_base)
        return;
    if (CbTypeDocu->currentIndex() == 0)
        ConcordanceFormes();
    else
        ConcordanceSegments();
    // Comes after the rows: at the first display the pole column was sized before the captions
    // were set, so it is widened again for them here.
    titresListe();
    ListViewConcor->viewport()->update();
}

void TFenConcor::ConcordanceFormes()
{
    // A direction of 0 skips the sort and takes the occurrences in the order the group holds them.
    const int32_t d = SensTri();
    if (d != 0) {
        BarreEtat->showMessage(message(246));
        // In place: history entries share their group, so a later text-order view keeps this order.
        const std::function<void(int32_t)> jauge = m_hote->Jauge();
        m_base->TriCont(m_groupe->Occurrences.data(), int32_t(m_groupe->Occurrences.size()), d,
                     m_base->Nbform() - 1, {}, jauge);
        if (jauge)
            jauge(0);
        BarreEtat->clearMessage();
    }
    // The context length is read here, so a change of the spin box shows only when the rows are
    // loaded again.
    m_modele->ChargeFormes(m_base, PlanFormes(m_groupe->Occurrences, m_partition), SpinLgCont->value(),
                           m_messages);
    ChargeLignes();
}

// Finds the segments that start from the group, makes one row for each, then goes through the
// occurrences once more to find where each segment stands.
void TFenConcor::ConcordanceSegments()
{
    std::set<int32_t> delimiteurs;
    // SegRep takes its delimiters as form numbers, so each character of the field is looked up as
    // a form.
    for (const QChar c : EdDelims->text())
        delimiteurs.insert(m_base->LocFormDic(QString(c), false));
    SegRep moteur(m_base, delimiteurs, m_hote->DossierOutils());
    moteur.setFqMin(2);
    moteur.CalcTgenSR(*m_groupe, true);
    // The rank of a segment after this sort ties together its row, its entry in indexSegment and
    // its list in positions. Sorting later would attach positions to the wrong rows.
    moteur.TriAlpha();

    const std::vector<Segment>& segments = moteur.Segments();
    const bool dg = droiteAGauche();
    std::vector<ligneConc> lignes;
    lignes.reserve(segments.size());
    std::map<std::vector<int32_t>, size_t> indexSegment;
    for (size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        indexSegment.emplace(s.formes, k);
        const int32_t n = int32_t(s.formes.size());
        // A longer segment is indented more and gets a shorter dash. Two forms give e = 5, no
        // indent and 20 dashes; four give e = 3, 10 spaces and 12 dashes; from six on e stays at
        // 1, with 20 spaces and 4 dashes. Two more spaces always come first, and the frequency
        // stands between indent and dashes.
        const int32_t e = std::max(1, 7 - n);
        const QString a = QStringLiteral("  ") + QString(qsizetype(std::max(0, 5 - e) * 5), u' ')
                          + QString::number(s.frequence) + QString(qsizetype(4 * e), QChar(0x2014))
                          + u' ';
        QString b;
        // Starts at 1 because the first form goes to the pole: forms f0, f1, f2 give the pole f0
        // and the continuation "f1 f2 ".
        for (int32_t i = 1; i < n; ++i)
            b += m_base->RetourneGraphie(s.formes[size_t(i)], false) + u' ';
        const QString pole = n > 0 ? m_base->RetourneGraphie(s.formes[0], false) : QString();
        // In a right-to-left text the part with the frequency and the continuation change places.
        // A segment has no single text position, hence the "0".
        lignes.push_back(dg ? ligneConc{QStringLiteral("0"), b, a, pole}
                            : ligneConc{QStringLiteral("0"), a, b, pole});
    }

    // The occurrences of each segment among the group's, so that a marked segment row sends
    // where the segment stands in the text.
    std::vector<std::vector<int32_t>> positions(segments.size());
    if (!segments.empty()) {
        // A copy is sorted, so the order of the group's own occurrences, which the history entries
        // share, is not touched. Removing duplicates needs the sort and keeps a position from
        // being listed twice for one segment.
        std::vector<int32_t> occ = m_groupe->Occurrences;
        std::sort(occ.begin(), occ.end());
        occ.erase(std::unique(occ.begin(), occ.end()), occ.end());
        SegRep::Fenetre fenetre{};
        std::vector<int32_t> cle;
        cle.reserve(SegRep::LongueurMax);
        for (int32_t p : occ) {
            // The window read at p counts from 1. The key starts with its first form and grows by
            // one form per turn: a window 5, 8, 3 then Vide tries {5, 8} and {5, 8, 3}. A position
            // can therefore go to several rows, when one segment begins another.
            moteur.LectSeg(fenetre, p);
            cle.assign(1, fenetre[1]);
            for (int32_t n = 2; n <= SegRep::LongueurMax && fenetre[size_t(n)] != SegRep::Vide; ++n) {
                cle.push_back(fenetre[size_t(n)]);
                const auto it = indexSegment.find(cle);
                if (it != indexSegment.end())
                    positions[it->second].push_back(p);
            }
        }
    }

    BarreEtat->showMessage(message(255));
    m_modele->ChargeSegments(std::move(lignes), std::move(positions));
    ChargeLignes();
    BarreEtat->clearMessage();
}

void TFenConcor::ChargeLignes()
{
    RemplitListe();
}

void TFenConcor::RemplitListe()
{
    const int32_t n = m_modele->NbLignes();
    // A width in characters, taken from the first row's pole: at least 3, unchanged up to 8, and
    // beyond that eight tenths, cut to a whole number. So 2 gives 3, 8 stays 8 and 10 gives 8.
    int32_t nb = n > 0 ? int32_t(m_modele->Pole(0).size()) : 0;
    if (nb < 3)
        nb = 3;
    else if (nb > 8)
        nb = int32_t(0.8 * nb);

    const QFont police(m_police, m_taillePolice);
    const int32_t plusLong = m_modele->LignePoleLePlusLong();
    // Without rows there is no longest pole and the measured width is 0.
    const int32_t wmax = plusLong >= 0 ? QFontMetrics(police).horizontalAdvance(m_modele->Pole(plusLong)) : 0;
    const int32_t lg = SpinLgCont->value();
    // Side columns of 400 pixels up to a context of 40, then 15 more per unit: the starting value
    // of 60 gives 700, and the largest, 255, gives 3625.
    const int32_t W = lg <= 40 ? 400 : (lg - 40) * 15 + 400;

    // One mark per row of the list just loaded. This has to follow the loading of the model, and
    // it drops the old marks, whose indices meant other rows.
    m_marques.assign(size_t(n), 0);
    ListViewConcor->setFont(police);
    m_modele->FixeDroiteAGauche(droiteAGauche());
    m_modele->FixeCouleurPole(m_couleurPole);
    const bool formes = CbTypeDocu->currentIndex() == 0;
    ListViewConcor->setColumnWidth(ModeleConcordance::ColCachee, 0);
    // Segment rows hold a short lead on the left, so that column depends on the font size alone:
    // 720 pixels at size 12. The context length still sets the right column.
    ListViewConcor->setColumnWidth(ModeleConcordance::ColGauche, formes ? W : m_taillePolice * 60);
    ListViewConcor->setColumnWidth(ModeleConcordance::ColPole,
                                   formes ? int32_t(wmax * 1.5) + m_taillePolice * nb
                                          : m_taillePolice * nb + wmax);
    ListViewConcor->setColumnWidth(ModeleConcordance::ColDroite, W);
    ElargitColonne(ListViewConcor, ModeleConcordance::ColPole);
    ListViewConcor->show();
    // The scroll range follows the new column widths only once the view is laid out again; the
    // first concordance would otherwise stay at the left.
    ListViewConcor->doItemsLayout();
    ListViewConcor->horizontalScrollBar()->setValue(ListViewConcor->width() / 2);
}

// ---- The list ----

void TFenConcor::ListViewConcorSelectItem()
{
    // Rebuilt from the whole selection, because the signal that leads here tells only what was
    // added or removed.
    std::fill(m_marques.begin(), m_marques.end(), 0);
    const QItemSelection selection = ListViewConcor->selectionModel()->selection();
    for (const QItemSelectionRange& r : selection)
        for (int i = r.top(); i <= r.bottom(); ++i)
            if (size_t(i) < m_marques.size())
                m_marques[size_t(i)] = 1;
}

void TFenConcor::BtnEffacerClick()
{
    std::fill(m_marques.begin(), m_marques.end(), 0);
}

void TFenConcor::SpeedButtonCarteSectionsClick()
{
    std::vector<int32_t> positions;
    // The two sizes can differ: before the first concordance there are 25 marks and no row.
    const size_t n = std::min(m_marques.size(), size_t(m_modele->NbLignes()));
    for (size_t i = 0; i < n; ++i) {
        if (m_marques[i] != 1)
            continue;
        const std::vector<int32_t> p = m_modele->PositionsLigne(int32_t(i));
        positions.insert(positions.end(), p.begin(), p.end());
    }
    // Called even when no row is marked; the host then receives an empty list.
    m_hote->AfficheOccurrencesCarte(positions);
}

void TFenConcor::ListViewConcorColumnClick(int colonne)
{
    switch (colonne) {
    case ModeleConcordance::ColGauche:
        ComboTri->setCurrentIndex(1);
        // setCurrentIndex does not send activated, so the display has to be asked for here.
        ComboTriChange();
        break;
    case ModeleConcordance::ColDroite:
        ComboTri->setCurrentIndex(2);
        ComboTriChange();
        break;
    case ModeleConcordance::ColPole:
        // Before any drop there is no group to show again.
        if (!m_groupeDepose)
            return;
        // Set before the call below, which stores the current sort in the new entry. The last
        // dropped group comes back in text order as one more step of the history.
        ComboTri->setCurrentIndex(0);
        AjouteHistorique(m_groupeDepose);
        break;
    default:
        break;
    }
}

// ---- Drops ----

bool TFenConcor::ConcorEditHTMLDragOver(QObject*, TQuorixDragObject& source)
{
    // Only a drag of groups is taken; the cast gives null for any other kind.
    return dynamic_cast<TTgenDragObject*>(&source) != nullptr;
}

bool TFenConcor::ListViewConcorDragOver(QObject* emetteur, TQuorixDragObject& source)
{
    return ConcorEditHTMLDragOver(emetteur, source);
}

// Makes a group of the dragged object and remembers it as the last one dropped. It gives null, and
// changes nothing, for another kind of drag or without a base.
Tgen* TFenConcor::GroupeDeDepot(TQuorixDragObject& source)
{
    auto* objet = dynamic_cast<TTgenDragObject*>(&source);
    if (!objet || !m_base)
        return nullptr;
    const CurseurSablier sablier;
    // Takes the first Nb entities, but no more than the list holds: with five entities, Nb = 3
    // takes three and Nb = 8 takes five.
    std::vector<int32_t> entites(objet->Entites.begin(),
                                 objet->Entites.begin() + std::min<qsizetype>(objet->Nb, qsizetype(objet->Entites.size())));
    Tgen* groupe = NouveauGroupe(entites);
    if (objet->ACouleur())
        groupe->Couleur = objet->Couleur;
    m_groupeDepose = groupe;
    return groupe;
}

void TFenConcor::ConcorEditHTMLDragDrop(QObject*, TQuorixDragObject& source)
{
    if (Tgen* groupe = GroupeDeDepot(source))
        AjouteHistorique(groupe);
}

void TFenConcor::ListViewConcorDragDrop(QObject*, TQuorixDragObject& source)
{
    Tgen* groupe = GroupeDeDepot(source);
    if (!groupe)
        return;
    // Only a drop on the list also changes the colour of the pole column; one elsewhere in the
    // window leaves it. The colour is set before the rows are shown and stays for the next groups
    // until another coloured drop.
    const auto* objet = dynamic_cast<TTgenDragObject*>(&source);
    if (objet && objet->ACouleur()) {
        m_couleurPole = TCouleur(objet->Couleur);
        m_modele->FixeCouleurPole(m_couleurPole);
    }
    AjouteHistorique(groupe);
}

bool TFenConcor::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == ListViewConcor->viewport()) {
        const auto t = evenement->type();
        if (t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop) {
            // The drag enter and drag move events derive from QDropEvent, so one cast serves the
            // three types.
            auto* e = static_cast<QDropEvent*>(evenement);
            const auto source = QuorixMimeData::ObjetDe(e->mimeData());
            const bool accepte = source && ListViewConcorDragOver(ListViewConcor, *source);
            if (accepte && t == QEvent::Drop)
                ListViewConcorDragDrop(ListViewConcor, *source);
            if (accepte)
                e->acceptProposedAction();
            else
                e->ignore();
            // The event ends here whether the drag is accepted or refused, so the table's own
            // handling of drops does not run.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void TFenConcor::dragEnterEvent(QDragEnterEvent* evenement)
{
    // Entering and moving follow the same test. These handlers serve the window around the list,
    // whose own drags are taken by eventFilter.
    dragMoveEvent(evenement);
}

void TFenConcor::dragMoveEvent(QDragMoveEvent* evenement)
{
    const auto source = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (source && ConcorEditHTMLDragOver(this, *source))
        evenement->acceptProposedAction();
    else
        evenement->ignore();
}

void TFenConcor::dropEvent(QDropEvent* evenement)
{
    const auto source = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (!source || !ConcorEditHTMLDragOver(this, *source)) {
        evenement->ignore();
        return;
    }
    evenement->acceptProposedAction();
    ConcorEditHTMLDragDrop(this, *source);
}

// ---- The page ----

QString TFenConcor::EcritEnteteHTML() const
{
    // Opens the body, pre and font elements that both endings of PageHTML close. The charset
    // matches the UTF-8 that EcritPageHTML writes, and the pole takes the colour of the group, or
    // black when there is none.
    return QStringLiteral("<html>\n<head>\n")
           + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" />")
           + QStringLiteral("<title>Concordance</title>\n</head>\n")
           + QStringLiteral("<style type=\"text/css\">\n.tgenstyle {font-weight: bold;\ncolor: ")
           + (m_groupe ? CouleurHTML(TCouleur(m_groupe->Couleur)) : QStringLiteral("#000000"))
           + QStringLiteral(";}\n</style>") + QStringLiteral("<body bgcolor=\"#ffffff\" dir=\"\">\n")
           + QStringLiteral("<pre><font  face=\"") + EchappeXML(m_police) + QStringLiteral("\" size=2>");
}

QString TFenConcor::EcritOccurrenceHTML(int32_t p) const
{
    if (!m_base)
        return {};
    // The model's context length and not the spin box's, which may have been changed since the
    // rows were loaded. The num attribute below carries the text position that LitPageHTML reads
    // back.
    const int32_t L = m_modele->LongueurContexte();
    return DebutLigneDroite + EchappeXML(ContexteGauche(*m_base, p, L))
           + QStringLiteral("</td><td align=\"center\">&nbsp;<span class=\"tgenstyle\" num=\"")
           + QString::number(p) + QStringLiteral("\">") + EchappeXML(m_base->RetourneGraphieAtPos(p, false))
           + QStringLiteral("</span>&nbsp;</td><td>") + EchappeXML(ContexteDroit(*m_base, p, L))
           + QStringLiteral("</td></tr>");
}

QString TFenConcor::EcritGroupesHTML() const
{
    QString page;
    const PlanConcordance& plan = m_modele->Plan();
    // Follows the plan in its order, with headings among the occurrences; a reference of another
    // kind writes nothing.
    for (const PlanConcordance::Ref& r : plan.refs) {
        if (r.genre == PlanConcordance::Occurrence) {
            page += EcritOccurrenceHTML(r.valeur);
        } else if (r.genre == PlanConcordance::Titre) {
            const auto& t = plan.titres[size_t(r.valeur)];
            const QString entete =
                GenerateurEntetePartiesHtml().GenereEntete(EchappeXML(t.nom), m_messages, t.nombre);
            // The heading's first 8 characters are dropped and at most 1000 kept after them; the
            // row writes its own opening instead. The line break after the cell's tag matters:
            // LitPageHTML knows a heading by a line starting with "<tr><td>" and looks for its
            // title on the next one.
            page += QStringLiteral("\n<tr><td>\n<br><b>-- ") + entete.mid(8, 1000)
                    + QStringLiteral("</td> <td></td> <td></td> </tr>");
        }
    }
    return page;
}

QString TFenConcor::EcritLigneHTML(const QString& prefixe, const QString& pole, const QString& suffixe)
{
    // A pole that already has its span, as the ones from PageHTML do, is kept; a bare text gets
    // one.
    const QString p = pole.contains(QStringLiteral("<span"))
                          ? pole
                          : QStringLiteral("&nbsp;<span class=\"tgenstyle\">") + pole + QStringLiteral("</span>&nbsp;");
    QString ligne = prefixe + p + suffixe;
    // Spaces and control characters, codes below 33, are trimmed at both ends, which removes the
    // newline that DebutLigneDroite puts in front. The single newline added at the end keeps one
    // row per line.
    qsizetype debut = 0, fin = ligne.size();
    while (debut < fin && ligne[debut].unicode() < 33)
        ++debut;
    while (fin > debut && ligne[fin - 1].unicode() < 33)
        --fin;
    return ligne.mid(debut, fin - debut) + u'\n';
}

QString TFenConcor::PageHTML() const
{
    QString page = EcritEnteteHTML();
    if (!m_modele->EstSegments())
        return page + QStringLiteral("<table border=\"0\">\n") + EcritGroupesHTML()
               + QStringLiteral("</table></font></pre></body></html>");
    // The header ends without a newline and EcritLigneHTML trims the one before each row, so the
    // first row would otherwise share the header's line and be missed when the page is read back.
    page += u'\n';
    for (int32_t i = 0; i < m_modele->NbLignes(); ++i) {
        const ligneConc l = m_modele->Ligne(i);
        page += EcritLigneHTML(DebutLigneDroite + EchappeXML(l.gauche) + QStringLiteral("</td><td align=\"center\">"),
                               QStringLiteral("&nbsp;<span class=\"tgenstyle\" num=\"0\">") + EchappeXML(l.pole)
                                   + QStringLiteral("</span>&nbsp;"),
                               QStringLiteral("</td><td>") + EchappeXML(l.droite) + QStringLiteral("</td></tr>"));
    }
    return page + QStringLiteral("</font></pre></body></html>");
}

bool TFenConcor::ecritFichier(const QString& chemin, const QByteArray& contenu) const
{
    return quorix::EcritFichierSur(chemin, contenu);
}

bool TFenConcor::EcritPageHTML(const QString& fichier) const
{
    return ecritFichier(fichier, PageHTML().toUtf8());
}

// Reads back the rows of a page that PageHTML wrote. It relies on each row standing on one line
// and on the exact tags written there; a file that cannot be opened gives an empty list.
std::vector<ligneConc> TFenConcor::LitPageHTML(const QString& fichier)
{
    std::vector<ligneConc> lignes;
    quorix::LecteurTexte lecteur(fichier);
    if (!lecteur.estOuvert())
        return lignes;
    const QString debutGroupe = QStringLiteral("<tr><td>");
    const QString marqueNum = QStringLiteral("tgenstyle\" num=\"");
    QString ligne;
    while (lecteur.litLigne(ligne)) {
        if (!ligne.startsWith(QStringLiteral("<tr><td")))
            continue;
        if (ligne.startsWith(debutGroupe)) {
            // A heading becomes two rows, an empty one to set it apart and one with the title.
            lignes.push_back({});
            QString titre;
            if (lecteur.litLigne(titre)) {
                // The 7 is the length of "<br><b>": from "<br><b>-- X</b><br>" the title read is
                // "-- X". Without the closing marker the title is empty.
                const qsizetype a = trouve(titre, QStringLiteral("<br><b>")) + 7;
                titre = entre(titre, a, trouve(titre, QStringLiteral("</b><br>"), a));
            }
            lignes.push_back({QString(), desechappe(titre), QString(), QString()});
            continue;
        }
        ligneConc l;
        // The left context starts after the 22 characters of the opening row and cell tags.
        l.gauche = desechappe(entre(ligne, 22, trouve(ligne, QStringLiteral("</td"))));
        const qsizetype a = trouve(ligne, marqueNum) + marqueNum.size();
        const qsizetype b = trouve(ligne, QStringLiteral("\">"), a);
        l.position = desechappe(entre(ligne, a, b));
        // Skips the two characters that close the span's opening tag, to reach the pole's text.
        const qsizetype c = b + 2;
        const qsizetype e = trouve(ligne, QStringLiteral("</span"), c);
        l.pole = desechappe(entre(ligne, c, e));
        // Skips "</span>&nbsp;</td><td>", 7 + 6 + 5 + 4 = 22 characters, so a change to these tags
        // in the page must be followed here.
        const qsizetype f = e + 22;
        l.droite = desechappe(entre(ligne, f, trouve(ligne, QStringLiteral("</td></tr>"), f)));
        lignes.push_back(std::move(l));
    }
    return lignes;
}

// ---- Report ----

QString TFenConcor::EcritLigneXML(const QString& gauche, const QString& droite, const QString& pole,
                                  bool droiteAGauche)
{
    // For a right-to-left text the two contexts change elements: the right one goes into g and the
    // left one into d.
    const QString& g = droiteAGauche ? droite : gauche;
    const QString& d = droiteAGauche ? gauche : droite;
    // Built in one allocation: a concordance writes hundreds of thousands of these.
    return QStringLiteral("<cc><g><![CDATA[") % EchappeCDATA(g) % QStringLiteral("]]></g><p><![CDATA[")
           % EchappeCDATA(pole) % QStringLiteral("]]></p><d><![CDATA[") % EchappeCDATA(d)
           % QStringLiteral("]]></d></cc>\n");
}

// Writes the forms from the group itself, not from the list's rows. It gives false without a
// group, a base or a report, or when the file could not be completed.
bool TFenConcor::EcritXMLFormes(const QString& nom) const
{
    const Rapport* rapport = m_hote->RapportCourant();
    if (!m_groupe || !m_base || !rapport)
        return false;
    const int32_t L = SpinLgCont->value();
    const bool dg = droiteAGauche();
    // Row by row into the file: a concordance of a frequent form has hundreds of thousands.
    FluxUtf8 xml(rapport->getDossierTravail() + nom + QStringLiteral(".xml"));
    xml << u"<contenu>\n<para>" << ParamXML(message(245), QString::number(L))
        << ParamXML(message(246), LibelleTri()) << ParamXMLBrut(message(248), EchappeXML(m_groupe->Libelle))
        << u"</para>";
    // Built again from the occurrences in their present order and the chosen partition, so the
    // file has the groups of the list.
    const PlanConcordance plan = PlanFormes(m_groupe->Occurrences, m_partition);
    const GenerateurEntetePartiesXml entete;
    // Made once for the whole loop; the contexts of every row read their forms through it.
    const TableGraphies graphies(*m_base);
    for (const PlanConcordance::Ref& r : plan.refs) {
        // Stops at the first failed write instead of going through all the remaining rows; the
        // result of ferme then tells the caller.
        if (!xml.ok())
            break;
        if (r.genre == PlanConcordance::Occurrence) {
            xml << EcritLigneXML(ContexteGauche(graphies, r.valeur, L), ContexteDroit(graphies, r.valeur, L),
                                 m_base->RetourneGraphieAtPos(r.valeur, false), dg);
        } else if (r.genre == PlanConcordance::Titre) {
            const auto& t = plan.titres[size_t(r.valeur)];
            xml << entete.GenereEntete(EchappeXML(t.nom), m_messages, t.nombre);
        }
    }
    xml << u"</contenu>\n";
    return xml.ferme();
}

bool TFenConcor::EcritXMLSegments(const QString& nom) const
{
    const Rapport* rapport = m_hote->RapportCourant();
    if (!rapport)
        return false;
    FluxUtf8 xml(rapport->getDossierTravail() + nom + QStringLiteral(".xml"));
    xml << u"<contenu>\n";
    for (int32_t i = 0; i < m_modele->NbLignes() && xml.ok(); ++i) {
        const ligneConc l = m_modele->Ligne(i);
        // The sides are written as they are, whatever the direction of the text:
        // ConcordanceSegments has already exchanged them where needed.
        xml << u"<cc><g>" << EchappeXML(l.gauche) << u"</g><p>" << EchappeXML(l.pole) << u"</p><d>"
            << EchappeXML(l.droite) << u"</d></cc>\n";
    }
    xml << u"</contenu>\n";
    return xml.ferme();
}

void TFenConcor::AjouteAuRapport()
{
    Rapport* rapport = m_hote->RapportCourant();
    if (!m_groupe || !rapport)
        return;
    const bool formes = CbTypeDocu->currentIndex() == 0;
    const QString titre = message(formes ? 247 : 55) + u' ' + m_groupe->Libelle;
    const QString nom = QStringLiteral("conc") + QString::number(m_compteurRapport);
    // Counted before the file is tried, so a name whose writing failed is not used again. A
    // counter at 3 gives conc3.xml, and the next call conc4.xml.
    ++m_compteurRapport;
    const CurseurSablier sablier;
    // An element whose file could not be written would only break the saved report; the
    // user hears of it, not only this window's status bar.
    if (!(formes ? EcritXMLFormes(nom) : EcritXMLSegments(nom))) {
        const QString texte = message(380) + rapport->getDossierTravail() + nom + QStringLiteral(".xml");
        BarreEtat->showMessage(texte);
        m_hote->SignaleErreur(texte);
        return;
    }
    auto info = CreeInfoDeRapport(QStringLiteral("tableau"), message(formes ? 22 : 55), titre);
    info->setFeuilleStyle(QStringLiteral("concordance.xsl"));
    // The element is added only once its file exists, and refers to it by the same name without
    // the extension.
    rapport->AjouteElement(titre, nom, QString(), std::move(info));
}
