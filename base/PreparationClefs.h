#pragma once
// The keys of a corpus text as the corpus preparation reads them. A key runs from "<" up to and
// including the next ">", or, when none comes, over the "<" and the 50 characters after it (a
// line feed inside belongs to the key). Its type is what lies between the "<" and the first "=",
// its content what follows that "=" without the key's last character, both trimmed; a key
// without "=" has an empty type, which no rewrite ever matches. Characters are code points.

#include "PreparationTexte.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace quorix {

constexpr int32_t kLongueurMaxCle = 50;

// The characters of a text file one code point at a time, or as the unread rest of the chunk
// in hand for bulk copies.
class FluxCaracteres {
public:
    explicit FluxCaracteres(const QString& chemin) : m_blocs(chemin) {}
    bool estOuvert() const { return m_blocs.estOuvert(); }
    // Empty only at the end of the file.
    QStringView reste();
    void saute(qsizetype n) { m_pos += n; }
    // False at the end of the file.
    bool lit(char32_t& c);
    // Reads the rest of a key whose "<" was just read (cle holds it).
    void litCle(QString& cle);

private:
    BlocsTexte m_blocs;
    QString m_bloc;
    qsizetype m_pos = 0;
};

QString TypeCle(const QString& cle);
QString ContenuCle(const QString& cle);
// 1 when the key has no "=", else 2 when it has no ">", else 0.
int32_t VerifieJalon(const QString& cle);

// Every distinct key text of a file with its number of occurrences, ordered by code units.
using TableClefs = std::map<QString, int32_t>;
// False when the file cannot be read.
bool LitTableClefs(const QString& chemin, TableClefs& table);
// The distinct non-empty types, in ascending order of their code units.
std::vector<QString> TypesClefs(const TableClefs& table);
// The contents of one type in ascending order of code units, each with the count of the first
// key text that gives it; empty for the empty type.
std::vector<std::pair<QString, int32_t>> ContenusClef(const TableClefs& table, const QString& type);

enum class ModeRecodage {
    Type,        // keys of type `parametre` take the type nouveaux[0]
    Contenu,     // keys of type `parametre` whose content is anciens[i] take nouveaux[i]
    Composition  // after each key of type anciens[0], a key of type nouveaux[0] whose content
                 // joins the last contents of `parametre` and anciens[0] by "_"
};
// Rewrites the keys of the file; every other character is copied. False, the file unchanged,
// when it cannot be read or written.
bool RecodeClefs(const QString& chemin, ModeRecodage mode, const QString& parametre, const QStringList& anciens,
                 const QStringList& nouveaux);

// One segment of the key inventory: a key or a section delimiter and the text up to the next
// one. Line ends are kept as LF (CR LF and a lone CR alike), TAB, VT and FF as a blank; other
// control characters are not kept in the text.
struct Jalon {
    int32_t ligne = 1;  // where it starts, from 1
    QString cle;        // empty when the segment has no key
    QString texte;
    int32_t code = 0;   // VerifieJalon of the key
};
// False when the file cannot be read.
bool ScanneJalons(const QString& chemin, const QString& delimsSections, std::vector<Jalon>& jalons);
// The file becomes each key followed by its text, and a line feed after a text that does not
// end with one.
bool EcritJalons(const QString& chemin, const std::vector<std::pair<QString, QString>>& segments);

}  // namespace quorix
