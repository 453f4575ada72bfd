/*
 * Turns term numbers into text and frequency for a table model that asks for them cell by cell. A
 * term is either a dictionary entry or a segment attached to the base; the free functions tell the
 * two apart through SegmentDe, and ModeleTermes::data calls them for the row's term. The model
 * caches nothing, so the list must outlive its use by the views, and the base too unless Detache
 * has dropped it.
 */
#include "ModeleTermes.h"

#include "InterfaceSegRep.h"
#include "ListeTermes.h"
#include "SegRep.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

namespace {

// With Nbart 100, term 101 is segment 0 and term 104 is segment 3; term 100 belongs to neither
// kind and gives -1, as does a number past the attached segments.
int32_t SegmentDe(const baseQuorix14& base, int32_t terme)
{
    const InterfaceSegRep* s = base.SegmentsAttaches();
    const int32_t k = terme - base.Nbart() - 1;
    return s && terme > base.Nbart() && k < s->nbSR() ? k : -1;
}

}  // namespace

bool TermeConnu(const baseQuorix14& base, int32_t terme)
{
    return (terme >= 0 && terme < base.Nbart()) || SegmentDe(base, terme) >= 0;
}

QString TexteTerme(const baseQuorix14& base, int32_t terme)
{
    if (terme >= 0 && terme < base.Nbart())
        return base.RetourneGraphie(terme, false);
    const int32_t k = SegmentDe(base, terme);
    return k < 0 ? QString() : ConcateneFormes(base.SegmentsAttaches()->FormesSegment(k), base);
}

int32_t FrequenceTerme(const baseQuorix14& base, int32_t terme)
{
    if (terme >= 0 && terme < base.Nbart())
        return base.RetourneLexm(terme).frequence;
    const int32_t k = SegmentDe(base, terme);
    if (k < 0)
        return -1;
    InterfaceSegRep* s = base.SegmentsAttaches();
    // A SegRep holds the frequency ready; for another kind of segments the occurrences are
    // counted.
    if (const auto* sr = dynamic_cast<const SegRep*>(s))
        return sr->Segments()[size_t(k)].frequence;
    return int32_t(s->LocOccSeg(k).size());
}

ModeleTermes::ModeleTermes(const ListeTermes* termes, const baseQuorix14* base, bool numeros, QObject* parent)
    : ModeleLignesGlissables(parent), m_termes(termes), m_base(base), m_numeros(numeros)
{
}

int ModeleTermes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_termes ? 0 : m_termes->Taille();
}

int ModeleTermes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_numeros ? 3 : 2);
}

QVariant ModeleTermes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int32_t t = m_termes->Terme(index.row());
    // With the number column, view column 0 becomes -1 and the text stays at 0, so the cases below
    // serve both layouts.
    const int colonne = index.column() - (m_numeros ? 1 : 0);
    switch (role) {
    case Qt::DisplayRole: {
        if (colonne < 0)
            return QString::number(index.row() + 1);
        // A term the base no longer has (a segment of an earlier computation) shows nothing.
        if (!m_base || !TermeConnu(*m_base, t))
            return QString();
        return colonne == 0 ? TexteTerme(*m_base, t) : QString::number(FrequenceTerme(*m_base, t));
    }
    case Qt::TextAlignmentRole:
        return int((colonne == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case RoleTerme:
        return t;
    default:
        return {};
    }
}

void ModeleTermes::Rafraichit()
{
    beginResetModel();
    endResetModel();
}
