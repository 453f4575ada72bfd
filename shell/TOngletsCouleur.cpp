/*
 * Paints a tab strip whose tabs carry their own fill colours, and scrolls it inside a page control
 * when it is too wide. TPagesCouleur passes its width to the bar, the bar derives its tab sizes
 * from that, and placeBande then sets the bar's geometry, shifted left by m_defilement. That
 * scroll is the state shared by the arrows, the touch pad and montreOnglet, and placeBande, which
 * clamps it, must follow each change to it. Clicks, mnemonics, wheel and keys end in OngletChoisi,
 * while a plain setCurrentIndex from the program sends only Qt's currentChanged. An
 * application-wide filter routes Ctrl+Tab to the innermost page control that can use it.
 */
#include "TOngletsCouleur.h"

#include "LargeurColonnes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The page that had the focus is hidden: the focus stays in the page control.
void gardeFocus(QTabWidget& pages)
{
    // Focus that is still on a widget inside the page control is left where it is; only a missing
    // focus or one outside goes to the tab bar.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !pages.isAncestorOf(focus))
        pages.tabBar()->setFocus(Qt::TabFocusReason);
}

// Ctrl+Tab and Ctrl+Shift+Tab reach the page controls before the control that has the focus: a
// grid would take them as cell moves. The innermost page control round the focus that has
// another shown tab takes them, whatever its class; the keys go on when none has.
class FiltreTabulation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // The filter sees the events of the whole application, so the cheap tests come first. Key
        // presses also pass through window objects that are not widgets; the cast to QWidget
        // further down relies on their being turned away here.
        if (e->type() != QEvent::KeyPress || !objet->isWidgetType())
            return false;
        const auto* touche = static_cast<QKeyEvent*>(e);
        const bool tabulation = touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab;
        if (!tabulation || !(touche->modifiers() & Qt::ControlModifier))
            return false;
        // Shift+Tab usually arrives as Key_Backtab, but Key_Tab with the Shift modifier is read as
        // backward too.
        const int pas = touche->key() == Qt::Key_Backtab || (touche->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        // The climb tests the window itself and then stops, so a key typed in a dialog does not
        // change the tabs of the window that owns it.
        for (auto* w = static_cast<QWidget*>(objet); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            auto* pages = qobject_cast<QTabWidget*>(w);
            if (pages && pages->isVisible() && TabulationPages(*pages, pas))
                return true;
        }
        return false;
    }
};

}  // namespace

bool TabulationPages(QTabWidget& pages, int pas)
{
    // The painted page control has its own routine because its change must be announced by
    // OngletChoisi; a plain setCurrentIndex would skip that.
    if (auto* couleur = qobject_cast<TPagesCouleur*>(&pages))
        return couleur->TabulationOnglet(pas);
    const int n = pages.count(), depuis = pages.currentIndex();
    for (int k = 1; k < n; ++k) {
        // The remainder of a negative number is negative in C++, hence the second + n. With 4
        // tabs, from 0 by -1: -1 % 4 is -1, plus 4 is 3, the last tab. As k stops at n - 1, the
        // starting tab is not tried.
        const int i = ((depuis + pas * k) % n + n) % n;
        if (pages.isTabVisible(i) && pages.isTabEnabled(i)) {
            pages.setCurrentIndex(i);
            gardeFocus(pages);
            return true;
        }
    }
    return false;
}

namespace {

void installeFiltreTabulation()
{
    // The filter belongs to qApp and dies with it; the QPointer then reads null, so a later
    // application object gets a filter of its own. Only one is installed however many page
    // controls are built.
    static QPointer<FiltreTabulation> filtre;
    if (filtre || !qApp)
        return;
    filtre = new FiltreTabulation(qApp);
    qApp->installEventFilter(filtre);
}

}  // namespace

TOngletsCouleur::TOngletsCouleur(QWidget* parent, QSize taille, QPoint decalage,
                                 std::function<TCouleur(int)> couleur)
    : QTabBar(parent), m_taille(taille), m_decalage(decalage), m_couleur(std::move(couleur))
{
    // The page control scrolls the strip; the captions are painted whole.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
    // A click on a tab gives the strip the focus, and Tab reaches it, so that its arrows work.
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QFont TOngletsCouleur::PoliceOnglet(bool actif) const
{
    QFont f = font();
    f.setPointSize(8);
    f.setBold(actif || font().bold());
    return f;
}

QStringList TOngletsCouleur::enDeuxLignes(const QString& texte) const
{
    // Measured in bold whether or not the tab is current, so that the cut and the widths do not
    // shift when the selection moves.
    const QFontMetrics m(PoliceOnglet(true));
    QStringList meilleur{texte};
    int plusLongue = m.horizontalAdvance(texte);
    for (qsizetype i = texte.indexOf(u' '); i > 0; i = texte.indexOf(u' ', i + 1)) {
        const QString avant = texte.left(i).trimmed(), apres = texte.mid(i + 1).trimmed();
        if (avant.isEmpty() || apres.isEmpty())
            continue;
        // A cut must make the longer line strictly shorter than the best so far, which starts as
        // the whole caption. If each character were one unit wide, "aa bbbb cc" would give 7 for
        // both cuts (2 and 7, then 7 and 2), and the first would be kept.
        const int l = std::max(m.horizontalAdvance(avant), m.horizontalAdvance(apres));
        if (l < plusLongue) {
            plusLongue = l;
            meilleur = {avant, apres};
        }
    }
    return meilleur;
}

TOngletsCouleur::Disposition TOngletsCouleur::disposition() const
{
    // A caption longer than the tab in some languages widens its own tab rather than be cut.
    const QFontMetrics m(PoliceOnglet(true));
    const int n = count();
    // Left offset, widest line and 6 pixels on the right: an offset of 4 and a line of 50 need 60.
    const auto besoin = [&](const QStringList& lignes) {
        int l = 0;
        for (const QString& ligne : lignes)
            l = std::max(l, m.horizontalAdvance(ligne));
        return m_decalage.x() + l + 6;
    };
    // Hidden tabs keep a width of 0 in all three lists but stay in them, so that the lists can be
    // read by tab index.
    std::vector<int32_t> pleines(size_t(n), 0), uneLigne(size_t(n), 0), deuxLignes(size_t(n), 0);
    int totalPleines = 0, totalUne = 0;
    for (int i = 0; i < n; ++i) {
        if (!isTabVisible(i))
            continue;
        uneLigne[size_t(i)] = besoin({tabText(i)});
        deuxLignes[size_t(i)] = besoin(enDeuxLignes(tabText(i)));
        pleines[size_t(i)] = std::max(m_taille.width(), uneLigne[size_t(i)]);
        totalPleines += pleines[size_t(i)];
        totalUne += uneLigne[size_t(i)];
    }
    // Zero means no limit. With 4 tabs of 100 in a room of 350, captions needing 80 each (320 in
    // all) stay on one line; needing 90 each (360), they go to two. The choice holds for the whole
    // bar, not tab by tab.
    const int place = m_largeurDisponible;
    if (place <= 0 || totalPleines <= place)
        return {pleines, false};
    // The tabs narrowed toward what their captions need, on two lines where one does not fit.
    const bool deux = totalUne > place;
    return {RepartitPlace(pleines, deux ? deuxLignes : uneLigne, place), deux};
}

QStringList TOngletsCouleur::LignesOnglet(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return disposition().deuxLignes ? enDeuxLignes(tabText(index)) : QStringList{tabText(index)};
}

void TOngletsCouleur::FixeLargeurDisponible(int largeur)
{
    if (largeur == m_largeurDisponible)
        return;
    // Stored before the event is sent, because the new layout asks tabSizeHint, which reads this
    // width through disposition.
    m_largeurDisponible = largeur;
    // The tab bar lays its tabs out again on a font change only.
    QEvent changement(QEvent::FontChange);
    QTabBar::changeEvent(&changement);
}

QSize TOngletsCouleur::tabSizeHint(int index) const
{
    const Disposition d = disposition();
    const int largeur = index >= 0 && index < count() ? d.largeurs[size_t(index)] : m_taille.width();
    if (!d.deuxLignes)
        return {largeur, m_taille.height()};
    // In two-line mode each tab gets the taller size, even one whose caption has no space to cut
    // at. With an offset of 3, a font height of 13 and a line spacing of 15, that is 6 + 13 + 15 =
    // 34, unless the normal height is greater.
    const QFontMetrics m(PoliceOnglet(true));
    return {largeur, std::max(m_taille.height(), 2 * m_decalage.y() + m.height() + m.lineSpacing())};
}

QSize TOngletsCouleur::minimumSizeHint() const
{
    const QSize plein = sizeHint();
    return {std::min(plein.width(), m_taille.width()), plein.height()};
}

void TOngletsCouleur::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const bool deuxLignes = disposition().deuxLignes;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QRect r = tabRect(i);
        if (!r.isValid())
            continue;
        // The colour function is called for each shown tab at each repaint, so it must be set (an
        // empty std::function throws) and quick.
        const TCouleur c = m_couleur(i);
        g.setPen(Qt::black);
        g.setBrush(QColor(RougeDe(c), VertDe(c), BleuDe(c)));
        // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's size, so
        // the right and bottom are pulled in to stay within the tab.
        g.drawRect(r.adjusted(0, 0, -1, -1));
        const bool actif = i == currentIndex();
        const QFont f = PoliceOnglet(actif);
        g.setFont(f);
        g.setPen(actif ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
        const QFontMetrics m(f);
        const QStringList lignes = deuxLignes ? enDeuxLignes(tabText(i)) : QStringList{tabText(i)};
        // drawText takes the baseline, not the top of the text, hence the ascent added to the
        // offset.
        for (qsizetype k = 0; k < lignes.size(); ++k)
            g.drawText(r.left() + m_decalage.x(), r.top() + m_decalage.y() + m.ascent() + int(k) * m.lineSpacing(),
                       lignes[k]);
        if (actif && hasFocus()) {
            g.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            g.setBrush(Qt::NoBrush);
            g.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
}

int TOngletsCouleur::OngletVoisin(int depuis, int pas, bool boucle) const
{
    const int n = count();
    if (n == 0 || (pas != 1 && pas != -1))
        return -1;
    // An index out of range, such as -1 for no current tab, starts just outside the bar, so that
    // the first step lands on the first tab going forward or the last going back.
    if (depuis < 0 || depuis >= n)
        depuis = pas > 0 ? -1 : n;
    int i = depuis;
    for (int essai = 0; essai < n; ++essai) {
        i += pas;
        if (i < 0 || i >= n) {
            if (!boucle)
                return -1;
            i = i < 0 ? n - 1 : 0;
        }
        // Coming back to the start after wrapping means that no other tab qualifies. With only
        // tabs 0 and 3 of 4 shown, going forward from 3 wraps to 0 and returns it; with 3 alone,
        // the walk ends here with -1.
        if (i == depuis)
            return -1;
        if (isTabVisible(i) && isTabEnabled(i))
            return i;
    }
    return -1;
}

void TOngletsCouleur::ChoisitOnglet(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    // Slots of currentChanged run inside this call and may move the selection again, so the choice
    // is announced only if the tab is still current afterwards.
    setCurrentIndex(index);
    if (currentIndex() == index)
        emit OngletChoisi(index);
}

bool TOngletsCouleur::event(QEvent* e)
{
    // The user's own ways to a tab that the tab bar handles itself: a click, a mnemonic.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        break;
    // Wheel and key events take this path because their handlers already announce the choice
    // through ChoisitOnglet; comparing the index here as well would send it twice.
    default:
        return QTabBar::event(e);
    }
    const int avant = currentIndex();
    const bool traite = QTabBar::event(e);
    const int apres = currentIndex();
    if (apres != avant && apres >= 0) {
        // A mnemonic still names a hidden tab: that tab is not to be reached.
        if (!isTabVisible(apres))
            setCurrentIndex(avant);
        else
            emit OngletChoisi(apres);
    }
    return traite;
}

void TOngletsCouleur::wheelEvent(QWheelEvent* e)
{
    // A touch pad that scrolls by pixels scrolls the strip, as the tab bar does; it never changes
    // the tab.
    const QInputDevice* appareil = e->device();
    if ((appareil && appareil->capabilities().testFlag(QInputDevice::Capability::PixelScroll))
        || !style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
        // Without a pixel delta, the angle, in eighths of a degree, is turned into degrees and
        // used as pixels. One notch up is 120 / 8 = 15, sent as -15: toward the earlier tabs. The
        // axis with the larger movement decides.
        const QPoint pixels = e->pixelDelta().isNull() ? e->angleDelta() / 8 : e->pixelDelta();
        const int delta = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
        emit DefilementDemande(-delta);
        e->accept();
        return;
    }
    // One notch, or turns that add up to one, moves one shown tab; up goes back.
    m_angleCumule += e->angleDelta();
    // The division drops the fraction: a turn of 80 gives 0 and is kept, a second one makes 160
    // and gives 1. The sum is then cleared, so the 40 left over is lost, and a large turn still
    // moves one tab only.
    const int cransX = m_angleCumule.x() / QWheelEvent::DefaultDeltasPerStep;
    const int cransY = m_angleCumule.y() / QWheelEvent::DefaultDeltasPerStep;
    int pas = 0;
    if (cransX > 0 || cransY > 0)
        pas = -1;
    else if (cransX < 0 || cransY < 0)
        pas = 1;
    if (pas != 0)
        m_angleCumule = QPoint();
    const int cible = pas != 0 ? OngletVoisin(currentIndex(), pas, false) : -1;
    // Below one notch, or with no shown tab left that way, the event is passed on to the parent;
    // the partial turn stays in m_angleCumule.
    if (cible < 0) {
        e->ignore();
        return;
    }
    ChoisitOnglet(cible);
    e->accept();
}

void TOngletsCouleur::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    emit DispositionChangee();
}

void TOngletsCouleur::keyPressEvent(QKeyEvent* e)
{
    // Other keys go on to the parent. Left and Right are kept even at the ends of the bar, where
    // they change nothing.
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
        e->ignore();
        return;
    }
    // In a right-to-left layout the earlier tabs lie to the right, so the arrows swap their
    // directions.
    const int pas = e->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1;
    const int cible = OngletVoisin(currentIndex(), pas, false);
    if (cible >= 0)
        ChoisitOnglet(cible);
}

TPagesCouleur::TPagesCouleur(QWidget* parent, QSize taille, QPoint decalage, std::function<TCouleur(int)> couleur)
    : QTabWidget(parent), Onglets(new TOngletsCouleur(this, taille, decalage, std::move(couleur))),
      FlecheGauche(new QToolButton(this)), FlecheDroite(new QToolButton(this))
{
    // Qt requires the tab bar to be replaced before the first page is added.
    setTabBar(Onglets);
    // Repeated here because setTabBar sets the expanding flag itself.
    Onglets->setExpanding(false);
    // A held arrow keeps scrolling by auto-repeat, and without a focus policy a click on it leaves
    // the keyboard focus where it was.
    for (QToolButton* f : {FlecheGauche, FlecheDroite}) {
        f->setAutoRepeat(true);
        f->setFocusPolicy(Qt::NoFocus);
        f->hide();
    }
    FlecheGauche->setObjectName(QStringLiteral("FlecheGauche"));
    FlecheDroite->setObjectName(QStringLiteral("FlecheDroite"));
    FlecheGauche->setArrowType(Qt::LeftArrow);
    FlecheDroite->setArrowType(Qt::RightArrow);
    connect(FlecheGauche, &QToolButton::clicked, this, [this] { flecheCliquee(-1); });
    connect(FlecheDroite, &QToolButton::clicked, this, [this] { flecheCliquee(1); });
    connect(Onglets, &QTabBar::currentChanged, this, &TPagesCouleur::montreOnglet);
    connect(Onglets, &TOngletsCouleur::DefilementDemande, this, &TPagesCouleur::defile);
    // A tab shown or hidden lays the bar out again without telling the page control: the strip
    // is placed once the change is done.
    connect(Onglets, &TOngletsCouleur::DispositionChangee, this, [this] { montreOnglet(currentIndex()); },
            Qt::QueuedConnection);
    installeFiltreTabulation();
}

bool TPagesCouleur::TabulationOnglet(int pas)
{
    // Ctrl+Tab wraps round the ends, unlike the wheel and the arrow keys, which stop there.
    const int cible = Onglets->OngletVoisin(currentIndex(), pas, true);
    if (cible < 0)
        return false;
    Onglets->ChoisitOnglet(cible);
    gardeFocus(*this);
    return true;
}

int TPagesCouleur::largeurVue() const
{
    // isVisibleTo also answers for a page control not yet on screen, where isVisible would be
    // false. The result depends on the arrows' state and size, so placeBande sets those before it
    // asks.
    const int fleches = FlecheGauche->isVisibleTo(this) ? FlecheGauche->width() + FlecheDroite->width() : 0;
    return std::max(width() - fleches, 0);
}

void TPagesCouleur::placeBande()
{
    const int plein = Onglets->sizeHint().width();
    const bool defilee = plein > width();
    const int fleche = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, Onglets);
    const QRect barre = Onglets->geometry();
    for (QToolButton* f : {FlecheGauche, FlecheDroite}) {
        f->setVisible(defilee);
        f->resize(fleche, barre.height());
    }
    const int vue = largeurVue();
    // With a strip of 500, a control of 300 and arrows of 16, the view is 268 and the scroll runs
    // from 0 to 232. The upper bound cannot be negative, since a scrolled strip is wider than the
    // control and so than the view.
    m_defilement = defilee ? std::clamp(m_defilement, 0, plein - vue) : 0;
    // Set only when it differs: a new geometry can lay the tabs out again, and DispositionChangee
    // leads back here. The vertical place and height remain those given by the page control's
    // layout.
    if (barre != QRect(-m_defilement, barre.y(), plein, barre.height()))
        Onglets->setGeometry(-m_defilement, barre.y(), plein, barre.height());
    if (!defilee)
        return;
    FlecheGauche->move(vue, barre.y());
    FlecheDroite->move(vue + fleche, barre.y());
    // The bar runs on beneath the arrows, so they must be raised to stay visible and clickable.
    FlecheGauche->raise();
    FlecheDroite->raise();
    FlecheGauche->setEnabled(m_defilement > 0);
    FlecheDroite->setEnabled(m_defilement < plein - vue);
}

void TPagesCouleur::defile(int pixels)
{
    m_defilement += pixels;
    placeBande();
}

void TPagesCouleur::montreOnglet(int index)
{
    // Needed before the test as well as after: it updates the arrows, and so the view width, and
    // brings the old scroll back in range. The second call applies the new scroll.
    placeBande();
    if (index < 0 || !Onglets->isTabVisible(index))
        return;
    // tabRect is in the bar's coordinates, the same as m_defilement. QRect::right() is the last
    // pixel inside, hence >= and + 1: in a view of 268 at scroll 0, a tab from 300 to 399 gives
    // 399 + 1 - 268 = 132.
    const QRect r = Onglets->tabRect(index);
    const int vue = largeurVue();
    if (r.left() < m_defilement)
        m_defilement = r.left();
    else if (r.right() >= m_defilement + vue)
        m_defilement = r.right() + 1 - vue;
    placeBande();
}

void TPagesCouleur::flecheCliquee(int sens)
{
    // One arrow click shows the next tab that the strip's edge cuts or hides, whole.
    const int vue = largeurVue();
    int cible = -1;
    // Going left, the last match is the cut tab nearest the edge, so the loop runs on; going right
    // it is the first, so the loop stops. With tabs of 100 and a scroll of 150, a left click picks
    // tab 1 and scrolls to 100.
    for (int i = 0; i < count(); ++i) {
        if (!Onglets->isTabVisible(i))
            continue;
        const QRect r = Onglets->tabRect(i);
        if (sens < 0 && r.left() < m_defilement)
            cible = i;
        if (sens > 0 && r.right() >= m_defilement + vue) {
            cible = i;
            break;
        }
    }
    if (cible < 0)
        return;
    const QRect r = Onglets->tabRect(cible);
    m_defilement = sens < 0 ? r.left() : r.right() + 1 - vue;
    placeBande();
}

bool TPagesCouleur::event(QEvent* e)
{
    // The base class answers a layout request by putting the bar at its own place, so the scrolled
    // position has to be restored after it.
    const bool traite = QTabWidget::event(e);
    if (e->type() == QEvent::LayoutRequest)
        placeBande();
    return traite;
}

void TPagesCouleur::resizeEvent(QResizeEvent* e)
{
    // The order matters: the base lays out the control, the bar then sizes its tabs for the new
    // width, and only then can the strip be placed and the current tab brought into view.
    QTabWidget::resizeEvent(e);
    Onglets->FixeLargeurDisponible(width());
    placeBande();
    montreOnglet(currentIndex());
}

void TPagesCouleur::showEvent(QShowEvent* e)
{
    QTabWidget::showEvent(e);
    montreOnglet(currentIndex());
}

void TPagesCouleur::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    placeBande();
}

void TPagesCouleur::tabRemoved(int index)
{
    // A shorter strip may leave the scroll too far out, and placeBande clamps it: in a view of
    // 268, going from 500 to 400 lowers the limit from 232 to 132.
    QTabWidget::tabRemoved(index);
    placeBande();
}
