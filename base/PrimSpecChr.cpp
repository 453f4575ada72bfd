#include "PrimSpecChr.h"

#include "Partition.h"
#include "PrimSpec.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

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

namespace {

// Forms scored together: every span is visited for the whole block before the next, so the
// table values a span needs stay in cache from one form to the next.
constexpr int32_t kFormesParBloc = 64;

// What every entry's walk over the spans shares: the spans in walk order (start part, then end
// part) with their size and its LnFact values.
struct Periodes {
    int32_t n = 0;
    int64_t T = 0;
    double seuil = 0, lnSeuil = 0;
    std::vector<int32_t> debut, fin;
    std::vector<int64_t> t;
    std::vector<double> lnt, lnTmoinst;
    const TableLnFact* lnFact = nullptr;

    Periodes(const std::vector<int32_t>& tailles, int32_t nbParties, int32_t Tcorpus, double s, const TableLnFact& table)
        : n(nbParties), T(Tcorpus), seuil(s),
          lnSeuil(s > 0 ? std::log(s) : std::numeric_limits<double>::infinity()), lnFact(&table)
    {
        const size_t nb = size_t(n) * size_t(n + 1) / 2;
        debut.reserve(nb);
        fin.reserve(nb);
        t.reserve(nb);
        lnt.reserve(nb);
        lnTmoinst.reserve(nb);
        for (int32_t a = 0; a < n; ++a) {
            int64_t taille = 0;
            for (int32_t b = a; b < n; ++b) {
                taille += tailles[size_t(b)];
                debut.push_back(a);
                fin.push_back(b);
                t.push_back(taille);
                lnt.push_back(table.Entier(taille));
                lnTmoinst.push_back(table.Entier(T - taille));
            }
        }
    }
};

// One entry to score: its number, its frequency and its counts summed over parts 0 to j - 1
// (n + 1 values).
struct Entree {
    int32_t num = 0;
    int32_t F = 0;
    const int32_t* cumul = nullptr;
};

// An under-use at one end is the over-use of the rest. False when the record is dropped.
bool replie(StructSpecChr& r, int32_t n)
{
    if (r.specif == 0)
        return false;
    if (r.specif < 0 && r.premiere == 0) {
        // Under-use over every part has no complement to report.
        if (r.derniere == n - 1)
            return false;
        r.specif = -r.specif;
        r.premiere = r.derniere + 1;
        r.derniere = n - 1;
    } else if (r.specif < 0 && r.derniere == n - 1) {
        r.specif = -r.specif;
        r.derniere = r.premiere - 1;
        r.premiere = 0;
    }
    r.rangMoyen = -1.0f;
    return true;
}

// The best span of each entry, in the order of the entries; each entry sees the spans in walk
// order, so the earliest span still wins a tie.
void scoreBloc(const Periodes& p, const Entree* entrees, int32_t nb, std::vector<StructSpecChr>& sortie)
{
    std::vector<double> meilleur(static_cast<size_t>(nb), 0.0);
    std::vector<StructSpecChr> candidats(static_cast<size_t>(nb));
    std::vector<TableLnFact::LnFactFixes> fixes(static_cast<size_t>(nb));
    const TableLnFact& lnFact = *p.lnFact;
    for (int32_t i = 0; i < nb; ++i) {
        const int64_t F = entrees[i].F;
        candidats[size_t(i)] = {entrees[i].num, 0, 0, 0, 0, -1.0f};
        fixes[size_t(i)].T = lnFact.Entier(p.T);
        fixes[size_t(i)].TmoinsF = lnFact.Entier(p.T - F);
        fixes[size_t(i)].F = lnFact.Entier(F);
    }
    const size_t nbPeriodes = p.t.size();
    for (size_t e = 0; e < nbPeriodes; ++e) {
        const int32_t a = p.debut[e], b = p.fin[e];
        const int64_t t = p.t[e];
        for (int32_t i = 0; i < nb; ++i) {
            const Entree& x = entrees[i];
            const int32_t k = x.cumul[b + 1] - x.cumul[a];
            TableLnFact::LnFactFixes& f = fixes[size_t(i)];
            f.t = p.lnt[e];
            f.Tmoinst = p.lnTmoinst[e];
            const double s = lnFact.CalcSpecifPrecalcule(p.T, t, x.F, k, p.seuil, -50, f, p.lnSeuil,
                                                         std::fabs(meilleur[size_t(i)]));
            // Strictly greater: the earliest span wins a tie.
            if (std::fabs(s) > std::fabs(meilleur[size_t(i)])) {
                candidats[size_t(i)] = {x.num, k, ArrondiSpecif(s), a, b, -1.0f};
                meilleur[size_t(i)] = s;
            }
        }
    }
    for (StructSpecChr& c : candidats)
        if (replie(c, p.n))
            sortie.push_back(c);
}

// Scores the entries block by block, on as many threads as the machine offers and the blocks
// fill; the records come out in entry order. `avance` runs on the calling thread only, with
// the number of entries done since its last call.
void scoreEntrees(const Periodes& p, const std::vector<Entree>& entrees, int32_t nbFilsVoulus,
                  std::deque<StructSpecChr>& resultats, const std::function<void(int32_t)>& avance)
{
    const int32_t nbBlocs = int32_t((entrees.size() + kFormesParBloc - 1) / kFormesParBloc);
    if (nbBlocs == 0)
        return;
    std::vector<std::vector<StructSpecChr>> parBloc(static_cast<size_t>(nbBlocs));
    std::atomic<int32_t> suivant{0}, faits{0};
    auto travaille = [&](bool appelant) {
        int32_t signales = 0;
        for (int32_t bloc = suivant++; bloc < nbBlocs; bloc = suivant++) {
            const size_t premier = size_t(bloc) * kFormesParBloc;
            const int32_t nb = int32_t(std::min<size_t>(kFormesParBloc, entrees.size() - premier));
            scoreBloc(p, entrees.data() + premier, nb, parBloc[size_t(bloc)]);
            faits += nb;
            if (appelant && avance) {
                const int32_t total = faits.load();
                avance(total - signales);
                signales = total;
            }
        }
        return signales;
    };
    const unsigned coeurs = nbFilsVoulus > 0 ? unsigned(nbFilsVoulus) : std::max(1u, std::thread::hardware_concurrency());
    const int32_t nbFils = int32_t(std::min<unsigned>(std::min(coeurs, 16u), unsigned(nbBlocs))) - 1;
    std::vector<std::thread> fils;
    fils.reserve(size_t(std::max(nbFils, 0)));
    for (int32_t i = 0; i < nbFils; ++i)
        fils.emplace_back(travaille, false);
    const int32_t signales = travaille(true);
    for (std::thread& f : fils)
        f.join();
    if (avance)
        avance(int32_t(entrees.size()) - signales);
    for (const auto& bloc : parBloc)
        resultats.insert(resultats.end(), bloc.begin(), bloc.end());
}

void cumule(const int32_t* parParties, int32_t n, int32_t* cumul)
{
    cumul[0] = 0;
    for (int32_t j = 0; j < n; ++j)
        cumul[j + 1] = cumul[j] + parParties[j];
}

// Entries gathered on the calling thread, then scored together.
class Lot {
public:
    explicit Lot(int32_t n) : m_n(n), m_largeur(size_t(n) + 1) {}

    // An entry at or below the minimum frequency only counts as done.
    void ajoute(int32_t num, int32_t F, const int32_t* parParties, int32_t fqMin)
    {
        if (F <= fqMin) {
            ++m_ignorees;
            return;
        }
        m_cumuls.resize(m_cumuls.size() + m_largeur);
        cumule(parParties, m_n, m_cumuls.data() + m_cumuls.size() - m_largeur);
        m_entrees.push_back({num, F, nullptr});
    }

    void score(const Periodes& p, int32_t nbFils, std::deque<StructSpecChr>& resultats,
               const std::function<void(int32_t)>& avance)
    {
        for (size_t e = 0; e < m_entrees.size(); ++e)
            m_entrees[e].cumul = m_cumuls.data() + e * m_largeur;
        if (avance)
            avance(m_ignorees);
        scoreEntrees(p, m_entrees, nbFils, resultats, avance);
        m_entrees.clear();
        m_cumuls.clear();
        m_ignorees = 0;
    }

private:
    int32_t m_n;
    size_t m_largeur;
    std::vector<Entree> m_entrees;
    std::vector<int32_t> m_cumuls;
    int32_t m_ignorees = 0;
};

}  // namespace

bool PrimSpecChr::Realisable(const Partition& partition)
{
    if (!partition.Base)
        return true;
    const int64_t n = std::max(partition.NbParties, 0);
    const int64_t periodes = n * (n + 1) / 2 * int64_t(sizeof(int32_t) * 2 + sizeof(int64_t) + 2 * sizeof(double));
    // The running counts of every form, and the sparse counts spread out to read them.
    const int64_t lignes = int64_t(std::max(partition.Base->Nbform(), 0)) * (n + 1) * int64_t(sizeof(int32_t))
                           * (partition.TableDense() ? 1 : 2);
    return periodes + lignes <= Partition::kMemoireCalcul;
}

int64_t PrimSpecChr::NbPasJauge(const Partition& partition, bool avecSegments)
{
    if (!partition.Base)
        return 0;
    const baseQuorix14& base = *partition.Base;
    // PasJauge signals once its count has gone `pas` past the first entry of a run.
    const int64_t pas = base.Nbform() / 100;
    const auto signaux = [pas](int64_t n) { return n < 1 ? 0 : pas == 0 ? 1 : (n - 1) / pas; };
    const int64_t segments = avecSegments && base.SegmentsAttaches() ? base.NbTotEntites() - base.Nbart() : 0;
    return signaux(base.Nbform()) + signaux(segments);
}

int32_t PrimSpecChr::CalcSpecChron(bool avecSegments)
{
    preparePeriodes();
    if (!m_partition || !m_partition->Base)
        return 0;
    if (!Realisable(*m_partition))
        return -1;
    const Partition& partition = *m_partition;
    const baseQuorix14& base = *partition.Base;
    const int32_t n = NbParties;
    // Held for the whole run: every span of every entry reads the same table.
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(int64_t(T) + 1);
    const Periodes periodes(partition.TaillesParties, n, T, Seuil, *lnFact);

    PasJauge jauge(m_jauge, base.Nbform() / 100);
    const auto avance = [&](int32_t nb) {
        for (int32_t i = 0; i < nb; ++i)
            jauge.avance();
    };

    Lot lot(n);
    std::vector<int32_t> parParties(static_cast<size_t>(n));
    // Sparse counts are read part after part, once, rather than looked up cell by cell.
    std::vector<int32_t> lignes;
    if (!partition.TableDense()) {
        lignes.assign(size_t(base.Nbform()) * size_t(n), 0);
        for (int32_t j = 0; j < n; ++j)
            partition.PourChaqueForme(j, [&](int32_t i, int32_t c) { lignes[size_t(i) * size_t(n) + size_t(j)] = c; });
    }
    for (int32_t i = 0; i < base.Nbform(); ++i) {
        if (lignes.empty())
            for (int32_t j = 0; j < n; ++j)
                parParties[size_t(j)] = partition.FreqForme(i, j);
        else
            std::copy_n(lignes.begin() + std::ptrdiff_t(size_t(i) * size_t(n)), n, parParties.begin());
        lot.ajoute(i, base.RetourneFrq(i), parParties.data(), FqMin);
    }
    lot.score(periodes, NbFils, Resultats, avance);

    if (avecSegments && base.SegmentsAttaches()) {
        jauge.reprend();
        // The positions of the segments are read here, one segment after the other; only the
        // scoring is shared out, a batch at a time.
        constexpr int32_t kLot = 16 * kFormesParBloc;
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e) {
            const std::vector<int32_t> frequences = FrequencesParPartie(m_partition, e);
            lot.ajoute(e, std::accumulate(frequences.begin(), frequences.end(), 0), frequences.data(), FqMin);
            if ((e - base.Nbart()) % kLot == 0 || e == base.NbTotEntites())
                lot.score(periodes, NbFils, Resultats, avance);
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
    parParties.resize(size_t(n), 0);
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(int64_t(T) + 1);
    Lot lot(n);
    lot.ajoute(entite, F, parParties.data(), FqMin);
    lot.score(Periodes(m_partition->TaillesParties, n, T, Seuil, *lnFact), 1, Resultats, {});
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
