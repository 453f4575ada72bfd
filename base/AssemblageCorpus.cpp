/*
 * Joins texts into one corpus file, streaming each piece through a reader into a buffered UTF-8
 * writer. Depending on the mode, a piece is copied in blocks under a key line with its name, or
 * read line by line and cut at the markers. Write errors are only remembered on the way and decide
 * at closing whether the new file replaces the old one.
 */
#include "AssemblageCorpus.h"

#include "EcritureFichier.h"
#include "TexteUtf8.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace quorix {

namespace {

QString numero(int32_t n)
{
    // Pads to four digits and never shortens: 7 gives 0007, 12345 stays 12345.
    return QString::number(n).rightJustified(4, u'0');
}

// The corpus file, written through one buffer that is encoded into and flushed by the megabyte.
class Sortie {
public:
    explicit Sortie(const QString& chemin) : m_fichier(chemin) {}
    bool ouvre()
    {
        if (!m_fichier.open(QIODevice::WriteOnly))
            return false;
        // A quarter more than the flush threshold leaves room for the text that crosses it, so the
        // buffer seldom has to grow.
        m_tampon.reserve(kPlein + (kPlein >> 2));
        m_tampon.append("\xEF\xBB\xBF");
        return true;
    }
    void ecrit(QStringView texte)
    {
        const qsizetype debut = m_tampon.size();
        // Grows the buffer to the encoder's worst case, encodes straight into it, then trims it to
        // the bytes really written.
        m_tampon.resize(debut + m_encodeur.requiredSpace(texte.size()));
        char* fin = m_encodeur.appendToBuffer(m_tampon.data() + debut, texte);
        m_tampon.truncate(fin - m_tampon.constData());
        if (m_tampon.size() >= kPlein)
            vide();
    }
    bool ferme()
    {
        // The last flush must come before the error test, as it can fail too.
        vide();
        if (m_erreur) {
            m_fichier.cancelWriting();
            return false;
        }
        return ValideSauvegarde(m_fichier);
    }

private:
    static constexpr qsizetype kPlein = 1 << 20;
    void vide()
    {
        // A short write sets the flag for good; later text is still accepted, but ferme then
        // cancels the file.
        if (!m_tampon.isEmpty() && m_fichier.write(m_tampon) != m_tampon.size())
            m_erreur = true;
        m_tampon.truncate(0);
    }

    QSaveFile m_fichier;
    // One encoder serves the whole file because it keeps state: a surrogate pair split between two
    // blocks is still encoded as one character.
    QStringEncoder m_encodeur{QStringConverter::Utf8};
    QByteArray m_tampon;
    bool m_erreur = false;
};

// Both writers: false when the text held no character.
bool ecritTexte(LecteurTexte& lecteur, const QString& remplacement, Sortie& sortie)
{
    bool lu = false;
    QString bloc;
    while (lecteur.litBloc(bloc)) {
        lu = lu || !bloc.isEmpty();
        // Only a single character is searched for, so a match can't straddle two blocks.
        if (!remplacement.isEmpty())
            bloc.replace(u'<', remplacement);
        sortie.ecrit(bloc);
    }
    return lu;
}

bool ecritParties(LecteurTexte& lecteur, const ParametresAssemblage& p, Sortie& sortie)
{
    bool lu = false;
    // Starts again for each text, so every text's parts are numbered from 0001.
    int32_t compteur = 0;
    QString ligne;
    while (lecteur.litLigne(ligne)) {
        lu = true;
        sortie.ecrit(CoupeAuxMarqueurs(ligne, p.marqueur, p.clef, compteur));
        sortie.ecrit(u"\r\n");
    }
    return lu;
}

}  // namespace

QString ValeurClef(const QString& nom)
{
    QString valeur = nom;
    for (QChar& c : valeur) {
        if (c == u'<' || c == u'=' || c == u'>' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    return valeur;
}

QString CoupeAuxMarqueurs(const QString& ligne, const QString& marqueur, const QString& clef, int32_t& compteur)
{
    // An empty marker would match at every position and cut after each character.
    if (marqueur.isEmpty())
        return ligne;
    QString resultat;
    qsizetype debut = 0;
    // With the marker ** and the key Part, the line **a**b is cut after its first and fourth
    // characters, giving parts 0001 and 0002. Overlapping markers count too: *** is cut twice.
    for (qsizetype p; (p = ligne.indexOf(marqueur, debut)) >= 0;) {
        // The marker's first character stays before the cut; the search goes on after it.
        resultat += QStringView(ligne).mid(debut, p + 1 - debut);
        resultat += QStringLiteral("\n<") + clef + u'=' + numero(++compteur) + u'>';
        debut = p + 1;
    }
    resultat += QStringView(ligne).mid(debut);
    return resultat;
}

ResultatAssemblage AssembleCorpus(const QString& chemin, const std::vector<PieceCorpus>& pieces,
                                  const ParametresAssemblage& p, const std::function<void(int32_t, int32_t)>& avance)
{
    ResultatAssemblage resultat;
    Sortie sortie(chemin);
    if (!sortie.ouvre())
        return resultat;
    const int32_t total = int32_t(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        LecteurTexte lecteur;
        if (!lecteur.ouvre(pieces[i].chemin)) {
            // Nothing is written for this piece, not even its key line.
            resultat.illisibles.push_back(i);
        } else {
            bool lu = false;
            if (p.mode == 1) {
                // Part 000 holds whatever precedes the first marker.
                sortie.ecrit(u'<' + p.clef + QStringLiteral("=000>\r\n"));
                lu = ecritParties(lecteur, p, sortie);
            } else {
                sortie.ecrit(u'<' + p.clef + u'=' + ValeurClef(pieces[i].nom) + QStringLiteral(">\r\n"));
                lu = ecritTexte(lecteur, p.remplacement, sortie);
            }
            // A text may end without a line break; this one makes the next key start on its own
            // line.
            sortie.ecrit(u"\r\n");
            if (!lu)
                resultat.vides.push_back(i);
        }
        if (avance)
            avance(int32_t(i) + 1, total);
    }
    resultat.ecrit = sortie.ferme();
    return resultat;
}

}  // namespace quorix
