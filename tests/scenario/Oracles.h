#pragma once
// What the road's figures are checked against, computed here without the program: a generated
// three-author text, a plain tokenizer that counts it and the exact hypergeometric tail.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace oracle {

// --- The corpus ----------------------------------------------------------------------------------

// A fixed sequence that does not depend on the standard library's distributions.
class Hasard {
public:
    explicit Hasard(uint32_t graine) : m_x(graine) {}
    uint32_t Suivant()
    {
        m_x = m_x * 1664525u + 1013904223u;
        return m_x >> 8;
    }
    // 0 .. n-1, the low ranks drawn more often, as words are in a text.
    int Rang(int n) { return int(double(Suivant() % 100000) / 100000.0 * double(Suivant() % 100000) / 100000.0 * n); }
    bool Tirage(int pourMille) { return int(Suivant() % 1000) < pourMille; }

private:
    uint32_t m_x;
};

struct Auteur {
    const char* nom;
    const char* oeuvre;
    std::vector<const char*> propres;  // words of this author alone
    const char* favori;                 // a shared word this author uses much more
};

inline const std::vector<Auteur>& Auteurs()
{
    static const std::vector<Auteur> a = {
        {"Balzac", "Goriot", {"Rastignac", "pension", "Vauquer", "écus", "Goriot", "Delphine"}, "argent"},
        {"Flaubert", "Éducation", {"Emma", "Yonville", "pharmacien", "Homais", "Rodolphe", "bal"}, "rêve"},
        {"Zola", "Germinal", {"Étienne", "grève", "coron", "Maheu", "fosse", "houille"}, "faim"},
    };
    return a;
}

inline const std::vector<const char*>& Communs()
{
    static const std::vector<const char*> c = {
        "le",   "la",     "de",     "et",     "à",     "un",     "une",     "il",      "elle",   "était",
        "dans", "où",     "déjà",   "très",   "père",  "mère",   "cœur",    "château", "forêt",  "élève",
        "Noël", "naïf",   "garçon", "fenêtre", "âme",  "île",    "soir",    "matin",   "maison", "rue",
        "argent", "rêve", "faim",   "yeux",   "tête",  "main",   "après",   "même",    "jamais", "été",
        "hôtel", "fête",  "théâtre", "société", "vérité", "misère", "prière", "lumière", "ça",    "voilà"};
    return c;
}

// The text of the corpus: four rounds of the three authors, each chapter keyed by its author and
// its work, sections parted by "§", sentences with commas, full stops and elisions.
inline QByteArray TexteCorpus()
{
    Hasard h(2026);
    QString t = QStringLiteral("\uFEFF");
    const auto& communs = Communs();
    for (int tour = 0; tour < 4; ++tour) {
        for (const Auteur& a : Auteurs()) {
            t += QStringLiteral("<auteur=%1> <œuvre=%2>\r\n").arg(QString::fromUtf8(a.nom), QString::fromUtf8(a.oeuvre));
            for (int phrase = 0; phrase < 30; ++phrase) {
                const int longueur = 6 + int(h.Suivant() % 9);
                for (int m = 0; m < longueur; ++m) {
                    QString mot;
                    if (h.Tirage(90))
                        mot = QString::fromUtf8(a.propres[h.Suivant() % a.propres.size()]);
                    else if (h.Tirage(60))
                        mot = QString::fromUtf8(a.favori);
                    else
                        mot = QString::fromUtf8(communs[size_t(h.Rang(int(communs.size())))]);
                    if (m == 0 && h.Tirage(200))
                        t += QStringLiteral("l'");
                    t += mot;
                    t += m + 1 < longueur && h.Tirage(80) ? QStringLiteral(", ") : QStringLiteral(" ");
                }
                t += QStringLiteral(".");
                t += phrase % 10 == 9 ? QStringLiteral("\r\n§\r\n") : QStringLiteral(" ");
            }
            t += QStringLiteral("\r\n");
        }
    }
    return t.toUtf8();
}

// --- A plain tokenizer ---------------------------------------------------------------------------

// Words run between blanks, line ends and the punctuation of the corpus; a key is "<type=content>".
struct Comptage {
    std::map<QString, int> frequences;                         // form -> occurrences
    std::map<QString, std::map<QString, int>> parAuteur;      // author -> form -> occurrences
    std::map<QString, int> tailleAuteur;                      // author -> occurrences
    std::vector<std::set<QString>> formesSection;             // forms of each "§" section
    std::set<QString> cles, contenus;
    std::vector<QString> sequence;                            // the forms in text order
    int nbocc = 0;
};

inline Comptage Compte(const QByteArray& utf8, const QString& ponctuation)
{
    const QString t = QString::fromUtf8(utf8).remove(QChar(0xFEFF));
    Comptage c;
    c.formesSection.emplace_back();
    QString auteur;
    const QString finMot = ponctuation + QStringLiteral(" \t\r\n<>&§¶");
    for (qsizetype i = 0; i < t.size();) {
        const QChar x = t[i];
        if (x == u'<') {
            const qsizetype egal = t.indexOf(u'=', i);
            const qsizetype fin = t.indexOf(u'>', egal);
            const QString type = t.mid(i + 1, egal - i - 1), contenu = t.mid(egal + 1, fin - egal - 1);
            c.cles.insert(type);
            c.contenus.insert(contenu);
            if (type == QLatin1String("auteur"))
                auteur = contenu;
            i = fin + 1;
        } else if (x == u'§') {
            c.formesSection.emplace_back();
            ++i;
        } else if (finMot.contains(x)) {
            ++i;
        } else {
            qsizetype j = i;
            while (j < t.size() && !finMot.contains(t[j]))
                ++j;
            const QString mot = t.mid(i, j - i);
            ++c.frequences[mot];
            ++c.parAuteur[auteur][mot];
            ++c.tailleAuteur[auteur];
            c.formesSection.back().insert(mot);
            c.sequence.push_back(mot);
            ++c.nbocc;
            i = j;
        }
    }
    return c;
}

// --- Specificities: the exact hypergeometric tail ------------------------------------------------

inline long double LnComb(long double n, long double k)
{
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

// P(X = k) for k occurrences of a form of frequency F among t of T.
inline long double Ponctuelle(int T, int t, int F, int k)
{
    if (k < std::max(0, t + F - T) || k > std::min(t, F))
        return 0;
    return std::exp(LnComb(F, k) + LnComb(T - F, t - k) - LnComb(T, t));
}

// The signed score before rounding: 1 + |log10| of the whole tail on the side of k away from the
// mode, 0 when the point probability or the tail passes the threshold s.
inline double Score(int T, int t, int F, int k, double s)
{
    const long double p = Ponctuelle(T, t, F, k);
    if (p > s)
        return 0;
    const bool sousEmploi = double(F + 1) * double(t + 1) / double(T + 2) > k;
    long double queue = 0;
    if (sousEmploi)
        for (int i = 0; i <= k; ++i)
            queue += Ponctuelle(T, t, F, i);
    else
        for (int i = k; i <= std::min(t, F); ++i)
            queue += Ponctuelle(T, t, F, i);
    if (queue > s)
        return 0;
    const double l = double(std::log10(queue));
    return sousEmploi ? l - 1 : 1 - l;
}

inline int Arrondi(double r) { return r >= 0 ? int(r + 0.5) : int(r - 0.5); }

// Whether a program's rounded score agrees with the exact one: equal, or one off where the exact
// score lies so close to a half that the program's cut-off walk may round it the other way.
inline bool Accord(int programme, double exact)
{
    if (programme == Arrondi(exact))
        return true;
    const double reste = std::fabs(exact - std::trunc(exact));
    return std::abs(programme - Arrondi(exact)) == 1 && std::fabs(reste - 0.5) < 0.02;
}

}  // namespace oracle
