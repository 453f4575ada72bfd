/*
 * Feeds two result tables to Qt views, one whose records carry a span of parts and one without,
 * and paints their cells. The base model checks the index, then answers the shared roles through
 * hooks that each grid fills from a result object it points to but does not own. A header click
 * derives the next criterion and has the result sort its own records between two layout signals.
 * The delegate reads texts, colours and spans back through model roles and draws the braid with
 * the pitch set by LargeursTresse. The partition and result given to Remplit must stay alive while
 * they are shown.
 */
#include "ModeleSpecChrono.h"

#include "ModeleTermes.h"

#include "InterfaceMessages.h"
#include "InterfaceSegRep.h"
#include "LargeurColonnes.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "SegRep.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// Grid rows 1, 3, 5... (model rows 0, 2, 4...) take the pale green, the others white.
QColor couleurLigne(int ligneModele)
{
    return ligneModele % 2 == 0 ? QColor(240, 250, 240) : QColor(Qt::white);
}

}  // namespace

QString TexteSpecifSigne(int32_t s)
{
    const QString texte = QString::number(s);
    return texte.startsWith(u'-') ? texte : u'+' + texte;
}

// Entry numbers have a hole: the dictionary covers 0 to Nbart() - 1, Nbart() itself is no entry,
// and segments start at Nbart() + 1. With Nbart() = 100 and 3 segments attached, 101 to 103 exist,
// since 103 - 100 - 1 = 2 is below 3, while 100 and 104 do not. With no segments attached, only
// dictionary numbers pass.
bool TermeExiste(const baseQuorix14& base, int32_t num)
{
    if (num >= 0 && num < base.Nbart())
        return true;
    const InterfaceSegRep* segments = base.SegmentsAttaches();
    return segments && num > base.Nbart() && num - base.Nbart() - 1 < segments->nbSR();
}

// Only the current criterion is remembered, so coming from another column restarts the pair: from
// 3, clicks on column 2 give 4, then 5, then 4 again.
int32_t CritereApresClic(int32_t colonne, int32_t critere)
{
    if (colonne == 3)
        return critere == 7 ? 6 : 7;
    if (colonne < 0 || colonne > 4)
        return critere;
    return critere == 2 * colonne ? 2 * colonne + 1 : 2 * colonne;
}

LargeursTresse::LargeursTresse(int32_t largeurGrille, int32_t nbParties, int32_t sommeFixes)
    : colonneTresse(std::max(largeurGrille - sommeFixes - 30, kColonneMinimale))
{
    // A negative count becomes 0, which keeps the divisor n + 1 at 1 or more.
    const int32_t n = std::max(nbParties, 0);
    // Room for n + 1 bars beyond the fixed columns, the last never drawn; the braid itself is
    // drawn in its column less 10 pixels.
    const int32_t entier = (largeurGrille - sommeFixes - 10) / (n + 1);
    // Both tests are needed. With a grid of 1000, fixed columns of 540 and 10 parts, the column
    // has 430 pixels and the pitch is 450 / 11 = 40, as 40 x 10 + 10 = 410 fits. With 449 parts
    // the whole pitch would be 1, but 449 + 10 = 459 overflows the column, so the pitch becomes
    // 420 / 449, a little under one pixel.
    if (entier >= 1 && entier * n + 10 <= colonneTresse)
        pas = entier;
    else
        pas = double(colonneTresse - 10) / std::max(n, 1);
}

void DessineTresse(QPainter& g, QPoint origine, QSize taille, int32_t nbParties, int32_t premiere, int32_t derniere,
                   double pas, QColor tresse, QColor fond)
{
    // Leaving before save() keeps the painter's save and restore calls paired.
    if (taille.width() <= 0 || taille.height() <= 0)
        return;
    g.save();
    // Intersecting, rather than replacing, respects a clip the caller has already set on the
    // painter.
    g.setClipRect(QRect(origine, taille), Qt::IntersectClip);
    g.fillRect(QRect(origine, taille), fond);
    // The span is cut to the parts that exist. If nothing remains, debut exceeds fin and only the
    // background is painted.
    const int32_t debut = std::max(premiere, 0);
    const int32_t fin = std::min(derniere, nbParties - 1);
    // Each edge is computed from the origin and not from the previous bar, so the rounding of a
    // fractional pitch never adds up along the braid.
    const auto bord = [&](int32_t i) { return origine.x() + int(std::floor(pas * i)); };
    const int y = origine.y() + taille.height() / 2 - 2;
    // Many parts share the room: the gaps shrink before the bars do, and go where a bar would be
    // thinner than 2 pixels.
    const int ecart = std::clamp(int(pas) / 3, 1, 6);
    // A pitch of 40 gives a gap of 6 and bars of 34; a pitch of 3 gives a gap of 1 and bars of 2,
    // the narrowest drawn one by one. At a pitch of 2 the gap is still 1, the bar would be 1
    // pixel, and the span becomes a single bar.
    if (debut <= fin && int(pas) - ecart >= kBarreMinimale) {
        for (int32_t i = debut; i <= fin; ++i)
            g.fillRect(QRect(bord(i), y, bord(i + 1) - bord(i) - ecart, 5), tresse);
    } else if (debut <= fin) {
        // A span of one part among hundreds is still seen; at the braid's right end it reaches back.
        const int droite = origine.x() + taille.width();
        // Take a room of 420 pixels, 500 parts and a span holding only the last one, at a pitch of
        // 0.84. Its edges are 419 and 420, so the width is raised from 1 to 6, and the left edge
        // moves back to 420 - 6 = 414. The outer minimum stops the mark from exceeding a braid
        // narrower than itself.
        const int largeur = std::min(std::max(bord(fin + 1) - bord(debut), kMarqueMinimale), taille.width());
        const int gauche = std::min(bord(debut), droite - largeur);
        g.fillRect(QRect(gauche, y, largeur, 5), tresse);
    }
    g.restore();
}

// --- What both grids share ----------------------------------------------------------------------

ModeleGrilleSpec::ModeleGrilleSpec(const InterfaceMessages* messages, std::vector<Qt::Alignment> alignements,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_messages(messages), m_alignements(std::move(alignements))
{
}

// A full reset makes the views read everything again, and also drops their selection and current
// cell.
void ModeleGrilleSpec::Rafraichit()
{
    beginResetModel();
    endResetModel();
}

QString ModeleGrilleSpec::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero, 0) : QString();
}

int ModeleGrilleSpec::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_alignements.size());
}

QVariant ModeleGrilleSpec::data(const QModelIndex& index, int role) const
{
    // The hooks index their vectors unchecked, so this test is what protects them. An invalid
    // index has row -1 and stops here too.
    if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return texte(index.row(), index.column());
    case Qt::BackgroundRole:
        return QBrush(couleurLigne(index.row()));
    case Qt::ForegroundRole:
        // A score of 0 takes the positive colour, in line with its "+0" text.
        if (enCouleur(index.column()))
            return QBrush(VersQColor(specificite(index.row()) < 0 ? CouleurNegative : CouleurPositive));
        return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
        return int(m_alignements[size_t(index.column())] | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant ModeleGrilleSpec::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range test also protects entete(), which the grids implement with fixed arrays.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return entete(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignTop);
    return {};
}

// --- Chronological specificities -----------------------------------------------------------------

ModeleSpecChrono::ModeleSpecChrono(const InterfaceMessages* messages, QObject* parent)
    : ModeleGrilleSpec(messages,
                       {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft},
                       parent)
{
}

// Only pointers are stored, and rows are read through them at each request. The criterion is kept
// and no sort is made here, so the records show in the order the result holds until Trie() or a
// header click.
void ModeleSpecChrono::Remplit(const Partition* partition, PrimSpecChr* resultat)
{
    beginResetModel();
    m_partition = partition;
    m_resultat = resultat;
    endResetModel();
}

bool ModeleSpecChrono::ClicEntete(int32_t colonne)
{
    if (colonne == 5)
        return true;
    // The criterion starts at -1, so a first click on column 0 gives 0, and one on column 3 gives
    // 7.
    m_critere = CritereApresClic(colonne, m_critere);
    Trie();
    return false;
}

void ModeleSpecChrono::Trie()
{
    if (!m_resultat)
        return;
    // The rows change places only: the grid keeps its columns as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The sort works on the records the rows are read from, so it has to run between the two
    // signals; views then fetch the cells again in the new order.
    m_resultat->TriSpecChron(m_critere);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// One pass over the records gathers the texts and the largest numbers, so numeric columns are
// measured once on their maximum instead of row by row. Without a result, partition or base all
// widths are 0.
std::vector<int32_t> ModeleSpecChrono::LargeursTextes(const QFontMetrics& mesure) const
{
    std::vector<int32_t> largeurs(kNbColonnes, 0);
    if (!m_resultat || !m_partition || !m_partition->Base)
        return largeurs;
    const baseQuorix14& base = *m_partition->Base;
    std::vector<QString> termes, periodes;
    std::set<std::pair<int32_t, int32_t>> spans;
    int64_t maxF = 0, maxF2 = 0, maxS = 0;
    for (const StructSpecChr& r : m_resultat->ResultatsFiltres) {
        termes.push_back(base.RetourneGraphie(r.num, false));
        maxF = std::max<int64_t>(maxF, FrequenceTerme(base, r.num));
        maxF2 = std::max<int64_t>(maxF2, r.sousFreq);
        // Widening before abs() matters: the lowest 32-bit value has no positive counterpart in 32
        // bits.
        maxS = std::max<int64_t>(maxS, std::abs(int64_t(r.specif)));
        // Many rows can share a span, so each distinct pair has its label built and measured once.
        if (spans.insert({r.premiere, r.derniere}).second)
            periodes.push_back(LibellePeriode(r.premiere, r.derniere, *m_partition));
    }
    largeurs[0] = LargeurPlusLongs(mesure, termes, kMargeTexteSpec);
    largeurs[1] = LargeurNombre(mesure, maxF) + kMargeTexteSpec;
    largeurs[2] = LargeurNombre(mesure, maxF2) + kMargeTexteSpec;
    // Only the magnitude was kept, so both signs are measured and the wider one counts.
    largeurs[3] = std::max(LargeurNombre(mesure, maxS, QStringLiteral("+")), LargeurNombre(mesure, maxS, QStringLiteral("-")))
                  + kMargeTexteSpec;
    largeurs[4] = LargeurTextes(mesure, periodes, kMargeTexteSpec);
    return largeurs;
}

// Partition and base are part of the condition because texte() dereferences both without a test;
// zero rows means it is not reached through data().
int ModeleSpecChrono::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_resultat || !m_partition || !m_partition->Base
               ? 0
               : int(m_resultat->ResultatsFiltres.size());
}

QVariant ModeleSpecChrono::data(const QModelIndex& index, int role) const
{
    // The span is given for a row whatever the column, as plain integers, so the delegate can draw
    // the braid without knowing the record type.
    if ((role == RolePremierePartie || role == RoleDernierePartie) && index.row() >= 0 && index.row() < rowCount()) {
        const StructSpecChr& r = m_resultat->ResultatsFiltres[size_t(index.row())];
        return role == RolePremierePartie ? r.premiere : r.derniere;
    }
    // A span shortened in its column is read whole here.
    if (role == Qt::ToolTipRole)
        return index.column() == 4 && index.row() >= 0 && index.row() < rowCount() ? QVariant(texte(index.row(), 4))
                                                                                    : QVariant();
    return ModeleGrilleSpec::data(index, role);
}

QString ModeleSpecChrono::texte(int ligne, int colonne) const
{
    const StructSpecChr& r = m_resultat->ResultatsFiltres[size_t(ligne)];
    const baseQuorix14& base = *m_partition->Base;
    switch (colonne) {
    case 0:
        return base.RetourneGraphie(r.num, false);
    case 1: {
        // A segment of an earlier segment computation has no frequency to show.
        const int32_t f = FrequenceTerme(base, r.num);
        // The blank needs both conditions: a negative count for a number at or below Nbart() is
        // still printed as it is.
        return f < 0 && r.num > base.Nbart() ? QString() : QString::number(f);
    }
    case 2:
        return QString::number(r.sousFreq);
    case 3:
        return TexteSpecifSigne(r.specif);
    case 4:
        return LibellePeriode(r.premiere, r.derniere, *m_partition);
    default:
        return QString();
    }
}

int32_t ModeleSpecChrono::specificite(int ligne) const
{
    return m_resultat->ResultatsFiltres[size_t(ligne)].specif;
}

QString ModeleSpecChrono::entete(int colonne) const
{
    const QString lettres[] = {QString(), QStringLiteral("F"), QStringLiteral("f"), QStringLiteral("S")};
    switch (colonne) {
    case 0: return message(96);
    case 4: return message(262);
    case 5: return message(370);
    // Only columns 1 to 3 arrive here, as headerData() lets through 0 to 5 and the other three
    // have their own case.
    default: return lettres[colonne];
    }
}

QVariant ModeleSpecChrono::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The braid's header stands out: a click there opens its options.
    if (orientation == Qt::Horizontal && section == 5 && role == Qt::BackgroundRole)
        return QBrush(QApplication::palette().color(QPalette::Highlight));
    if (orientation == Qt::Horizontal && section == 5 && role == Qt::ForegroundRole)
        return QBrush(QApplication::palette().color(QPalette::HighlightedText));
    return ModeleGrilleSpec::headerData(section, orientation, role);
}

// --- Diachronic specificities --------------------------------------------------------------------

ModeleSpecDiachro::ModeleSpecDiachro(const InterfaceMessages* messages, QObject* parent)
    : ModeleGrilleSpec(messages, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter}, parent)
{
}

// As in the chronological grid, only pointers are kept and nothing is sorted here.
void ModeleSpecDiachro::Remplit(const Partition* partition, PrimSpec* resultat)
{
    beginResetModel();
    m_partition = partition;
    m_resultat = resultat;
    endResetModel();
}

void ModeleSpecDiachro::ClicEntete(int32_t colonne)
{
    // The criterion moves on even when there is no result to sort.
    m_critere = CritereApresClic(colonne, m_critere);
    if (!m_resultat)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_resultat->TriSpecPartie(m_critere);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int32_t> ModeleSpecDiachro::LargeursTextes(const QFontMetrics& mesure) const
{
    std::vector<int32_t> largeurs(kNbColonnes, 0);
    if (!m_resultat || !m_partition || !m_partition->Base)
        return largeurs;
    std::vector<QString> termes;
    int64_t maxF = 0, maxF2 = 0, maxS = 0;
    for (const StructSpec& r : m_resultat->ListeSpec) {
        termes.push_back(m_partition->Base->RetourneGraphie(r.num, false));
        maxF = std::max<int64_t>(maxF, r.F);
        maxF2 = std::max<int64_t>(maxF2, r.f);
        maxS = std::max<int64_t>(maxS, std::abs(int64_t(r.S)));
    }
    largeurs[0] = LargeurPlusLongs(mesure, termes, kMargeTexteSpec);
    largeurs[1] = LargeurNombre(mesure, maxF) + kMargeTexteSpec;
    largeurs[2] = LargeurNombre(mesure, maxF2) + kMargeTexteSpec;
    largeurs[3] = std::max(LargeurNombre(mesure, maxS, QStringLiteral("+")), LargeurNombre(mesure, maxS, QStringLiteral("-")))
                  + kMargeTexteSpec;
    return largeurs;
}

int ModeleSpecDiachro::rowCount(const QModelIndex& parent) const
{
    // A partition is not required for rows here, since the numbers come from the records alone;
    // texte() therefore tests it before asking for a term's spelling.
    return parent.isValid() || !m_resultat ? 0 : int(m_resultat->ListeSpec.size());
}

QString ModeleSpecDiachro::texte(int ligne, int colonne) const
{
    const StructSpec& r = m_resultat->ListeSpec[size_t(ligne)];
    switch (colonne) {
    case 0:
        return m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(r.num, false) : QString();
    case 1:
        return QString::number(r.F);
    case 2:
        return QString::number(r.f);
    default:
        return TexteSpecifSigne(r.S);
    }
}

int32_t ModeleSpecDiachro::specificite(int ligne) const
{
    return m_resultat->ListeSpec[size_t(ligne)].S;
}

QString ModeleSpecDiachro::entete(int colonne) const
{
    // The trailing blanks belong to the captions and count in any width measured from them.
    const QString textes[] = {message(96), QStringLiteral("F       "), QStringLiteral("f       "),
                              QStringLiteral("S       ")};
    return textes[colonne];
}

// --- Cells ---------------------------------------------------------------------------------------

QSize DelegateSpecChrono::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics m(option.font);
    // The braid's width comes from its geometry, as its display text is empty: 10 parts at a pitch
    // of 40 ask for 400 + 10 pixels, the 10 being the 5 left free on each side by paint().
    if (m_tresse && index.column() == ModeleSpecChrono::kNbColonnes - 1)
        return {int(std::ceil(m_tresse->pas * m_tresse->nbParties)) + 10, 15};
    return {m.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + kMargeTexteSpec, m.height()};
}

void DelegateSpecChrono::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    g->save();
    const QRect r = option.rect;
    const QVariant fond = index.data(Qt::BackgroundRole);
    // A model that gives no brush gets white, so the cell is still fully covered.
    const QColor couleurFond = fond.canConvert<QBrush>() ? fond.value<QBrush>().color() : QColor(Qt::white);
    g->fillRect(r, couleurFond);
    if (m_tresse && index.column() == ModeleSpecChrono::kNbColonnes - 1) {
        DessineTresse(*g, r.topLeft() + QPoint(5, 5), QSize(r.width() - 10, r.height() - 10), m_tresse->nbParties,
                      index.data(RolePremierePartie).toInt(), index.data(RoleDernierePartie).toInt(), m_tresse->pas,
                      VersQColor(m_tresse->couleur), couleurFond);
    } else {
        const QVariant texte = index.data(Qt::ForegroundRole);
        g->setPen(texte.canConvert<QBrush>() ? texte.value<QBrush>().color() : QColor(Qt::black));
        g->setFont(option.font);
        g->setClipRect(r);
        // A span too long for its column keeps both its ends.
        const QRect place = r.adjusted(0, 0, -5, 0);
        // The text is shortened to the same width it is drawn in, 5 pixels less than the cell. The
        // rectangle's left edge does not move, so left-aligned text starts at the cell's edge.
        const QString vu = TexteDansLargeur(QFontMetrics(option.font), index.data(Qt::DisplayRole).toString(),
                                            place.width(), Qt::ElideMiddle);
        g->drawText(place, index.data(Qt::TextAlignmentRole).toInt(), vu);
    }
    g->restore();
}
