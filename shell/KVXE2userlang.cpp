#include "KVXE2userlang.h"

#include "BrouillageMessages.h"
#include "TexteUtf8.h"

namespace {

// A line of blanks and control characters only ends the table.
bool EstLigneVide(const QString& ligne)
{
    for (QChar c : ligne) {
        if (c.unicode() > u' ')
            return false;
    }
    return true;
}

}  // namespace

KVXE2userlang::KVXE2userlang(const QString& chemin) : m_chemin(chemin) {}

int32_t KVXE2userlang::ChargeListeLangues()
{
    m_langues.clear();
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(m_chemin))
        return -1;
    QString entete;
    lecteur.litLigne(entete);

    // A field counts as a code only when a tab follows it; the field after each code is ignored.
    QString champ;
    int32_t tabulations = 1;
    for (QChar c : entete) {
        if (c == u'\t') {
            ++tabulations;
            if (tabulations % 2 == 0)
                m_langues.append(champ);
            champ.clear();
        } else {
            champ.append(c);
        }
    }
    return static_cast<int32_t>(m_langues.size());
}

bool KVXE2userlang::TrouveLangue(const QString& code) const
{
    return m_langues.contains(code);
}

int32_t KVXE2userlang::ChoisitLangue(const QString& code)
{
    m_langueCourante = -1;
    for (qsizetype i = 0; i < m_langues.size(); ++i) {
        if (m_langues[i] == code)
            m_langueCourante = static_cast<int32_t>(i);
    }
    if (m_langueCourante != -1 && ChargeLangue() < 0)
        m_langueCourante = -1;
    return m_langueCourante;
}

int32_t KVXE2userlang::ChargeLangue()
{
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(m_chemin))
        return -1;

    m_nbMessages = 0;
    m_messages.clear();
    m_messages.emplace_back();

    QString ligne;
    lecteur.litLigne(ligne);
    lecteur.litLigne(ligne);
    const qsizetype colonne = 2 * static_cast<qsizetype>(m_langueCourante);
    while (lecteur.litLigne(ligne)) {
        if (EstLigneVide(ligne))
            break;
        QStringList champs = ligne.split(u'\t');
        if (champs.last().isEmpty())
            champs.removeLast();
        const QString variante0 = colonne >= 0 && champs.size() > colonne ? champs[colonne] : QString();
        const QString variante1 = colonne >= 0 && champs.size() > colonne + 1 ? champs[colonne + 1] : QString();
        m_messages.emplace_back(quorix::DebrouilleMessage(variante0), quorix::DebrouilleMessage(variante1));
        ++m_nbMessages;
    }
    return m_nbMessages;
}

QString KVXE2userlang::RetourneMessage(int32_t numero, int32_t variante) const
{
    if (numero < 0 || static_cast<size_t>(numero) >= m_messages.size())
        return QString();
    const auto& message = m_messages[static_cast<size_t>(numero)];
    return variante == 0 ? message.first : message.second;
}
