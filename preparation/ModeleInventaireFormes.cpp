/*
 * Copies the entries of a base into parallel vectors that share one index, the entry number, and
 * lets the user mark replacements and deletions on them. m_ordre maps displayed rows to entry
 * numbers, and a sort changes nothing else. Marks sit beside the texts until AppliqueMarques
 * writes them in; from then on the loaded texts are gone from the model, and only a new Charge
 * brings them back.
 */
#include "ModeleInventaireFormes.h"

#include "GrillePreparation.h"
#include "baseQuorix14.h"

#include <QColor>

#include <algorithm>

void ModeleInventaireFormes::Charge(const baseQuorix14* base)
{
    beginResetModel();
    // A null base or a negative count gives zero records, and the loop that reads the base is then
    // never entered.
    const size_t n = base ? size_t(std::max(base->Nbart(), 0)) : 0;
    m_textes.resize(n);
    m_frequences.resize(n);
    // assign, not resize, so that marks from an earlier load do not survive on entries with the
    // same number.
    m_remplacements.assign(n, QString());
    m_supprimes.assign(n, 0);
    m_ordre.resize(n);
    for (size_t k = 0; k < n; ++k) {
        m_textes[k] = base->RetourneGraphie(int32_t(k));
        m_frequences[k] = base->RetourneFrq(int32_t(k));
        m_ordre[k] = int32_t(k);
    }
    endResetModel();
}

void ModeleInventaireFormes::FixeMarques(size_t k, const QString& remplacement, bool supprimer)
{
    if (k >= m_textes.size())
        return;
    m_remplacements[k] = remplacement;
    m_supprimes[k] = supprimer;
    // k is an entry number, but the view needs the row where that entry is shown now.
    const int r = int(std::find(m_ordre.begin(), m_ordre.end(), int32_t(k)) - m_ordre.begin());
    emit dataChanged(index(r, 0), index(r, NbColonnes - 1));
}

const std::vector<QString>& ModeleInventaireFormes::AppliqueMarques()
{
    // Deletion wins over a replacement. Marks, record count and row order stay as they are, so
    // rows sorted by text are not sorted again here.
    for (size_t k = 0; k < m_textes.size(); ++k) {
        if (m_supprimes[k])
            m_textes[k].clear();
        else if (!m_remplacements[k].isEmpty())
            m_textes[k] = m_remplacements[k];
    }
    // With no records the last row would be -1, so nothing is signalled.
    if (!m_textes.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, NbColonnes - 1));
    return m_textes;
}

// Gives the text used both for display and for sorting. The deletion mark has a "0" or "1" here
// for the sort, though data() shows it as an image.
QString ModeleInventaireFormes::cellule(size_t k, int c) const
{
    switch (c) {
    case Rang:
        return QString::number(k + 1);
    case Texte:
        return m_textes[k];
    case F:
        return QString::number(m_frequences[k]);
    case Remplacement:
        return m_remplacements[k];
    case Supprime:
        return m_supprimes[k] ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

void ModeleInventaireFormes::TriColonne(int c, int& derniere)
{
    if (c < 0 || c >= NbColonnes)
        return;
    beginResetModel();
    // Reverses the order shown without sorting again, so repeated clicks alternate. This relies on
    // derniere naming the column that produced m_ordre; Charge restores entry order but does not
    // touch derniere, which the caller holds.
    if (c == derniere) {
        std::reverse(m_ordre.begin(), m_ordre.end());
    } else {
        std::vector<QString> cellules;
        cellules.reserve(m_textes.size());
        for (size_t k = 0; k < m_textes.size(); ++k)
            cellules.push_back(cellule(k, c));
        const bool texte = c == Texte || c == Remplacement;
        // The last argument asks for descending order: counts start with the largest and marked
        // deletions come first, while the entry texts ascend.
        m_ordre = grille::Trie(cellules, texte ? grille::Tri::Texte : grille::Tri::Entier, c != Texte);
    }
    derniere = c;
    endResetModel();
}

int ModeleInventaireFormes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ordre.size());
}

QVariant ModeleInventaireFormes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_ordre.size())
        return {};
    const size_t k = size_t(m_ordre[size_t(index.row())]);
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return c == Supprime ? QVariant() : QVariant(cellule(k, c));
    case Qt::DecorationRole:
        return c == Supprime && m_supprimes[k] ? QVariant(grille::ImageListe(0)) : QVariant();
    case Qt::BackgroundRole:
        return c == Texte ? QColor(255, 251, 240) : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        return c == Texte ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case grille::MargeDroite:
        return c == Rang || c == F ? 5 : 0;
    default:
        return {};
    }
}
