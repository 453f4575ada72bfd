#pragma once
// Text files as the system reads and writes them: readers honour a byte-order mark
// (UTF-8 otherwise) and every line end (CR LF, LF, CR); the stream writer produces
// UTF-8 with a byte-order mark and CR LF unless told otherwise.

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace quorix {

// Checked decimal parsing: optional sign, digits only, within 32-bit range. No exceptions.
bool ConvertitEntier(QStringView texte, int32_t& valeur);
bool ConvertitEntier(std::string_view texte, int32_t& valeur);
std::optional<int32_t> ConvertitEntier(QStringView texte);

// What a reader had to replace or pass on while it decoded a text: byte sequences that are
// not UTF-8 (each maximal ill-formed part counts once, as a decoder replaces it), unpaired
// surrogates of a UTF-16 text, NUL characters, and where the first stands.
class ControleTexte {
public:
    // UTF-8 bytes, chunk after chunk; a sequence may straddle two chunks. Lines are not
    // counted here (this runs over every text read): the byte offset of the first fault is
    // kept, and its line found afterwards with LigneDeLaPosition.
    void octets(std::string_view bloc);
    // Decoded UTF-16 text, chunk after chunk; the line of the first fault is counted as it goes.
    void unites(QStringView bloc);
    // The end of the text: a sequence left unfinished counts, and so does the last byte of a
    // UTF-16 text of an odd number of bytes (uniteCoupee), which the reader gives as U+FFFD.
    void fin(bool uniteCoupee = false);
    // A text checked in parts cut after line feeds, each on its own: this part's bytes start
    // `debut` bytes into the text, and ajoute takes in the next part's counts.
    void commenceA(int64_t debut) { m_lus = debut; }
    void ajoute(const ControleTexte& suite);

    int64_t nbInvalides() const { return m_invalides; }
    int64_t nbNuls() const { return m_nuls; }
    // Bytes given to octets before the first fault (where its sequence began); -1 for none.
    int64_t positionPremiere() const { return m_position; }
    // The line (from 1) of the first fault, 0 while the text holds none; for bytes, once set.
    int64_t premiereLigne() const { return m_premiere; }
    void fixePremiereLigne(int64_t ligne) { m_premiere = ligne; }

private:
    void faute(int64_t position, bool nul);

    int64_t m_invalides = 0, m_nuls = 0, m_premiere = 0, m_position = -1;
    int64_t m_lus = 0;          // bytes before the current chunk
    int64_t m_debutSequence = 0;
    int m_reste = 0;            // continuation bytes still expected
    uint8_t m_bas = 0x80, m_haut = 0xBF;  // range of the next continuation byte
    // UTF-16.
    int64_t m_ligne = 1;
    bool m_cr = false;               // the last line end seen was a CR: a LF after it belongs to it
    bool m_hautEnSuspens = false;    // a high surrogate ended the last chunk
};

// The line (from 1) that holds byte `position` of a file; CR LF, LF and CR each end one line.
int64_t LigneDeLaPosition(const QString& chemin, int64_t position);

// Reads a text file line by line, in chunks, whatever its size.
class LecteurTexte {
public:
    LecteurTexte() = default;
    explicit LecteurTexte(const QString& chemin) { ouvre(chemin); }
    LecteurTexte(const LecteurTexte&) = delete;
    LecteurTexte& operator=(const LecteurTexte&) = delete;

    // False when the file cannot be opened for reading or is no regular file (a folder, a
    // pipe, a device).
    bool ouvre(const QString& chemin);
    // A file opened already, read from its start; the reader closes the descriptor. False, the
    // descriptor closed, when it is no regular file.
    bool ouvre(int descripteur);
    bool estOuvert() const { return m_fichier.isOpen(); }
    // False at the end of the file; a last line without line end is still returned. A line
    // longer than `maximum` characters (when not negative) gives its first `maximum` only.
    bool litLigne(QString& ligne, qsizetype maximum = -1);
    bool finAtteinte() const;
    // The next decoded chunk as it stands, line ends included (for readers that need every
    // character); false at the end of the file. Not to be mixed with litLigne.
    bool litBloc(QString& bloc);
    void ferme();

    // The encoding the byte-order mark gave, or UTF-8.
    QStringConverter::Encoding encodage() const { return m_encodage; }
    // What the text held that is not text: complete, line included, once the end is reached.
    const ControleTexte& controle() const { return m_controle; }

private:
    bool remplit();
    void commence();

    QFile m_fichier;
    QStringDecoder m_decodeur;
    QStringConverter::Encoding m_encodage = QStringConverter::Utf8;
    QString m_tampon;
    QByteArray m_coupe;  // UTF-8: the start of a sequence that the last chunk cut
    qsizetype m_pos = 0;
    bool m_debut = true;
    bool m_eof = false;
    bool m_crEnSuspens = false;  // a CR ended the previous chunk: a following LF belongs to it
    ControleTexte m_controle;
    qsizetype m_saut = 0;  // bytes of the byte-order mark
    bool m_octetImpair = false;  // UTF-16: the bytes read so far end in the middle of a unit
};

// Reads a whole text file as lines. False when it cannot be opened.
bool LitLignes(const QString& chemin, QStringList& lignes);
// Reads the first n lines only (fewer when the file is shorter), each cut at `maximum`
// characters when that is not negative.
bool LitPremieresLignes(const QString& chemin, qsizetype n, QStringList& lignes, qsizetype maximum = -1);

struct OptionsEcriture {
    bool marqueOrdre = true;  // UTF-8 byte-order mark first
    bool crlf = true;         // CR LF line ends, else LF
};

// Writes a text file line by line.
class EcrivainTexte {
public:
    using Options = OptionsEcriture;

    EcrivainTexte() = default;
    EcrivainTexte(const QString& chemin, Options options) { ouvre(chemin, options); }
    explicit EcrivainTexte(const QString& chemin) { ouvre(chemin, Options{}); }
    ~EcrivainTexte();
    EcrivainTexte(const EcrivainTexte&) = delete;
    EcrivainTexte& operator=(const EcrivainTexte&) = delete;

    // Writes beside the file, which keeps its old content until ferme() has put the new one in
    // its place whole. False when it cannot be opened for writing.
    bool ouvre(const QString& chemin, Options options = Options{});
    bool estOuvert() const { return m_fichier.isOpen(); }
    void ecrit(QStringView texte);
    void ecritLigne(QStringView ligne);
    void ecritOctets(std::string_view octets);
    // Flushes and puts the file in place; false, the old file untouched, when any write failed.
    bool ferme();
    // errno of the first failure (ENOSPC for a full disk), 0 while none.
    int code() const { return m_code; }

private:
    void vide();
    void echoue(int code);

    QSaveFile m_fichier;
    Options m_options;
    QByteArray m_tampon;
    bool m_erreur = false;
    int m_code = 0;
};

// Writes all lines in one go. False when the file cannot be written, its errno then in `code`
// when given.
bool EcritLignes(const QString& chemin, const QStringList& lignes,
                 OptionsEcriture options = OptionsEcriture{}, int* code = nullptr);

}  // namespace quorix
