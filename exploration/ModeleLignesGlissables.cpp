/*
 * Gives lists of terms their drag flags and their settable column captions, kept in a vector that
 * grows as captions are set. The bounds come from the virtual columnCount() of the derived model.
 */
#include "ModeleLignesGlissables.h"

Qt::ItemFlags ModeleLignesGlissables::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QVariant ModeleLignesGlissables::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The hint says a caption whole where its column is too narrow for it.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section >= 0
        && section < columnCount())
        return size_t(section) < m_titres.size() ? m_titres[size_t(section)] : QString();
    // Row headers and the other roles keep Qt's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModeleLignesGlissables::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Captions may come in any order: setting section 2 first makes three places, and the first
    // two stay empty until they are set.
    if (size_t(section) >= m_titres.size())
        m_titres.resize(size_t(section) + 1);
    m_titres[size_t(section)] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
