#include "TexteUtf8.h"

#include "EchecFichier.h"
#include "EcritureFichier.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace quorix {

namespace {

template <typename Car>
bool convertit(const Car* debut, const Car* fin, int32_t& valeur)
{
    if (debut == fin)
        return false;
    bool negatif = false;
    if (*debut == Car('-') || *debut == Car('+')) {
        negatif = *debut == Car('-');
        ++debut;
        if (debut == fin)
            return false;
    }
    int64_t v = 0;
    const int64_t borne = negatif ? -int64_t(std::numeric_limits<int32_t>::min())
                                  : int64_t(std::numeric_limits<int32_t>::max());
    for (; debut != fin; ++debut) {
        const auto c = *debut;
        if (c < Car('0') || c > Car('9'))
            return false;
        v = v * 10 + (c - Car('0'));
        if (v > borne)
            return false;
    }
    valeur = int32_t(negatif ? -v : v);
    return true;
}

constexpr qint64 kTailleBloc = 1 << 20;

}  // namespace

bool ConvertitEntier(QStringView texte, int32_t& valeur)
{
    return convertit(texte.utf16(), texte.utf16() + texte.size(), valeur);
}

bool ConvertitEntier(std::string_view texte, int32_t& valeur)
{
    return convertit(texte.data(), texte.data() + texte.size(), valeur);
}

std::optional<int32_t> ConvertitEntier(QStringView texte)
{
    int32_t v = 0;
    if (!ConvertitEntier(texte, v))
        return std::nullopt;
    return v;
}

// ---------------------------------------------------------------- ControleTexte

void ControleTexte::faute(int64_t position, bool nul)
{
    ++(nul ? m_nuls : m_invalides);
    if (m_position < 0)
        m_position = position;
}

void ControleTexte::octets(std::string_view bloc)
{
    const auto* const debut = reinterpret_cast<const unsigned char*>(bloc.data());
    const auto* const fin = debut + bloc.size();
    const auto* p = debut;
    const auto ici = [&](const unsigned char* q) { return m_lus + (q - debut); };
    while (p < fin) {
        if (m_reste > 0) {
            if (*p >= m_bas && *p <= m_haut) {
                --m_reste;
                m_bas = 0x80;
                m_haut = 0xBF;
                ++p;
            } else {
                // The byte that broke the sequence starts afresh, and so does the range a
                // two-byte lead will expect.
                m_reste = 0;
                m_bas = 0x80;
                m_haut = 0xBF;
                faute(m_debutSequence, false);
            }
            continue;
        }
        // Plain ASCII without NUL, eight bytes at a time.
        while (fin - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            constexpr uint64_t un = 0x0101010101010101ull, haut = 0x8080808080808080ull;
            if (((w - un) & ~w & haut) | (w & haut))
                break;
            p += 8;
        }
        if (p == fin)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c == 0)
                faute(ici(p), true);
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            m_reste = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_reste = 2;
            m_bas = c == 0xE0 ? 0xA0 : 0x80;
            m_haut = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_reste = 3;
            m_bas = c == 0xF0 ? 0x90 : 0x80;
            m_haut = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            faute(ici(p), false);
        }
        m_debutSequence = ici(p);
        ++p;
        // The rest of a sequence that lies in this chunk, at once.
        while (m_reste > 0 && p < fin && *p >= m_bas && *p <= m_haut) {
            --m_reste;
            m_bas = 0x80;
            m_haut = 0xBF;
            ++p;
        }
    }
    m_lus += int64_t(bloc.size());
}

void ControleTexte::unites(QStringView bloc)
{
    const char16_t* const debut = bloc.utf16();
    const char16_t* const fin = debut + bloc.size();
    for (const char16_t* p = debut; p != fin; ++p) {
        const char16_t u = *p;
        if (m_hautEnSuspens) {
            m_hautEnSuspens = false;
            if (QChar::isLowSurrogate(u))
                continue;
            faute(0, false);
        }
        if (u == 0)
            faute(0, true);
        else if (QChar::isHighSurrogate(u))
            m_hautEnSuspens = true;
        else if (QChar::isLowSurrogate(u))
            faute(0, false);
        if (m_premiere == 0 && m_position >= 0)
            m_premiere = m_ligne;
        if (u == u'\n') {
            if (!m_cr)
                ++m_ligne;
            m_cr = false;
        } else {
            m_cr = u == u'\r';
            m_ligne += m_cr;
        }
    }
}

void ControleTexte::fin(bool uniteCoupee)
{
    if (m_reste > 0) {
        m_reste = 0;
        faute(m_debutSequence, false);
    }
    for (const bool enFaute : {m_hautEnSuspens, uniteCoupee}) {
        if (!enFaute)
            continue;
        faute(0, false);
        if (m_premiere == 0)
            m_premiere = m_ligne;
    }
    m_hautEnSuspens = false;
}

void ControleTexte::ajoute(const ControleTexte& suite)
{
    m_invalides += suite.m_invalides;
    m_nuls += suite.m_nuls;
    if (m_position < 0)
        m_position = suite.m_position;
}

namespace {

// The line of a byte of an open file, from its start; the file's position is given back.
int64_t ligneDeLaPosition(QFile& f, int64_t position)
{
    const qint64 ici = f.pos();
    if (!f.seek(0))
        return 0;
    int64_t ligne = 1;
    bool cr = false;
    for (int64_t reste = position; reste > 0;) {
        const QByteArray bloc = f.read(std::min<int64_t>(reste, kTailleBloc));
        if (bloc.isEmpty())
            break;
        for (const char c : bloc) {
            if (c == '\n') {
                ligne += !cr;
                cr = false;
            } else {
                cr = c == '\r';
                ligne += cr;
            }
        }
        reste -= bloc.size();
    }
    f.seek(ici);
    return ligne;
}

}  // namespace

int64_t LigneDeLaPosition(const QString& chemin, int64_t position)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return ligneDeLaPosition(f, position);
}

// ---------------------------------------------------------------- LecteurTexte

namespace {

// Where a multi-byte sequence that the bytes end before its last byte begins; the size when
// they end on a whole character (or on bytes no further byte can mend).
qsizetype DebutSequenceInachevee(QByteArrayView octets)
{
    const qsizetype n = octets.size();
    for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
        const auto o = uint8_t(octets[n - k]);
        if ((o & 0xC0) == 0x80)
            continue;
        const qsizetype longueur = o >= 0xF0 ? 4 : o >= 0xE0 ? 3 : o >= 0xC0 ? 2 : 1;
        return longueur > k ? n - k : n;
    }
    return n;
}

}  // namespace

bool LecteurTexte::ouvre(const QString& chemin)
{
    ferme();
    // Opening a pipe waits for a writer, and a device may never end.
    if (!QFileInfo(chemin).isFile())
        return false;
    m_fichier.setFileName(chemin);
    if (!m_fichier.open(QIODevice::ReadOnly))
        return false;
    commence();
    return true;
}

bool LecteurTexte::ouvre(int descripteur)
{
    ferme();
    struct stat etat {};
    if (descripteur < 0)
        return false;
    if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode) || ::lseek(descripteur, 0, SEEK_SET) != 0) {
        ::close(descripteur);
        return false;
    }
    m_fichier.setFileName(QString());
    if (!m_fichier.open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descripteur);
        return false;
    }
    commence();
    return true;
}

void LecteurTexte::commence()
{
    m_debut = true;
    m_saut = 0;
    m_eof = false;
    m_crEnSuspens = false;
    m_tampon.clear();
    m_coupe.clear();
    m_pos = 0;
    m_encodage = QStringConverter::Utf8;
    m_controle = ControleTexte();
    m_octetImpair = false;
}

void LecteurTexte::ferme()
{
    if (m_fichier.isOpen())
        m_fichier.close();
    m_tampon.clear();
    m_pos = 0;
    m_eof = true;
}

bool LecteurTexte::remplit()
{
    if (m_eof || !m_fichier.isOpen())
        return false;
    QByteArray bloc = m_fichier.read(kTailleBloc);
    if (m_debut) {
        m_debut = false;
        // A byte-order mark may straddle a tiny first read; make sure we have four bytes.
        while (bloc.size() < 4) {
            QByteArray suite = m_fichier.read(kTailleBloc);
            if (suite.isEmpty())
                break;
            bloc += suite;
        }
        qsizetype saut = 0;
        if (bloc.startsWith("\xEF\xBB\xBF")) {
            m_encodage = QStringConverter::Utf8;
            saut = 3;
        } else if (bloc.startsWith("\xFF\xFE")) {
            m_encodage = QStringConverter::Utf16LE;
            saut = 2;
        } else if (bloc.startsWith("\xFE\xFF")) {
            m_encodage = QStringConverter::Utf16BE;
            saut = 2;
        }
        // The mark is removed here; a second one is text.
        m_decodeur = QStringDecoder(m_encodage, QStringConverter::Flag::ConvertInitialBom);
        bloc.remove(0, saut);
        m_saut = saut;
    }
    const bool utf8 = m_encodage == QStringConverter::Utf8;
    if (bloc.isEmpty()) {
        m_eof = true;
        m_tampon.remove(0, m_pos);
        m_pos = 0;
        if (utf8) {
            // A sequence cut by the end of the text: a line feed after it gives its
            // replacement as the same cut gets inside the text.
            m_coupe += '\n';
            QString reste = m_decodeur.decode(m_coupe);
            m_coupe.clear();
            if (reste.endsWith(u'\n'))
                reste.chop(1);
            m_tampon += reste;
        } else {
            m_tampon += m_decodeur.decode(QByteArrayView());
            // The decoder keeps a last byte alone to itself: it is half a unit, replaced as a
            // sequence that the end cut is in UTF-8.
            if (m_octetImpair)
                m_tampon += QChar(QChar::ReplacementCharacter);
        }
        m_controle.fin(!utf8 && m_octetImpair);
        if (utf8 && m_controle.positionPremiere() >= 0)
            m_controle.fixePremiereLigne(ligneDeLaPosition(m_fichier, m_saut + m_controle.positionPremiere()));
        return false;
    }
    if (utf8) {
        m_controle.octets(std::string_view(bloc.constData(), size_t(bloc.size())));
        // An unfinished sequence at the end of the chunk waits for the next one: the decoder
        // drops the byte after a cut that straddles two of its calls.
        if (!m_coupe.isEmpty())
            bloc.prepend(m_coupe);
        const qsizetype coupe = DebutSequenceInachevee(bloc);
        m_coupe = bloc.mid(coupe);
        bloc.truncate(coupe);
    }
    if (!utf8)
        m_octetImpair = m_octetImpair != bool(bloc.size() & 1);
    m_tampon.remove(0, m_pos);
    m_pos = 0;
    const qsizetype deja = m_tampon.size();
    m_tampon += m_decodeur.decode(bloc);
    if (!utf8)
        m_controle.unites(QStringView(m_tampon).mid(deja));
    return true;
}

bool LecteurTexte::finAtteinte() const
{
    return m_eof && m_pos >= m_tampon.size();
}

bool LecteurTexte::litLigne(QString& ligne, qsizetype maximum)
{
    // The line is taken chunk by chunk as the scan goes, so that each character is looked at
    // once however long the line; past `maximum` characters the rest is only scanned.
    ligne.clear();
    bool lu = false;
    for (;;) {
        if (m_pos >= m_tampon.size()) {
            // The end may still give the replacement of a sequence it cut.
            if (!remplit() && m_pos >= m_tampon.size())
                return lu;
            continue;
        }
        if (m_crEnSuspens) {
            m_crEnSuspens = false;
            if (m_tampon.at(m_pos) == u'\n') {
                ++m_pos;
                continue;
            }
        }
        const QChar* d = m_tampon.constData();
        const qsizetype n = m_tampon.size();
        qsizetype i = m_pos;
        while (i < n && d[i] != u'\n' && d[i] != u'\r')
            ++i;
        const qsizetype place = maximum < 0 ? i - m_pos : std::clamp(maximum - ligne.size(), qsizetype(0), i - m_pos);
        if (place > 0) {
            if (ligne.isEmpty())
                ligne = QString(d + m_pos, place);
            else
                ligne.append(d + m_pos, place);
        }
        lu = lu || i > m_pos;
        if (i == n) {
            m_pos = n;
            continue;
        }
        m_pos = i + 1;
        if (d[i] == u'\r') {
            if (m_pos < n) {
                if (d[m_pos] == u'\n')
                    ++m_pos;
            } else {
                m_crEnSuspens = true;
            }
        }
        if (ligne.isNull())
            ligne = QStringLiteral("");  // an empty line is a line, not nothing
        return true;
    }
}

bool LecteurTexte::litBloc(QString& bloc)
{
    for (;;) {
        if (m_pos < m_tampon.size()) {
            if (m_pos == 0)
                bloc.swap(m_tampon);
            else
                bloc = m_tampon.mid(m_pos);
            m_tampon.clear();
            m_pos = 0;
            return true;
        }
        if (!remplit() && m_pos >= m_tampon.size())
            return false;
    }
}

bool LitPremieresLignes(const QString& chemin, qsizetype n, QStringList& lignes, qsizetype maximum)
{
    lignes.clear();
    LecteurTexte lecteur;
    if (!lecteur.ouvre(chemin))
        return false;
    QString ligne;
    while (lignes.size() < n && lecteur.litLigne(ligne, maximum))
        lignes.push_back(ligne);
    return true;
}

bool LitLignes(const QString& chemin, QStringList& lignes)
{
    return LitPremieresLignes(chemin, std::numeric_limits<qsizetype>::max(), lignes);
}

// --------------------------------------------------------------- EcrivainTexte

EcrivainTexte::~EcrivainTexte()
{
    ferme();
}

bool EcrivainTexte::ouvre(const QString& chemin, Options options)
{
    ferme();
    m_options = options;
    m_erreur = false;
    m_code = 0;
    m_fichier.setFileName(chemin);
    errno = 0;
    if (!m_fichier.open(QIODevice::WriteOnly)) {
        echoue(errno);
        return false;
    }
    // One block of room, kept from one write to the next.
    m_tampon.reserve(kTailleBloc + (1 << 16));
    if (m_options.marqueOrdre)
        m_tampon.append("\xEF\xBB\xBF");
    return true;
}

void EcrivainTexte::echoue(int code)
{
    if (!m_erreur)
        m_code = CodeErreur(m_fichier, code);
    m_erreur = true;
}

void EcrivainTexte::vide()
{
    if (m_tampon.isEmpty())
        return;
    errno = 0;
    if (m_fichier.write(m_tampon) != m_tampon.size())
        echoue(errno);
    m_tampon.resize(0);
}

void EcrivainTexte::ecrit(QStringView texte)
{
    if (!m_fichier.isOpen())
        return;
    m_tampon.append(texte.toUtf8());
    if (m_tampon.size() >= kTailleBloc)
        vide();
}

void EcrivainTexte::ecritOctets(std::string_view octets)
{
    if (!m_fichier.isOpen())
        return;
    // A block as large as the room goes to the file as it stands, rather than through a copy.
    if (qint64(octets.size()) >= kTailleBloc) {
        vide();
        errno = 0;
        if (m_fichier.write(octets.data(), qint64(octets.size())) != qint64(octets.size()))
            echoue(errno);
        return;
    }
    m_tampon.append(octets.data(), qsizetype(octets.size()));
    if (m_tampon.size() >= kTailleBloc)
        vide();
}

void EcrivainTexte::ecritLigne(QStringView ligne)
{
    ecrit(ligne);
    ecritOctets(m_options.crlf ? std::string_view("\r\n") : std::string_view("\n"));
}

bool EcrivainTexte::ferme()
{
    if (!m_fichier.isOpen())
        return !m_erreur;
    vide();
    m_tampon = QByteArray();
    if (m_erreur) {
        m_fichier.cancelWriting();
        m_fichier.commit();
        return false;
    }
    int code = 0;
    if (!ValideSauvegarde(m_fichier, nullptr, &code))
        echoue(code);
    return !m_erreur;
}

bool EcritLignes(const QString& chemin, const QStringList& lignes, EcrivainTexte::Options options, int* code)
{
    EcrivainTexte ecrivain;
    if (ecrivain.ouvre(chemin, options)) {
        for (const QString& l : lignes)
            ecrivain.ecritLigne(l);
        if (ecrivain.ferme())
            return true;
    }
    if (code)
        *code = ecrivain.code();
    return false;
}

}  // namespace quorix
