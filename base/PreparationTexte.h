#pragma once
// The rewrites of the corpus preparation's working copy and the walks of its temporary base.
// A rewrite writes the new text beside the old one and puts it in place only once it is
// complete, so that a pass that fails or stops half-way never leaves half a text behind.
// Characters are code points: a character beyond the BMP is one character, never two halves.

#include "TexteUtf8.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <cstdint>
#include <unordered_map>
#include <vector>

class baseQuorix14;

namespace quorix {

// A text file written whole (UTF-8, a byte-order mark first unless told otherwise) that takes
// the place of the file of that name only when valide() succeeds; dropped otherwise.
class EcrivainRemplacement {
public:
    explicit EcrivainRemplacement(const QString& chemin, bool marqueOrdre = true);
    EcrivainRemplacement(const EcrivainRemplacement&) = delete;
    EcrivainRemplacement& operator=(const EcrivainRemplacement&) = delete;

    bool estOuvert() const { return m_ouvert; }
    void ecrit(QStringView texte);
    void ecritOctets(QByteArrayView octets);
    // False, the old file left as it was, when the file could not be opened or a write failed.
    bool valide();
    // After a failed valide(): whether the file system had no room left for the file.
    bool disquePlein() const { return m_plein; }

private:
    void vide(bool fin);
    void ecritBrut(const char* octets, qsizetype n);

    QSaveFile m_fichier;
    QStringEncoder m_encodeur{QStringConverter::Utf8};
    QString m_tampon;
    bool m_ouvert = false;
    bool m_erreur = false;
    bool m_plein = false;
};

// The decoded text of a file (its byte-order mark or UTF-8) in chunks that never end inside a
// character.
class BlocsTexte {
public:
    explicit BlocsTexte(const QString& chemin) : m_lecteur(chemin) {}
    bool estOuvert() const { return m_lecteur.estOuvert(); }
    // False at the end of the file.
    bool suivant(QString& bloc);

private:
    LecteurTexte m_lecteur;
    QString m_reste;
};

// Why a copy failed: its source could not be read, or the copy could not be written (for lack
// of room on the disk, or for another reason).
enum class EchecCopie { Aucun, Lecture, Ecriture, DisquePlein };

// Copies `source` byte for byte onto `cible`, which keeps its old content until the copy is
// complete. False when the source cannot be read or the copy cannot be written; `echec` (when
// given) then says which.
bool CopieFichier(const QString& source, const QString& cible, EchecCopie* echec = nullptr);

// Character corrections: a character maps to its replacement text; kSupprime deletes it.
inline const QString kSupprime = QStringLiteral("-1");
using TableCaracteres = std::unordered_map<char32_t, QString>;

// Rewrites the text file through the table (read with its byte-order mark or as UTF-8, written
// as UTF-8 with a mark); line ends are characters like the others. False, the file unchanged,
// when it cannot be read or written.
bool AppliqueCorrectionsTypo(const QString& chemin, const TableCaracteres& table);

// Writes the base's numbered text back as one line of tokens: forms and punctuation followed by
// a blank, each key as "<" type "=" content "> ". textes[e] is the text written for entry e
// (Nbart texts at least). False when a text is missing or the file cannot be written.
bool ReecritTexteDepuisBase(const baseQuorix14& base, const std::vector<QString>& textes, const QString& chemin);

// One part of the numbered text: from an occurrence of the cutting key up to the item before
// the next one (or the last item). Items before the first occurrence belong to no part.
struct PartiePreparation {
    int32_t numero = 0;
    int32_t premier = 0;      // position of the key occurrence that opens it
    int32_t dernier = 0;      // position of its last item
    int32_t occurrences = 0;  // items that are forms (the key itself is not)
    int32_t contenu = -1;     // the key content right after the key, -1 when none follows
    int32_t formes = 0;       // distinct forms
    int32_t hapax = 0;        // forms met once in the part
    int32_t fmax = 0;         // highest frequency of a form in the part
    int32_t formeMax = -1;    // the first form to reach that frequency, -1 in a part without forms
};

// The parts at the entry `cle`; none when it is -1 or never occurs.
std::vector<PartiePreparation> DecoupeParties(const baseQuorix14& base, int32_t cle);

}  // namespace quorix
