/*
 * Lists the entries of a base through m_ordre, which gives the entry shown on each row. Changing
 * the order rewrites that vector only; data() goes through Entree, and Ligne makes the way back
 * from entry to row. Without a base there are no rows, and the lookups give -1 or an empty value.
 */
#include "ModeleDicNum.h"

#include "baseQuorix14.h"

#include <numeric>

ModeleDicNum::ModeleDicNum(const baseQuorix14* base, QObject* parent)
    : ModeleLignesGlissables(parent), m_base(base)
{
    if (m_base) {
        m_ordre.resize(size_t(std::max(0, m_base->Nbform() + m_base->Nbponct())));
        std::iota(m_ordre.begin(), m_ordre.end(), 0);
    }
}

int ModeleDicNum::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ordre.size());
}

int ModeleDicNum::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ModeleDicNum::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which Entree gives -1, so it needs no test of its own.
    const int32_t e = Entree(index.row());
    if (e < 0 || !m_base)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? m_base->RetourneGraphie(e)
                                   : QString::number(m_base->RetourneLexm(e).frequence);
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case RoleEntree:
        return e;
    default:
        return {};
    }
}

void ModeleDicNum::FixeOrdreAlphabetique(bool alpha)
{
    m_alpha = alpha;
    // The identity is set first, so that rows no rank reaches still show an entry. If forms 0, 1,
    // 2 have the ranks 2, 0, 1, the order becomes 1, 2, 0.
    std::iota(m_ordre.begin(), m_ordre.end(), 0);
    if (alpha && m_base) {
        const int32_t nbFormes = m_base->Nbform();
        for (int32_t e = 0; e < nbFormes; ++e) {
            // A rank outside the form rows is not placed: punctuation keeps its rows.
            const int32_t rang = m_base->Lexg(e);
            if (rang >= 0 && rang < nbFormes && rang < NbLignes())
                m_ordre[size_t(rang)] = e;
        }
    }
    // The number of rows does not change, so new contents are announced rather than a reset: a
    // selection stays on its row, not on its entry.
    if (!m_ordre.empty())
        emit dataChanged(index(0, 0), index(NbLignes() - 1, 1));
}

int32_t ModeleDicNum::Entree(int32_t ligne) const
{
    return ligne >= 0 && ligne < NbLignes() ? m_ordre[size_t(ligne)] : -1;
}

int32_t ModeleDicNum::Ligne(int32_t entree) const
{
    if (entree < 0 || entree >= NbLignes())
        return -1;
    // The usual places first: the entry's own row, or its rank in alphabetical order.
    if (m_ordre[size_t(entree)] == entree)
        return entree;
    if (m_alpha && m_base) {
        const int32_t rang = m_base->Lexg(entree);
        if (rang >= 0 && rang < NbLignes() && m_ordre[size_t(rang)] == entree)
            return rang;
    }
    // The full scan is left for an entry found in neither place.
    for (int32_t l = 0; l < NbLignes(); ++l)
        if (m_ordre[size_t(l)] == entree)
            return l;
    return -1;
}

QString ModeleDicNum::TexteRecherche(int32_t ligne) const
{
    const int32_t e = Entree(ligne);
    return e < 0 || !m_base ? QString() : m_base->RetourneGraphie(e, true);
}

void ModeleDicNum::Detache()
{
    beginResetModel();
    m_base = nullptr;
    m_ordre.clear();
    endResetModel();
}
