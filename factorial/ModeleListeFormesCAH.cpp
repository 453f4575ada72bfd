/*
 * Lists forms with their frequencies and sorts them on header clicks. The constructor reads the
 * texts and frequencies once into m_cellules, which keeps the order given. m_lignes is the copy
 * that the view sees, and each sort starts by refilling it from m_cellules.
 */
#include "ModeleListeFormesCAH.h"

#include "InterfaceMessages.h"
#include "baseQuorix14.h"

#include <algorithm>

ModeleListeFormesCAH::ModeleListeFormesCAH(const baseQuorix14* base, const std::vector<int32_t>& formes,
                                           const InterfaceMessages* messages, QObject* parent)
    : QAbstractTableModel(parent), m_messages(messages)
{
    // Without a base, each form still gets a row, with an empty text and frequency 0.
    for (int32_t f : formes)
        m_cellules.emplace_back(base ? base->RetourneGraphie(f) : QString(), base ? base->RetourneLexm(f).frequence : 0);
    // Modes 0 and 1 are text ascending and descending, 2 and 3 frequency ascending and descending.
    // The rows are still unsorted here; starting at 3 makes a first click on the frequency sort
    // ascending.
    m_mode = 3;
    remplirLignes();
}

int ModeleListeFormesCAH::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

int ModeleListeFormesCAH::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ModeleListeFormesCAH::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_lignes.size())
        return {};
    const Ligne& l = m_lignes[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QVariant(l.first) : QVariant(QString::number(l.second));
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant ModeleListeFormesCAH::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_messages ? m_messages->RetourneMessage(96, 0) : QString();
    return QStringLiteral("F ");
}

void ModeleListeFormesCAH::remplirLignes()
{
    beginResetModel();
    m_lignes = m_cellules;
    endResetModel();
}

void ModeleListeFormesCAH::trierLignes(int32_t colonne, int32_t mode)
{
    // Restoring the given order first makes ties independent of earlier sorts. It runs before
    // beginResetModel because it does a complete reset of its own, and resets must not nest.
    remplirLignes();
    beginResetModel();
    // Compares by character code, so capitals come before lower case whatever the locale.
    const auto parTexte = [](const Ligne& a, const Ligne& b) { return QString::compare(a.first, b.first) < 0; };
    const auto parFrequence = [](const Ligne& a, const Ligne& b) { return a.second < b.second; };
    if (colonne == 0 && mode == 0)
        std::stable_sort(m_lignes.begin(), m_lignes.end(), parTexte);
    else if (colonne == 0)
        std::stable_sort(m_lignes.begin(), m_lignes.end(), [&](const Ligne& a, const Ligne& b) { return parTexte(b, a); });
    else if (mode == 2)
        std::stable_sort(m_lignes.begin(), m_lignes.end(), parFrequence);
    else
        std::stable_sort(m_lignes.begin(), m_lignes.end(),
                         [&](const Ligne& a, const Ligne& b) { return parFrequence(b, a); });
    endResetModel();
}

void ModeleListeFormesCAH::ClicEntete(int32_t colonne)
{
    // Coming from the other column, the mode is neither 0 nor 1, so the text sort starts
    // ascending.
    if (colonne == 0)
        m_mode = m_mode == 0 ? 1 : 0;
    else if (colonne == 1)
        m_mode = m_mode == 2 ? 3 : 2;
    else
        return;
    trierLignes(colonne, m_mode);
}

QStringList ModeleListeFormesCAH::TextesCellules() const
{
    // Follows the given order, not the displayed one: after a sort, a view row is no index into
    // this list.
    QStringList textes;
    for (const Ligne& c : m_cellules)
        textes << c.first;
    return textes;
}
