#include "TexteUtf8.h"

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

// ---------------------------------------------------------------- LecteurTexte

bool LecteurTexte::ouvre(const QString& chemin)
{
    ferme();
    m_fichier.setFileName(chemin);
    if (!m_fichier.open(QIODevice::ReadOnly))
        return false;
    m_debut = true;
    m_eof = false;
    m_crEnSuspens = false;
    m_tampon.clear();
    m_pos = 0;
    m_encodage = QStringConverter::Utf8;
    return true;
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
    }
    if (bloc.isEmpty()) {
        m_eof = true;
        m_tampon.remove(0, m_pos);
        m_pos = 0;
        m_tampon += m_decodeur.decode(QByteArrayView());
        return false;
    }
    m_tampon.remove(0, m_pos);
    m_pos = 0;
    m_tampon += m_decodeur.decode(bloc);
    return true;
}

bool LecteurTexte::finAtteinte() const
{
    return m_eof && m_pos >= m_tampon.size();
}

bool LecteurTexte::litLigne(QString& ligne)
{
    for (;;) {
        if (m_crEnSuspens && m_pos < m_tampon.size()) {
            if (m_tampon.at(m_pos) == u'\n')
                ++m_pos;
            m_crEnSuspens = false;
        }
        const QChar* d = m_tampon.constData();
        const qsizetype n = m_tampon.size();
        for (qsizetype i = m_pos; i < n; ++i) {
            const char16_t c = d[i].unicode();
            if (c == u'\n' || c == u'\r') {
                ligne = m_tampon.mid(m_pos, i - m_pos);
                m_pos = i + 1;
                if (c == u'\r') {
                    if (m_pos < n) {
                        if (d[m_pos] == u'\n')
                            ++m_pos;
                    } else {
                        m_crEnSuspens = true;
                    }
                }
                return true;
            }
        }
        if (!remplit()) {
            if (m_pos < m_tampon.size()) {
                ligne = m_tampon.mid(m_pos);
                m_pos = m_tampon.size();
                return true;
            }
            return false;
        }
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

bool LitPremieresLignes(const QString& chemin, qsizetype n, QStringList& lignes)
{
    lignes.clear();
    LecteurTexte lecteur;
    if (!lecteur.ouvre(chemin))
        return false;
    QString ligne;
    while (lignes.size() < n && lecteur.litLigne(ligne))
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
    m_fichier.setFileName(chemin);
    if (!m_fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (m_options.marqueOrdre)
        m_tampon.append("\xEF\xBB\xBF");
    return true;
}

void EcrivainTexte::vide()
{
    if (m_tampon.isEmpty())
        return;
    if (m_fichier.write(m_tampon) != m_tampon.size())
        m_erreur = true;
    m_tampon.clear();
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
    if (!m_fichier.flush())
        m_erreur = true;
    m_fichier.close();
    return !m_erreur;
}

bool EcritLignes(const QString& chemin, const QStringList& lignes, EcrivainTexte::Options options)
{
    EcrivainTexte ecrivain;
    if (!ecrivain.ouvre(chemin, options))
        return false;
    for (const QString& l : lignes)
        ecrivain.ecritLigne(l);
    return ecrivain.ferme();
}

}  // namespace quorix
