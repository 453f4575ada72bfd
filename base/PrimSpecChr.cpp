#include "PrimSpecChr.h"

#include "Partition.h"
#include "PrimSpec.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <cmath>
#include <numeric>

PrimSpecChr::PrimSpecChr(Partition* partition, int32_t seuilPourcent, int32_t fqMin)
    : Seuil(seuilPourcent * 0.01), FqMin(fqMin), m_partition(partition)
{
    preparePeriodes();
}

void PrimSpecChr::preparePeriodes()
{
    if (!m_partition || !m_partition->Base)
        return;
    NbParties = m_partition->NbParties;
    T = m_partition->Base->Nbocc();
    Nbart = m_partition->Base->Nbart();
}

int32_t PrimSpecChr::CalcSpecChron(bool avecSegments)
{
    preparePeriodes();
    if (!m_partition || !m_partition->Base)
        return 0;
    const baseQuorix14& base = *m_partition->Base;
    // Held for the whole run: every span of every entry reads the same table.
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(int64_t(T) + 1);
    PasJauge jauge(m_jauge, base.Nbform() / 100);
    for (int32_t i = 0; i < base.Nbform(); ++i) {
        MeilleurePeriode(i);
        jauge.avance();
    }
    if (avecSegments && base.SegmentsAttaches()) {
        jauge.reprend();
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e) {
            MeilleurePeriode(e);
            jauge.avance();
        }
    }
    return 0;
}

void PrimSpecChr::MeilleurePeriode(int32_t entite)
{
    if (!m_partition || !m_partition->Base)
        return;
    const baseQuorix14& base = *m_partition->Base;
    const int32_t n = NbParties;
    std::vector<int32_t> parParties;
    int32_t F = base.RetourneFrq(entite);
    if (F == -1) {
        // A segment: its frequency is the number of its occurrences.
        parParties = FrequencesParPartie(m_partition, entite);
        F = std::accumulate(parParties.begin(), parParties.end(), 0);
    }
    if (F <= FqMin)
        return;
    if (parParties.empty())
        parParties = FrequencesParPartie(m_partition, entite);

    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(int64_t(T) + 1);
    const std::vector<int32_t>& tailles = m_partition->TaillesParties;
    double meilleur = 0.0;
    StructSpecChr candidat{entite, 0, 0, 0, 0, -1.0f};
    for (int32_t a = 0; a < n; ++a) {
        int64_t k = 0, t = 0;
        for (int32_t b = a; b < n; ++b) {
            k += parParties[size_t(b)];
            t += tailles[size_t(b)];
            const double s = lnFact->CalcSpecif(double(T), double(t), double(F), double(k), Seuil, -50);
            // Strictly greater: the earliest span wins a tie.
            if (std::fabs(s) > std::fabs(meilleur)) {
                candidat = {entite, int32_t(k), ArrondiSpecif(s), a, b, -1.0f};
                meilleur = s;
            }
        }
    }
    if (candidat.specif == 0)
        return;
    // An under-use at one end is the over-use of the rest.
    if (candidat.specif < 0 && candidat.premiere == 0) {
        // Under-use over every part has no complement to report.
        if (candidat.derniere == n - 1)
            return;
        candidat.specif = -candidat.specif;
        candidat.premiere = candidat.derniere + 1;
        candidat.derniere = n - 1;
    } else if (candidat.specif < 0 && candidat.derniere == n - 1) {
        candidat.specif = -candidat.specif;
        candidat.derniere = candidat.premiere - 1;
        candidat.premiere = 0;
    }
    candidat.rangMoyen = -1.0f;
    Resultats.push_back(candidat);
}

float PrimSpecChr::RangMoyen(int32_t premiere, int32_t derniere) const
{
    if (derniere < premiere)
        return -1.0f;
    const int64_t nb = int64_t(derniere) - premiere + 1;
    const int64_t somme = (int64_t(premiere) + 1 + int64_t(derniere) + 1) * nb / 2;
    return float(double(somme) / double(nb));
}

int32_t PrimSpecChr::FiltreSpecChron(int32_t sousFreqMin, int32_t specifMin)
{
    ResultatsFiltres.clear();
    for (const StructSpecChr& r : Resultats)
        if (r.sousFreq >= sousFreqMin && r.specif >= specifMin) {
            StructSpecChr copie = r;
            copie.rangMoyen = RangMoyen(r.premiere, r.derniere);
            ResultatsFiltres.push_back(copie);
        }
    std::sort(ResultatsFiltres.begin(), ResultatsFiltres.end(),
              [](const StructSpecChr& a, const StructSpecChr& b) {
                  if (a.rangMoyen != b.rangMoyen)
                      return a.rangMoyen < b.rangMoyen;
                  return a.sousFreq < b.sousFreq;
              });
    return int32_t(ResultatsFiltres.size());
}

void PrimSpecChr::TriSpecChron(int32_t critere)
{
    if (critere < 0 || critere > 9 || !m_partition || !m_partition->Base)
        return;
    const baseQuorix14& base = *m_partition->Base;
    auto cle = [&](const StructSpecChr& r) -> std::pair<int32_t, int32_t> {
        switch (critere / 2) {
        case 0: return {base.Lexg(r.num), 0};
        case 1: return {base.RetourneFrq(r.num), 0};
        case 2: return {r.sousFreq, 0};
        case 3: return {r.specif, 0};
        default: return {r.premiere, r.derniere};
        }
    };
    const bool decroissant = critere % 2 == 1;
    std::sort(ResultatsFiltres.begin(), ResultatsFiltres.end(),
              [&](const StructSpecChr& a, const StructSpecChr& b) {
                  return decroissant ? cle(b) < cle(a) : cle(a) < cle(b);
              });
}
