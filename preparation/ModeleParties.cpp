/*
 * Serves the parts grid from two parallel vectors, the parts and their marks, which Decoupe
 * refills together inside one model reset. Clic inverts a mark and announces the row; data answers
 * the view role by role and takes its text from cellule, which asks the borrowed base for names
 * and totals at each call. The row after the last part shows the base's totals and has no entry in
 * either vector, so row numbers are compared with NbParties() before they index one.
 */
#include "ModeleParties.h"

#include "baseQuorix14.h"

#include <QColor>

#include <algorithm>

int32_t ModeleParties::Decoupe(const baseQuorix14* base, int32_t cle)
{
    beginResetModel();
    m_base = base;
    m_parties = base ? quorix::DecoupeParties(*base, cle) : std::vector<quorix::PartiePreparation>{};
    m_marques.assign(m_parties.size(), 1);
    m_maxOccurrences = 0;
    for (const quorix::PartiePreparation& p : m_parties)
        m_maxOccurrences = std::max(m_maxOccurrences, p.occurrences);
    Echelle = 0;
    endResetModel();
    return NbParties();
}

void ModeleParties::Vide()
{
    // With a null base the key is not read: the same reset empties parts and marks and zeroes the
    // maximum.
    Decoupe(nullptr, -1);
}

void ModeleParties::Clic(int r)
{
    if (r < 0 || r >= NbParties())
        return;
    m_marques[size_t(r)] = !m_marques[size_t(r)];
    // The whole row is announced because the mark also sets the background of its other cells.
    emit dataChanged(index(r, 0), index(r, NbColonnes - 1));
}

int ModeleParties::rowCount(const QModelIndex& parent) const
{
    // The totals row, empty while there is no part.
    return parent.isValid() ? 0 : NbParties() + 1;
}

QString ModeleParties::cellule(int r, int c) const
{
    if (!m_base || m_parties.empty())
        return {};
    if (r == NbParties()) {
        switch (c) {
        case N:
            return QStringLiteral("T");
        case Nom:
            return TitreTotal;
        case Occurrences:
            return QString::number(m_base->Nbocc());
        case Formes:
            return QString::number(m_base->Nbform());
        case Hapax:
            return QString::number(m_base->Nhap());
        case Fmax:
            return QString::number(m_base->Fmax());
        case Forme:
            return m_base->RetourneGraphie(0);
        default:
            return {};
        }
    }
    const quorix::PartiePreparation& p = m_parties[size_t(r)];
    switch (c) {
    case Marque:
        return m_marques[size_t(r)] ? QStringLiteral("\u2713") : QString();
    case N:
        return QString::number(r + 1);
    case Nom:
        return m_base->RetourneGraphie(p.contenu);
    case Occurrences:
        return QString::number(p.occurrences);
    case Formes:
        return QString::number(p.formes);
    case Hapax:
        return QString::number(p.hapax);
    case Fmax:
        return QString::number(p.fmax);
    case Forme:
        return m_base->RetourneGraphie(p.formeMax);
    default:
        return {};
    }
}

QVariant ModeleParties::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const bool partie = r < NbParties();
    switch (role) {
    case Qt::DisplayRole:
        return cellule(r, c);
    case Qt::BackgroundRole:
        // The test of partie comes first: on the totals row r equals m_marques.size(), one past
        // the end.
        return partie && !m_marques[size_t(r)] ? QColor(255, 0, 0) : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        return c == Nom || c == Forme ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        // A name shortened in its column is read whole here.
        return c == Nom ? QVariant(cellule(r, c)) : QVariant();
    case grille::Barre:
        // The largest part fills its bar: with parts of 200 and 50 occurrences the values are 1.0
        // and 0.25.
        if (partie && c == Barre && m_maxOccurrences > 0)
            return double(m_parties[size_t(r)].occurrences) / m_maxOccurrences;
        return {};
    default:
        return {};
    }
}
