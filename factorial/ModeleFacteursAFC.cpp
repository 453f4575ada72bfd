/*
 * Serves the coordinate table to a Qt view without copying it. Texte formats one cell on demand
 * from the points and the partition, and data adds only the alignment. Entetes builds the captions
 * that both headerData and LigneEntete use, so the view and the header line name the columns
 * alike. Nothing here signals a change in the points.
 */
#include "ModeleFacteursAFC.h"

#include "InterfaceMessages.h"
#include "Partition.h"
#include "TListePoints.h"
#include "baseQuorix14.h"

#include <QLocale>

ModeleFacteursAFC::ModeleFacteursAFC(const TListePoints& points, const Partition* partition,
                                     const InterfaceMessages* messages, QObject* parent)
    : QAbstractTableModel(parent), m_points(points), m_partition(partition), m_messages(messages)
{
}

QStringList ModeleFacteursAFC::Entetes() const
{
    QStringList e;
    // Without messages the three captions are empty but still present, which keeps "f1" at column
    // 3, where Texte puts the first factor.
    for (int32_t n : {274, 275, 276})
        e << (m_messages ? m_messages->RetourneMessage(n, 0) : QString());
    for (int32_t k = 1; k <= m_points.p; ++k)
        e << QStringLiteral("f") + QString::number(k);
    return e;
}

QString ModeleFacteursAFC::LigneEntete() const
{
    QString l;
    for (const QString& e : Entetes())
        l += e + u';';
    return l;
}

QString ModeleFacteursAFC::Texte(int32_t ligne, int32_t colonne) const
{
    // These bounds guard the indexing below. With p = 2, columns 0 to 4 are accepted.
    if (ligne < 0 || ligne >= m_points.n || colonne < 0 || colonne >= 3 + m_points.p)
        return {};
    const auto i = size_t(ligne);
    const QLocale locale;
    switch (colonne) {
    case 0:
        if (m_partition && m_partition->Base && i < m_partition->ContenusParties.size())
            return m_partition->Base->RetourneGraphie(m_partition->ContenusParties[i]);
        // The fallback name is the 0-based row, so the first part shows "0".
        return QString::number(ligne);
    case 1:
        return locale.toString(m_points.masse[i], 'f', 3);
    case 2:
        return locale.toString(m_points.distance[i], 'f', 3);
    default:
        // coord is indexed by factor, then by part: column 4 reads coord[1], captioned "f2".
        return locale.toString(m_points.coord[size_t(colonne - 3)][i], 'f', 2);
    }
}

int ModeleFacteursAFC::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_points.n;
}

int ModeleFacteursAFC::columnCount(const QModelIndex& parent) const
{
    // An empty table has no columns either, though Entetes still returns its captions.
    return parent.isValid() || m_points.n == 0 ? 0 : 3 + m_points.p;
}

QVariant ModeleFacteursAFC::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Texte(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant ModeleFacteursAFC::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const QStringList e = Entetes();
        return section >= 0 && section < e.size() ? e[section] : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}
