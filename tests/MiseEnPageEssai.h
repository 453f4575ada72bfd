#pragma once
// What a user sees wrong in a window's layout, for the window tests of every folder: a label,
// button, check box or drop-down list narrower than its caption, a grid cell or column header
// narrower (or lower) than the text it shows, a tree's label narrower than its text, and a widget
// that lies outside the window or is cut by a parent that does not scroll.

#include "TOngletsCouleur.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

namespace essai {

namespace mise_en_page {

inline QString nomDe(const QWidget* w)
{
    QString nom = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && nom.size() < 200; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            nom = p->objectName() + u'/' + nom;
            break;
        }
    }
    return nom;
}

// The caption as drawn: a single "&" marks the shortcut and takes no room.
inline QString sansRaccourci(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

inline int largeurTexte(const QFontMetrics& fm, const QString& texte)
{
    int largeur = 0;
    for (const QString& ligne : texte.split(u'\n'))
        largeur = std::max(largeur, fm.horizontalAdvance(ligne));
    return largeur;
}

// The room a control leaves for its caption, or -1 when it shows none.
inline int placeDuTexte(const QWidget* w, QString& texte)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A path shortened on purpose ("texteAbrege") is no cut caption.
        if (l->text().isEmpty() || l->property("texteAbrege").toBool() || l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return -1;
        texte = l->buddy() ? sansRaccourci(l->text()) : l->text();
        return l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        texte = sansRaccourci(b->text());
        if (texte.isEmpty())
            return -1;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (qobject_cast<const QPushButton*>(b))
            return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width() - icone;
        if (qobject_cast<const QCheckBox*>(b))
            return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width() - icone;
        if (qobject_cast<const QRadioButton*>(b))
            return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width() - icone;
        if (const auto* t = qobject_cast<const QToolButton*>(b)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
                return -1;
            return t->width() - 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) - icone;
        }
        return b->width();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() || c->currentText().isEmpty())
            return -1;
        texte = c->currentText();
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.currentText = texte;
        return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    }
    return -1;
}

inline void controleCaption(const QWidget* w, QStringList& defauts)
{
    QString texte;
    const int place = placeDuTexte(w, texte);
    if (place < 0)
        return;
    const QFontMetrics fm(w->font());
    const auto* l = qobject_cast<const QLabel*>(w);
    if (l && l->wordWrap()) {
        // A wrapped label needs the height of its lines, and room for its longest word.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(place, 1), 1 << 20), Qt::TextWordWrap, texte);
        if (r.width() > place || r.height() > l->contentsRect().height())
            defauts << QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
                           .arg(nomDe(w), texte)
                           .arg(r.width())
                           .arg(r.height())
                           .arg(place)
                           .arg(l->contentsRect().height());
        return;
    }
    const int besoin = largeurTexte(fm, texte);
    if (besoin > place)
        defauts << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nomDe(w), texte).arg(besoin).arg(place);
}

// The columns of a grid whose texts are cut on purpose (a concordance's contexts), as the grid's
// "colonnesAbregees" property lists them.
inline bool colonneAbregee(const QTableView* vue, int colonne)
{
    const QVariantList colonnes = vue->property("colonnesAbregees").toList();
    return std::any_of(colonnes.begin(), colonnes.end(), [colonne](const QVariant& c) { return c.toInt() == colonne; });
}

// The room a cell's delegate asks for, given the cell as the grid or tree lays it out.
inline QSize besoinCellule(const QAbstractItemView* vue, const QModelIndex& index, const QRect& rect, bool retour)
{
    QStyleOptionViewItem option;
    option.initFrom(vue->viewport());
    option.widget = vue;
    option.font = vue->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.rect = rect;
    option.state &= ~QStyle::State_HasFocus;
    option.decorationSize = vue->iconSize().isValid() ? vue->iconSize() : QSize(16, 16);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = vue->textElideMode();
    if (retour)
        option.features |= QStyleOptionViewItem::WrapText;
    const QAbstractItemDelegate* delegue = vue->itemDelegateForIndex(index);
    return delegue ? delegue->sizeHint(option, index) : QSize();
}

// The cells and column headers in sight that are narrower or lower than what they show. A grid
// shows a row's cells at the height of its row, so a text wrapped onto more lines than that is
// cut too. At most a few faults per grid: one is enough to tell the column.
inline void controleGrille(const QTableView* vue, QStringList& defauts)
{
    const QAbstractItemModel* modele = vue->model();
    if (!modele || vue->viewport()->rect().isEmpty())
        return;
    const QRect vu = vue->viewport()->rect();
    const auto dernier = [](int i, int n) { return i < 0 ? n - 1 : i; };
    const int c0 = std::max(vue->columnAt(0), 0), c1 = dernier(vue->columnAt(vu.right()), modele->columnCount());
    const int r0 = std::max(vue->rowAt(0), 0), r1 = dernier(vue->rowAt(vu.bottom()), modele->rowCount());
    int fautes = 0;
    const QHeaderView* entete = vue->horizontalHeader();
    if (!entete->isHidden()) {
        for (int c = c0; c <= c1 && fautes < 3; ++c) {
            if (entete->isSectionHidden(c) || entete->sectionSize(c) <= 0)
                continue;
            int besoin = entete->sectionSizeHint(c);
            // A clickable header that highlights the selected rows' columns draws them bold.
            if (entete->highlightSections() && entete->sectionsClickable()) {
                const QString legende = modele->headerData(c, Qt::Horizontal).toString();
                QFont gras = entete->font();
                gras.setBold(true);
                besoin += std::max(0, QFontMetrics(gras).horizontalAdvance(legende)
                                          - entete->fontMetrics().horizontalAdvance(legende));
            }
            // A column cut on purpose may cut its caption after the first word, which the
            // caption's hint then says whole.
            if (colonneAbregee(vue, c) && besoin > entete->sectionSize(c)) {
                const QString legende = modele->headerData(c, Qt::Horizontal).toString();
                QFont gras = entete->font();
                gras.setBold(true);
                const QFontMetrics mesure(gras);
                besoin += mesure.horizontalAdvance(legende.section(u' ', 0, 0, QString::SectionSkipEmpty) + u'…')
                          - mesure.horizontalAdvance(legende);
                if (modele->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() != legende) {
                    ++fautes;
                    defauts << QStringLiteral("%1: header %2 \"%3\" cut with no hint").arg(nomDe(vue)).arg(c).arg(legende);
                }
            }
            if (besoin > entete->sectionSize(c)) {
                ++fautes;
                defauts << QStringLiteral("%1: header %2 \"%3\" needs %4 px, has %5")
                               .arg(nomDe(vue))
                               .arg(c)
                               .arg(modele->headerData(c, Qt::Horizontal).toString())
                               .arg(besoin)
                               .arg(entete->sectionSize(c));
            }
        }
    }
    for (int r = r0; r <= r1 && fautes < 6; ++r) {
        if (vue->isRowHidden(r))
            continue;
        for (int c = c0; c <= c1 && fautes < 6; ++c) {
            if (vue->isColumnHidden(c) || colonneAbregee(vue, c))
                continue;
            const QModelIndex index = modele->index(r, c);
            const QRect rect = vue->visualRect(index);
            if (rect.width() <= 0 || rect.height() <= 0)
                continue;
            const QSize besoin = besoinCellule(vue, index, rect, vue->wordWrap());
            if (besoin.width() > rect.width() || besoin.height() > rect.height()) {
                ++fautes;
                defauts << QStringLiteral("%1: cell (%2, %3) \"%4\" needs %5 x %6, has %7 x %8")
                               .arg(nomDe(vue))
                               .arg(r)
                               .arg(c)
                               .arg(index.data().toString().left(60))
                               .arg(besoin.width())
                               .arg(besoin.height())
                               .arg(rect.width())
                               .arg(rect.height());
            }
        }
    }
}

// The labels of a tree in sight that are narrower than what they show (after their indent). At
// most a few faults per tree.
inline void controleArbre(const QTreeView* arbre, QStringList& defauts)
{
    const QAbstractItemModel* modele = arbre->model();
    if (!modele || arbre->viewport()->rect().isEmpty())
        return;
    const int hauteur = arbre->viewport()->height();
    int fautes = 0;
    const QPoint premier(arbre->header()->sectionViewportPosition(0) + 1, 1);
    for (QModelIndex i = arbre->indexAt(premier); i.isValid() && fautes < 3; i = arbre->indexBelow(i)) {
        if (arbre->visualRect(i).top() >= hauteur)
            break;
        for (int c = 0; c < modele->columnCount(i.parent()) && fautes < 3; ++c) {
            const QModelIndex index = i.siblingAtColumn(c);
            const QRect rect = arbre->visualRect(index);
            if (arbre->isColumnHidden(c) || rect.width() <= 0)
                continue;
            const QSize besoin = besoinCellule(arbre, index, rect, arbre->wordWrap());
            if (besoin.width() > rect.width()) {
                ++fautes;
                defauts << QStringLiteral("%1: label \"%2\" needs %3 px, has %4")
                               .arg(nomDe(arbre), index.data().toString().left(60))
                               .arg(besoin.width())
                               .arg(rect.width());
            }
        }
    }
}

// A widget drawn outside its parent is cut, unless the parent scrolls it.
inline bool defileSesEnfants(const QWidget* parent)
{
    const auto* zone = parent->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return zone && zone->viewport() == parent;
}

// The tab strip of a page control that shows its arrows: it scrolls under the page control's edge.
inline bool bandeDefilee(const QWidget* w)
{
    const auto* pages = w->parentWidget() ? qobject_cast<const TPagesCouleur*>(w->parentWidget()) : nullptr;
    return pages && pages->Onglets == w && pages->FlecheDroite->isVisible();
}

inline void parcourt(const QWidget* fenetre, const QWidget* w, bool coupeAuDessus, QStringList& defauts)
{
    for (const QObject* o : w->children()) {
        const auto* enfant = qobject_cast<const QWidget*>(o);
        if (!enfant || enfant->isWindow() || !enfant->isVisible())
            continue;
        // What a collapsed panel holds is not shown at all, so nothing of it is cut.
        if (w->rect().isEmpty())
            continue;
        controleCaption(enfant, defauts);
        if (const auto* grille = qobject_cast<const QTableView*>(enfant))
            controleGrille(grille, defauts);
        if (const auto* arbre = qobject_cast<const QTreeView*>(enfant))
            controleArbre(arbre, defauts);
        bool coupe = false;
        // A collapsed parent shows nothing, so it cuts nothing a user could miss.
        if (!coupeAuDessus && !w->rect().isEmpty() && !enfant->rect().isEmpty() && !defileSesEnfants(w)
            && !bandeDefilee(enfant) && !w->rect().contains(enfant->geometry())) {
            coupe = true;
            defauts << QStringLiteral("%1: %2,%3 %4 x %5 lies outside %6 (%7 x %8)")
                           .arg(nomDe(enfant))
                           .arg(enfant->x())
                           .arg(enfant->y())
                           .arg(enfant->width())
                           .arg(enfant->height())
                           .arg(nomDe(w))
                           .arg(w->width())
                           .arg(w->height());
        }
        // Only the outermost cut widget is named; a scrolled area checks no further for cuts.
        parcourt(fenetre, enfant, coupeAuDessus || coupe || defileSesEnfants(w), defauts);
    }
}

}  // namespace mise_en_page

// Lets the layouts that new captions asked for settle: each level posts its request to the next.
inline void AttendMiseEnPage()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// One text per fault, naming the widget; empty when the shown window has none. The window must
// be shown; pending layouts are run first. Hidden widgets and separate windows (popups, tool
// windows) are skipped. Compare with EXPECT_EQ(DefautsMiseEnPage(w).join(u'\n').toStdString(), "").
inline QStringList DefautsMiseEnPage(const QWidget* fenetre)
{
    AttendMiseEnPage();
    QStringList defauts;
    mise_en_page::controleCaption(fenetre, defauts);
    mise_en_page::parcourt(fenetre, fenetre, false, defauts);
    return defauts;
}

}  // namespace essai
