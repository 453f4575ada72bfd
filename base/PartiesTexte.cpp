/*
 * Finds and writes out the parts of a partition by scanning the base's numbered text, where a
 * section opens with the partition's key followed by a content number. IntervallesPartie gives the
 * positions a part covers, while texteSections rebuilds its text for both TextePartie and
 * ExtraitPartie. LitNumerosPermutation stands apart and parses a line of integers.
 */
#include "PartiesTexte.h"

#include "Partition.h"
#include "TexteUtf8.h"
#include "baseQuorix14.h"

#include <limits>

namespace {

bool partieValide(const Partition& p, int32_t partie)
{
    // Checked before the base is dereferenced or ContenusParties indexed; both callers return an
    // empty result when it fails.
    return p.Base && p.Cle >= 0 && partie >= 0 && partie < p.NbParties
           && size_t(partie) < p.ContenusParties.size();
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> IntervallesPartie(const Partition& partition, int32_t partie)
{
    std::vector<std::pair<int32_t, int32_t>> runs;
    if (!partieValide(partition, partie))
        return runs;
    const std::vector<int32_t>& t = partition.Base->TexteNumerote();
    const int32_t n = int32_t(t.size());
    const int32_t k = partition.Cle;
    const int32_t nom = partition.ContenusParties[size_t(partie)];
    int32_t debut = -1;
    // Stops one short of the end because each key is read with the entry after it. With key k and
    // the text k A x k B y k A z, part A gives (0, 2) and (6, 8), both ends included. Adjacent
    // sections of the same part merge into one interval.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (t[size_t(i)] != k)
            continue;
        const bool memePartie = t[size_t(i) + 1] == nom;
        if (debut < 0 && memePartie)
            debut = i;
        else if (debut >= 0 && !memePartie) {
            runs.emplace_back(debut, i - 1);
            debut = -1;
        }
    }
    if (debut >= 0)
        runs.emplace_back(debut, n - 1);
    return runs;
}

namespace {

// The part's sections as text, stopping once `limite` forms are written; `separateur` goes
// between sections that do not follow each other.
QString texteSections(const Partition& partition, int32_t partie, int64_t limite, const QString& separateur,
                      int32_t& nbFormes)
{
    QString texte;
    nbFormes = 0;
    if (!partieValide(partition, partie) || limite <= 0)
        return texte;
    const baseQuorix14& base = *partition.Base;
    const std::vector<int32_t>& t = base.TexteNumerote();
    const int32_t n = int32_t(t.size());
    const int32_t k = partition.Cle;
    const int32_t nom = partition.ContenusParties[size_t(partie)];
    const int32_t nbForm = base.Nbform();
    // Entry numbers run through forms, punctuation, keys, then contents. With 100 forms, 10
    // punctuation marks and 5 keys, keys start at 110 and contents at 115.
    const int32_t premiereCle = nbForm + base.Nbponct();
    const int32_t premierContenu = premiereCle + base.Nbcle();
    const QString texteCle = base.RetourneGraphie(k);
    const QString pied = QStringLiteral("¶");
    // The entry after position i, -1 past the end of the text.
    const auto suivant = [&](int32_t i) { return i + 1 < n ? t[size_t(i) + 1] : -1; };

    bool premiere = true;
    int32_t i = 0;
    while (i < n && nbFormes < limite) {
        if (t[size_t(i)] != k || suivant(i) != nom) {
            ++i;
            continue;
        }
        if (!premiere)
            texte += separateur;
        premiere = false;
        texte += u'<' + texteCle + u'=' + base.RetourneGraphie(nom) + u'>';
        // The key and its content were just written as the opening tag.
        i += 2;
        for (; i < n; ++i) {
            const int32_t e = t[size_t(i)];
            // Only a change of content ends the run. The same key with the same content falls
            // through and is written as a tag by the branches below, with no separator.
            if (e == k && suivant(i) != nom) {
                ++i;
                break;
            }
            const QString mot = base.RetourneGraphie(e);
            if (e >= premierContenu)
                texte += mot + u'>';
            else if (e >= premiereCle)
                texte += u'<' + mot + u'=';
            else
                texte += mot + u' ';
            if (mot == pied)
                texte += u'\n';
            // Punctuation, keys and contents do not count towards the limit; the form that reaches
            // it is already written.
            if (e >= 0 && e < nbForm && ++nbFormes >= limite)
                break;
        }
    }
    return texte;
}

}  // namespace

QString TextePartie(const Partition& partition, int32_t partie)
{
    int32_t nbFormes = 0;
    // The count is 32-bit, so this limit never cuts the text.
    return texteSections(partition, partie, std::numeric_limits<int64_t>::max(), QString(), nbFormes);
}

QString ExtraitPartie(const Partition& partition, int32_t partie, int32_t limite, int32_t& nbFormes)
{
    return texteSections(partition, partie, limite, QStringLiteral("\n____________________________________\n"),
                         nbFormes);
}

bool LitNumerosPermutation(const QString& ligne, std::vector<int32_t>& numeros)
{
    numeros.clear();
    for (const QString& mot : ligne.split(u' ', Qt::SkipEmptyParts)) {
        int32_t v = 0;
        // Trimming removes other white space, such as a line end, since the split is on blanks
        // alone. On failure, numeros keeps the values read before the bad word; an empty line
        // succeeds with none.
        if (!quorix::ConvertitEntier(QStringView(mot).trimmed(), v))
            return false;
        numeros.push_back(v);
    }
    return true;
}
