/*
 * Counts the tokens, sorts the distinct ones into entries, derives ranks and totals from that
 * order, then writes three text files. An entry's position in the sorted list is its number: it
 * fixes the entry's line in the .dic and is the value written for each of its occurrences in the
 * .num. The kind given by genreJeton drives the sort, the counts and the removal of the leading
 * mark.
 */
#pragma once
// A corpus base written from a list of tokens, numbered as the segmenter numbers them:
// forms by decreasing frequency, then punctuation, key types ("<name") and key contents
// ("=value"). Ranks follow the code-unit order of the texts.

#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace test {

// Returns 0 for a form, 1 for punctuation, 2 for a key type and 3 for a content. The marks are
// tested first, so a lone "<" or "=" is not punctuation; an empty token counts as a form.
inline int genreJeton(const QString& t)
{
    if (t.startsWith(u'<'))
        return 2;
    if (t.startsWith(u'='))
        return 3;
    if (t.size() == 1 && !t.at(0).isLetterOrNumber())
        return 1;
    return 0;
}

// Writes <dossier>/<nom>.par/.dic/.num for the tokens and returns the .par path.
inline QString EcritBase(const QString& dossier, const QStringList& jetons,
                         const QString& nom = QStringLiteral("synth"))
{
    std::map<QString, int32_t> freq;
    for (const QString& j : jetons)
        ++freq[j];
    std::vector<QString> entrees;
    for (const auto& [t, f] : freq)
        entrees.push_back(t);
    // The map hands the entries over in text order, and the stable sort keeps it among forms of
    // equal frequency and within the other kinds.
    std::stable_sort(entrees.begin(), entrees.end(), [&](const QString& a, const QString& b) {
        const int ga = genreJeton(a), gb = genreJeton(b);
        if (ga != gb)
            return ga < gb;
        return ga == 0 && freq[a] > freq[b];
    });
    std::map<QString, int32_t> numero;
    int32_t compte[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < entrees.size(); ++i) {
        numero[entrees[i]] = int32_t(i);
        ++compte[genreJeton(entrees[i])];
    }
    std::vector<int32_t> parTexte(entrees.size());
    std::iota(parTexte.begin(), parTexte.end(), 0);
    // Ranks run over all kinds together, marks included. The tokens "le , chat le" give the
    // entries le, chat and the comma, numbered 0, 1, 2, with ranks 2, 1, 0.
    std::sort(parTexte.begin(), parTexte.end(),
              [&](int32_t a, int32_t b) { return entrees[size_t(a)] < entrees[size_t(b)]; });
    std::vector<int32_t> rang(entrees.size());
    for (size_t r = 0; r < parTexte.size(); ++r)
        rang[size_t(parTexte[r])] = int32_t(r);

    int32_t nbocc = 0, fmax = 0, nhap = 0;
    // Forms hold the first compte[0] numbers, so this covers them alone. The same tokens give
    // nbocc 3, fmax 2 and nhap 1.
    for (int32_t i = 0; i < compte[0]; ++i) {
        const int32_t f = freq[entrees[size_t(i)]];
        nbocc += f;
        fmax = std::max(fmax, f);
        nhap += f == 1;
    }
    auto sansGenre = [](const QString& t) { return genreJeton(t) >= 2 ? t.mid(1) : t; };

    QDir().mkpath(dossier);
    const QString prefixe = QDir(dossier).filePath(nom) + u'.';
    auto ecrit = [](const QString& chemin, const QString& texte) {
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("\xEF\xBB\xBF" + texte.toUtf8());
    };
    QString par = QStringLiteral("Q5.10 ") + dossier + QStringLiteral("\r\n");
    for (int32_t v : {int32_t(jetons.size()), int32_t(entrees.size()), nbocc, compte[0], fmax, nhap,
                      compte[1], compte[2], compte[3], 1})
        par += QString::number(v) + u' ';
    par += QStringLiteral("\r\n.,;\r\n;\r\n");
    ecrit(prefixe + "par", par);
    QString dic;
    for (size_t i = 0; i < entrees.size(); ++i)
        dic += QString::number(freq[entrees[i]]) + u'\t' + QString::number(rang[i]) + u'\t'
               + sansGenre(entrees[i]) + QStringLiteral("\r\n");
    ecrit(prefixe + "dic", dic);
    QString num;
    for (const QString& j : jetons)
        num += QString::number(numero[j]) + QStringLiteral("\r\n");
    ecrit(prefixe + "num", num);
    return prefixe + "par";
}

}  // namespace test
