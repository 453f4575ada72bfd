/*
 * The constructor does all the work, and the accessors only hand back what it stored. It turns the
 * second line of the .par file into an array of counts, formats some of them with labels from the
 * message table, and lets the last count, a flag, decide on the warning. Only when that flag is 0
 * and a text path was given is the text itself examined.
 */
#include "VerifSegmentation.h"

#include "ClesSansValeur.h"
#include "InterfaceMessages.h"
#include "TexteUtf8.h"

#include <QFileInfo>

VerifSegmentation::VerifSegmentation(const QString& cheminPar, const InterfaceMessages* messages,
                                     const QString& cheminTexte)
    : m_cheminPar(cheminPar), m_messages(messages)
{
    QStringList lignes;
    int32_t lues = 0;
    if (quorix::LitPremieresLignes(cheminPar, 4, lignes) && lignes.size() >= 2) {
        // A number counts only when a blank follows it, as the base loader reads it.
        const QString& compteurs = lignes.at(1);
        qsizetype debut = 0;
        // With "12 7 " both numbers are stored; with "12 7" the 7 is dropped, as no blank closes
        // it.
        for (qsizetype i = 0; i < compteurs.size() && lues < NbValeurs; ++i) {
            if (compteurs.at(i) != u' ')
                continue;
            int32_t v = 0;
            if (!quorix::ConvertitEntier(QStringView(compteurs).mid(debut, i - debut), v))
                break;
            // Values are stored by position, so the enum's order must match the order of the
            // counts in the file.
            m_valeurs[size_t(lues++)] = v;
            debut = i + 1;
        }
        if (lignes.size() > 2)
            m_delimsFormes = lignes.at(2).trimmed();
        if (lignes.size() > 3)
            m_delimsSections = lignes.at(3).trimmed();
    }
    // Without its flag the file cannot vouch for the keys.
    if (lues < NbValeurs)
        m_valeurs[DrapeauCles] = 0;

    const auto valeur = [this](int v) { return QString::number(m_valeurs[size_t(v)]); };
    m_lignes << texte(142) + QStringLiteral(":\t") + QFileInfo(cheminPar).completeBaseName()
             << texte(108) + QStringLiteral(":\t") + valeur(Nbocc)
             << texte(109) + QStringLiteral(":\t\t") + valeur(Nbform)
             << texte(110) + QStringLiteral(":\t\t") + valeur(Nhap)
             << texte(156) + QStringLiteral(":\t") + valeur(Fmax)
             << (m_valeurs[DrapeauCles] != 0 ? QString()
                                             : QStringLiteral("\n\nCheck tokenization!"));
    if (m_valeurs[DrapeauCles] != 0 || cheminTexte.isEmpty())
        return;
    m_clesSansValeur = quorix::ResumeClesSansValeur(cheminTexte, m_messages);
}

QString VerifSegmentation::texte(int32_t numero) const
{
    // Without a message table the labels are empty, but the counts still show.
    return m_messages ? m_messages->RetourneMessage(numero, 0) : QString();
}
