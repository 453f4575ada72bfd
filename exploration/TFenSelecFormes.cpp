/*
 * Lets the user build a named, coloured group of terms and pass it on. Searches, dropped groups
 * and loaded files all add entry numbers to m_termes, which the table model reads directly;
 * changes to it must therefore be followed by RafraichitListe. The group leaves by dragging
 * selected rows or the button, through the popup menu, which replays a drop on the host's
 * commands, or as a text list or a table by parts. Entry numbers above the base's articles stand
 * for repeated segments, and OublieSegments takes them out of the group.
 */
#include "TFenSelecFormes.h"

#include "ClavierVues.h"
#include "Collateur.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "IconesMenus.h"
#include "InterfaceMessages.h"
#include "InterfaceSegRep.h"
#include "ModeleTermes.h"
#include "Partition.h"
#include "TDropTarget.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const QColor kCreme(255, 251, 240);

QToolButton* bouton(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// The host is kept by reference and must outlive the window. Messages and partition may be null:
// captions are then empty and the exported table has no part counts. Without a base, searching,
// sorting and files do nothing.
TFenSelecFormes::TFenSelecFormes(QWidget* owner, const InterfaceMessages* messages, Partition* partition,
                                 baseQuorix14* base, HoteListe& hote)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), m_messages(messages), m_hote(hote),
      m_partition(partition), m_base(base)
{
    setObjectName(QStringLiteral("FenSelecFormes"));
    setWindowTitle(message(152));
    resize(415, 506);
    int32_t taille = 10;
    m_police = m_hote.PoliceResultats();
    taille = m_hote.TaillePoliceResultats();

    auto* haut = new QWidget(this);
    haut->setObjectName(QStringLiteral("PanTop"));
    GrpBoxOptions = new QGroupBox(haut);
    GrpBoxOptions->setObjectName(QStringLiteral("GrpBoxOptions"));
    GrpBoxOptions->setAutoFillBackground(true);
    QPalette creme = GrpBoxOptions->palette();
    creme.setColor(QPalette::Window, kCreme);
    GrpBoxOptions->setPalette(creme);
    Label1 = new QLabel(message(223), GrpBoxOptions);
    EdNomGrp = new QLineEdit(GrpBoxOptions);
    EdNomGrp->setObjectName(QStringLiteral("EdNomGrp"));
    QPalette bleu = EdNomGrp->palette();
    bleu.setColor(QPalette::Text, Qt::blue);
    EdNomGrp->setPalette(bleu);
    LbFormRech = new QLabel(message(224), GrpBoxOptions);
    EdMotif = new QLineEdit(GrpBoxOptions);
    EdMotif->setObjectName(QStringLiteral("EdMotif"));
    LstTypeReq = new QComboBox(GrpBoxOptions);
    LstTypeReq->setObjectName(QStringLiteral("LstTypeReq"));
    // The position of an item is the search mode: RechercheMotif casts the current index to
    // ModeRecherche, so these captions must stay in the order of that enumeration.
    for (int32_t n : {225, 226, 227, 228})
        LstTypeReq->addItem(message(n));
    LstTypeReq->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LstTypeReq->setMinimumContentsLength(12);
    ChkAjout = new QCheckBox(message(91), GrpBoxOptions);
    ChkAjout->setChecked(true);
    ShPastille = new TPastille(GrpBoxOptions, 30, CouleurRGB(0, 0, 255), true, m_hote.Utilisateur());
    ShPastille->setObjectName(QStringLiteral("ShPastille"));
    ShPastille->setToolTip(message(13, 1));
    DragBtn = bouton(GrpBoxOptions, QStringLiteral("DragBtn"), QStringLiteral("[ ]"));
    DragBtn->setToolTip(message(60, 1));
    DragBtn->setContextMenuPolicy(Qt::CustomContextMenu);
    DragBtn->setFixedSize(34, 34);
    BtnRech = bouton(GrpBoxOptions, QStringLiteral("BtnRech"), message(15));
    BtnSuppr = bouton(GrpBoxOptions, QStringLiteral("BtnSuppr"), message(94));
    BtnEnr = bouton(GrpBoxOptions, QStringLiteral("BtnEnr"), message(6));
    BtnLoad = bouton(GrpBoxOptions, QStringLiteral("BtnLoad"), message(95));
    SpeedButton1 = bouton(GrpBoxOptions, QStringLiteral("SpeedButton1"), QStringLiteral("Export"));

    auto* grille = new QGridLayout(GrpBoxOptions);
    grille->addWidget(Label1, 0, 0);
    grille->addWidget(EdNomGrp, 0, 1, 1, 3);
    grille->addWidget(LbFormRech, 1, 0);
    grille->addWidget(EdMotif, 1, 1, 1, 3);
    grille->addWidget(LstTypeReq, 2, 0, 1, 2);
    grille->addWidget(ChkAjout, 2, 2, 1, 2);
    auto* actions = new QHBoxLayout;
    actions->addWidget(ShPastille);
    actions->addWidget(DragBtn);
    actions->addStretch(1);
    for (QToolButton* b : {BtnRech, BtnSuppr, BtnEnr, BtnLoad, SpeedButton1})
        actions->addWidget(b);
    BtnFermer = BoutonFermeture(this, message(631, 0), message(631, 1));
    actions->addWidget(BtnFermer);
    grille->addLayout(actions, 3, 0, 1, 4);
    grille->setColumnStretch(1, 1);
    auto* dispHaut = new QVBoxLayout(haut);
    dispHaut->setContentsMargins(4, 4, 4, 4);
    dispHaut->addWidget(GrpBoxOptions);

    // The model works on the address of m_termes, so the list is shown in place and no second copy
    // has to be kept in step.
    Modele = new ModeleTermes(&m_termes, m_base, true, this);
    Modele->setHeaderData(0, Qt::Horizontal, QStringLiteral("N"));
    Modele->setHeaderData(1, Qt::Horizontal, message(96));
    Modele->setHeaderData(2, Qt::Horizontal, QStringLiteral("F"));
    ListResu = new TListeGlissable(this, [this](QObject* s, std::shared_ptr<TQuorixDragObject>& o) { ListResuStartDrag(s, o); });
    ListResu->setObjectName(QStringLiteral("ListResu"));
    ListResu->setModel(Modele);
    ConfigureListe(ListResu);
    ListResu->horizontalHeader()->setStretchLastSection(false);
    ListResu->setColumnWidth(0, 45);
    ListResu->setColumnWidth(1, 220);
    ListResu->setColumnWidth(2, 90);
    QPalette fond = ListResu->palette();
    fond.setColor(QPalette::Base, kCreme);
    ListResu->setPalette(fond);
    PoliceListe(ListResu, m_police, taille);
    // Done after PoliceListe so that both fields take the results font, and typed text looks like
    // the terms in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{EdMotif, EdNomGrp})
        w->setFont(ListResu->font());

    PopupMenuTGen = new QMenu(this);

    DisposeBandeauEtVue(this, haut, ListResu);

    m_cibleTexte = new TDropTarget(ListResu->viewport());
    // A scroll area receives drops on its viewport, hence the filter there and not only on the
    // list. The filters go in once the widgets exist, since eventFilter dereferences ListResu.
    for (QWidget* w : std::initializer_list<QWidget*>{ListResu->viewport(), EdNomGrp, EdMotif, DragBtn}) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    // Key presses reach the list itself, not its viewport, so it needs the filter as well.
    ListResu->installEventFilter(this);

    connect(BtnRech, &QToolButton::clicked, this, &TFenSelecFormes::RechercheMotif);
    // The activated signal comes from a user's choice, even of the item already current, and not
    // from setCurrentIndex; FormCreate can thus set the mode without starting a search.
    connect(LstTypeReq, &QComboBox::activated, this, &TFenSelecFormes::RechercheMotif);
    connect(BtnSuppr, &QToolButton::clicked, this,
            [this] { BtnSupprClick(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    connect(BtnEnr, &QToolButton::clicked, this, &TFenSelecFormes::BtnEnrClick);
    connect(BtnLoad, &QToolButton::clicked, this, &TFenSelecFormes::BtnLoadClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFenSelecFormes::SpeedButton1Click);
    connect(ListResu->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFenSelecFormes::ListResuColumnClick);
    EnteteAuClavier(ListResu, message(633, 0), message(633, 1));
    // The menu is rebuilt just before it opens, so its partitions are those of the moment.
    connect(DragBtn, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuTGenPopup();
        PopupMenuTGen->exec(DragBtn->mapToGlobal(p));
    });

    FormCreate();
}

TFenSelecFormes::~TFenSelecFormes() = default;

QString TFenSelecFormes::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

// Widens the window if the options need more than the default width, the 16 pixels leaving room
// for margins, and selects the exact search. It needs the finished layout, so the constructor
// calls it last.
void TFenSelecFormes::FormCreate()
{
    move(0, 0);
    resize(std::max(width(), GrpBoxOptions->sizeHint().width() + 16), height());
    LstTypeReq->setCurrentIndex(Exact);
}

void TFenSelecFormes::FixeNomGroupe(const QString& nom) { EdNomGrp->setText(nom); }

// Does not refresh the view, so that a loop can add many terms and refresh once at the end.
void TFenSelecFormes::AjouteTerme(int32_t terme) { m_termes.Ajoute(terme); }

void TFenSelecFormes::RafraichitListe() { Modele->Rafraichit(); }

// A blank pattern returns before anything is touched, so the current list survives an accidental
// search.
void TFenSelecFormes::RechercheMotif()
{
    if (!m_base || EdMotif->text().trimmed().isEmpty())
        return;
    CurseurSablier sablier;
    const QString motif = DebutRecherche(EdMotif, EdNomGrp, ChkAjout->isChecked(), m_termes);
    const int mode = LstTypeReq->currentIndex();
    // A combo box without a current item gives -1; the test keeps such an index from being cast to
    // a mode.
    if (mode >= Exact && mode <= Contient)
        ChercheTermes(*m_base, motif, ModeRecherche(mode), m_termes);
    RafraichitListe();
}

// --- Drops and drags ------------------------------------------------------------------------

bool TFenSelecFormes::AccepteGlisser(const TQuorixDragObject* objet)
{
    // A null object also gives a null cast and is refused, so callers need no test of their own.
    return dynamic_cast<const TTgenDragObject*>(objet) != nullptr;
}

// The static_cast does no check: callers must have passed the object through AccepteGlisser first.
void TFenSelecFormes::ajouteGlisses(const TQuorixDragObject& objet)
{
    const auto& g = static_cast<const TTgenDragObject&>(objet);
    // Takes no more entries than the object both announces and holds: Nb 3 with 5 entries adds 3,
    // Nb 5 with 3 entries adds 3, and a negative Nb adds none instead of turning into a huge
    // unsigned count.
    const size_t n = std::min(g.Entites.size(), size_t(std::max(g.Nb, 0)));
    for (size_t i = 0; i < n; ++i)
        AjouteTerme(g.Entites[i]);
    RafraichitListe();
    // A group without a colour leaves the swatch as it is.
    if (g.ACouleur())
        ShPastille->FixeCouleur(TCouleur(g.Couleur));
    nommeDApresPremier();
}

// One term gives its own text as the name, several give the first text and a plus sign, such as
// "mot+". The first term is that of the whole list, so a drop on a filled list names the group
// after the term already at its head. An empty list keeps the name.
void TFenSelecFormes::nommeDApresPremier()
{
    if (m_termes.EstVide() || !m_base)
        return;
    EdNomGrp->setText(TexteTerme(*m_base, m_termes.Terme(0)).trimmed()
                      + (m_termes.Taille() >= 2 ? QStringLiteral("+") : QString()));
}

// A drop on the list adds to the terms present, while a drop on the button, below, replaces them.
void TFenSelecFormes::ListResuDragDrop(TQuorixDragObject& objet)
{
    if (!AccepteGlisser(&objet))
        return;
    CurseurSablier sablier;
    ajouteGlisses(objet);
}

void TFenSelecFormes::DragBtnDragDrop(TQuorixDragObject& objet)
{
    if (!AccepteGlisser(&objet))
        return;
    // Emptied only after the type test, so a refused object costs the user nothing.
    m_termes.Vide();
    ajouteGlisses(objet);
}

// Takes the text of the first entry alone. A group without entries empties the field, and an
// object of another kind leaves it unchanged.
void TFenSelecFormes::EdNomGrpDragDrop(TQuorixDragObject& objet)
{
    if (const auto* g = dynamic_cast<const TTgenDragObject*>(&objet))
        EdNomGrp->setText(g->Entites.empty() || g->Nb <= 0 || !m_base ? QString()
                                                                       : m_base->RetourneGraphie(g->Entites[0], false));
}

// Same rule as for the name field. The pattern is only filled in; the user still has to start the
// search.
void TFenSelecFormes::EdMotifDragDrop(TQuorixDragObject& objet)
{
    if (const auto* g = dynamic_cast<const TTgenDragObject*>(&objet))
        EdMotif->setText(g->Entites.empty() || g->Nb <= 0 || !m_base ? QString()
                                                                      : m_base->RetourneGraphie(g->Entites[0], false));
}

std::vector<int32_t> TFenSelecFormes::LignesSelectionnees() const
{
    std::vector<int32_t> lignes;
    for (const QModelIndex& i : ListResu->selectionModel()->selectedRows())
        lignes.push_back(i.row());
    // The selection model gives rows in no promised order; sorting makes a dragged group follow
    // the order on screen.
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

// Rows outside the list are ignored, so old row numbers may be passed after terms were removed.
// Whole rows are selected because LignesSelectionnees counts a row only when all its columns are
// selected.
void TFenSelecFormes::SelectionneLignes(const std::vector<int32_t>& lignes)
{
    ListResu->selectionModel()->clearSelection();
    for (int32_t l : lignes)
        if (l >= 0 && l < m_termes.Taille())
            ListResu->selectionModel()->select(Modele->index(l, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Leaves the object null when no row is selected. The entries are written by index, so the object
// must be created with the count of selected rows.
void TFenSelecFormes::ListResuStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    objet.reset();
    const std::vector<int32_t> lignes = LignesSelectionnees();
    if (lignes.empty())
        return;
    auto g = std::make_shared<TTgenDragObject>(source, int32_t(lignes.size()), 0, EdNomGrp->text().trimmed());
    for (size_t i = 0; i < lignes.size(); ++i)
        g->Entites[i] = m_termes.Terme(lignes[i]);
    objet = g;
}

// Carries the whole list with the swatch's colour, whatever rows are selected; an empty list gives
// a group of zero terms.
void TFenSelecFormes::DragBtnStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    auto g = std::make_shared<TTgenDragObject>(source, m_termes.Taille(), int32_t(Couleur()), EdNomGrp->text().trimmed());
    g->Entites = m_termes.Termes();
    objet = g;
}

// --- Deleting, sorting, files -------------------------------------------------------------------

void TFenSelecFormes::BtnSupprClick(bool shift)
{
    CurseurSablier sablier;
    // With Shift the whole group goes, name included; otherwise the selected rows go and the name
    // stays. Without a selection nothing changes.
    if (shift) {
        m_termes.Vide();
        EdNomGrp->clear();
    } else {
        const std::vector<int32_t> lignes = LignesSelectionnees();
        if (lignes.empty())
            return;
        m_termes.RetireLignes(lignes);
    }
    RafraichitListe();
}

void TFenSelecFormes::ListResuKeyDown(int touche)
{
    if (touche == Qt::Key_Delete)
        BtnSupprClick(false);
}

void TFenSelecFormes::ListResuColumnClick(int colonne)
{
    // Column 0 is the row number, which has no order of its own to sort by.
    if ((colonne != 1 && colonne != 2) || !m_base)
        return;
    CurseurSablier sablier;
    // The rows are put in order as they stand: no text goes back through a lookup, which would
    // lose the entries a lookup cannot find (keys) or finds elsewhere.
    const std::vector<int32_t>& termes = m_termes.Termes();
    // Holds positions in the current list, not entry numbers: Reordonne is told which old row
    // comes first, second and so on.
    std::vector<int32_t> ordre;
    if (colonne == 1) {
        std::vector<QString> textes;
        textes.reserve(termes.size());
        for (int32_t t : termes)
            textes.push_back(TexteTerme(*m_base, t));
        ordre = quorix::Collateur::instance().ordre(textes);
    } else {
        ordre.resize(termes.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        // Highest frequency first. The stable sort keeps equal terms in their present order:
        // frequencies 5, 9, 9 give the order 1, 2, 0. Sorting by text and then by frequency
        // therefore leaves ties alphabetical.
        std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
            return FrequenceTerme(*m_base, termes[size_t(a)]) > FrequenceTerme(*m_base, termes[size_t(b)]);
        });
    }
    // Must come last, as termes refers to the list that is being rearranged here.
    m_termes.Reordonne(ordre);
    RafraichitListe();
}

// Writes one trimmed text per line, the form ChargeListeFormes reads back. Terms the base does not
// know are left out.
bool TFenSelecFormes::EnregistreListe(const QString& fichier) const
{
    quorix::EcrivainTexte sortie(fichier, quorix::OptionsEcriture{true, false});
    if (!sortie.estOuvert() || !m_base)
        return false;
    for (int32_t t : m_termes.Termes()) {
        if (!TermeConnu(*m_base, t))
            continue;
        sortie.ecritLigne(TexteTerme(*m_base, t).trimmed());
    }
    // The result of closing is returned, so a write that fails at the end is reported too.
    return sortie.ferme();
}

// Adds to the current list without emptying it. A line that matches no entry and no segment is
// skipped, and the result is still true; false means that the file could not be opened or that
// there is no base.
bool TFenSelecFormes::ChargeListeFormes(const QString& fichier)
{
    quorix::LecteurTexte lecteur(fichier);
    if (!lecteur.estOuvert() || !m_base)
        return false;
    CurseurSablier sablier;
    const InterfaceSegRep* segments = m_base->SegmentsAttaches();
    std::vector<QString> textesSegments;  // made on the first line that is no entry
    quorix::Collateur& collateur = quorix::Collateur::instance();
    QString ligne;
    while (lecteur.litLigne(ligne)) {
        const QString texte = ligne.trimmed();
        int32_t n = m_base->LocFormDic(texte, true);
        if (n < 0 && segments && !texte.isEmpty()) {
            if (textesSegments.empty())
                for (int32_t k = 0; k < segments->nbSR(); ++k)
                    textesSegments.push_back(ConcateneFormes(segments->FormesSegment(k), *m_base).trimmed());
            // Stops at the first segment whose text is equal under the collator. Segment k gets
            // the number Nbart + 1 + k: with 5000 articles the third segment, k = 2, is 5003.
            for (size_t k = 0; k < textesSegments.size() && n < 0; ++k)
                if (collateur.egalLocale(textesSegments[k], texte))
                    n = m_base->Nbart() + 1 + int32_t(k);
        }
        if (n >= 0)
            AjouteTerme(n);
    }
    RafraichitListe();
    return true;
}

// Each line holds the rank, the text and one frequency per part, each field followed by a
// semicolon: a second term found 4 and 0 times in two parts gives "2;mot;4;0;". Without a
// partition the line ends after the text.
bool TFenSelecFormes::ExporteTableau(const QString& fichier) const
{
    quorix::EcrivainTexte sortie(fichier, quorix::OptionsEcriture{true, true});
    if (!sortie.estOuvert() || !m_base)
        return false;
    for (int32_t i = 0; i < m_termes.Taille(); ++i) {
        const int32_t t = m_termes.Terme(i);
        QString ligne = QString::number(i + 1) + u';' + TexteTerme(*m_base, t) + u';';
        if (m_partition)
            for (int32_t p = 0; p < m_partition->NbParties; ++p)
                ligne += QString::number(frequenceEntiteDansPartie(m_partition, t, p)) + u';';
        sortie.ecritLigne(ligne);
    }
    return sortie.ferme();
}

QString TFenSelecFormes::choisitFichier(const QString& propose, const QString& filtre, bool enregistrer)
{
    DialoguesUtilisateur& utilisateur = m_hote.Utilisateur();
    if (enregistrer)
        return utilisateur.ChoixFichierEnregistrement(this, QString(), propose, filtre, QString());
    return utilisateur.ChoixFichierOuverture(this, QStringLiteral("Ouverture d'une liste"), propose, filtre);
}

void TFenSelecFormes::avertit(const QString& texte)
{
    m_hote.Utilisateur().BoiteMessage(this, windowTitle(), texte, DialoguesUtilisateur::Boite::Avertissement);
}

void TFenSelecFormes::BtnEnrClick()
{
    QString fichier = choisitFichier(QString(), m_filtreEnregistrement, true);
    // An empty name means that no file was chosen, and is no error to report.
    if (fichier.isEmpty())
        return;
    // The extension is added only when the name has none: "liste" becomes "liste.lst", "liste.txt"
    // stays.
    if (QFileInfo(fichier).suffix().isEmpty())
        fichier += QStringLiteral(".lst");
    if (!EnregistreListe(fichier))
        avertit(message(580).arg(fichier));
}

void TFenSelecFormes::BtnLoadClick()
{
    const QString fichier = choisitFichier(QString(), QStringLiteral("Listes (*.lst)"), false);
    if (!fichier.isEmpty() && !ChargeListeFormes(fichier))
        avertit(message(584).arg(fichier));
}

void TFenSelecFormes::SpeedButton1Click()
{
    // The list saves keep the table's filter afterwards.
    m_filtreEnregistrement = QStringLiteral("*.csv");
    // The proposed name is the group's name followed by "tab.csv": the group "mot" gives
    // "mottab.csv".
    const QString fichier = choisitFichier(EdNomGrp->text().trimmed() + QStringLiteral("tab.csv"), m_filtreEnregistrement, true);
    if (fichier.isEmpty())
        return;
    CurseurSablier sablier;
    if (!ExporteTableau(fichier))
        avertit(message(580).arg(fichier));
}

void TFenSelecFormes::OublieSegments()
{
    if (!m_base)
        return;
    const int32_t nbart = m_base->Nbart();
    // Segment numbers start above Nbart, so keeping the terms below it drops the segments and
    // leaves the order of the others to the list. Once the segments are gone from the base, their
    // numbers would point at nothing or at other segments.
    m_termes.Garde([nbart](int32_t t) { return t < nbart; });
    RafraichitListe();
}

// --- Colour and popup ------------------------------------------------------------------------

std::shared_ptr<TQuorixDragObject> TFenSelecFormes::GroupePopup()
{
    // The group takes the colour at m_indiceCouleur, not the one on the swatch. The index then
    // moves on, back to 0 after the last colour, and the swatch shows the colour of the next group
    // sent.
    auto g = std::make_shared<TTgenDragObject>(ListResu, m_termes.Taille(),
                                               int32_t(CouleursGroupe[size_t(m_indiceCouleur)]), QString());
    g->Entites = m_termes.Termes();
    m_indiceCouleur = (m_indiceCouleur + 1) % int32_t(CouleursGroupe.size());
    ShPastille->FixeCouleur(CouleursGroupe[size_t(m_indiceCouleur)]);
    return g;
}

// Replays on the host what a mouse drop does: drag over, then drop, with the same object for both.
// GroupePopup is called once per command, since each call moves to the next colour.
void TFenSelecFormes::envoie(bool concordance)
{
    HoteListe* fp = &m_hote;
    if (concordance)
        fp->BoutonConcorDropClick();
    const std::shared_ptr<TQuorixDragObject> objet = GroupePopup();
    if (concordance) {
        fp->BoutonConcorDropDragOver(ListResu, objet);
        fp->BoutonConcorDropDragDrop(ListResu, objet);
    } else {
        fp->BoutonAccVocDragOver(ListResu, objet);
        fp->BoutonAccVocDragDrop(ListResu, objet);
    }
}

void TFenSelecFormes::Concordances1Click() { envoie(true); }

void TFenSelecFormes::AccrTGen1Click() { envoie(false); }

void TFenSelecFormes::PopupMenuTGenPopup()
{
    // Emptied first, because the menu is filled again at each opening and its items would
    // otherwise pile up.
    PopupMenuTGen->clear();
    HoteListe* fp = &m_hote;
    PopupMenuTGen->addAction(IconeMenu(0), message(22, 0), this, &TFenSelecFormes::Concordances1Click);
    QMenu* ventilation = PopupMenuTGen->addMenu(IconeMenu(1), message(42, 1));
    QAction* nouvelle = ventilation->addAction(IconeMenu(4), message(70, 1));
    // The lambda passes the action itself to the host; the connection ends with that action, so
    // the captured pointer cannot be used after its deletion.
    connect(nouvelle, &QAction::triggered, this, [fp, nouvelle] {
        fp->AfficheVentilationNouvellePartition(nouvelle);
    });
    AjouteItemsPartitions(ventilation, fp->ListeNomsPartitions(), IconeMenu(3),
                          [fp](QAction* action) { fp->AfficheVentilation(action); });
    PopupMenuTGen->addAction(IconeMenu(3), message(133, 1), this, &TFenSelecFormes::AccrTGen1Click);
    PopupMenuTGen->addAction(IconeMenu(2), message(193, 0), this, [fp] {
        fp->CarteSectionsTermesCourants();
    });
}

// --- Events ---------------------------------------------------------------------------------

bool TFenSelecFormes::eventFilter(QObject* objet, QEvent* evenement)
{
    const auto accepte = [](TQuorixDragObject* o) { return AccepteGlisser(o); };
    // The viewport's events end here, either taken as a drop or left to the base class; they never
    // reach the group commands below.
    if (objet == ListResu->viewport())
        return FiltreDepot(evenement, accepte, [this](TQuorixDragObject& o) { ListResuDragDrop(o); })
               || QWidget::eventFilter(objet, evenement);
    // Events that are no accepted drop fall through instead of returning, because the button and
    // the pattern field also take part in the group commands at the end.
    if (objet == DragBtn && FiltreDepot(evenement, accepte, [this](TQuorixDragObject& o) { DragBtnDragDrop(o); }))
        return true;
    if (objet == EdNomGrp && FiltreDepot(evenement, accepte, [this](TQuorixDragObject& o) { EdNomGrpDragDrop(o); }))
        return true;
    if (objet == EdMotif && FiltreDepot(evenement, accepte, [this](TQuorixDragObject& o) { EdMotifDragDrop(o); }))
        return true;
    // Pairs the pattern field with the search, the list with deletion and the button with the drag
    // of the whole group.
    const CommandesGroupe commandes{EdMotif, [this] { RechercheMotif(); }, ListResu, [this] { ListResuKeyDown(Qt::Key_Delete); },
                                    DragBtn,
                                    [this](QObject* s, std::shared_ptr<TQuorixDragObject>& o) { DragBtnStartDrag(s, o); }};
    return FiltreCommandesGroupe(objet, evenement, commandes) || QWidget::eventFilter(objet, evenement);
}
