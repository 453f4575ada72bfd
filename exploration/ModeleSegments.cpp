/*
 * Lists repeated segments by number of forms, text and frequency. m_ordre gives the segment on
 * each row and m_lignes the reverse, built only when Ligne is called. Trie reorders the first and
 * empties the second, so the two cannot disagree. The segments and their base are read through a
 * pointer that must outlive the model's use of it.
 */
#include "ModeleSegments.h"

#include "SegRep.h"
#include "LargeurColonnes.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <numeric>

ModeleSegments::ModeleSegments(const SegRep* segments, QObject* parent)
    : ModeleLignesGlissables(parent), m_segments(segments)
{
    m_ordre.resize(size_t(segments ? segments->nbSR() : 0));
    std::iota(m_ordre.begin(), m_ordre.end(), 0);
    // The call works here because columnCount() already resolves to this class in the
    // constructor's body; its 3 columns let section 2 through.
    setHeaderData(2, Qt::Horizontal, QStringLiteral("F"));
}

int ModeleSegments::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ordre.size());
}

int ModeleSegments::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

int32_t ModeleSegments::Segment(int32_t ligne) const
{
    return ligne >= 0 && size_t(ligne) < m_ordre.size() ? m_ordre[size_t(ligne)] : -1;
}

int32_t ModeleSegments::Ligne(int32_t segment) const
{
    // The size tells whether the reverse table is current: Trie empties it, so the next call
    // rebuilds it. With no segments both sizes are 0 and the answer is -1.
    if (m_lignes.size() != size_t(m_segments ? m_segments->nbSR() : 0))
        m_lignes = LignesDesSegments(m_ordre, m_segments ? m_segments->nbSR() : 0);
    return segment >= 0 && size_t(segment) < m_lignes.size() ? m_lignes[size_t(segment)] : -1;
}

// Segments are numbered after the base's own entries: with Nbart() = 5000, segment 0 is term 5001.
// Without a base the result is -1.
int32_t ModeleSegments::Terme(int32_t ligne) const
{
    const int32_t k = Segment(ligne);
    return k < 0 || !m_segments->Base() ? -1 : m_segments->Base()->Nbart() + 1 + k;
}

QString ModeleSegments::Texte(int32_t segment) const
{
    if (!m_segments || !m_segments->Base() || segment < 0 || segment >= m_segments->nbSR())
        return QString();
    return ConcateneFormes(m_segments->Segments()[size_t(segment)].formes, *m_segments->Base());
}

QVariant ModeleSegments::data(const QModelIndex& index, int role) const
{
    const int32_t k = Segment(index.row());
    if (k < 0)
        return {};
    // The leading :: is needed, as the method Segment hides the type of the same name. m_segments
    // is not null here: without it m_ordre is empty and k would be -1.
    const ::Segment& s = m_segments->Segments()[size_t(k)];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QString::number(s.formes.size());
        if (index.column() == 1)
            return Texte(k);
        return QString::number(s.frequence);
    case Qt::ToolTipRole:
        // A segment too long for its column is read whole here.
        return index.column() == 1 ? QVariant(Texte(k)) : QVariant();
    case Qt::TextAlignmentRole:
        return int((index.column() == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case RoleTerme:
        return Terme(index.row());
    default:
        return {};
    }
}

void ModeleSegments::Trie(ColonneSegments colonne)
{
    if (!m_segments)
        return;
    // The rows change places only: the list keeps its columns as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    TrieOrdreSegments(m_ordre, *m_segments, colonne);
    // Emptied before the signal, because a slot connected to it may call Ligne and must not get
    // rows of the old order.
    m_lignes.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Column widths come from the largest values: the greatest form count and frequency for the outer
// columns, the longest texts for the middle one. Without segments or a base, all three are 0.
std::vector<int32_t> ModeleSegments::LargeursTextes(const QFontMetrics& mesure, int32_t marges) const
{
    std::vector<int32_t> largeurs(3, 0);
    if (!m_segments || !m_segments->Base())
        return largeurs;
    const baseQuorix14& base = *m_segments->Base();
    const std::vector<::Segment>& tous = m_segments->Segments();
    // The texts are measured for the longest segments only, their lengths counted without making
    // the texts of all.
    std::vector<std::pair<int64_t, int32_t>> longueurs;
    longueurs.reserve(tous.size());
    int64_t formes = 0, frequence = 0;
    for (size_t k = 0; k < tous.size(); ++k) {
        int64_t n = 0;
        // Each form counts with one blank, so forms of 2 and 4 letters give 8. That is one more
        // than the spaced text, but the same for every segment, so the ranking holds.
        for (int32_t f : tous[k].formes)
            n += base.RetourneGraphie(f).size() + 1;
        longueurs.push_back({n, int32_t(k)});
        formes = std::max<int64_t>(formes, int64_t(tous[k].formes.size()));
        frequence = std::max<int64_t>(frequence, tous[k].frequence);
    }
    const size_t nb = std::min<size_t>(longueurs.size(), 64);
    // Only the first nb places are put in order, which is cheaper than a full sort. Several
    // candidates are kept because the text with the most characters is not always the widest in a
    // proportional font.
    std::partial_sort(longueurs.begin(), longueurs.begin() + nb, longueurs.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QString> textes;
    for (size_t i = 0; i < nb; ++i)
        textes.push_back(Texte(longueurs[i].second));
    largeurs[0] = LargeurNombre(mesure, formes) + marges;
    // The margins are handed over here, while the two number columns add them afterwards.
    largeurs[1] = LargeurTextes(mesure, textes, marges);
    largeurs[2] = LargeurNombre(mesure, frequence) + marges;
    return largeurs;
}
