/*
 * Shows the classes of forms as a dendrogram and turns gestures on their boxes into requests to
 * the host. The constructor reads the tree, then the leaf order, into the model, and sizes the
 * drawing surface from it. The surface holds no state of its own: it forwards its events to the
 * window. A press records the point and the class that the release, the double click and the menu
 * read back, so it has to come first; the keyboard follows its own current class. Before a class
 * is sent anywhere, its forms and title are set on the host, because the sending calls do not
 * carry them.
 */
#include "TFenGrapheCAHformes.h"

#include "ClavierVues.h"
#include "DispositionFenetre.h"
#include "IconesMenus.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "Rapport.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The kind under which the host numbers the dendrograms' report pictures.
const QString kGenreRapport = QStringLiteral("CAH_FORM");

const QColor kCreme(255, 251, 240);
// The surface's size as the window is designed: it sets the boxes' size once.
const QSize kSurface(800, 560);

// The paint box: its events go to the window.
class SurfaceDendrogramme : public QWidget {
public:
    SurfaceDendrogramme(TFenGrapheCAHformes* fenetre, QWidget* parent) : QWidget(parent), m_fenetre(fenetre)
    {
        setObjectName(QStringLiteral("SurfaceCAHformes"));
        setCursor(Qt::CrossCursor);
        // Without this focus policy the surface would get no key events, and the classes could not
        // be reached by Tab.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_fenetre->SurfaceCAHformesPaint(p);
        // The focus frame is drawn here, after the picture, and not in SurfaceCAHformesPaint.
        // ImageSurface calls that method directly, so a report picture has no frame.
        const QRect classe = m_fenetre->RectClasse(m_fenetre->ClasseCourante());
        if (hasFocus() && !classe.isEmpty())
            DessineCadreClavier(p, classe.adjusted(-4, -4, 4, 4), palette());
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        // A current class is chosen before the repaint, so that the frame has a box to surround as
        // soon as the focus arrives.
        m_fenetre->SurfaceCAHformesFocus();
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        update();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // A key the window does not use goes to the base class, which lets it travel on to the
        // parent widgets.
        if (!m_fenetre->SurfaceCAHformesTouche(e->key(), e->modifiers()))
            QWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override { m_fenetre->SurfaceCAHformesMouseDown(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_fenetre->SurfaceCAHformesMouseUp(e->position().toPoint(), e->button());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt sends this event in place of the second press. The press is therefore replayed to
        // record the point, and it must come before SurfaceCAHformesDblClick, because it clears
        // the flag which that method sets.
        m_fenetre->SurfaceCAHformesMouseDown(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            m_fenetre->SurfaceCAHformesDblClick();
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // From the keyboard, the menu of the class the keys are on, beside it.
        QPoint ou = e->globalPos();
        if (e->reason() == QContextMenuEvent::Keyboard) {
            const QRect classe = m_fenetre->RectClasse(m_fenetre->ClasseCourante());
            if (classe.isEmpty())
                return;
            // A key leaves no press behind, so one is simulated at the box's centre; the menu is
            // built for the pressed class. With the mouse, the right button's press has already
            // done this.
            m_fenetre->SurfaceCAHformesMouseDown(classe.center());
            ou = mapToGlobal(classe.center());
        }
        if (m_fenetre->PopupMenuClasseFormesPopup())
            m_fenetre->PopupMenuClasseFormes->exec(ou);
    }

private:
    TFenGrapheCAHformes* m_fenetre;
};

}  // namespace

// The window takes ownership of the host object and keeps the partition as a plain pointer, which
// it does not delete. The partition may be null: the title then has no name in front and
// BtnEffacerClick does nothing.
TFenGrapheCAHformes::TFenGrapheCAHformes(QWidget* owner, Partition* partition, std::unique_ptr<HoteCAHformes> hote)
    : QWidget(owner), m_hote(std::move(hote)), m_partition(partition)
{
    setObjectName(QStringLiteral("TFenGrapheCAHformes"));
    PanSup = new QWidget(this);
    PanSup->setObjectName(QStringLiteral("PanSup"));
    ColoreFond(PanSup, kCreme);
    ImageChangeColorFond = new QToolButton(PanSup);
    ImageChangeColorFond->setObjectName(QStringLiteral("ImageChangeColorFond"));
    ImageChangeColorFond->setFixedSize(22, 22);
    LabelClasseFormes = new QLabel(PanSup);
    LabelClasseFormes->setObjectName(QStringLiteral("LabelClasseFormes"));
    BtnGraphe = new QPushButton(QStringLiteral("Graphe"), PanSup);
    BtnGraphe->setObjectName(QStringLiteral("BtnGraphe"));
    BtnSupAFC = new QPushButton(QStringLiteral("Sup. AFC"), PanSup);
    BtnSupAFC->setObjectName(QStringLiteral("BtnSupAFC"));
    auto* haut = new QHBoxLayout(PanSup);
    haut->setContentsMargins(6, 3, 6, 3);
    haut->addWidget(ImageChangeColorFond);
    haut->addWidget(LabelClasseFormes);
    haut->addStretch(1);
    haut->addWidget(BtnGraphe);
    haut->addWidget(BtnSupAFC);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PanelFondCAH = new QScrollArea;
    PanelFondCAH->setObjectName(QStringLiteral("PanelFondCAH"));
    PanelFondCAH->setFrameShape(QFrame::NoFrame);
    // It is created without a parent because setWidget gives it to the scroll area, which then
    // owns it.
    SurfaceCAHformes = new SurfaceDendrogramme(this, nullptr);
    SurfaceCAHformes->setFixedSize(kSurface);
    PanelFondCAH->setWidget(SurfaceCAHformes);
    ImageWorkProgress = new QLabel(SurfaceCAHformes);
    ImageWorkProgress->setObjectName(QStringLiteral("ImageWorkProgress"));
    TabSheetGraph = PageOnglet(QStringLiteral("TabSheetGraph"), PanelFondCAH);
    PageControl1->addTab(TabSheetGraph, QString());
    PopupMenuClasseFormes = new QMenu(this);
    PopupMenuClasseFormes->setObjectName(QStringLiteral("PopupMenuClasseFormes"));

    DisposeBandeauEtVue(this, PanSup, PageControl1);
    connect(BtnGraphe, &QPushButton::clicked, this, &TFenGrapheCAHformes::BtnGrapheClick);
    connect(BtnSupAFC, &QPushButton::clicked, this, &TFenGrapheCAHformes::BtnEffacerClick);
    connect(ImageChangeColorFond, &QToolButton::clicked, this, &TFenGrapheCAHformes::ImageChangeColorFondClick);

    // Construction steps.
    m_motClasse = message(269, 0);
    SurfaceCAHformes->setAccessibleName(message(636, 0));
    SurfaceCAHformes->setAccessibleDescription(message(636, 1));
    LabelClasseFormes->setText(message(269, 1));
    BtnGraphe->setText(message(209));
    BtnSupAFC->setText(message(301));
    BtnSupAFC->setToolTip(message(301, 1));
    PageControl1->setTabText(0, message(219));
    setWindowTitle((m_partition ? m_partition->Nom + QStringLiteral(" : ") : QString()) + message(219, 1));
    m_modele.FixeSurface(kSurface);
    const QPixmap travail(m_hote->RepBin() + QStringLiteral("illustrations/workprogress.bmp"));
    ImageWorkProgress->setPixmap(travail);
    ImageWorkProgress->adjustSize();
    // When the picture cannot be loaded the label is hidden.
    ImageWorkProgress->setVisible(!travail.isNull());
    // The class word must already be filled, as the reading passes it to the model. The result is
    // ignored: a failure has been reported by then, and the window still opens.
    lireArbreCAH();
    lireOrdreCAH();
    fixeFond(m_hote->CouleurFondGraphiques());
    ajusteSurface();
}

TFenGrapheCAHformes::~TFenGrapheCAHformes()
{
    // The list is a child of this window. Deleting it here ends it while the model and the host
    // still exist; the base class would delete it only after they are gone.
    delete m_liste.data();
}

QString TFenGrapheCAHformes::message(int32_t numero, int32_t variante) const
{
    const InterfaceMessages* messages = m_hote->Messages();
    return messages ? messages->RetourneMessage(numero, variante) : QString();
}

void TFenGrapheCAHformes::signale(const QString& texte) const
{
    m_hote->BoiteMessage(texte, true);
}

// The colour goes to two places: the viewport, which shows around the surface, and the surface,
// which paints its own background from the stored value.
void TFenGrapheCAHformes::fixeFond(TCouleur couleur)
{
    m_couleurFond = couleur;
    ColoreFond(PanelFondCAH->viewport(), VersQColor(couleur));
    SurfaceCAHformes->update();
}

void TFenGrapheCAHformes::ajusteSurface()
{
    // The width is fixed and the height only grows beyond the designed one. If the model needs
    // 900, the surface is 800 by 900 and the label moves to x 533, y 450; if it needs 300, the
    // height stays 560.
    SurfaceCAHformes->setFixedSize(kSurface.width(), std::max(kSurface.height(), m_modele.HauteurNecessaire()));
    ImageWorkProgress->move(SurfaceCAHformes->width() * 2 / 3, SurfaceCAHformes->height() / 2);
}

// --- Reading ---------------------------------------------------------------------------------------

bool TFenGrapheCAHformes::lireArbreCAH()
{
    const QString chemin = m_hote->RepUtils() + QStringLiteral("cah_sor.txt");
    const baseQuorix14* base = m_hote->Base();
    // Without a corpus the model is told to expect zero forms.
    const int32_t nbFormes = base ? base->Nbform() : 0;
    if (m_modele.lireArbreCAH(chemin, nbFormes, m_motClasse))
        return true;
    signale(QStringLiteral("Erreur de lecture de fichier : ") + QDir::toNativeSeparators(chemin));
    return false;
}

bool TFenGrapheCAHformes::lireOrdreCAH()
{
    // Unlike the tree, a failure here shows no message and is told only by the result. The height
    // is recomputed in both cases.
    const bool lu = m_modele.lireOrdreCAH(m_hote->RepUtils() + QStringLiteral("Arbre14formes.txt"));
    ajusteSurface();
    return lu;
}

// --- Drawing -------------------------------------------------------------------------------------

void TFenGrapheCAHformes::SurfaceCAHformesPaint(QPainter& peintre) const
{
    m_modele.dessinerDendrogramme(peintre, VersQColor(m_couleurFond), SurfaceCAHformes->size());
}

QImage TFenGrapheCAHformes::ImageSurface() const
{
    // The image has the size of the whole surface, so boxes scrolled out of view are in it too.
    QImage image(SurfaceCAHformes->size(), QImage::Format_RGB32);
    QPainter p(&image);
    SurfaceCAHformesPaint(p);
    return image;
}

// --- Mouse ---------------------------------------------------------------------------------------

void TFenGrapheCAHformes::SurfaceCAHformesMouseDown(QPoint point)
{
    // Each press starts a new gesture, so the mark left by an earlier double click is cleared
    // here. The pressed class is negative when the point is on no box.
    m_doubleClic = false;
    m_pointPresse = point;
    m_classePressee = m_modele.ClasseA(point);
}

// The host holds one current list of forms and one name, and each call replaces both. The index is
// not checked here: callers must pass a valid one.
void TFenGrapheCAHformes::envoieClasse(size_t indice) const
{
    m_hote->FixeFormesCourantes(m_modele.classes[indice].formes);
    m_hote->FixeNomSelection(m_modele.TitreClasse(indice));
}

void TFenGrapheCAHformes::SurfaceCAHformesMouseUp(QPoint point, Qt::MouseButton bouton)
{
    // The release that ends a double click must not toggle the class again. Other buttons select
    // nothing, though their press has already recorded the class for the menu.
    if (m_doubleClic || bouton != Qt::LeftButton)
        return;
    // The class toggled is the one under the press, wherever the button is released. A press
    // outside the boxes changes no selection.
    basculeClasse(m_classePressee);
    if (m_classePressee >= 0)
        m_classeCourante = m_classePressee;
    SurfaceCAHformes->update();
    // A release above the press sends the selected classes to the group queue.
    if (point.y() >= m_pointPresse.y())
        return;
    // With a press at y 200, a release at 199 sends and one at 200 is a plain click. The pressed
    // class has just been toggled, so it is sent only if that left it selected.
    for (size_t i = 0; i < m_modele.classes.size(); ++i)
        if (m_modele.classes[i].selectionnee) {
            // Classes go one by one, each set on the host just before its own sending, or the
            // queue would not get them as separate groups.
            envoieClasse(i);
            m_hote->EnvoieSelectionQueue(nullptr);
        }
}

void TFenGrapheCAHformes::basculeClasse(int32_t i)
{
    if (i < 0 || size_t(i) >= m_modele.classes.size())
        return;
    classeFormes& c = m_modele.classes[size_t(i)];
    c.selectionnee = !c.selectionnee;
    // This updates the class in the model; the callers repaint the surface afterwards.
    m_modele.dessinerClasseCAH(size_t(i));
}

QRect TFenGrapheCAHformes::RectClasse(int32_t i) const
{
    // A negative top marks a class without a place in the drawing. The empty rectangle returned is
    // what callers test to know that there is no box to frame, reach or open.
    if (i < 0 || size_t(i) >= m_modele.classes.size() || m_modele.classes[size_t(i)].haut < 0)
        return {};
    const classeFormes& c = m_modele.classes[size_t(i)];
    return {c.gauche, c.haut, m_modele.LargeurBoite(), m_modele.HauteurBoite()};
}

// A current class that still has a box is kept, so leaving the surface and coming back does not
// move the frame.
void TFenGrapheCAHformes::SurfaceCAHformesFocus()
{
    if (!RectClasse(m_classeCourante).isEmpty())
        return;
    // The top class first.
    m_classeCourante = -1;
    // With tops at 120, 40 and 40 the second class is taken: the strict comparison leaves a tie to
    // the lower index.
    for (size_t i = 0; i < m_modele.classes.size(); ++i)
        if (!RectClasse(int32_t(i)).isEmpty()
            && (m_classeCourante < 0 || m_modele.classes[i].haut < m_modele.classes[size_t(m_classeCourante)].haut))
            m_classeCourante = int32_t(i);
}

// The result tells whether the key was used. Combinations with Ctrl, Alt or Meta are left to
// others; Shift does not change what a key does.
bool TFenGrapheCAHformes::SurfaceCAHformesTouche(int touche, Qt::KeyboardModifiers modificateurs)
{
    if (modificateurs & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QRect courante = RectClasse(m_classeCourante);
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        std::vector<QPointF> centres;
        // One centre is added per class, even for those without a box, so that a position in this
        // list is also a class index.
        for (size_t i = 0; i < m_modele.classes.size(); ++i) {
            const QRect r = RectClasse(int32_t(i));
            // A class the leaf order did not place is out of reach, far away.
            centres.push_back(r.isEmpty() ? QPointF(-1e9, -1e9) : QPointF(r.center()));
        }
        // With no current box, -1 is passed as the starting point. The answer is checked again
        // below, since it could be one of the far-away placeholders.
        const int32_t suivante = PlusProcheDansDirection(centres, courante.isEmpty() ? -1 : m_classeCourante, touche);
        if (suivante >= 0 && !RectClasse(suivante).isEmpty()) {
            m_classeCourante = suivante;
            const QRect r = RectClasse(suivante);
            // The margins are half the box plus 8 pixels around its centre, so the whole box
            // scrolls into view: a box 100 wide asks for 58 on each side.
            PanelFondCAH->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
            SurfaceCAHformes->update();
        }
        return true;
    }
    case Qt::Key_Space:
        // As a click: the class selected, or no longer.
        basculeClasse(courante.isEmpty() ? -1 : m_classeCourante);
        SurfaceCAHformes->update();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a double click: the list of its forms.
        if (!courante.isEmpty()) {
            // The double click finds its class from the recorded point, so a press at the centre
            // of the box has to come first.
            SurfaceCAHformesMouseDown(courante.center());
            SurfaceCAHformesDblClick();
        }
        return true;
    default:
        return false;
    }
}

void TFenGrapheCAHformes::SurfaceCAHformesDblClick()
{
    // This is set before the modal run, so that a release arriving during or after it is ignored.
    // It stays set until the next press.
    m_doubleClic = true;
    // The class is looked up from the last press and not from an argument, which lets the menu
    // entry and the Enter key share this method.
    const int32_t i = m_modele.ClasseA(m_pointPresse);
    if (i < 0)
        return;
    const classeFormes& c = m_modele.classes[size_t(i)];
    delete m_liste.data();
    // The parent and the index passed here are what the list uses to call fixeCouleurClasse when
    // its chip changes colour.
    auto* liste = new TFenGrapheCAHListeFormes(this, m_hote->Base(), c.formes, i,
                                               m_motClasse + u' ' + QString::number(c.numero), m_hote->Messages(),
                                               m_hote->TaillePoliceResultats(), m_hote->Utilisateur());
    m_liste = liste;
    // The call returns when the list is closed, and the list is then deleted.
    m_hote->Utilisateur().ExecuteDialogue(*liste);
    delete m_liste.data();
}

// The pressed class is set on the host before the menu opens, so an entry has only to hand over
// its action. On false the host is unchanged and no menu should be shown.
bool TFenGrapheCAHformes::PopupMenuClasseFormesPopup()
{
    const int32_t i = m_classePressee;
    if (i < 0 || size_t(i) >= m_modele.classes.size())
        return false;
    envoieClasse(size_t(i));
    QMenu* menu = PopupMenuClasseFormes;
    // The menu is rebuilt at each opening, because the title depends on the class and the
    // partitions come from the host.
    menu->clear();
    // An empty handler leaves the entry unconnected: the title does nothing, and the list entry is
    // connected apart because its method takes no argument.
    const auto element = [this, menu](const QString& texte, int32_t image, const QString& nom,
                                      const std::function<void(QObject*)>& gestionnaire) {
        QAction* a = menu->addAction(IconeListe(ListeIcones::AFC, image), texte);
        a->setObjectName(nom);
        if (gestionnaire)
            connect(a, &QAction::triggered, this, [a, gestionnaire] { gestionnaire(a); });
        return a;
    };
    element(m_modele.TitreClasse(size_t(i)), 0, QString(), {});
    menu->addSeparator();
    QAction* liste = element(message(302), 1, QString(), {});
    connect(liste, &QAction::triggered, this, &TFenGrapheCAHformes::SurfaceCAHformesDblClick);
    // Named so that the main window opens the concordance of the class's forms.
    element(message(22), 2, QStringLiteral("AFCversConcordance"), [this](QObject* a) { m_hote->EnvoieSelectionConcordance(a); });
    QMenu* ventilation = menu->addMenu(IconeListe(ListeIcones::AFC, 3), message(42, 1));
    const QStringList partitions = m_hote->ListeNomsPartitions();
    // With no partition the submenu stays visible but cannot be opened.
    ventilation->menuAction()->setEnabled(!partitions.isEmpty());
    for (qsizetype k = 0; k < partitions.size(); ++k) {
        QAction* a = ventilation->addAction(partitions[k]);
        // The name comes from the position, CAHp0 for the first, while the data keeps the
        // partition's name, so the receiver need not read the caption.
        a->setObjectName(QStringLiteral("CAHp") + QString::number(k));
        a->setData(partitions[k]);
        connect(a, &QAction::triggered, this, [this, a] { m_hote->EnvoieSelectionVentilation(a); });
    }
    element(message(193), 4, QStringLiteral("CAH4"), [this](QObject* a) { m_hote->EnvoieSelectionCarte(a); });
    element(message(133, 1), 5, QStringLiteral("CAH5"), [this](QObject* a) { m_hote->EnvoieSelectionAccVoc(a); });
    element(message(290), 6, QStringLiteral("CAH6"), [this](QObject* a) { m_hote->EnvoieSelectionQueue(a); });
    return true;
}

// --- Buttons -------------------------------------------------------------------------------------

void TFenGrapheCAHformes::BtnGrapheClick()
{
    std::vector<classeFormes>& classes = m_modele.classes;
    // With nothing selected, the button selects every class, and they stay selected afterwards.
    // Otherwise the existing selection is used as it is.
    if (std::none_of(classes.begin(), classes.end(), [](const classeFormes& c) { return c.selectionnee; }))
        for (size_t i = 0; i < classes.size(); ++i) {
            classes[i].selectionnee = true;
            m_modele.dessinerClasseCAH(i);
        }
    SurfaceCAHformes->update();
    // The button is no menu item: the item handed on has no caption, so it names no partition.
    QAction element;
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].selectionnee) {
            envoieClasse(i);
            m_hote->EnvoieSelectionVentilation(&element);
        }
}

// Despite its name, this puts the classes on the AFC map: it counts them by part of the partition,
// writes the counts to a file and passes them to the host.
void TFenGrapheCAHformes::BtnEffacerClick()
{
    if (!m_partition)
        return;
    m_comptes = m_modele.ComptesParties(*m_partition);
    const QString chemin = m_hote->RepUtils() + QStringLiteral("classesSup.txt");
    // A failed write is reported but does not stop the display, which works from the counts in
    // memory.
    if (!quorix::EcritLignes(chemin, ModeleCAHformes::LignesClassesSup(m_comptes)))
        signale(message(580).arg(QDir::toNativeSeparators(chemin)));
    m_hote->AfficheClassesSurAFC(m_comptes);
}

void TFenGrapheCAHformes::ImageChangeColorFondClick()
{
    TCouleur c = m_couleurFond;
    if (!m_hote->Utilisateur().ChoisitCouleur(this, c))
        return;
    fixeFond(c);
    // The choice goes to the host as well, which gives the background to windows built later.
    m_hote->FixeCouleurFondGraphiques(c);
}

// The form list calls this while it is open, so the box changes colour behind it at once.
void TFenGrapheCAHformes::fixeCouleurClasse(int32_t indice, TCouleur couleur)
{
    m_modele.fixeCouleurClasse(indice, couleur);
    SurfaceCAHformes->update();
}

std::vector<int32_t> TFenGrapheCAHformes::formesDeLaClasse(int32_t classe) const
{
    return m_modele.formesDeLaClasse(classe);
}

// --- Report ----------------------------------------------------------------------------------------

int32_t TFenGrapheCAHformes::NumeroRapport() const
{
    return m_hote->NumerosPris(kGenreRapport);
}

bool TFenGrapheCAHformes::ajouterCAHAuRapport()
{
    Rapport* rapport = m_hote->RapportCourant();
    if (!rapport)
        return false;
    // The number is taken before the picture is saved, so a failed save uses it up and the
    // numbering may have gaps. If the host returns 0, the picture is number 1.
    const int32_t numero = m_hote->PrendNumero(kGenreRapport) + 1;
    const QString dossier = rapport->getDossierTravail();
    QDir().mkpath(dossier);
    // The key and the counter apart, so that key 1, picture 23 never reads as key 12, picture 3.
    const QString nom = QStringLiteral("img-cahf-") + QString::number(m_partition ? m_partition->Cle : -1) + u'_'
                        + QString::number(numero) + QStringLiteral(".jpg");
    // Returning here keeps the report from getting an element whose picture does not exist.
    if (!SauverImageJPEG(ImageSurface(), dossier + nom, 100)) {
        signale(message(580).arg(QDir::toNativeSeparators(dossier + nom)));
        return false;
    }
    const QString titre = message(219, 1) + QStringLiteral(" (") + QString::number(numero) + u')';
    const QString base = m_hote->Base() ? m_hote->Base()->NomBase() : QString();
    // The title contains the partition's name, and the corpus name is free text too. Both are
    // escaped, so that a character such as < shows as itself and does not break the page.
    const QString entete = QStringLiteral("<CENTER><H3>") + windowTitle().toHtmlEscaped()
                           + QStringLiteral("</H3></CENTER><br>")
                           + QStringLiteral("<TABLE WIDTH=100% ALIGN=CENTER BORDER=1><TD>Corpus : ")
                           + base.toHtmlEscaped() + QStringLiteral("</TD>\n") + QStringLiteral("<TD>Date : ")
                           + QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral(" - ")
                           + QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral("</TD>\n")
                           + QStringLiteral("</TABLE>") + QStringLiteral("<br>\n");
    rapport->AjouteElement(titre, nom, entete,
                           CreeInfoDeRapport(QStringLiteral("graphique"), QStringLiteral("CAHF"), titre));
    return true;
}
