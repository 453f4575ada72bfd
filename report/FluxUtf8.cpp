/*
 * Gathers encoded text and raw bytes in one buffer, which goes to the file when it reaches one
 * mebibyte and again when ferme runs.
 */
#include "FluxUtf8.h"

#include "EcritureFichier.h"

namespace {

constexpr qsizetype kTailleTampon = 1 << 20;

}  // namespace

FluxUtf8::FluxUtf8(const QString& chemin) : m_fichier(chemin)
{
    m_ok = m_fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!m_ok)
        m_raison = m_fichier.errorString();
    m_tampon.reserve(kTailleTampon + 4096);
}

FluxUtf8::~FluxUtf8()
{
    ferme();
}

FluxUtf8& FluxUtf8::operator<<(QStringView texte)
{
    if (!m_ok)
        return *this;
    const qsizetype avant = m_tampon.size();
    // requiredSpace is an upper bound: the buffer grows by that much, the text is encoded in
    // place, and the second resize cuts it back to the bytes produced.
    m_tampon.resize(avant + m_encodeur.requiredSpace(texte.size()));
    char* fin = m_encodeur.appendToBuffer(m_tampon.data() + avant, texte);
    m_tampon.resize(fin - m_tampon.constData());
    if (m_tampon.size() >= kTailleTampon)
        vide();
    return *this;
}

FluxUtf8& FluxUtf8::operator<<(QLatin1String texte)
{
    return *this << QStringView(QString(texte));
}

void FluxUtf8::ecritOctets(QByteArrayView octets)
{
    if (!m_ok)
        return;
    m_tampon.append(octets);
    if (m_tampon.size() >= kTailleTampon)
        vide();
}

void FluxUtf8::vide()
{
    if (m_ok && !m_tampon.isEmpty()) {
        m_ok = quorix::EcritTout(m_fichier, m_tampon.constData(), m_tampon.size());
        if (!m_ok)
            m_raison = m_fichier.errorString();
    }
    // The room stays for the next bytes: memory written for the first time costs more than
    // writing the bytes.
    m_tampon.resize(0);
}

bool FluxUtf8::ferme()
{
    // A second call, such as the destructor's after an explicit one, finds the file closed and
    // gives the result already known.
    if (!m_fichier.isOpen())
        return m_ok;
    vide();
    QString raison;
    // A failure to close is recorded unless an earlier one already holds the reason.
    if (!quorix::FermeEcriture(m_fichier, &raison) && m_ok) {
        m_ok = false;
        m_raison = raison;
    }
    m_tampon = QByteArray();
    return m_ok;
}
