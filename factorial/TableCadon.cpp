/*
 * Produces the engine's input file in memory, then saves it. Texte writes the title, two parameter
 * lines, the part names, the part types, a Fortran row format and one line per form; the widths it
 * measures first serve both the format and the rows, which must agree column for column. Verifie
 * is a separate step that neither Texte nor Ecrit calls, so the caller runs it beforehand.
 */
#include "TableCadon.h"

#include "EchecFichier.h"
#include "EcritureFichier.h"
#include "Partition.h"
#include "baseQuorix14.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// The engine reads this many names, and this many type digits, to a line.
constexpr int32_t kNomsParLigne = 900;
constexpr int32_t kTypesParLigne = 5000;

// Counts the decimal digits of a number that is not negative: 0 gives 1, 999 gives 3 and 1000
// gives 4.
int32_t chiffres(int64_t n)
{
    int32_t c = 1;
    for (; n >= 10; n /= 10)
        ++c;
    return c;
}

// n right-aligned in `largeur` columns (never cut: the caller sized the field).
void droite(QByteArray& s, int64_t n, int32_t largeur)
{
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    char tampon[24];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, n).ptr;
    const auto lg = int32_t(fin - tampon);
    if (lg < largeur)
        s.append(qsizetype(largeur - lg), ' ');
    s.append(tampon, qsizetype(lg));
}

// A header line of numbers read list-directed: "%4d" each, with a blank before a field that
// fills its four columns, so that no two numbers run together.
void entete(QByteArray& s, std::initializer_list<int64_t> nombres)
{
    bool premier = true;
    for (int64_t n : nombres) {
        // From 1000 up, or -100 down, a number fills its four columns and would touch the previous
        // one: 5 then 1000 gives "   5 1000".
        if (!premier && (n >= 1000 || n <= -100))
            s.append(' ');
        droite(s, n, 4);
        premier = false;
    }
    s.append("\r\n");
}

}  // namespace

TableCadon::TableCadon(const Partition& partition, int32_t ni) : m_partition(partition), m_ni(ni) {}

int32_t TableCadon::NbColonnes() const
{
    return m_partition.NbParties;
}

int32_t TableCadon::NbActives() const
{
    return int32_t(std::count_if(m_partition.PartiesActives.begin(), m_partition.PartiesActives.end(),
                                 [](uint8_t a) { return a != 0; }));
}

// Returns the first reason that applies, so the order decides what the user is told. The size
// limits come first, before the dialog's own numbers are looked at.
RefusCadon TableCadon::Verifie(int32_t nf, int32_t nj) const
{
    if (NbColonnes() > kPartiesMax)
        return RefusCadon::TropDeParties;
    // The product is taken in 64 bits: 100000 forms by 50 parts at 16 bytes make 80000000 bytes,
    // and larger tables could overflow 32 bits.
    if (int64_t(std::max(m_ni, 0)) * NbColonnes() * kOctetsParCellule > Partition::kMemoireCalcul)
        return RefusCadon::TropDeCellules;
    if (NbActives() < 3)
        return RefusCadon::PartiesActives;
    // A partition without a base counts as having no forms, so any row count is then refused as
    // Parametres.
    const int32_t nbFormes = m_partition.Base ? m_partition.Base->Nbform() : 0;
    if (nj != NbColonnes() || m_ni < 1 || m_ni > nbFormes)
        return RefusCadon::Parametres;
    if (m_ni < 3)
        return RefusCadon::TropPeuDeFormes;
    if (nf < 2 || m_ni <= nf || nf >= nj)
        return RefusCadon::Facteurs;
    return RefusCadon::Aucun;
}

// Rows are numbered from 0, so the widest index is m_ni - 1: 100000 forms still fit five columns,
// 100001 need six.
int32_t TableCadon::LargeurIndex() const
{
    return std::max(5, chiffres(std::max(m_ni - 1, 0)));
}

// Scans every cell of the table for the largest count, so call it once and keep the result, as
// Texte does.
int32_t TableCadon::LargeurValeur() const
{
    int32_t plusGrand = 0;
    const int32_t p = NbColonnes();
    for (int32_t j = 0; j < p; ++j)
        for (int32_t i = 0; i < m_ni; ++i)
            plusGrand = std::max(plusGrand, m_partition.FreqForme(i, j));
    return std::max(5, chiffres(plusGrand));
}

QByteArray TableCadon::Texte() const
{
    const int32_t p = NbColonnes();
    const int32_t wi = LargeurIndex();
    const int32_t wv = LargeurValeur();
    QByteArray s;
    // A row takes the index, a blank, 20 columns of identifier, the counts and two end-of-line
    // bytes, hence wi + 21 + wv * p + 2.
    s.reserve(qsizetype(200 + 6 * p + qint64(m_ni) * (wi + 21 + qint64(wv) * p + 2)));

    s.append("Titre\r\n");
    // iexa nqexa nvidi lfmt modig; nfac listr ngraf npage nlign jbase niter.
    entete(s, {m_ni, p, 5, 1, 0});
    entete(s, {kFacteurs, 1, 1, 1, 150, 0, 0});
    // Names are the part numbers from 0 in four columns each, with a new line before parts 900,
    // 1800 and so on. The limit of 9999 parts keeps the last name, 9998, within its field.
    for (int32_t j = 0; j < p; ++j) {
        if (j > 0 && j % kNomsParLigne == 0)
            s.append("\r\n");
        droite(s, j, 4);
    }
    s.append("\r\n");
    for (int32_t j = 0; j < p; ++j) {
        if (j > 0 && j % kTypesParLigne == 0)
            s.append("\r\n");
        s.append(m_partition.PartiesActives[size_t(j)] ? '1' : '2');
    }
    s.append("\r\n");
    // With wi = 5, p = 12 and wv = 5 this gives (6x,5A4,12F5.0): skip the index and its blank,
    // read 20 characters of identifier, then twelve counts.
    s.append("(" + QByteArray::number(wi + 1) + "x,5A4," + QByteArray::number(p) + "F" + QByteArray::number(wv)
             + ".0)\r\n");

    for (int32_t i = 0; i < m_ni; ++i) {
        droite(s, i, wi);
        s.append(' ');
        // The identifier: the decimal row number, left-aligned in 20 columns.
        const qsizetype avant = s.size();
        droite(s, i, 1);
        s.append(qsizetype(20 - (s.size() - avant)), ' ');
        for (int32_t j = 0; j < p; ++j)
            droite(s, m_partition.FreqForme(i, j), wv);
        s.append("\r\n");
    }
    return s;
}

// QSaveFile writes to a temporary file, so a failure on the way leaves the old table as it was.
RefusCadon TableCadon::Ecrit(const QString& chemin, quorix::EchecFichier* echec) const
{
    QSaveFile f(chemin);
    const auto refus = [&](int code) {
        if (echec)
            *echec = quorix::EchecFichier::Ecriture(f, chemin, code);
        return RefusCadon::Ecriture;
    };
    // Cleared before the call so that a code left by earlier work is not reported as this
    // failure's cause.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return refus(errno);
    const QByteArray texte = Texte();
    errno = 0;
    if (f.write(texte) != texte.size()) {
        // The code is taken before cancelWriting, whose own system calls could change errno.
        const int code = quorix::CodeErreur(f, errno);
        f.cancelWriting();
        return refus(code);
    }
    int code = 0;
    if (!quorix::ValideSauvegarde(f, nullptr, &code))
        return refus(code);
    return RefusCadon::Aucun;
}
