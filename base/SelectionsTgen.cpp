/*
 * Saves groups of text positions as an XML text of 0/1 flags and reads such a text back. The
 * writer lays out one flag and one space per position. The reader moves a cursor, Lecteur, forward
 * over the bytes: it takes the announced count, then one selection element after another, and
 * turns the flags into ascending positions. Groups gather in a local list that reaches the caller
 * only after the last check, so a failure leaves the caller's list empty and a reason in the error
 * text.
 */
#include "SelectionsTgen.h"

#include "TexteXML.h"
#include "Tgen.h"

#include <algorithm>
#include <cctype>

namespace {

// Goes once from left to right and never rescans its own output, so "&amp;lt;" gives "&lt;" and
// not "<". An "&" that starts none of the five entities is copied as it stands.
QString DesechappeAttribut(const QString& texte)
{
    static const std::pair<const char*, char16_t> entites[] = {
        {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&apos;", u'\''}};
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        bool remplace = false;
        if (texte[i] == u'&') {
            for (const auto& [nom, c] : entites) {
                const QLatin1StringView v(nom);
                if (QStringView(texte).mid(i).startsWith(v)) {
                    r += QChar(c);
                    i += v.size();
                    remplace = true;
                    break;
                }
            }
        }
        if (!remplace)
            r += texte[i++];
    }
    return r;
}

// A reader over the bytes that never runs past their end.
class Lecteur {
public:
    explicit Lecteur(const QByteArray& octets) : m_o(octets) {}

    // Moves past the next occurrence of the text; false (position unchanged) when there is none.
    bool Passe(const QByteArray& texte)
    {
        const qsizetype i = m_o.indexOf(texte, m_pos);
        if (i < 0)
            return false;
        m_pos = i + texte.size();
        return true;
    }
    // The bytes up to the next occurrence of the character, which is passed.
    bool JusquA(char c, QByteArray& lu)
    {
        // When the character is absent, both lu and the position stay as they were.
        const qsizetype i = m_o.indexOf(c, m_pos);
        if (i < 0)
            return false;
        lu = m_o.mid(m_pos, i - m_pos);
        m_pos = i + 1;
        return true;
    }
    void Blancs()
    {
        // The cast is needed because char may be signed and isspace is undefined for negative
        // values, which UTF-8 bytes above 127 would give.
        while (m_pos < m_o.size() && std::isspace(static_cast<unsigned char>(m_o[m_pos])))
            ++m_pos;
    }
    // mid() clips at the end of the array, so a remainder shorter than the text simply compares
    // unequal.
    bool Suit(const QByteArray& texte) const { return m_o.mid(m_pos, texte.size()) == texte; }
    // Moves past the text when it comes next.
    bool Prend(const QByteArray& texte)
    {
        if (!Suit(texte))
            return false;
        m_pos += texte.size();
        return true;
    }
    qsizetype Position() const { return m_pos; }
    void Place(qsizetype p) { m_pos = p; }

private:
    // Held by reference, so the byte array must outlive the reader.
    const QByteArray& m_o;
    qsizetype m_pos = 0;
};

// Always returns false, so that a caller can record the reason and leave in one statement.
bool Echec(QString& erreur, const QString& raison)
{
    erreur = raison;
    return false;
}

}  // namespace

// A null group is still written, with an empty label and all flags 0, which keeps numTgen equal to
// the number of elements.
QByteArray EcritSelectionsTgen(const std::vector<const Tgen*>& groupes, int32_t nbitem)
{
    const int32_t n = std::max(nbitem, 0);
    QByteArray o;
    o += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"";
    o += QByteArray::number(qlonglong(groupes.size()));
    o += "\">";
    for (const Tgen* g : groupes) {
        o += "\n<selection nom=\"";
        o += EchappeXML(g ? g->RetourneLibelle() : QString()).toUtf8();
        o += "\">";
        // The flag of position p sits at byte 2p, with a space after it: for n = 3 and the single
        // position 1 the result is "0 1 0 ". Positions outside the base are dropped, and a
        // repeated one sets the same byte again.
        QByteArray drapeaux(qsizetype(n) * 2, ' ');
        if (g)
            for (int32_t p : g->EnsembleOcc)
                if (p >= 0 && p < n)
                    drapeaux[qsizetype(p) * 2] = '1';
        for (qsizetype i = 0; i < drapeaux.size(); i += 2)
            if (drapeaux[i] != '1')
                drapeaux[i] = '0';
        o += drapeaux;
        o += "\n</selection>";
    }
    o += "</SELECTIONS>";
    return o;
}

bool LitSelectionsTgen(const QByteArray& contenu, int32_t nbitem, std::vector<SelectionLue>& groupes,
                       QString& erreur)
{
    groupes.clear();
    Lecteur l(contenu);
    QByteArray lu;
    if (!l.Passe("<SELECTIONS") || !l.Passe("numTgen=\"") || !l.JusquA('"', lu))
        return Echec(erreur, QStringLiteral("l'élément SELECTIONS et son nombre de sélections manquent"));
    bool ok = false;
    const qlonglong annonces = lu.trimmed().toLongLong(&ok);
    if (!ok || annonces < 0)
        return Echec(erreur, QStringLiteral("le nombre de sélections « %1 » n'est pas un nombre")
                                 .arg(QString::fromUtf8(lu)));
    // Passe rather than Prend, so further attributes before the ">" are skipped.
    if (!l.Passe(">"))
        return Echec(erreur, QStringLiteral("l'élément SELECTIONS n'est pas fermé"));

    std::vector<SelectionLue> lus;
    for (;;) {
        l.Blancs();
        // Reading stops here; whatever follows the closing tag is not looked at.
        if (l.Suit("</SELECTIONS>"))
            break;
        if (!l.Prend("<selection"))
            return Echec(erreur, QStringLiteral("un élément selection ou la fin du fichier manque après la sélection %1")
                                     .arg(lus.size()));
        const int32_t numero = int32_t(lus.size()) + 1;
        l.Blancs();
        if (!l.Prend("nom=\"") || !l.JusquA('"', lu))
            return Echec(erreur, QStringLiteral("la sélection %1 n'a pas de nom").arg(numero));
        SelectionLue s;
        s.libelle = DesechappeAttribut(QString::fromUtf8(lu));
        // JusquA also consumes the "<" that ends the flags.
        if (!l.Passe(">") || !l.JusquA('<', lu))
            return Echec(erreur, QStringLiteral("la sélection %1 est incomplète").arg(numero));
        int32_t compte = 0;
        for (qsizetype i = 0; i < lu.size(); ++i) {
            const char c = lu[i];
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            if (c != '0' && c != '1')
                return Echec(erreur, QStringLiteral("la sélection %1 contient « %2 » au lieu de 0 ou 1")
                                         .arg(numero)
                                         .arg(QChar::fromLatin1(c)));
            // Surplus flags are counted but not stored, so the message below can give the true
            // count while the positions stay below nbitem.
            if (c == '1' && compte < nbitem)
                s.positions.push_back(compte);
            ++compte;
        }
        if (compte != nbitem)
            return Echec(erreur, QStringLiteral("la sélection %1 compte %2 positions, la base courante %3 : "
                                                "le fichier a été écrit pour une autre base")
                                     .arg(numero)
                                     .arg(compte)
                                     .arg(nbitem));
        // Steps back onto the "<" consumed by JusquA, so that the closing tag can be matched
        // whole.
        l.Place(l.Position() - 1);
        if (!l.Prend("</selection>"))
            return Echec(erreur, QStringLiteral("la sélection %1 n'est pas fermée").arg(numero));
        lus.push_back(std::move(s));
    }
    if (qlonglong(lus.size()) != annonces)
        return Echec(erreur, QStringLiteral("le fichier annonce %1 sélections et en contient %2")
                                 .arg(annonces)
                                 .arg(lus.size()));
    groupes = std::move(lus);
    return true;
}
