/*
 * Loads the character counter's output into records, keeps the user's marks in them, and turns
 * those marks into a replacement table and a delimiter string. Records stay in file order, and
 * m_ordre maps each displayed row to a record number, so sorting rewrites m_ordre alone. Marks are
 * set by record number k while the view asks by row, and the two must not be mixed. A mark is
 * stored as the text "1" or "0" in its own column, which lets sorting treat it like the other
 * cells.
 */
#include "ModeleInventaireCaracteres.h"

#include "GrillePreparation.h"
#include "TexteUtf8.h"

#include <QColor>

#include <algorithm>

namespace {

const QColor kCreme(255, 251, 240);

// A stray U+FEFF is a character like any other (QString::fromUcs4 would drop it as a mark).
QString texteDe(char32_t c)
{
    // Going through QStringView keeps both halves of a surrogate pair, so a character above U+FFFF
    // comes out whole.
    return QStringView(QChar::fromUcs4(c)).toString();
}

}  // namespace

bool ModeleInventaireCaracteres::Charge(const QString& chemin, const QString& delimiteurs)
{
    // The file is read into a local list before the reset begins, so a failed read leaves the
    // records, the order and the view untouched.
    QStringList lignes;
    if (!quorix::LitLignes(chemin, lignes))
        return false;
    // Code points, not UTF-16 units: a delimiter above U+FFFF must match as one value rather than
    // as two surrogates.
    const QList<uint> marques = delimiteurs.toUcs4();
    beginResetModel();
    m_enregistrements.assign(size_t(lignes.size()), Enregistrement{});
    m_ordre.resize(m_enregistrements.size());
    m_total = 0;
    // Fields 1, 6, 2, 4, 7, 8 and 9 of a line go to texts 1 to 7.
    const int champs[] = {1, 6, 2, 4, 7, 8, 9};
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        // The TAB character's own line holds three TABs in a row.
        QString ligne = lignes[i];
        // Without this, splitting at TABs would give two empty fields where the TAB character
        // stands and push the later fields one place along. "A", three TABs, "B" becomes the
        // fields "A", "\t" (a backslash and a t) and "B".
        ligne.replace(QStringLiteral("\t\t\t"), QStringLiteral("\t\\t\t"));
        QStringList parties = ligne.split(u'\t');
        if (!parties.isEmpty() && parties.last().isEmpty())
            parties.removeLast();
        Enregistrement& e = m_enregistrements[size_t(i)];
        e[Rang] = QString::number(i + 1);
        // Field champs[k] goes to column k + 1: k = 1 puts field 6 in L, k = 2 puts field 2 in
        // Hex. value() gives an empty text for a field that a short line lacks.
        for (int k = 0; k < 7; ++k)
            e[size_t(k) + 1] = parties.value(champs[k]);
        e[Supprime] = QStringLiteral("0");
        // Needs e[Car], so it must come after the fields are copied. A line with no character gets
        // "0" as its delimiter mark.
        const std::optional<char32_t> c = CaractereDe(e[Car]);
        e[Delimiteur] = c && marques.contains(uint(*c)) ? QStringLiteral("1") : QStringLiteral("0");
        m_total += quorix::ConvertitEntier(e[F]).value_or(0);
        m_ordre[size_t(i)] = int32_t(i);
    }
    endResetModel();
    return true;
}

void ModeleInventaireCaracteres::Vide()
{
    beginResetModel();
    m_enregistrements.clear();
    m_ordre.clear();
    m_total = 0;
    endResetModel();
}

std::optional<char32_t> ModeleInventaireCaracteres::CaractereDe(const QString& texte)
{
    if (texte == QLatin1String("\\t"))
        return U'\t';
    if (texte == QLatin1String("\\r"))
        return U'\r';
    if (texte == QLatin1String("\\n"))
        return U'\n';
    if (texte.isEmpty())
        return std::nullopt;
    // toUcs4 joins surrogate pairs, and first() needs a non-empty list, which the test above
    // ensures.
    return texte.toUcs4().first();
}

void ModeleInventaireCaracteres::FixeMarques(size_t k, const QString& remplacement, bool supprimer, bool delimiteur)
{
    if (k >= m_enregistrements.size())
        return;
    Enregistrement& e = m_enregistrements[k];
    e[Remplacement] = remplacement;
    e[Supprime] = supprimer ? QStringLiteral("1") : QStringLiteral("0");
    e[Delimiteur] = delimiteur ? QStringLiteral("1") : QStringLiteral("0");
    // The view is notified by row, so the record's place in the current order is searched for:
    // with m_ordre {2, 0, 1}, record 0 is on row 1.
    const auto it = std::find(m_ordre.begin(), m_ordre.end(), int32_t(k));
    const int r = int(it - m_ordre.begin());
    emit dataChanged(index(r, 0), index(r, NbColonnes - 1));
}

quorix::TableCaracteres ModeleInventaireCaracteres::TableRemplacements() const
{
    quorix::TableCaracteres table;
    // Walks the records in file order, not display order, so a sort cannot change which duplicate
    // wins. An unmarked later record does not cancel an earlier one's entry.
    for (size_t k = 0; k < m_enregistrements.size(); ++k) {
        const Enregistrement& e = m_enregistrements[k];
        const std::optional<char32_t> c = Caractere(k);
        if (!c)
            continue;
        // Deletion takes precedence when a record also has a replacement.
        if (e[Supprime] == QLatin1String("1"))
            table[*c] = quorix::kSupprime;
        else if (!e[Remplacement].isEmpty())
            table[*c] = e[Remplacement];
    }
    return table;
}

QString ModeleInventaireCaracteres::DelimiteursMarques() const
{
    QString resultat;
    for (const int32_t k : m_ordre) {
        const std::optional<char32_t> c = Caractere(size_t(k));
        if (c && m_enregistrements[size_t(k)][Delimiteur] == QLatin1String("1"))
            resultat += texteDe(*c);
    }
    return resultat;
}

void ModeleInventaireCaracteres::TriColonne(int c, int& derniere)
{
    if (c < 0 || c >= NbColonnes)
        return;
    // One cell per record, in record order, so that the positions Trie returns can serve as record
    // numbers in m_ordre.
    std::vector<QString> cellules;
    cellules.reserve(m_enregistrements.size());
    for (const Enregistrement& e : m_enregistrements)
        cellules.push_back(e[size_t(c)]);
    // Integer order serves the rank, L, the count and the two mark columns, whose "0" and "1" sort
    // as numbers.
    grille::Tri tri = grille::Tri::Entier;
    if (c == Car || c == Avant || c == CarContexte || c == Apres || c == Remplacement)
        tri = grille::Tri::Texte;
    else if (c == Hex)
        tri = grille::Tri::Hexa;
    beginResetModel();
    m_ordre = grille::Trie(cellules, tri, false);
    // The reversal applies to the fresh ascending sort above, not to the order that was shown.
    if (c == derniere)
        std::reverse(m_ordre.begin(), m_ordre.end());
    derniere = c;
    endResetModel();
}

int ModeleInventaireCaracteres::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ordre.size());
}

QVariant ModeleInventaireCaracteres::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_ordre.size())
        return {};
    const int c = index.column();
    const Enregistrement& e = m_enregistrements[size_t(m_ordre[size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        // The mark columns show no text; the decoration role draws an image when the mark is "1".
        return c == Supprime || c == Delimiteur ? QVariant() : QVariant(e[size_t(c)]);
    case Qt::DecorationRole:
        if (c == Supprime && e[Supprime] == QLatin1String("1"))
            return grille::ImageListe(0);
        if (c == Delimiteur && e[Delimiteur] == QLatin1String("1"))
            return grille::ImageListe(1);
        return {};
    case Qt::BackgroundRole:
        return c == Car || c == CarContexte ? kCreme : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        if (c == Car || c == CarContexte)
            return int(Qt::AlignCenter);
        if (c == Apres)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case grille::MargeDroite:
        return c == L || c == Hex || c == F ? 5 : 0;
    default:
        return {};
    }
}
