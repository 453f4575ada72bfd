/*
 * Holds the segments in an editable key grid and lists those with a faulty key in a second, error
 * grid. The error grid's rows are copies made by Construit, each keeping the number of its
 * key-grid row in column N. An edit there changes the copy, then goes to the key grid through
 * MajCellule, and then to the SurEdition callback. Edits made in the key grid do not flow back, so
 * Construit must run again to refresh the error view.
 */
#include "ModeleJalons.h"

#include "GrillePreparation.h"

#include <QColor>
#include <QFont>

// donneeCellule tests ModeleJalons::Texte for cells of both grids, so the two enums must give that
// column the same number.
static_assert(int(ModeleJalons::Texte) == int(ModeleErreursJalons::Texte), "both grids wrap the same column");

namespace {

const QColor kRouge(255, 0, 0);
const QColor kMenu(240, 240, 240);

QVariant donneeCellule(const QString& texte, int role, int colonne, bool rouge)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display trims the text, but an editor receives it as stored, so opening a cell does not
        // lose its outer spaces.
        return role == Qt::DisplayRole ? QVariant(texte.trimmed()) : QVariant(texte);
    case Qt::BackgroundRole:
        // Column 1 is N1 in the key grid and N in the error grid.
        if (colonne == 1)
            return kMenu;
        return rouge ? kRouge : QColor(Qt::white);
    case Qt::FontRole:
        if (rouge) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case grille::RetourLigne:
        return true;
    case grille::LargeurFixe:
        // The segment's text wraps to its column, which stays as wide as it is.
        return colonne == ModeleJalons::Texte;
    default:
        return {};
    }
}

}  // namespace

// ---------------------------------------------------------------- ModeleJalons

void ModeleJalons::Charge(const std::vector<quorix::Jalon>& jalons)
{
    beginResetModel();
    m_lignes.clear();
    m_lignes.reserve(jalons.size());
    int32_t erreurs = 0;
    for (size_t i = 0; i < jalons.size(); ++i) {
        const quorix::Jalon& j = jalons[i];
        Ligne l;
        l[N] = QString::number(i + 1);
        l[L] = QString::number(j.ligne);
        // A segment without a key keeps its key, code and error number blank, which sets it apart
        // from a checked key with code 0. Codes 0, 2, no key, 1 give N1 blank, "1", blank, "2".
        if (!j.cle.isEmpty()) {
            l[Cle] = j.cle;
            l[Code] = QString::number(j.code);
            if (j.code != 0)
                l[N1] = QString::number(++erreurs);
        }
        l[Texte] = j.texte;
        m_lignes.push_back(std::move(l));
    }
    endResetModel();
}

QString ModeleJalons::Cellule(int r, int c) const
{
    // Out-of-range positions give an empty text, which CleFautive then takes as no key, hence not
    // faulty.
    if (r < 0 || size_t(r) >= m_lignes.size() || c < 0 || c >= NbColonnes)
        return {};
    return m_lignes[size_t(r)][size_t(c)];
}

void ModeleJalons::MajCellule(int r, int c, const QString& texte)
{
    if (r < 0 || size_t(r) >= m_lignes.size() || c < 0 || c >= NbColonnes)
        return;
    // Neither splits a key nor updates Code or N1, unlike a key typed through EditeCellule.
    m_lignes[size_t(r)][size_t(c)] = texte;
    emit dataChanged(index(r, 0), index(r, NbColonnes - 1));
}

void ModeleJalons::EditeCellule(int r, int c, const QString& texte)
{
    if (r < 0 || size_t(r) >= m_lignes.size() || c < 0 || c >= NbColonnes)
        return;
    Ligne& l = m_lignes[size_t(r)];
    if (c != Cle) {
        l[size_t(c)] = texte;
    } else {
        // The test uses the first occurrence of each sign, while the cut below uses the last ">",
        // so several keys typed together stay in the key cell.
        const qsizetype p1 = texte.indexOf(u'<'), p2 = texte.indexOf(u'='), p3 = texte.indexOf(u'>');
        if (p1 < 0 || p2 < 0 || p3 < 0 || !(p1 < p2 && p2 < p3)) {
            l[Cle] = texte;
            l[Code] = QStringLiteral("1");
        } else {
            const qsizetype q = texte.lastIndexOf(u'>');
            l[Cle] = texte.left(q + 1).trimmed();
            // Typing "<a=1><b=2> bonjour" on a row whose text is " monde" leaves the key
            // "<a=1><b=2>" and the text "bonjour monde". No separator is inserted between the two
            // parts.
            l[Texte] = texte.mid(q + 1).trimmed() + l[Texte];
            l[Code] = QStringLiteral("0");
        }
    }
    emit dataChanged(index(r, 0), index(r, NbColonnes - 1));
}

std::vector<std::pair<QString, QString>> ModeleJalons::Segments() const
{
    std::vector<std::pair<QString, QString>> segments;
    segments.reserve(m_lignes.size());
    for (const Ligne& l : m_lignes)
        segments.emplace_back(l[Cle], l[Texte]);
    return segments;
}

bool ModeleJalons::CleFautive(int r) const
{
    const QString cle = Cellule(r, Cle);
    // Checks the key as it stands now rather than reading Code, which an edit sets from the order
    // of the signs alone. The red cell and the error view both follow this answer.
    return !cle.isEmpty() && quorix::VerifieJalon(cle) != 0;
}

int HauteurSegment(const QString& texte, int base)
{
    // Integer division counts full blocks of 150 only: 320 characters with 2 line feeds and a base
    // of 20 give 24 + 60 + 20 = 104.
    return 12 * int(texte.size() / 150) + 30 * int(texte.count(u'\n')) + base;
}

int ModeleJalons::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ModeleJalons::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    // The column test comes first, so the key is checked only when a key cell is asked for.
    return donneeCellule(Cellule(index.row(), c), role, c, c == Cle && CleFautive(index.row()));
}

bool ModeleJalons::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // EditeCellule emits dataChanged itself, so it is not repeated here.
    EditeCellule(index.row(), index.column(), valeur.toString());
    return true;
}

Qt::ItemFlags ModeleJalons::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// ---------------------------------------------------------------- ModeleErreursJalons

int ModeleErreursJalons::Construit()
{
    beginResetModel();
    m_lignes.clear();
    const std::vector<ModeleJalons::Ligne>& jalons = m_jalons->Lignes();
    for (size_t r = 0; r < jalons.size(); ++r) {
        // The check runs on the current keys, so a key corrected since the last build drops out of
        // the list.
        if (!m_jalons->CleFautive(int(r)))
            continue;
        const ModeleJalons::Ligne& j = jalons[r];
        // The size is read before the row is added, so K counts from 1.
        m_lignes.push_back({QString::number(m_lignes.size() + 1), j[ModeleJalons::N], j[ModeleJalons::L],
                            j[ModeleJalons::Cle], j[ModeleJalons::Texte]});
    }
    endResetModel();
    return int(m_lignes.size());
}

// Column N counts from 1, so "12" names row 11. This holds as long as the key grid's N cell still
// had its loaded number when Construit copied it. A row out of range gives an empty cell, which
// does not convert, hence -1.
int ModeleErreursJalons::LigneJalon(int r) const
{
    bool ok = false;
    const int n = Cellule(r, N).toInt(&ok);
    return ok ? n - 1 : -1;
}

QString ModeleErreursJalons::Cellule(int r, int c) const
{
    if (r < 0 || size_t(r) >= m_lignes.size() || c < 0 || c >= NbColonnes)
        return {};
    return m_lignes[size_t(r)][size_t(c)];
}

int ModeleErreursJalons::EditeCellule(int r, int c, const QString& texte)
{
    // Only the key and the text can be edited; K, N and L are refused because N is what leads back
    // to the segment.
    if (r < 0 || size_t(r) >= m_lignes.size() || (c != Cle && c != Texte))
        return -1;
    m_lignes[size_t(r)][size_t(c)] = texte;
    emit dataChanged(index(r, c), index(r, c));
    const int n = LigneJalon(r);
    // The error grid's key and text columns are the key grid's.
    m_jalons->MajCellule(n, c, texte);
    // The callback is optional, and calling an empty std::function would throw. It receives the
    // number counted from 1, whereas the return value counts from 0.
    if (SurEdition)
        SurEdition(n + 1, texte);
    return n;
}

int ModeleErreursJalons::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ModeleErreursJalons::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    // Each key here is shown as faulty without a new check, so a corrected one stays red until
    // Construit runs again.
    return donneeCellule(Cellule(index.row(), c), role, c, c == Cle);
}

bool ModeleErreursJalons::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A refused edit returns -1, which becomes false for the view.
    return EditeCellule(index.row(), index.column(), valeur.toString()) >= 0;
}

Qt::ItemFlags ModeleErreursJalons::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The number columns link the row to the key grid: they are not edited.
    return index.column() == Cle || index.column() == Texte ? f | Qt::ItemIsEditable : f;
}
