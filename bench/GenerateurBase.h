#pragma once
// A synthetic corpus base for the benchmarks: forms drawn from a Zipf-like law, a sentence
// delimiter every few words and a key <k=pN> opening a new part at regular intervals.

#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace bench {

struct ParametresBase {
    int32_t nbItems = 10'000'000;
    int32_t nbFormes = 100'000;   // vocabulary drawn from (not all may occur)
    int32_t nbParties = 100;      // contents of the key "k", cycled through
    int32_t itemsParPartie = 0;   // 0: nbItems / (4 * nbParties), so each content recurs
    double exposant = 1.0;        // Zipf exponent
    uint32_t graine = 42;
    int32_t copies = 1;           // the text is this many copies of one passage of nbItems / copies
    // The text of the rare mark that ends some sentences instead of ".": "¶", or "§" for a text
    // cut into sections of a few thousand items.
    std::string marque = "\xC2\xB6";

};

// Writes <dossier>/<nom>.par/.dic/.num and returns the .par path.
inline QString GenereBase(const QString& dossier, const QString& nom, const ParametresBase& p)
{
    std::mt19937 alea(p.graine);
    std::vector<double> cumul(size_t(p.nbFormes));
    double s = 0;
    for (int32_t r = 0; r < p.nbFormes; ++r) {
        s += 1.0 / std::pow(double(r + 1), p.exposant);
        cumul[size_t(r)] = s;
    }
    std::uniform_real_distribution<double> u(0.0, s);
    std::uniform_int_distribution<int> phrase(5, 25);

    // Provisional numbering: forms 0..F-1, then ".", "¶", key "k", contents p0..pN-1.
    const int32_t F = p.nbFormes, POINT = F, PIED = F + 1, CLE = F + 2, CTNU0 = F + 3;
    const int32_t parPartie = p.itemsParPartie > 0 ? p.itemsParPartie
                                                   : std::max(3, p.nbItems / std::max(1, 4 * p.nbParties));
    std::vector<int32_t> texte;
    texte.reserve(size_t(p.nbItems));
    int32_t partie = 0, avantPoint = phrase(alea);
    const int32_t parCopie = p.nbItems / std::max(1, p.copies);
    while (int32_t(texte.size()) < parCopie) {
        const int32_t pos = int32_t(texte.size());
        if (pos % parPartie == 0 && pos + 2 <= parCopie) {
            texte.push_back(CLE);
            texte.push_back(CTNU0 + partie);
            partie = (partie + 1) % std::max(1, p.nbParties);
        } else if (--avantPoint <= 0) {
            texte.push_back((pos % 97 == 0) ? PIED : POINT);
            avantPoint = phrase(alea);
        } else {
            const double x = u(alea);
            texte.push_back(int32_t(std::lower_bound(cumul.begin(), cumul.end(), x) - cumul.begin()));
        }
    }

    const std::vector<int32_t> passage = texte;
    for (int32_t c = 1; c < p.copies; ++c)
        texte.insert(texte.end(), passage.begin(), passage.end());

    const int32_t nbProv = CTNU0 + std::max(1, p.nbParties);
    std::vector<int32_t> freq(size_t(nbProv), 0);
    for (int32_t e : texte)
        ++freq[size_t(e)];
    auto texteDe = [&](int32_t e) -> std::string {
        if (e < F)
            return "w" + std::to_string(e);
        if (e == POINT)
            return ".";
        if (e == PIED)
            return p.marque;
        if (e == CLE)
            return "k";
        return "p" + std::to_string(e - CTNU0);
    };
    // Final numbering: forms that occur by decreasing frequency, then the other entries that occur.
    std::vector<int32_t> formes;
    for (int32_t e = 0; e < F; ++e)
        if (freq[size_t(e)] > 0)
            formes.push_back(e);
    std::stable_sort(formes.begin(), formes.end(),
                     [&](int32_t a, int32_t b) { return freq[size_t(a)] > freq[size_t(b)]; });
    std::vector<int32_t> ordre = formes;
    int32_t nbPonct = 0, nbCle = 0, nbCtnu = 0;
    for (int32_t e = F; e < nbProv; ++e)
        if (freq[size_t(e)] > 0) {
            ordre.push_back(e);
            (e < CLE ? nbPonct : e == CLE ? nbCle : nbCtnu) += 1;
        }
    std::vector<int32_t> final(size_t(nbProv), -1);
    for (size_t i = 0; i < ordre.size(); ++i)
        final[size_t(ordre[i])] = int32_t(i);
    // Ranks: any permutation serves the benchmarks; use the order of the texts in bytes.
    std::vector<int32_t> parTexte(ordre.size());
    std::iota(parTexte.begin(), parTexte.end(), 0);
    std::sort(parTexte.begin(), parTexte.end(),
              [&](int32_t a, int32_t b) { return texteDe(ordre[size_t(a)]) < texteDe(ordre[size_t(b)]); });
    std::vector<int32_t> rang(ordre.size());
    for (size_t r = 0; r < parTexte.size(); ++r)
        rang[size_t(parTexte[r])] = int32_t(r);

    int32_t nbocc = 0, nhap = 0, fmax = 0;
    for (int32_t f : formes) {
        nbocc += freq[size_t(f)];
        nhap += freq[size_t(f)] == 1;
        fmax = std::max(fmax, freq[size_t(f)]);
    }

    QDir().mkpath(dossier);
    const QString prefixe = dossier + "/" + nom + ".";
    const std::string bom = "\xEF\xBB\xBF";
    auto ecrit = [](const QString& chemin, const std::string& octets) {
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(octets.data(), qint64(octets.size()));
    };
    std::string par = bom + "Q5.10 " + (dossier + "/" + nom).toStdString() + "\r\n";
    for (int32_t v : {int32_t(texte.size()), int32_t(ordre.size()), nbocc, int32_t(formes.size()), fmax, nhap, nbPonct,
                      nbCle, nbCtnu, 1})
        par += std::to_string(v) + " ";
    par += "\r\n.\xC2\xA7\r\n\xC2\xA7\r\n";
    ecrit(prefixe + "par", par);

    std::string dic = bom;
    for (size_t i = 0; i < ordre.size(); ++i)
        dic += std::to_string(freq[size_t(ordre[i])]) + "\t" + std::to_string(rang[i]) + "\t" + texteDe(ordre[i])
               + "\r\n";
    ecrit(prefixe + "dic", dic);

    std::string num = bom;
    num.reserve(texte.size() * 7);
    for (int32_t e : texte) {
        num += std::to_string(final[size_t(e)]);
        num += "\r\n";
    }
    ecrit(prefixe + "num", num);
    return prefixe + "par";
}

// A generated base, loaded, with the entry of its key "k".
struct BaseChargee {
    QTemporaryDir dir;
    baseQuorix14 base;
    int32_t cle = -1;
    explicit BaseChargee(const ParametresBase& p, const QString& nom = QStringLiteral("zipf"))
    {
        base.ChargeBase(GenereBase(dir.path(), nom, p));
        cle = base.getNumCle(QStringLiteral("k"));
    }
};

// The default base, generated once per benchmark program in a temporary folder.
struct BaseParDefaut {
    QTemporaryDir dir;
    QString par;
    BaseParDefaut() { par = GenereBase(dir.path(), "zipf", ParametresBase{}); }
};

inline const QString& CheminBaseParDefaut()
{
    static BaseParDefaut b;
    return b.par;
}

}  // namespace bench
