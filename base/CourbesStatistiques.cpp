/*
 * Computes the point series and per-part values behind the statistics curves: vocabulary growth
 * beside a theoretical one, growth of a group's occurrences, ends of parts, frequency ranks, and a
 * group's frequencies or specificities by part. The functions that walk TexteNumerote() count only
 * numbers from 0 to Nbform() - 1; other items take up a position in the text without moving the
 * abscissa. Because they share this count, the ends of parts line up with the x values of the
 * growth curves.
 */
#include "CourbesStatistiques.h"

#include "Partition.h"
#include "Specif.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <map>

std::vector<QPointF> DecimeCourbe(const std::vector<QPointF>& points, size_t maximum)
{
    // A maximum of 1 would make the divisor below zero, so under 2 the points come back whole.
    if (points.size() <= maximum || maximum < 2)
        return points;
    std::vector<QPointF> garde;
    garde.reserve(maximum);
    const size_t dernier = points.size() - 1;
    // Both ends are kept: 11 points reduced to 3 give the indexes 0, 5 and 10.
    for (size_t i = 0; i < maximum; ++i)
        garde.push_back(points[i * dernier / (maximum - 1)]);
    return garde;
}

VocabulaireTheorique::VocabulaireTheorique(const baseQuorix14& base)
    : m_spectre(size_t(std::max(base.Fmax(), 0)) + 1, 0), m_nbform(base.Nbform()), m_nbocc(base.Nbocc())
{
    // Grouping forms by frequency lets each later evaluation cost one step per frequency instead
    // of one per form.
    for (int32_t i = 0; i < m_nbform; ++i) {
        const int32_t f = base.RetourneFrq(i);
        if (f >= 0 && size_t(f) < m_spectre.size())
            ++m_spectre[size_t(f)];
    }
}

// Expected number of distinct forms among n occurrences: a form of frequency f is missed with
// probability (1 - p)^f, and the expected misses are taken off the form count. With one form of
// frequency 1 and one of frequency 3, n = 2 gives p = 0.5 and misses of 0.5 + 0.125 = 0.625,
// truncated to 0, hence 2.
int32_t VocabulaireTheorique::operator()(int32_t n) const
{
    if (m_nbocc <= 0)
        return 0;
    const double p = double(n) / double(m_nbocc);
    // (1 - p)^f by repeated products, f by f.
    double puissance = 1.0, somme = 0.0;
    for (size_t f = 1; f < m_spectre.size(); ++f) {
        puissance *= 1.0 - p;
        somme += double(m_spectre[f]) * puissance;
    }
    return m_nbform - int32_t(somme);
}

CourbesAccVoc CalculeCourbesAccVoc(const baseQuorix14& base)
{
    CourbesAccVoc c;
    const int32_t F = base.Nbform(), T = base.Nbocc();
    // A text of fewer than 100 occurrences is sampled at every one.
    c.pas = std::max(1, T / 100);
    if (T <= 0)
        return c;
    const VocabulaireTheorique theorie(base);
    // Two more than the whole steps: the origin, and a last point when T is not a multiple of the
    // step.
    const size_t points = size_t(T / c.pas) + 2;
    for (auto* courbe : {&c.empirique, &c.theorique, &c.difference})
        courbe->reserve(points);
    c.empirique.emplace_back(0, 0);
    c.theorique.emplace_back(0, 0);
    std::vector<uint8_t> vue(size_t(std::max(F, 0)), 0);
    int32_t occ = 0, distinctes = 0;
    for (int32_t e : base.TexteNumerote()) {
        if (e < 0 || e >= F)
            continue;
        ++occ;
        if (!vue[size_t(e)]) {
            vue[size_t(e)] = 1;
            ++distinctes;
        }
        // With T = 305 the step is 3, so points fall at 3, 6, up to 303, and the second test adds
        // one at 305.
        if (occ % c.pas == 0 || occ == T) {
            const int32_t th = theorie(occ);
            c.empirique.emplace_back(occ, distinctes);
            c.theorique.emplace_back(occ, th);
            c.difference.emplace_back(occ, distinctes - th);
        }
    }
    return c;
}

std::vector<QPointF> CourbeAccroissementTgen(const baseQuorix14& base, const std::vector<int32_t>& positions)
{
    std::vector<QPointF> points;
    points.reserve(positions.size() + 2);
    points.emplace_back(0, 0);
    const std::vector<int32_t>& texte = base.TexteNumerote();
    const int32_t F = base.Nbform();
    int32_t x = 0, y = 0;
    auto suivante = positions.begin();
    for (size_t j = 0; j < texte.size(); ++j) {
        if (texte[j] >= 0 && texte[j] < F)
            ++x;
        // A single cursor moves forward through positions, which must therefore be increasing; a
        // negative or repeated one is skipped here and not counted.
        while (suivante != positions.end() && *suivante < int32_t(j))
            ++suivante;
        if (suivante != positions.end() && *suivante == int32_t(j)) {
            ++y;
            points.emplace_back(x, y);
            ++suivante;
        }
    }
    // Carries the curve flat from the last occurrence to the end of the text.
    points.emplace_back(x, y);
    return points;
}

std::vector<std::pair<int32_t, int32_t>> FinsDesParties(const Partition& partition)
{
    std::vector<std::pair<int32_t, int32_t>> fins;
    if (!partition.Base)
        return fins;
    const std::vector<int32_t>& texte = partition.Base->TexteNumerote();
    const std::vector<SectionPartition>& sections = partition.Sections;
    const int32_t F = partition.Base->Nbform();
    int32_t formes = 0;
    size_t p = 0;
    // A section runs up to the next one's first item; the closing record ends the text.
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        // The bound is clamped to the text, and p never moves back, so each item is counted at
        // most once.
        const size_t fin = std::min(size_t(std::max(sections[s + 1].debut, 0)), texte.size());
        for (; p < fin; ++p)
            formes += texte[p] >= 0 && texte[p] < F;
        // Consecutive sections of one part yield a single end. The last real section closes its
        // part whatever part number the closing record bears.
        if (s + 2 == sections.size() || sections[s + 1].partie != sections[s].partie)
            fins.emplace_back(formes, sections[s].partie);
    }
    return fins;
}

std::vector<QPointF> CourbeZipf(const baseQuorix14& base)
{
    std::map<int32_t, int32_t> formesParFrequence;
    for (int32_t i = 0; i < base.Nbform(); ++i)
        ++formesParFrequence[base.RetourneLexm(i).frequence];
    int32_t cumul = 0;
    // Cumulating from the highest frequency down gives the rank of the last form at each
    // frequency: frequencies 5, 2, 2, 1 yield the points (4, 1), (3, 2) and (1, 5).
    for (auto it = formesParFrequence.rbegin(); it != formesParFrequence.rend(); ++it) {
        cumul += it->second;
        it->second = cumul;
    }
    std::vector<QPointF> points;
    points.reserve(formesParFrequence.size());
    for (const auto& [frequence, nombre] : formesParFrequence)
        points.emplace_back(nombre, frequence);
    return points;
}

namespace {

int32_t taillePartie(const Partition& partition, size_t i)
{
    // A missing, zero or negative size becomes 1, so that callers can divide by it.
    const int32_t t = i < partition.TaillesParties.size() ? partition.TaillesParties[i] : 0;
    return t > 0 ? t : 1;
}

}  // namespace

std::vector<int32_t> FrequencesTgenParties(const Partition& partition, const Tgen& groupe, bool relatives)
{
    std::vector<int32_t> valeurs = partition.NbOccTgenParties(&groupe);
    // Relative values are per 10,000 occurrences of the part, truncated: 3 in a part of 2,000 give
    // 15.
    if (relatives)
        for (size_t i = 0; i < valeurs.size(); ++i)
            // 64 bits: past 214 748 occurrences the product no longer fits in 32.
            valeurs[i] = int32_t(int64_t(valeurs[i]) * 10000 / taillePartie(partition, i));
    return valeurs;
}

std::vector<int32_t> SpecificitesTgenParties(const Partition& partition, const Tgen& groupe, double seuil,
                                             int32_t exposant)
{
    std::vector<int32_t> valeurs = partition.NbOccTgenParties(&groupe);
    const double T = partition.Base ? double(partition.Base->Nbocc()) : 0.0;
    const double f = double(groupe.NbOcc);
    const auto table = TableLnFact::partagee(int64_t(T) + 2);
    // Each count is read as an argument before its specificity overwrites it in the same vector.
    for (size_t i = 0; i < valeurs.size(); ++i)
        valeurs[i] = table->SpecifArrondie(T, double(taillePartie(partition, i)), f, double(valeurs[i]), seuil, exposant);
    return valeurs;
}
