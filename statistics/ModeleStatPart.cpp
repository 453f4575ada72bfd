/*
 * Serves two tables about the parts of a partition, along with the painting of their cells.
 * ModelePCLC reads the partition live and shows one row per part and a totals row, while free
 * functions handle bar sizes and the clicks that activate or select parts. ModeleSpecTot lists
 * forms, then optionally segments, against the reference parts of a calculation. It precomputes
 * segment counts and alphabetical ranks in Remplit, then sorts by permuting its list of term
 * numbers. The delegates obtain ticks, bars and scores through custom roles. Neither model owns
 * the partition or calculation it points to.
 */
#include "ModeleStatPart.h"

#include "CalcSpecTot.h"
#include "ClavierVues.h"
#include "InterfaceMessages.h"
#include "InterfaceSegRep.h"
#include "LargeurColonnes.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The palette belongs to a GUI application; under a plain QCoreApplication, or with no application
// at all, the given default is used instead.
QColor couleurSysteme(QPalette::ColorRole role, QColor defaut)
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette().color(role)
                                                                         : defaut;
}

// The per-part vectors may be shorter than the number of parts, or empty; a missing entry reads as
// 0.
int32_t valeurPartie(const std::vector<int32_t>& v, int32_t partie)
{
    return partie >= 0 && size_t(partie) < v.size() ? v[size_t(partie)] : 0;
}

}  // namespace

// --- Principal characteristics -------------------------------------------------------------------

int32_t TaillePartieMax(const Partition& partition)
{
    int32_t m = 0;
    for (int32_t t : partition.TaillesParties)
        m = std::max(m, t);
    return m;
}

// Measures 3 and 4 are taken against the largest part, so their bars compare parts with each
// other; 5 and 6 are taken against the part's own size. With a part of 500, a largest part of
// 2000, 300 forms and 150 hapaxes, measure 3 gives 25, 4 gives 15 and 5 gives 30. The result -1
// means that no percentage exists, which differs from a real 0.
int32_t PourcentageBarre(const Partition& p, int32_t mesure, int32_t partie, int32_t tailleMax)
{
    if (partie < 0 || partie >= p.NbParties)
        return -1;
    const int64_t taille = valeurPartie(p.TaillesParties, partie);
    int64_t valeur = 0, diviseur = 0;
    switch (mesure) {
    case 3: valeur = taille; diviseur = tailleMax; break;
    case 4: valeur = valeurPartie(p.NbFormesParties, partie); diviseur = tailleMax; break;
    case 5: valeur = valeurPartie(p.NbHapaxParties, partie); diviseur = taille; break;
    case 6: valeur = valeurPartie(p.FmaxParties, partie); diviseur = taille; break;
    default: return -1;
    }
    // An empty part or a partition without sizes would otherwise divide by zero.
    if (diviseur <= 0)
        return -1;
    // The product is made in 64 bits, since a count above about 21 million times 100 no longer
    // fits in 32. The division drops the fraction.
    return int32_t(valeur * 100 / diviseur);
}

TCouleur CouleurBarre(int32_t mesure)
{
    switch (mesure) {
    case 3: return CouleurRGB(0, 0, 255);
    case 4: return CouleurRGB(0, 128, 0);
    case 5: return CouleurRGB(128, 0, 0);
    case 6: return CouleurRGB(128, 128, 0);
    default: return 0;
    }
}

// The length is cut down to whole pixels: 33 % of 80 is 26.4, hence 26. The -1 of PourcentageBarre
// gives 0 like an empty bar.
int32_t LongueurBarre(int32_t pourcentage, int32_t largeurColonne)
{
    if (pourcentage <= 0 || largeurColonne <= 0)
        return 0;
    return int32_t(double(pourcentage) * double(largeurColonne) * 0.01);
}

// The bar column takes what the listed widths leave, but never less than 80 pixels, so in a narrow
// grid the columns together can exceed the grid.
int32_t LargeurColonneBarre(int32_t largeurGrille)
{
    const int32_t autres = std::accumulate(std::begin(ModelePCLC::kLargeurs), std::end(ModelePCLC::kLargeurs), 0);
    return std::max(largeurGrille - autres, 80);
}

// Rows are grid rows, so row 1 is part 0, and the header and totals rows are refused. Column 0
// switches the part on or off, and the other columns select it or not. The selection exists twice,
// as flags in the partition and as a set, and both are brought into line here. The result is true
// for a valid cell even when an inactive part leaves everything as it was.
bool BasculePartie(Partition& p, std::set<int32_t>& selection, int32_t colonne, int32_t ligne)
{
    const int32_t partie = ligne - 1;
    if (ligne < 1 || partie >= p.NbParties || colonne < 0 || colonne >= ModelePCLC::kNbColonnes
        || size_t(partie) >= p.PartiesActives.size() || size_t(partie) >= p.PartiesSelectionnees.size())
        return false;
    uint8_t& active = p.PartiesActives[size_t(partie)];
    uint8_t& choisie = p.PartiesSelectionnees[size_t(partie)];
    // An inactive part may not stay selected, so switching it off also clears its choice.
    // Switching it back on does not restore that choice.
    if (colonne == 0) {
        active = active ? 0 : 1;
        if (!active)
            choisie = 0;
    } else if (active) {
        choisie = choisie ? 0 : 1;
    }
    if (choisie)
        selection.insert(partie);
    else
        selection.erase(partie);
    // The list is reset only while at least one part is selected; removing the last one leaves it
    // alone.
    if (!selection.empty())
        p.ReinitListe({});
    return true;
}

// Selects one active part and drops the others. The result tells whether something changed, so
// choosing the part that is already alone returns false and skips the list reset.
bool ChoisitSeulePartie(Partition& p, std::set<int32_t>& selection, int32_t ligne)
{
    const int32_t partie = ligne - 1;
    if (ligne < 1 || partie >= p.NbParties || size_t(partie) >= p.PartiesActives.size()
        || size_t(partie) >= p.PartiesSelectionnees.size() || !p.PartiesActives[size_t(partie)])
        return false;
    // The set and the flag are both compared: if they disagree, the code below runs and rewrites
    // both.
    if (selection == std::set<int32_t>{partie} && p.PartiesSelectionnees[size_t(partie)])
        return false;
    std::fill(p.PartiesSelectionnees.begin(), p.PartiesSelectionnees.end(), uint8_t(0));
    p.PartiesSelectionnees[size_t(partie)] = 1;
    selection = {partie};
    p.ReinitListe({});
    return true;
}

// The largest size is read once, here. The bars of measures 3 and 4 rely on it, so the partition's
// sizes must be filled before the model is built.
ModelePCLC::ModelePCLC(const Partition* partition, const InterfaceMessages* messages, QObject* parent)
    : QAbstractTableModel(parent), m_partition(partition), m_messages(messages),
      m_tailleMax(partition ? TaillePartieMax(*partition) : 0)
{
}

QString ModelePCLC::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero) : QString();
}

// The two extra rows are the header, grid row 0, and the totals, the last one. Without a partition
// these two remain.
int32_t ModelePCLC::NbLignesGrille() const
{
    return m_partition ? m_partition->NbParties + 2 : 2;
}

// With 3 parts the grid has rows 0 to 4: rows 1 to 3 give parts 0 to 2, while 0 and 4 give -1.
int32_t ModelePCLC::PartieLigne(int32_t ligne) const
{
    return ligne >= 1 && ligne < NbLignesGrille() - 1 ? ligne - 1 : -1;
}

// Works in grid rows, header included, so that data() and headerData() share one source of texts.
// Columns 0 and 8 have no text below the header, as the delegate draws them.
QString ModelePCLC::TexteCellule(int32_t colonne, int32_t ligne) const
{
    if (!m_partition || colonne < 0 || colonne >= kNbColonnes || ligne < 0 || ligne >= NbLignesGrille())
        return {};
    const Partition& p = *m_partition;
    const baseQuorix14* base = p.Base;
    if (ligne == 0) {
        static const int numeros[] = {0, 0, 207, 112, 113, 114, 115, 116};
        if (colonne == 1)
            return QStringLiteral("N");
        if (colonne >= 2 && colonne <= 7)
            return message(numeros[colonne]);
        // Measures 3 to 6 give messages 112 to 115, the same captions as columns 3 to 6, so the
        // bar column is headed like the column it illustrates.
        if (colonne == 8 && m_mesure >= 3 && m_mesure <= 6)
            return message(109 + m_mesure);
        return {};
    }
    const int32_t partie = PartieLigne(ligne);
    // The header has already returned, so -1 can only mean the totals row, whose figures come from
    // the whole base.
    if (partie < 0) {
        if (!base)
            return {};
        switch (colonne) {
        case 1: return QStringLiteral("T");
        case 2: return message(150);
        case 3: return QString::number(base->Nbocc());
        case 4: return QString::number(base->Nbform());
        case 5: return QString::number(base->Nhap());
        case 6: return QString::number(base->Fmax());
        case 7: return base->RetourneGraphie(0);
        default: return {};
        }
    }
    switch (colonne) {
    case 1: return QString::number(ligne);
    case 2: return base ? base->RetourneGraphie(valeurPartie(p.ContenusParties, partie)) : QString();
    case 3: return QString::number(valeurPartie(p.TaillesParties, partie));
    case 4: return QString::number(valeurPartie(p.NbFormesParties, partie));
    case 5: return QString::number(valeurPartie(p.NbHapaxParties, partie));
    case 6: return QString::number(valeurPartie(p.FmaxParties, partie));
    case 7: return TexteFormeFmaxPartie(p, partie);
    default: return {};
    }
}

Qt::Alignment ModelePCLC::AlignementCellule(int32_t colonne, int32_t ligne) const
{
    if (ligne == 0)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (colonne == 2)
        return Qt::AlignLeft | Qt::AlignTop;
    if (colonne == 1 || colonne == 7)
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignRight | Qt::AlignTop;
}

// The bar column's caption depends on the measure as much as its cells do, so the header is
// announced separately; dataChanged does not cover it.
void ModelePCLC::FixeMesureBarre(int32_t mesure)
{
    m_mesure = mesure;
    emit headerDataChanged(Qt::Horizontal, 8, 8);
    Rafraichit();
}

// Signals changed cells rather than a reset, so views keep their selection and scroll position.
void ModelePCLC::Rafraichit()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, kNbColonnes - 1));
}

// The view shows grid row 0 as its header, so the model has one row fewer than the grid.
int ModelePCLC::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbLignesGrille() - 1;
}

int ModelePCLC::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kNbColonnes;
}

QVariant ModelePCLC::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_partition)
        return {};
    // From here on rows are counted as in the grid, so model row 0 becomes row 1 and part 0.
    const int32_t ligne = index.row() + 1;
    const int32_t colonne = index.column();
    const int32_t partie = PartieLigne(ligne);
    const bool choisie = partie >= 0 && size_t(partie) < m_partition->PartiesSelectionnees.size()
                         && m_partition->PartiesSelectionnees[size_t(partie)];
    switch (role) {
    case Qt::DisplayRole:
        return colonne == 0 || colonne == 8 ? QVariant() : QVariant(TexteCellule(colonne, ligne));
    case Qt::TextAlignmentRole:
        return int(AlignementCellule(colonne, ligne));
    case Qt::ToolTipRole:
        // A name shortened in its column is read whole here.
        return colonne == 2 ? QVariant(TexteCellule(colonne, ligne)) : QVariant();
    case Qt::BackgroundRole:
        // The totals row takes the button colour to stand apart, and cannot show as selected.
        if (partie < 0)
            return QBrush(couleurSysteme(QPalette::Button, QColor(240, 240, 240)));
        return QBrush(choisie ? couleurSysteme(QPalette::Highlight, QColor(0, 120, 215))
                              : couleurSysteme(QPalette::Base, Qt::white));
    case Qt::ForegroundRole:
        return QBrush(choisie ? couleurSysteme(QPalette::HighlightedText, Qt::white)
                              : couleurSysteme(QPalette::Text, Qt::black));
    case RoleActive:
        return colonne == 0 && partie >= 0 && size_t(partie) < m_partition->PartiesActives.size()
               && m_partition->PartiesActives[size_t(partie)] != 0;
    case RoleBarre:
        // Cells without a bar answer -1, which the delegate tells apart from a percentage.
        return colonne == 8 && partie >= 0 ? PourcentageBarre(*m_partition, m_mesure, partie, m_tailleMax) : -1;
    case RoleCouleurBarre:
        // Passed as an unsigned number because the delegate reads it back with toUInt().
        return uint(CouleurBarre(m_mesure));
    default:
        return {};
    }
}

QVariant ModelePCLC::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return TexteCellule(section, 0);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    return {};
}

// --- Total specificities -------------------------------------------------------------------------

QString TexteSpecifGrille(int32_t s)
{
    if (s == 0)
        return {};
    if (s > 50 || s < -50)
        return QStringLiteral("***");
    return s > 0 ? u'+' + QString::number(s) : QString::number(s);
}

ModeleSpecTot::ModeleSpecTot(const InterfaceMessages* messages, QObject* parent)
    : QAbstractTableModel(parent), m_messages(messages)
{
}

// With m_calcul null the column count falls to 0 as well. The sort state and the current part are
// left as they were.
void ModeleSpecTot::Vide()
{
    beginResetModel();
    m_partition = nullptr;
    m_calcul = nullptr;
    m_termes.clear();
    m_freqSegments.clear();
    m_rangAlpha.clear();
    m_nbFormes = 0;
    endResetModel();
}

// Rows start as forms 0 to m_nbFormes - 1, followed by segments numbered from m_nbart + 1. The
// number of forms asked for is held within what the base has. The sort state is not touched and no
// earlier sort is applied again.
void ModeleSpecTot::Remplit(const Partition* partition, const CalcSpecTot* calcul, int32_t nbFormes,
                            bool avecSegments)
{
    beginResetModel();
    m_partition = partition;
    m_calcul = calcul;
    m_termes.clear();
    m_freqSegments.clear();
    m_rangAlpha.clear();
    const baseQuorix14* base = partition ? partition->Base : nullptr;
    m_nbart = base ? base->Nbart() : 0;
    m_nbFormes = base ? std::clamp(nbFormes, 0, base->Nbform()) : 0;
    for (int32_t i = 0; i < m_nbFormes; ++i)
        m_termes.push_back(i);
    InterfaceSegRep* segments = base ? base->SegmentsAttaches() : nullptr;
    const int32_t nbSegments = avecSegments && segments ? segments->nbSR() : 0;
    const int32_t nbParties = NbParties();
    // Sort keys read once: the segments' per-part counts and every term's alphabetical place.
    std::vector<std::vector<int32_t>> rangs(size_t(m_nbFormes) + size_t(nbSegments));
    for (int32_t i = 0; i < m_nbFormes; ++i)
        rangs[size_t(i)] = {base->Lexg(i)};
    // One flat table holds a line of nbParties counts for each segment, so segment k and column c
    // are found at k x nbParties + c.
    m_freqSegments.assign(size_t(nbSegments) * size_t(nbParties), 0);
    for (int32_t k = 0; k < nbSegments; ++k) {
        const int32_t terme = m_nbart + 1 + k;
        m_termes.push_back(terme);
        const std::vector<int32_t> parPartie = FrequencesParPartie(partition, terme);
        // With no calculation nbParties is 0 and this loop does not run, so m_calcul is not
        // dereferenced.
        for (int32_t c = 0; c < nbParties; ++c)
            m_freqSegments[size_t(k) * size_t(nbParties) + size_t(c)]
                = valeurPartie(parPartie, m_calcul->PartiesReference[size_t(c)]);
        // A segment's key is the list of its forms' ranks, compared element by element. A form
        // with key {7} thus comes before a segment {7, 2}, which comes before a form {8}.
        for (int32_t f : segments->FormesSegment(k))
            rangs[size_t(m_nbFormes + k)].push_back(base->Lexg(f));
    }
    std::vector<int32_t> ordre(rangs.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int32_t a, int32_t b) { return rangs[size_t(a)] < rangs[size_t(b)]; });
    // Inverts the permutation: ordre gives the term at each place, m_rangAlpha the place of each
    // term. If ordre is {2, 0, 1}, the ranks become {1, 2, 0}.
    m_rangAlpha.assign(ordre.size(), 0);
    for (size_t i = 0; i < ordre.size(); ++i)
        m_rangAlpha[size_t(ordre[i])] = int32_t(i);
    endResetModel();
}

// Counts the reference parts of the calculation, which need not be all the parts of the partition.
// It is 0 unless both pointers are set, so a part index checked against it also proves them
// non-null.
int32_t ModeleSpecTot::NbParties() const
{
    return m_calcul && m_partition ? int32_t(m_calcul->PartiesReference.size()) : 0;
}

// Closes the gap between the forms kept and the first segment. With m_nbart = 100 and m_nbFormes =
// 40, segment 102 is at 40 + 1 = 41. Only terms present in the table may be passed: a form from 40
// to 99 has no place.
int32_t ModeleSpecTot::indexTerme(int32_t terme) const
{
    return terme < m_nbFormes ? terme : m_nbFormes + (terme - m_nbart - 1);
}

// Here partie is the rank of a column, turned into a part number through PartiesReference. Form
// counts are asked of the partition at each call, while segment counts come from the table made by
// Remplit.
int32_t ModeleSpecTot::Frequence(int32_t terme, int32_t partie) const
{
    if (partie < 0 || partie >= NbParties() || terme < 0)
        return 0;
    if (terme < m_nbFormes)
        return m_partition->FreqForme(terme, m_calcul->PartiesReference[size_t(partie)]);
    // For a term at or below m_nbart the subtraction is negative and wraps to a huge unsigned
    // value; the comparison with m_nbart on the next line rejects that case before the table is
    // read.
    const size_t i = size_t(terme - m_nbart - 1) * size_t(NbParties()) + size_t(partie);
    return terme > m_nbart && i < m_freqSegments.size() ? m_freqSegments[i] : 0;
}

int32_t ModeleSpecTot::FrequenceMaxPartie(int32_t partie) const
{
    if (partie < 0 || partie >= NbParties())
        return 0;
    return valeurPartie(m_partition->FmaxParties, m_calcul->PartiesReference[size_t(partie)]);
}

// The column's rank goes to the calculation unchanged, unlike in Frequence(), which first converts
// it to a part number.
int32_t ModeleSpecTot::Specificite(int32_t terme, int32_t partie) const
{
    return m_calcul ? m_calcul->SpecFormePartie(terme, partie) : 0;
}

// Takes one key per row, in the present row order, and sorts by increasing key. The sort is
// stable, so equal keys keep their previous order: sorting alphabetically and then by frequency
// leaves terms of equal frequency in alphabetical order.
void ModeleSpecTot::trieCles(std::vector<int64_t> cles)
{
    std::vector<int32_t> ordre(m_termes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) { return cles[size_t(a)] < cles[size_t(b)]; });
    // The new order is complete before the first signal, so only a move of the vector happens
    // between the two.
    std::vector<int32_t> termes(m_termes.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        termes[i] = m_termes[size_t(ordre[i])];
    // The rows change places only: the grid keeps its columns as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_termes = std::move(termes);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeleSpecTot::trieAlphabetique(bool croissant)
{
    std::vector<int64_t> cles(m_termes.size());
    for (size_t i = 0; i < m_termes.size(); ++i) {
        const int64_t r = m_rangAlpha[size_t(indexTerme(m_termes[i]))];
        // Negated keys give the descending order while trieCles() always sorts upwards.
        cles[i] = croissant ? r : -r;
    }
    trieCles(std::move(cles));
}

void ModeleSpecTot::trieFrequence(bool decroissant)
{
    std::vector<int64_t> cles(m_termes.size());
    for (size_t i = 0; i < m_termes.size(); ++i) {
        const int64_t f = Frequence(m_termes[i], m_partieCourante);
        cles[i] = decroissant ? -f : f;
    }
    trieCles(std::move(cles));
}

// Zero scores go last in both directions, because their key is the largest 64-bit value. Scores 5,
// 0 and -3 become 5, -3, 0 when descending and -3, 5, 0 when ascending.
void ModeleSpecTot::trieSpecificite(bool decroissant)
{
    constexpr int64_t dernier = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> cles(m_termes.size());
    for (size_t i = 0; i < m_termes.size(); ++i) {
        const int64_t s = Specificite(m_termes[i], m_partieCourante);
        cles[i] = s == 0 ? dernier : (decroissant ? -s : s);
    }
    trieCles(std::move(cles));
}

void ModeleSpecTot::ClicEntete(int32_t colonne, bool triFrequence)
{
    if (colonne < 0 || colonne > NbParties())
        return;
    if (colonne == 0) {
        // A click sorts ascending unless that is already the current order. The current part is
        // kept, so a later sort by part can still use it.
        const bool croissant = m_etat != AlphaCroissant;
        trieAlphabetique(croissant);
        m_etat = croissant ? AlphaCroissant : AlphaDecroissant;
        return;
    }
    const int32_t partie = colonne - 1;
    if (partie != m_partieCourante) {
        // TriPartie() reverses the state it finds, so recording an ascending order that was not
        // made yet has a newly chosen part sorted from its highest values.
        m_etat = triFrequence ? FreqCroissante : SpecCroissante;
        m_partieCourante = partie;
    }
    TriPartie(triFrequence);
}

// Each call switches direction within the same kind of sort and records the order just made. Two
// calls by frequency on a newly clicked part give descending, then ascending. Without a valid
// current part neither the rows nor the state change.
void ModeleSpecTot::TriPartie(bool triFrequence)
{
    if (m_partieCourante < 0 || m_partieCourante >= NbParties())
        return;
    if (triFrequence) {
        const bool decroissant = m_etat != FreqDecroissante;
        trieFrequence(decroissant);
        m_etat = decroissant ? FreqDecroissante : FreqCroissante;
    } else {
        const bool croissant = m_etat != SpecCroissante;
        trieSpecificite(!croissant);
        m_etat = croissant ? SpecCroissante : SpecDecroissante;
    }
}

// Acts only when the rows are not already in a frequency order, so choosing it twice does not flip
// the direction. The state is prepared so that the sort comes out descending.
void ModeleSpecTot::ChoisitTriFrequence()
{
    if (m_etat != FreqCroissante && m_etat != FreqDecroissante && m_partieCourante >= 0) {
        m_etat = FreqCroissante;
        TriPartie(true);
    }
}

void ModeleSpecTot::ChoisitTriSpecificite()
{
    // Same rule as for frequency: an existing order by score, whichever its direction, is left
    // alone.
    if (m_etat != SpecDecroissante && m_etat != SpecCroissante && m_partieCourante >= 0) {
        m_etat = SpecCroissante;
        TriPartie(false);
    }
}

int ModeleSpecTot::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_termes.size());
}

int ModeleSpecTot::columnCount(const QModelIndex& parent) const
{
    // One column for the term, then one for each reference part.
    return parent.isValid() || !m_calcul ? 0 : NbParties() + 1;
}

QVariant ModeleSpecTot::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_partition || size_t(index.row()) >= m_termes.size())
        return {};
    const int32_t terme = m_termes[size_t(index.row())];
    // The term column gives -1 here, which the score roles below test before asking for a score.
    const int32_t partie = index.column() - 1;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return m_partition->Base ? m_partition->Base->RetourneGraphie(terme) : QString();
        return QString::number(Frequence(terme, partie));
    case Qt::ToolTipRole:
        // A term too long for its column is read whole here.
        return index.column() == 0 ? data(index, Qt::DisplayRole) : QVariant();
    case RoleSpecif:
        return partie >= 0 ? TexteSpecifGrille(Specificite(terme, partie)) : QString();
    case RoleCouleurSpecif:
        // A score of 0 falls on the negative colour, without effect on screen since its text is
        // empty and the delegate draws none.
        return uint(partie >= 0 && Specificite(terme, partie) > 0 ? CouleurPositive : CouleurNegative);
    case Qt::BackgroundRole:
        // Grid rows count from the header: odd grid rows are the even model rows.
        return QBrush(index.row() % 2 == 0 ? QColor(240, 250, 240) : QColor(Qt::white));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant ModeleSpecTot::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_messages ? m_messages->RetourneMessage(96) : QString();
    if (!m_partition || !m_partition->Base || section > NbParties())
        return {};
    // A section from 1 to NbParties() implies that m_calcul is set, as the count is 0 without it.
    // The caption is the spelling of the entry recorded as that part's content.
    const int32_t p = m_calcul->PartiesReference[size_t(section - 1)];
    return m_partition->Base->RetourneGraphie(valeurPartie(m_partition->ContenusParties, p));
}

// --- Delegates -------------------------------------------------------------------------------------

namespace {

void remplitFond(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QVariant fond = index.data(Qt::BackgroundRole);
    g->fillRect(option.rect, fond.canConvert<QBrush>() ? fond.value<QBrush>() : QBrush(Qt::white));
}

}  // namespace

void DelegatePCLC::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    g->save();
    remplitFond(g, option, index);
    const QRect r = option.rect;
    if (index.column() == 0) {
        if (index.data(RoleActive).toBool()) {
            g->setRenderHint(QPainter::Antialiasing);
            g->setPen(QPen(QColor(0, 128, 0), 2));
            // The tick has fixed offsets from the cell's top left corner, so it keeps its size and
            // place whatever the row height.
            g->drawPolyline(QPolygon({QPoint(r.left() + 4, r.top() + 9), QPoint(r.left() + 8, r.top() + 13),
                                      QPoint(r.left() + 15, r.top() + 4)}));
        }
    } else if (index.column() == 8) {
        const int pourcentage = index.data(RoleBarre).toInt();
        const int longueur = LongueurBarre(pourcentage, r.width());
        if (pourcentage >= 0 && longueur > 0) {
            g->setPen(Qt::black);
            g->setBrush(VersQColor(index.data(RoleCouleurBarre).toUInt()));
            // An outline one pixel wide is drawn one pixel beyond the rectangle's width and
            // height; taking one off each makes the bar cover exactly longueur pixels and stay
            // inside the cell.
            g->drawRect(QRect(r.left(), r.top(), longueur, r.height()).adjusted(0, 0, -1, -1));
        }
    } else {
        const auto alignement = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        QRect zone = r;
        // Text set to a side stays 5 pixels from that edge, while centred text uses the whole
        // width. The reduced zone is also the width to which the text is shortened.
        if (alignement & Qt::AlignRight)
            zone.setRight(r.right() - 5);
        else if (alignement & Qt::AlignLeft)
            zone.setLeft(r.left() + 5);
        const QVariant texte = index.data(Qt::ForegroundRole);
        g->setPen(texte.canConvert<QBrush>() ? texte.value<QBrush>().color() : QColor(Qt::black));
        g->setClipRect(r);
        g->drawText(zone, int(alignement),
                    TexteDansLargeur(option.fontMetrics, index.data(Qt::DisplayRole).toString(), zone.width()));
    }
    // Drawn last so that the background and the content do not cover it.
    CadreCelluleCourante(g, option, index);
    g->restore();
}

// Adds up what paint() sets side by side: the frequency, then a gap and the score when there is
// one, then the margins. A score of 0 has no text and takes neither gap nor width.
QSize DelegateSpecTot::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics m(option.font);
    const QString s = index.data(RoleSpecif).toString();
    const int largeur = m.horizontalAdvance(index.data(Qt::DisplayRole).toString())
                        + (s.isEmpty() ? 0 : kEcart + m.horizontalAdvance(s)) + kMarges;
    return {largeur, m.height() + 2};
}

void DelegateSpecTot::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    g->save();
    remplitFond(g, option, index);
    const QRect r = option.rect;
    g->setClipRect(r);
    g->setFont(option.font);
    const QFontMetrics m(option.font);
    // Text drawn at a point is placed by its baseline, so the font's ascent is added to the top
    // edge. The one pixel above it is half of the 2 that sizeHint() adds to the height.
    const int y = r.top() + 1 + m.ascent();
    int finFrequence = r.right();
    const QString s = index.data(RoleSpecif).toString();
    // The score is placed first, from the right, because its left edge decides how much room the
    // frequency has. Without a score the frequency may run to the cell's right edge.
    if (!s.isEmpty()) {
        // Its last pixel one before the cell's last.
        const int x = r.right() - m.horizontalAdvance(s);
        g->setPen(VersQColor(index.data(RoleCouleurSpecif).toUInt()));
        g->drawText(x, y, s);
        finFrequence = x - kEcart;
    }
    // In a cell too narrow for both, the frequency gives way rather than run into the score.
    const QString frequence = index.data(Qt::DisplayRole).toString();
    const int place = finFrequence - (r.left() + 2);
    g->setPen(Qt::black);
    g->drawText(r.left() + 2, y,
                TexteDansLargeur(m, frequence, place));
    CadreCelluleCourante(g, option, index);
    g->restore();
}
