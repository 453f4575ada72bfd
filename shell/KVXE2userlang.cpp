/*
 * Reads a tab-separated text table whose first line names the languages, whose second holds a
 * message count and whose later lines each carry one message, two columns per language.
 * ChargeListeLangues must run first, since ChoisitLangue looks its code up in that list and then
 * has ChargeLangue read that language's two columns into memory. RetourneMessage serves lookups
 * from memory, while VerifieFichier rereads the file on its own and changes no member.
 */
#include "KVXE2userlang.h"

#include "BrouillageMessages.h"
#include "Collateur.h"
#include "TexteUtf8.h"

#include <optional>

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

// The language codes of the header line: a field counts as a code only when a tab follows it;
// the field after each code is ignored.
QStringList LanguesEntete(const QString& entete)
{
    // The count starts at 1, so it turns even at the tab that ends a code and odd at the one that
    // ends the ignored field: "FR", tab, "x", tab, "EN", tab gives FR and EN. Language i thus owns
    // columns 2i and 2i+1 of a message line.
    QStringList langues;
    QString champ;
    int32_t tabulations = 1;
    for (QChar c : entete) {
        if (c == u'\t') {
            ++tabulations;
            if (tabulations % 2 == 0)
                langues.append(champ);
            champ.clear();
        } else {
            champ.append(c);
        }
    }
    return langues;
}

}  // namespace

KVXE2userlang::KVXE2userlang(const QString& chemin) : m_chemin(chemin) {}

int32_t KVXE2userlang::ChargeListeLangues()
{
    // Cleared before the file is opened, so a failure leaves no codes of an earlier load.
    m_langues.clear();
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(m_chemin))
        return -1;
    QString entete;
    lecteur.litLigne(entete);
    m_langues = LanguesEntete(entete);
    return static_cast<int32_t>(m_langues.size());
}

bool KVXE2userlang::VerifieFichier(QString* raison) const
{
    const auto echec = [raison](const QString& texte) {
        if (raison)
            *raison = texte;
        return false;
    };
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(m_chemin))
        return echec(QStringLiteral("cannot be opened"));
    QString ligne;
    if (!lecteur.litLigne(ligne))
        return echec(QStringLiteral("is empty"));
    const QStringList langues = LanguesEntete(ligne);
    // The last DB column is taken, as ChoisitLangue also keeps the last of duplicate codes.
    const qsizetype db = langues.lastIndexOf(QStringLiteral("DB"));
    if (!lecteur.litLigne(ligne))
        return echec(QStringLiteral("ends after its header"));
    // Only the text before the first space is converted, so words may follow the number.
    const std::optional<int32_t> annonce = quorix::ConvertitEntier(ligne.section(u' ', 0, 0));
    if (!annonce || *annonce < 0)
        return echec(QStringLiteral("has no message count on line 2"));
    int32_t n = 0;
    while (lecteur.litLigne(ligne) && !EstLigneVide(ligne)) {
        ++n;
        // A tab after the last text adds one empty field, which is accepted: with two languages a
        // line may split into 4 fields, or into 5 when the fifth is empty.
        QStringList champs = ligne.split(u'\t');
        if (champs.size() > 2 * langues.size() + 1
            || (champs.size() == 2 * langues.size() + 1 && !champs.last().isEmpty()))
            return echec(QStringLiteral("line %1 has more fields than the languages").arg(n + 2));
        if (db >= 0) {
            // A short line gives empty texts here, which then fail the comparison. Message n
            // stands on file line n + 2, after the header and the count.
            const QString v0 = champs.size() > 2 * db ? quorix::DebrouilleMessage(champs[2 * db]) : QString();
            const QString v1 = champs.size() > 2 * db + 1 ? quorix::DebrouilleMessage(champs[2 * db + 1]) : QString();
            if (v0 != QStringLiteral("[%1/0]").arg(n) || v1 != QStringLiteral("[%1/1]").arg(n))
                return echec(QStringLiteral("line %1 does not hold message %2").arg(n + 2).arg(n));
        }
    }
    while (lecteur.litLigne(ligne)) {
        if (!EstLigneVide(ligne))
            return echec(QStringLiteral("has messages after a blank line"));
    }
    if (n != *annonce)
        return echec(QStringLiteral("holds %1 messages instead of %2").arg(n).arg(*annonce));
    return true;
}

bool KVXE2userlang::TrouveLangue(const QString& code) const
{
    return m_langues.contains(code);
}

int32_t KVXE2userlang::ChoisitLangue(const QString& code)
{
    // Set before ChargeLangue, which derives its columns from it, and put back to -1 if the load
    // fails.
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

    // Reset only once the file is open, so a failed opening keeps the old messages. The empty
    // entry put at index 0 makes message numbers start at 1, matching the file's order.
    m_nbMessages = 0;
    m_messages.clear();
    m_messages.emplace_back();

    QString ligne;
    // Skips the header and the count, which is not compared with the lines read; only
    // VerifieFichier does that.
    lecteur.litLigne(ligne);
    lecteur.litLigne(ligne);
    const qsizetype colonne = 2 * static_cast<qsizetype>(m_langueCourante);
    while (lecteur.litLigne(ligne)) {
        if (EstLigneVide(ligne))
            break;
        QStringList champs = ligne.split(u'\t');
        if (champs.last().isEmpty())
            champs.removeLast();
        // A missing column gives an empty text but the line still takes its number, so later
        // messages do not shift. With no language selected colonne is -2 and every text is empty.
        const QString variante0 = colonne >= 0 && champs.size() > colonne ? champs[colonne] : QString();
        const QString variante1 = colonne >= 0 && champs.size() > colonne + 1 ? champs[colonne + 1] : QString();
        m_messages.emplace_back(quorix::DebrouilleMessage(variante0), quorix::DebrouilleMessage(variante1));
        ++m_nbMessages;
    }
    return m_nbMessages;
}

QLocale KVXE2userlang::LocaleTextes() const
{
    // The upper bound matters because ChargeListeLangues can shorten the list without resetting
    // the selected index.
    return m_langueCourante >= 0 && m_langueCourante < m_langues.size()
               ? quorix::Collateur::LocaleDeLangue(m_langues[m_langueCourante])
               : QLocale();
}

QString KVXE2userlang::RetourneMessage(int32_t numero, int32_t variante) const
{
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    // Number 0 gives the empty placeholder once a language is loaded.
    if (numero < 0 || static_cast<size_t>(numero) >= m_messages.size())
        return QString();
    const auto& message = m_messages[static_cast<size_t>(numero)];
    return variante == 0 ? message.first : message.second;
}
