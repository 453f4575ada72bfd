/*
 * Scores how far the frequency of a form or segment in a sub-corpus departs from what a reference
 * corpus suggests, from four numbers: the sizes T and t and the frequencies F and f. One
 * calculation reads the partition's flags and sums everything itself. The other scores a single
 * part against a ReferenceSpec, which must first be computed from the same partition and can then
 * serve many parts. Both keep only non-zero scores in ListeSpec and finish by sorting it.
 */
#include "PrimSpec.h"

#include "Partition.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Gives one value per part, so callers can index it by part number. A null partition gives an
// empty vector, while a negative entry or a missing base gives zeros. Forms are read from the
// partition's counts; higher entry numbers are counted from their positions, put in increasing
// order first.
std::vector<int32_t> FrequencesParPartie(const Partition* partition, int32_t entite)
{
    if (!partition)
        return {};
    std::vector<int32_t> frequences(size_t(std::max(partition->NbParties, 0)), 0);
    baseQuorix14* base = partition->Base;
    if (entite < 0 || !base)
        return frequences;
    if (entite < base->Nbform()) {
        for (int32_t j = 0; j < partition->NbParties; ++j)
            frequences[size_t(j)] = partition->FreqForme(entite, j);
        return frequences;
    }
    std::vector<int32_t> positions = base->LocOccFor(entite);
    if (!std::is_sorted(positions.begin(), positions.end()))
        std::sort(positions.begin(), positions.end());
    std::vector<std::pair<int32_t, int32_t>> comptes;
    partition->ComptesPositionsParPartie(positions, comptes);
    // Parts not listed in comptes keep their 0.
    for (const auto& [partie, n] : comptes)
        frequences[size_t(partie)] = n;
    return frequences;
}

PrimSpec::PrimSpec(Partition* partition, int32_t fqMin, int32_t seuilPourcent,
                   int32_t limiteCalcSpec, int32_t diviseur)
    : Seuil(seuilPourcent), FqMin(fqMin), LimiteCalcSpec(limiteCalcSpec), m_partition(partition),
      m_diviseur(diviseur)
{
}

void PrimSpec::CalcSpecPartie(bool avecSegments)
{
    // Cleared before the checks, so a call that cannot compute leaves no results of an earlier
    // one.
    ListeSpec.clear();
    if (!m_partition || !m_partition->Base)
        return;
    const Partition& partition = *m_partition;
    const baseQuorix14& base = *partition.Base;
    const int32_t nbParties = partition.NbParties;
    const int32_t nbForm = base.Nbform();
    const std::vector<uint8_t>& reference = partition.PartiesActives;
    const std::vector<uint8_t>& sous = partition.PartiesSelectionnees;
    // A flag list shorter than the number of parts reads as unset for the parts it lacks.
    auto estReference = [&](int32_t j) { return size_t(j) < reference.size() && reference[size_t(j)]; };
    auto estSous = [&](int32_t j) { return size_t(j) < sous.size() && sous[size_t(j)]; };

    // Seuil is in percent: 5 gives 0.05.
    const double s = Seuil * 0.01;
    // A sub-corpus part outside the reference adds its size to t but none of its counts to f
    // (the diachronic command relies on it); counts that cannot occur score 0.
    int64_t T = 0, t = 0;
    for (int32_t j = 0; j < nbParties; ++j) {
        if (estReference(j))
            T += partition.TaillesParties[size_t(j)];
        if (estSous(j))
            t += partition.TaillesParties[size_t(j)];
    }
    // Only the sizes are divided, with truncation (1001 by 10 gives 100); F and f stay as counted.
    // The table is requested afterwards, so its size follows the reduced T.
    if (m_diviseur > 1) {
        T /= m_diviseur;
        t /= m_diviseur;
    }
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(T + 1);

    PasJauge jauge(m_jauge, nbForm / 100);
    auto note = [&](int32_t entite, int64_t F, int64_t f) {
        const int32_t score = lnFact->SpecifArrondie(double(T), double(t), double(F), double(f), s,
                                                     LimiteCalcSpec);
        if (score != 0)
            ListeSpec.push_back({entite, int32_t(F), int32_t(f), score});
    };

    // Forms: the counts are read one part at a time.
    std::vector<int64_t> F(size_t(std::max(nbForm, 0)), 0), f(F.size(), 0);
    for (int32_t j = 0; j < nbParties; ++j) {
        // Skipping the part here keeps f from exceeding F: what is added to f below is added to F
        // as well.
        if (!estReference(j))
            continue;
        if (estSous(j))
            partition.PourChaqueForme(j, [&](int32_t i, int32_t n) {
                F[size_t(i)] += n;
                f[size_t(i)] += n;
            });
        else
            partition.PourChaqueForme(j, [&](int32_t i, int32_t n) { F[size_t(i)] += n; });
    }
    for (int32_t i = 0; i < nbForm; ++i) {
        // A form absent from the sub-corpus is left out, unlike a segment, which is scored below
        // even with f = 0.
        if (f[size_t(i)] != 0 && F[size_t(i)] != 0 && F[size_t(i)] >= FqMin)
            note(i, F[size_t(i)], f[size_t(i)]);
        jauge.avance();
    }

    if (avecSegments) {
        jauge.reprend();
        // Segments are numbered from Nbart + 1 to NbTotEntites inclusive: with 500 and 503 they
        // are 501, 502 and 503.
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e) {
            const std::vector<int32_t> parParties = FrequencesParPartie(m_partition, e);
            int64_t Fs = 0, fs = 0;
            for (int32_t j = 0; j < nbParties; ++j)
                if (estReference(j)) {
                    Fs += parParties[size_t(j)];
                    if (estSous(j))
                        fs += parParties[size_t(j)];
                }
            // A segment absent from the sub-corpus may still be significantly absent.
            if (Fs >= FqMin)
                note(e, Fs, fs);
            jauge.avance();
        }
    }
    TriSpecPartie(6);
}

void PrimSpec::CalcSpecPartie(int32_t partie, const ReferenceSpec& reference)
{
    ListeSpec.clear();
    if (!m_partition || !m_partition->Base || partie < 0 || partie >= m_partition->NbParties || !reference.lnFact)
        return;
    const Partition& partition = *m_partition;
    const baseQuorix14& base = *partition.Base;
    // When false, no form is listed and the segments are scored with f = 0, though the part's size
    // still counts as t.
    const bool dansReference = size_t(partie) < reference.reference.size() && reference.reference[size_t(partie)];
    const double T = double(reference.T), t = double(partition.TaillesParties[size_t(partie)]);
    const double s = Seuil * 0.01;
    const TableLnFact& lnFact = *reference.lnFact;
    auto note = [&](int32_t entite, int32_t F, int32_t f) {
        const int32_t score = lnFact.SpecifArrondie(T, t, double(F), double(f), s, LimiteCalcSpec);
        if (score != 0)
            ListeSpec.push_back({entite, F, f, score});
    };
    // Only the forms of the part can be listed: an absent form is never scored. The table's
    // values that stay the same over the part or over the parts are read once: most cells end
    // on the threshold, and the lookups were the cost.
    if (dansReference) {
        const int64_t Tn = reference.T, tn = partition.TaillesParties[size_t(partie)];
        // T, t and T - t hold for the whole part and are set once. F and T - F change with the
        // form and are copied from the reference's arrays before each calculation.
        TableLnFact::LnFactFixes fixes;
        fixes.T = lnFact.Entier(Tn);
        fixes.t = lnFact.Entier(tn);
        fixes.Tmoinst = lnFact.Entier(Tn - tn);
        // A threshold of 0 or less has no finite logarithm, so infinity is passed in its place.
        const double lnSeuil = s > 0 ? std::log(s) : std::numeric_limits<double>::infinity();
        partition.PourChaqueForme(partie, [&](int32_t i, int32_t n) {
            if (size_t(i) >= reference.F.size())
                return;
            const int32_t F = reference.F[size_t(i)];
            if (F < FqMin)
                return;
            fixes.F = reference.lnFactF[size_t(i)];
            fixes.TmoinsF = reference.lnFactTmoinsF[size_t(i)];
            const int32_t score = ArrondiSpecif(
                lnFact.CalcSpecifPrecalcule(Tn, tn, F, n, s, LimiteCalcSpec, fixes, lnSeuil));
            if (score != 0)
                ListeSpec.push_back({i, F, n, score});
        });
    }
    if (reference.avecSegments) {
        // Every segment is scored, the absent ones with f = 0.
        const std::vector<std::pair<int32_t, int32_t>>* presents =
            dansReference && size_t(partie) < reference.segmentsParPartie.size()
                ? &reference.segmentsParPartie[size_t(partie)]
                : nullptr;
        // One cursor is enough because the part's segments are stored in increasing order. With
        // (2, 4) and (5, 1) present, k = 2 gets 4, k = 5 gets 1 and the others 0. The cursor moves
        // before the FqMin test; otherwise a segment below the minimum would block those after it.
        size_t suivant = 0;
        for (size_t k = 0; k < reference.Fsegments.size(); ++k) {
            int32_t fs = 0;
            if (presents && suivant < presents->size() && (*presents)[suivant].first == int32_t(k))
                fs = (*presents)[suivant++].second;
            if (reference.Fsegments[k] >= FqMin)
                note(base.Nbart() + 1 + int32_t(k), reference.Fsegments[k], fs);
        }
    }
    TriSpecPartie(6);
}

// Sums over the active parts only, using their full sizes: no divisor is applied to T. Without a
// base the result holds just the flags, T and the table.
ReferenceSpec ReferenceSpec::Calcule(const Partition& partition, bool avecSegments)
{
    ReferenceSpec r;
    const size_t nbParties = size_t(std::max(partition.NbParties, 0));
    r.reference.assign(nbParties, 0);
    // Parts beyond the end of PartiesActives stay outside the reference.
    for (size_t j = 0; j < nbParties && j < partition.PartiesActives.size(); ++j)
        r.reference[j] = partition.PartiesActives[j] != 0;
    for (size_t j = 0; j < nbParties; ++j)
        if (r.reference[j])
            r.T += partition.TaillesParties[j];
    r.lnFact = TableLnFact::partagee(r.T + 1);
    const baseQuorix14* base = partition.Base;
    if (!base)
        return r;
    r.F.assign(size_t(std::max(base->Nbform(), 0)), 0);
    for (size_t j = 0; j < nbParties; ++j)
        if (r.reference[j])
            partition.PourChaqueForme(int32_t(j), [&](int32_t i, int32_t n) { r.F[size_t(i)] += n; });
    r.lnFactF.resize(r.F.size());
    r.lnFactTmoinsF.resize(r.F.size());
    for (size_t i = 0; i < r.F.size(); ++i) {
        r.lnFactF[i] = r.lnFact->Entier(r.F[i]);
        r.lnFactTmoinsF[i] = r.lnFact->Entier(r.T - r.F[i]);
    }
    r.avecSegments = avecSegments;
    if (!avecSegments)
        return r;
    r.segmentsParPartie.assign(nbParties, {});
    std::vector<std::pair<int32_t, int32_t>> comptes;
    // Going through the segments in increasing order is what keeps each list in segmentsParPartie
    // sorted, as the cursor in CalcSpecPartie needs.
    for (int32_t e = base->Nbart() + 1; e <= base->NbTotEntites(); ++e) {
        const int32_t k = e - base->Nbart() - 1;
        std::vector<int32_t> positions = base->LocOccFor(e);
        if (!std::is_sorted(positions.begin(), positions.end()))
            std::sort(positions.begin(), positions.end());
        partition.ComptesPositionsParPartie(positions, comptes);
        int32_t Fs = 0;
        for (const auto& [partie, n] : comptes)
            if (r.reference[size_t(partie)]) {
                Fs += n;
                r.segmentsParPartie[size_t(partie)].emplace_back(k, n);
            }
        // Added even when Fs is 0, so that index k still leads back to entry Nbart + 1 + k.
        r.Fsegments.push_back(Fs);
    }
    return r;
}

// Reorders ListeSpec in place by one field. Records with equal keys come out in no particular
// order, since std::sort is not stable.
void PrimSpec::TriSpecPartie(int32_t critere)
{
    int32_t StructSpec::*cle = nullptr;
    switch (critere) {
    case 2:
    case 3:
        cle = &StructSpec::F;
        break;
    case 4:
    case 5:
        cle = &StructSpec::f;
        break;
    case 6:
    case 7:
        cle = &StructSpec::S;
        break;
    default:
        return;
    }
    // One comparison, greater key first; the ascending orders read the result backwards.
    std::sort(ListeSpec.begin(), ListeSpec.end(),
              [cle](const StructSpec& a, const StructSpec& b) { return a.*cle > b.*cle; });
    // Odd criteria are the increasing orders: 6 puts the highest specificity first, 7 the lowest.
    if (critere % 2 == 1)
        std::reverse(ListeSpec.begin(), ListeSpec.end());
}
