#include "SegRep.h"

#include "EcritureFichier.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <numeric>
#include <thread>
#include <utility>

namespace {

constexpr int32_t Largeur = SegRep::LongueurMax + 1;

// Writes the positions as 4-byte little-endian integers.
bool EcritPositions(QFile& fichier, const quorix::Suite<int32_t>& positions)
{
    constexpr size_t Paquet = 1 << 16;
    std::vector<int32_t> tampon;
    tampon.reserve(std::min(Paquet, positions.size()));
    for (size_t debut = 0; debut < positions.size(); debut += Paquet) {
        const size_t fin = std::min(positions.size(), debut + Paquet);
        tampon.clear();
        for (size_t i = debut; i < fin; ++i)
            tampon.push_back(qToLittleEndian(positions[i]));
        const qint64 octets = qint64(tampon.size() * sizeof(int32_t));
        if (fichier.write(reinterpret_cast<const char*>(tampon.data()), octets) != octets)
            return false;
    }
    return true;
}

}  // namespace

namespace quorix {

// What one thread works in, kept from one pivot to the next and from one computation to the next.
struct TravailSegments::Fil {
    struct Course {
        int32_t taille = 0;             // C: occurrences whose windows agree on slots 1 to k
        int32_t debut = 0;              // S: where the run began in the sorted order
        int32_t voisin = SegRep::Vide;  // N: the common left neighbour, or Vide
    };
    // A group's first keys, packed, so that most comparisons of the sort stay in one array.
    struct Tete {
        uint64_t a, b;  // the keys of slots 1-2 and 3-4
        int32_t g;      // the group
    };

    std::array<Course, SegRep::LongueurMax + 2> courses{};
    Suite<int32_t> pos, fenetres, arrets, voisins, groupe, premier, dernier, table, ordre, triees, groupesTries,
        voisinsTries;
    Suite<uint64_t> empreintes;
    Suite<Tete> tetes;
    // The stored segments' positions, the pivots' one after another; a segment's offset counts
    // from its pivot's first, debutPivot.
    Suite<int32_t> positions;
    size_t debutPivot = 0;
    std::vector<Segment> segments;  // the pivots' segments, one after another
    Suite<int32_t> compte;   // by form: how often it follows the pivot; zeros between pivots
    Suite<int32_t> gardees;  // the pivot's occurrences that may begin a segment
    std::atomic<int64_t>* lues = nullptr;  // the work done, for the gauge, counted as it goes

    // Room for a selection of n occurrences, so that no area moves while it works.
    void dimensionne(size_t n)
    {
        for (Suite<int32_t>* a : {&pos, &arrets, &voisins, &groupe, &premier, &dernier, &ordre, &triees, &groupesTries,
                                  &voisinsTries})
            a->reserve(n);
        gardees.reserve(n);
        table.reserve(4 * n + 64);
        fenetres.reserve(n * size_t(SegRep::LongueurMax + 1));
        empreintes.reserve(n);
        tetes.reserve(n);
    }
};

TravailSegments::TravailSegments() = default;
TravailSegments::~TravailSegments() = default;

TravailSegments::Fil& TravailSegments::fil(size_t f)
{
    while (m_fils.size() <= f)
        m_fils.emplace_back();
    return m_fils[f];
}

}  // namespace quorix

SegRep::SegRep(const baseQuorix14* base, const std::set<int32_t>& delimiteurs,
               const QString& dossierTravail)
    : m_base(base), m_delimiteurs(delimiteurs), m_dossier(dossierTravail)
{
    if (m_base)
        m_estDelimiteur.assign(size_t(std::max(m_base->Nbart(), 0)), 0);
    for (const int32_t e : m_delimiteurs)
        if (e >= 0 && e < int32_t(m_estDelimiteur.size()))
            m_estDelimiteur[size_t(e)] = 1;
}

QString SegRep::CheminLoc() const { return QDir(m_dossier).filePath(QStringLiteral("loc.sr")); }
QString SegRep::CheminDesc() const { return QDir(m_dossier).filePath(QStringLiteral("desc.sr")); }

void SegRep::CalculeRangs()
{
    // Delimiters too: a window that stops at one sorts by its rank.
    const int32_t nbart = std::max(m_base->Nbart(), m_base->Nbform());
    if (int32_t(m_rangs.size()) == nbart)
        return;
    m_rangs.resize(size_t(nbart));
    for (int32_t e = 0; e < nbart; ++e)
        m_rangs[size_t(e)] = m_base->Lexg(e);
    // Each entry's place in the order of (rank, entry), the entry breaking ties of a damaged
    // dictionary, from 1 on: 0 stands for the end of the text, which comes first.
    std::vector<int32_t> ordre(static_cast<size_t>(nbart));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(), [this](int32_t a, int32_t b) {
        return std::pair(m_rangs[size_t(a)], a) < std::pair(m_rangs[size_t(b)], b);
    });
    m_cles.resize(size_t(nbart));
    for (int32_t r = 0; r < nbart; ++r)
        m_cles[size_t(ordre[size_t(r)])] = uint32_t(r) + 1;
}

// The threads of a computation and the gauge that this thread moves while they work: 100 steps
// of 3 over the whole computation, never back.
struct SegRep::Equipe {
    Equipe(const std::function<void(int32_t)>& gauge, int fils, size_t items)
        : m_gauge(gauge), nbFils(fils), parts(size_t(std::max(fils, 1))), taille(items)
    {
    }

    void jauge(int32_t cible)
    {
        for (; montre < cible; ++montre)
            if (m_gauge)
                m_gauge(3);
    }
    // Work given to the threads while this one moves the gauge every few hundredths of a second.
    void enParallele(const std::function<void(int)>& tache, const std::function<int32_t()>& avance)
    {
        if (nbFils == 0) {
            tache(0);
            return;
        }
        std::atomic<int> finis{0};
        std::vector<std::thread> fils;
        for (int f = 0; f < nbFils; ++f)
            fils.emplace_back([&, f] {
                tache(f);
                ++finis;
            });
        while (finis < nbFils) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            jauge(avance());
        }
        for (std::thread& t : fils)
            t.join();
    }
    // Where part t of the text begins, of `parts` parts, one a thread.
    size_t borne(size_t t) const { return taille * t / parts; }
    // Part t of the text, item by item, the items walked counted for the gauge as it goes.
    template <class Item>
    void parcourt(int t, const Item& item)
    {
        constexpr size_t Bloc = size_t(1) << 16;
        for (size_t d = borne(size_t(t)); d < borne(size_t(t) + 1); d += Bloc) {
            const size_t f = std::min(borne(size_t(t) + 1), d + Bloc);
            for (size_t p = d; p < f; ++p)
                item(p);
            lus += int64_t(f - d);
        }
    }

    const std::function<void(int32_t)>& m_gauge;
    const int nbFils;
    const size_t parts;
    const size_t taille;  // the text's items
    int32_t montre = 0;
    std::atomic<int64_t> lus{0};
};

// Where a pivot's segments and positions lie in the areas of the thread that found them.
struct SegRep::ResultatPivot {
    size_t fil = 0;
    size_t segments = 0, finSegments = 0;    // in the thread's segments
    size_t positions = 0, finPositions = 0;  // in the thread's positions
};

EtatCalculSR SegRep::CalcSegRep(int32_t /*ignore*/, int32_t fqMin)
{
    m_fqMin = fqMin;
    const int32_t nbPivots = m_base->RetourneNbFormesSupEgalFqMin(fqMin);

    QFile loc(CheminLoc());
    QFile desc(CheminDesc());
    if (!loc.open(QIODevice::ReadWrite | QIODevice::Truncate)
        || !desc.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return EtatCalculSR::EchecFichiers;
    m_stockage = true;

    // A small base is done on this thread alone.
    const std::vector<int32_t>& texte = m_base->TexteNumerote();
    const int nbFils = int64_t(texte.size()) < OccurrencesParFils ? 0
                       : std::min(NbFils > 0 ? NbFils : std::clamp(int(std::thread::hardware_concurrency()), 1, 8),
                                  std::max(nbPivots, 1));
    // The base's work areas, or this computation's own while another one holds them.
    const quorix::Emprunt<quorix::TravailSegments> aires(m_base->TravailSegRep());
    // The gauge: 10 steps of 3 while the pivots' positions are gathered, 85 as their
    // occurrences are done, 5 as their segments join the list.
    Equipe equipe(m_gauge, nbFils, texte.size());
    int64_t plusGrand = 0;
    const std::vector<int64_t> debuts = rassemblePivots(equipe, *aires, nbPivots, plusGrand);
    const std::vector<ResultatPivot> resultats = calculePivots(equipe, *aires, debuts, plusGrand, nbPivots, fqMin);
    joint(equipe, *aires, resultats);

    // loc.sr is the export of this engine's positions; the engine itself reads them from memory.
    const bool positions = EcritPositions(loc, m_positions);
    const bool ecrit = quorix::FermeEcriture(loc) && quorix::FermeEcriture(desc) && positions;
    if (!ecrit)
        return EtatCalculSR::EchecFichiers;
    return m_segments.empty() ? EtatCalculSR::AucunSegment : EtatCalculSR::Segments;
}

std::vector<int64_t> SegRep::rassemblePivots(Equipe& equipe, quorix::TravailSegments& aires, int32_t nbPivots,
                                             int64_t& plusGrand) const
{
    // The positions of every pivot, gathered in parts of the text, each thread its own, in one
    // pass to count and one to place them, in text order.
    const std::vector<int32_t>& texte = m_base->TexteNumerote();
    std::vector<std::vector<int64_t>> comptes(equipe.parts);
    std::atomic<int64_t>& lus = equipe.lus;
    equipe.enParallele(
        [&](int t) {
            std::vector<int64_t>& c = comptes[size_t(t)];
            c.assign(size_t(nbPivots), 0);
            equipe.parcourt(t, [&](size_t p) {
                if (const int32_t e = texte[p]; e >= 0 && e < nbPivots)
                    ++c[size_t(e)];
            });
        },
        [&] { return int32_t(5 * lus.load() / std::max<int64_t>(1, int64_t(texte.size()))); });
    equipe.jauge(5);
    std::vector<int64_t> debuts(size_t(nbPivots) + 1, 0);
    plusGrand = 0;
    for (int32_t e = 0; e < nbPivots; ++e) {
        int64_t somme = debuts[size_t(e)];
        // Each part's first place for e, and its end.
        for (auto& c : comptes) {
            const int64_t n = c[size_t(e)];
            c[size_t(e)] = somme;
            somme += n;
        }
        debuts[size_t(e) + 1] = somme;
        plusGrand = std::max(plusGrand, somme - debuts[size_t(e)]);
    }
    // With each occurrence, the form that fills its window's second slot, or Vide when the window
    // stops before it.
    quorix::Suite<int32_t>& occurrences = aires.occurrences();
    quorix::Suite<int32_t>& secondes = aires.secondes();
    occurrences.resize(size_t(debuts.back()));
    secondes.resize(size_t(debuts.back()));
    const int32_t nbform = m_base->Nbform();
    const int32_t limite = nbform + m_base->Nbponct();
    // What fills a window's second slot (a form) or stops the window before it (a delimiter).
    const auto fixeSeconde = [&](int32_t e) { return (e >= 0 && e < nbform) || (e <= limite && EstDelimiteur(e)); };
    lus = 0;
    equipe.enParallele(
        [&](int t) {
            std::vector<int64_t>& curseur = comptes[size_t(t)];
            int64_t attente = -1;  // the last occurrence placed, while its second slot is not known
            equipe.parcourt(t, [&](size_t p) {
                const int32_t e = texte[p];
                if (attente >= 0 && fixeSeconde(e)) {
                    secondes[size_t(attente)] = e >= 0 && e < nbform ? e : Vide;
                    attente = -1;
                }
                if (e >= 0 && e < nbPivots) {
                    attente = curseur[size_t(e)]++;
                    occurrences[size_t(attente)] = int32_t(p);
                }
            });
            for (size_t p = equipe.borne(size_t(t) + 1); attente >= 0; ++p) {
                const int32_t e = p < texte.size() ? texte[p] : FinTexte;
                if (p >= texte.size() || fixeSeconde(e)) {
                    secondes[size_t(attente)] = e >= 0 && e < nbform ? e : Vide;
                    attente = -1;
                }
            }
        },
        [&] { return 5 + int32_t(5 * lus.load() / std::max<int64_t>(1, int64_t(texte.size()))); });
    comptes.clear();
    equipe.jauge(10);
    return debuts;
}

std::vector<SegRep::ResultatPivot> SegRep::calculePivots(Equipe& equipe, quorix::TravailSegments& aires,
                                                         const std::vector<int64_t>& debuts, int64_t plusGrand,
                                                         int32_t nbPivots, int32_t fqMin)
{
    const quorix::Suite<int32_t>& occurrences = aires.occurrences();
    const quorix::Suite<int32_t>& secondes = aires.secondes();
    const int32_t nbform = m_base->Nbform();
    // The pivots on threads, taken in turn, each thread working in its own areas, sized here
    // for the largest pivot; each keeps its pivots' segments and positions, and they join the
    // list in pivot order once all are done.
    CalculeRangs();
    std::vector<ResultatPivot> resultats(static_cast<size_t>(nbPivots));
    std::atomic<int64_t> faites{0};
    for (size_t f = 0; f < equipe.parts; ++f) {
        Travail& w = aires.fil(f);
        w.dimensionne(size_t(plusGrand));
        w.segments.clear();
        w.positions.clear();
        w.lues = &faites;
    }
    std::atomic<int32_t> suivant{0};
    // Each occurrence moves the gauge three times: as its window is read, sorted, and counted in
    // its runs.
    const int64_t total = std::max<int64_t>(3 * debuts.back(), 1);
    equipe.enParallele(
        [&](int f) {
            Travail& w = aires.fil(size_t(f));
            for (int32_t i; (i = suivant.fetch_add(1)) < nbPivots;) {
                ResultatPivot& r = resultats[size_t(i)];
                r.fil = size_t(f);
                r.segments = w.segments.size();
                r.positions = w.debutPivot = w.positions.size();
                // A segment holds the pivot and the form after it, at least fqMin times: the
                // occurrences whose second form is rarer than that, or missing, can be in none.
                // As they would sort apart from every run of two forms or more, the runs and
                // their order stay as they are without them.
                const int64_t d = debuts[size_t(i)], n = debuts[size_t(i) + 1] - d;
                const int32_t* const sec = secondes.data() + d;
                w.compte.resize(size_t(nbform));
                for (int64_t k = 0; k < n; ++k)
                    if (sec[k] != Vide)
                        ++w.compte[size_t(sec[k])];
                w.gardees.clear();
                for (int64_t k = 0; k < n; ++k)
                    if (sec[k] != Vide && w.compte[size_t(sec[k])] >= fqMin)
                        w.gardees.push_back(occurrences[size_t(d + k)]);
                for (int64_t k = 0; k < n; ++k)
                    if (sec[k] != Vide)
                        w.compte[size_t(sec[k])] = 0;
                faites += 3 * (n - int64_t(w.gardees.size()));
                Selectionne(w.gardees.data(), int32_t(w.gardees.size()), true, w, w.segments);
                r.finSegments = w.segments.size();
                r.finPositions = w.positions.size();
            }
        },
        [&] { return 10 + int32_t(85 * std::min(total, faites.load()) / total); });
    return resultats;
}

void SegRep::joint(Equipe& equipe, quorix::TravailSegments& aires, const std::vector<ResultatPivot>& resultats)
{
    size_t nbSegments = 0, nbPositions = 0;
    for (const ResultatPivot& r : resultats) {
        nbSegments += r.finSegments - r.segments;
        nbPositions += r.finPositions - r.positions;
    }
    m_segments.reserve(m_segments.size() + nbSegments);
    m_positions.reserve(std::min(m_positions.size() + nbPositions,
                                 size_t(std::numeric_limits<int32_t>::max()) / sizeof(int32_t)));
    // The last steps of the gauge as they join.
    for (size_t i = 0; i < resultats.size(); ++i) {
        const ResultatPivot& r = resultats[i];
        Travail& w = aires.fil(r.fil);
        equipe.jauge(95 + int32_t(5 * int64_t(i) / int64_t(resultats.size())));
        ajouteStockes(w.segments.data() + r.segments, r.finSegments - r.segments, w.positions.data() + r.positions,
                      r.finPositions - r.positions);
        std::move(w.segments.begin() + std::ptrdiff_t(r.segments), w.segments.begin() + std::ptrdiff_t(r.finSegments),
                  std::back_inserter(m_segments));
    }
    for (size_t f = 0; f < equipe.parts; ++f)
        aires.fil(f).segments.clear();
    equipe.jauge(100);
}

std::vector<Segment> SegRep::CalcTgenSR(const Tgen& groupe, bool ajoute)
{
    const int32_t n = std::min(groupe.NbOcc, int32_t(groupe.Occurrences.size()));
    std::vector<Segment> trouves = Selectionne(groupe.Occurrences.data(), n, ajoute && m_stockage);
    if (ajoute)
        m_segments.insert(m_segments.end(), trouves.begin(), trouves.end());
    return trouves;
}

void SegRep::LectSeg(Fenetre& fenetre, int32_t position) const
{
    LectSeg(fenetre.data(), position);
}

int32_t SegRep::LectSeg(int32_t* fenetre, int32_t position) const
{
    const std::vector<int32_t>& texte = m_base->TexteNumerote();
    const int32_t nbitem = int32_t(texte.size());
    const int32_t nbform = m_base->Nbform();
    const int32_t limite = nbform + m_base->Nbponct();
    auto estForme = [nbform](int32_t e) { return e >= 0 && e < nbform; };

    std::fill(fenetre, fenetre + Largeur, Vide);
    if (position < 0 || position >= nbitem)
        return FinTexte;
    for (int32_t q = position - 1; q >= 0; --q) {
        const int32_t e = texte[size_t(q)];
        if (estForme(e)) {
            fenetre[0] = e;
            break;
        }
        if (EstDelimiteur(e))
            break;
    }
    int32_t n = 0;
    for (int32_t q = position; n < LongueurMax && q < nbitem; ++q) {
        const int32_t e = texte[size_t(q)];
        if (estForme(e))
            fenetre[++n] = e;
        else if (e <= limite && EstDelimiteur(e))
            return e;
    }
    return n == LongueurMax ? Vide : FinTexte;
}

std::vector<Segment> SegRep::Selectionne(const int32_t* positions, int32_t n, bool stocke)
{
    std::vector<Segment> resultat;
    if (!positions || n <= 0 || !m_base)
        return resultat;
    CalculeRangs();
    const quorix::Emprunt<quorix::TravailSegments> aires(m_base->TravailSegRep());
    Travail& w = aires->fil(0);
    w.positions.clear();
    w.debutPivot = 0;
    w.lues = nullptr;
    Selectionne(positions, n, stocke, w, resultat);
    if (stocke)
        ajouteStockes(resultat.data(), resultat.size(), w.positions.data(), w.positions.size());
    return resultat;
}

void SegRep::ajouteStockes(Segment* segments, size_t n, const int32_t* positions, size_t nbPositions)
{
    // offset is a 32-bit byte offset: past 2 GiB positions are no longer kept.
    const auto decalage = int32_t(m_positions.size() * sizeof(int32_t));
    const bool loge = m_positions.size() + nbPositions <= size_t(std::numeric_limits<int32_t>::max()) / sizeof(int32_t);
    for (size_t k = 0; k < n; ++k) {
        Segment& s = segments[k];
        s.offset = s.offset >= 0 && loge ? s.offset + decalage : -1;
    }
    if (loge)
        m_positions.ajoute(positions, nbPositions);
}

void SegRep::Selectionne(const int32_t* positions, int32_t n, bool stocke, Travail& w,
                         std::vector<Segment>& resultat) const
{
    if (!positions || n <= 0 || !m_base)
        return;
    // Positions in increasing order are read where they are; others are sorted here.
    const int32_t* pos = positions;
    int32_t nb = n;
    if (std::adjacent_find(positions, positions + n, std::greater_equal<int32_t>()) != positions + n) {
        quorix::Suite<int32_t>& copie = w.pos;
        copie.resize(size_t(n));
        std::copy(positions, positions + n, copie.begin());
        std::sort(copie.begin(), copie.end());
        nb = int32_t(std::unique(copie.begin(), copie.end()) - copie.begin());
        pos = copie.data();
    }

    groupeFenetres(pos, nb, w);
    trieGroupes(nb, w);
    ordonneOccurrences(pos, nb, w);
    parcourtCourses(nb, stocke, w, resultat);
}

void SegRep::groupeFenetres(const int32_t* pos, int32_t nb, Travail& w) const
{
    // Each occurrence's window is read; windows that agree on slots 1 to 11 (and on what
    // stopped them short) form one group, kept once, which sorts through its first member with
    // the others after it in their positions' order. Each occurrence keeps its left neighbour.
    const auto L = size_t(Largeur);
    quorix::Suite<int32_t>& fenetres = w.fenetres;  // by group
    quorix::Suite<int32_t>& arrets = w.arrets;      // by group
    quorix::Suite<int32_t>& voisins = w.voisins;    // by occurrence
    quorix::Suite<int32_t>& groupe = w.groupe;      // by occurrence: its group
    quorix::Suite<int32_t>& premier = w.premier;    // by group: its first occurrence
    quorix::Suite<int32_t>& table = w.table;
    voisins.resize(size_t(nb));
    groupe.resize(size_t(nb));
    fenetres.clear();
    arrets.clear();
    premier.clear();
    quorix::Suite<uint64_t>& empreintes = w.empreintes;  // by group
    empreintes.clear();
    // Sized for copies of a passage, that share their windows; grown as groups come.
    size_t taille = 64;
    while (taille < size_t(nb) / 4)
        taille *= 2;
    const auto dimensionne = [&](size_t t) {
        taille = t;
        table.resize(taille);
        std::fill(table.begin(), table.end(), -1);
        for (size_t g = 0; g < empreintes.size(); ++g) {
            size_t c = size_t(empreintes[g]) & (taille - 1);
            while (table[c] >= 0)
                c = (c + 1) & (taille - 1);
            table[c] = int32_t(g);
        }
    };
    dimensionne(taille);
    const auto fen = [&fenetres](int32_t g) { return fenetres.data() + size_t(g) * L; };
    // A few windows are read ahead, so that the slots they will look at are fetched meanwhile.
    constexpr int32_t kAvance = 4;
    struct Lue {
        int32_t f[Largeur];
        int32_t arret;
        size_t fin;  // the first empty slot, or past the last
        uint64_t h;
    };
    Lue lues[kAvance];
    const int32_t* const texte = m_base->TexteNumerote().data();
    const auto nbitem = int32_t(m_base->TexteNumerote().size());
    const auto lis = [&](int32_t i) {
        if (i + 8 < nb && pos[size_t(i) + 8] > 0 && pos[size_t(i) + 8] < nbitem)
            __builtin_prefetch(texte + pos[size_t(i) + 8] - 1);
        Lue& l = lues[size_t(i) % kAvance];
        l.arret = LectSeg(l.f, pos[size_t(i)]);
        uint64_t h = 0x9E3779B97F4A7C15ull;
        size_t fin = 1;
        for (; fin <= size_t(LongueurMax) && l.f[fin] != Vide; ++fin)
            h = (h ^ uint64_t(uint32_t(l.f[fin]))) * 0xD6E8FEB86659FD93ull;
        if (fin <= size_t(LongueurMax))
            h = (h ^ uint64_t(uint32_t(l.arret)) ^ (uint64_t(fin) << 32)) * 0xD6E8FEB86659FD93ull;
        l.fin = fin;
        l.h = h ^ (h >> 29);
        __builtin_prefetch(&table[size_t(l.h) & (taille - 1)]);
    };
    for (int32_t i = 0; i < std::min(nb, kAvance); ++i)
        lis(i);
    for (int32_t i = 0; i < nb; ++i) {
        const Lue& l = lues[size_t(i) % kAvance];
        voisins[size_t(i)] = l.f[0];
        const size_t fin = l.fin;
        for (size_t c = size_t(l.h) & (taille - 1);; c = (c + 1) & (taille - 1)) {
            const int32_t g = table[c];
            if (g < 0) {
                table[c] = int32_t(premier.size());
                groupe[size_t(i)] = int32_t(premier.size());
                premier.push_back(i);
                arrets.push_back(l.arret);
                empreintes.push_back(l.h);
                fenetres.ajoute(l.f, L);
                break;
            }
            const int32_t* f = fen(g);
            if (empreintes[size_t(g)] == l.h && std::equal(l.f + 1, l.f + fin, f + 1)
                && (fin > size_t(LongueurMax) || (f[fin] == Vide && arrets[size_t(g)] == l.arret))) {
                groupe[size_t(i)] = g;
                break;
            }
        }
        if (premier.size() * 2 > taille)
            dimensionne(taille * 2);
        if (i + kAvance < nb)
            lis(i + kAvance);
        // The gauge follows the windows read.
        if (w.lues && (i + 1) % 4096 == 0)
            *w.lues += 4096;
    }
    if (w.lues)
        *w.lues += nb % 4096;
}

void SegRep::trieGroupes(int32_t nb, Travail& w) const
{
    const auto L = size_t(Largeur);
    const quorix::Suite<int32_t>& fenetres = w.fenetres;
    const auto fen = [&fenetres](int32_t g) { return fenetres.data() + size_t(g) * L; };
    const quorix::Suite<int32_t>& arrets = w.arrets;
    const auto nbGroupes = w.premier.size();
    // Sorted by the windows themselves, so that equal windows always lie together. Where two
    // windows differ, they take the order of the base's right-context sort: by alphabetical
    // rank, a window that stops at a delimiter ranking by that delimiter. A window that ran
    // into the end of the text comes first. Each group's window read as a row of keys in that
    // order, what follows a stop as zeros, so that rows compare as they stand.
    const auto nbCles = uint32_t(m_cles.size());
    const auto cle = [&](int32_t entree) -> uint32_t {
        return entree >= 0 && uint32_t(entree) < nbCles ? m_cles[size_t(entree)] : 0;
    };
    constexpr size_t M = LongueurMax;
    const auto cleDe = [&](int32_t g, size_t s) -> uint32_t {
        const int32_t* f = fen(g);
        if (f[s] != Vide)
            return cle(f[s]);
        return s == 1 || f[s - 1] != Vide ? cle(arrets[size_t(g)]) : 0;
    };
    // Groups are numbered in the order of their first occurrences, which breaks ties.
    quorix::Suite<Travail::Tete>& tetes = w.tetes;
    tetes.resize(nbGroupes);
    for (size_t g = 0; g < nbGroupes; ++g) {
        const auto k = [&](size_t s) { return uint64_t(cleDe(int32_t(g), s)); };
        tetes[g] = {k(1) << 32 | k(2), k(3) << 32 | k(4), int32_t(g)};
    }
    // The sort moves the gauge too, by its comparisons: about n log n of them for n groups.
    const int64_t parPas = 4096 * std::max<int64_t>(1, std::bit_width(nbGroupes));
    int64_t comparaisons = 0, credite = 0;
    std::sort(tetes.begin(), tetes.end(), [&](const Travail::Tete& ta, const Travail::Tete& tb) {
        if (w.lues && ++comparaisons == parPas && credite + 4096 <= nb) {
            comparaisons = 0;
            credite += 4096;
            *w.lues += 4096;
        }
        if (ta.a != tb.a)
            return ta.a < tb.a;
        if (ta.b != tb.b)
            return ta.b < tb.b;
        for (size_t s = 5; s <= M; ++s)
            if (const uint32_t ka = cleDe(ta.g, s), kb = cleDe(tb.g, s); ka != kb)
                return ka < kb;
        return ta.g < tb.g;
    });
    if (w.lues)
        *w.lues += nb - credite;
    quorix::Suite<int32_t>& ordre = w.ordre;  // the groups, sorted
    ordre.resize(nbGroupes);
    for (size_t k = 0; k < nbGroupes; ++k)
        ordre[k] = tetes[k].g;
}

void SegRep::ordonneOccurrences(const int32_t* pos, int32_t nb, Travail& w)
{
    const quorix::Suite<int32_t>& groupe = w.groupe;
    const quorix::Suite<int32_t>& premier = w.premier;
    const quorix::Suite<int32_t>& voisins = w.voisins;
    const quorix::Suite<int32_t>& ordre = w.ordre;
    quorix::Suite<int32_t>& table = w.table;
    const auto nbGroupes = premier.size();
    // The occurrences in that order: each group's, in their positions' order.
    quorix::Suite<int32_t>& suite = table;  // by occurrence: the next one of its group
    suite.resize(size_t(nb));
    quorix::Suite<int32_t>& dernier = w.dernier;  // by group: its last occurrence so far
    dernier.resize(nbGroupes);
    for (int32_t i = 0; i < nb; ++i) {
        const auto g = size_t(groupe[size_t(i)]);
        suite[size_t(i)] = -1;
        if (premier[g] != i)
            suite[size_t(dernier[g])] = i;
        dernier[g] = i;
    }
    // In that order, each occurrence's position, group and left neighbour, read in one pass.
    quorix::Suite<int32_t>& triees = w.triees;
    quorix::Suite<int32_t>& groupesTries = w.groupesTries;
    quorix::Suite<int32_t>& voisinsTries = w.voisinsTries;
    triees.resize(size_t(nb));
    groupesTries.resize(size_t(nb));
    voisinsTries.resize(size_t(nb));
    size_t k = 0;
    for (const int32_t g : ordre)
        for (int32_t i = premier[size_t(g)]; i >= 0; i = suite[size_t(i)]) {
            groupesTries[k] = g;
            voisinsTries[k] = voisins[size_t(i)];
            triees[k++] = pos[size_t(i)];
        }

}

void SegRep::parcourtCourses(int32_t nb, bool stocke, Travail& w, std::vector<Segment>& resultat) const
{
    const auto L = size_t(Largeur);
    const quorix::Suite<int32_t>& fenetres = w.fenetres;
    const auto fen = [&fenetres](int32_t g) { return fenetres.data() + size_t(g) * L; };
    const quorix::Suite<int32_t>& groupesTries = w.groupesTries;
    const quorix::Suite<int32_t>& voisinsTries = w.voisinsTries;
    auto& courses = w.courses;
    // The windows are met in the sorted order, one group after another at random places: the
    // next ones are fetched meanwhile.
    const auto fenDe = [&](int32_t i) {
        if (i + 8 < nb)
            __builtin_prefetch(fen(groupesTries[size_t(i) + 8]));
        return fen(groupesTries[size_t(i)]);
    };
    const int32_t* prec = fenDe(0);
    const int32_t voisin0 = voisinsTries[0];
    using Course = Travail::Course;
    courses[LongueurMax + 1] = Course{};
    for (int32_t c = 1; c <= LongueurMax; ++c)
        courses[size_t(c)] = prec[c] != Vide ? Course{1, 0, voisin0} : Course{};
    for (int32_t i = 1; i < nb; ++i) {
        const int32_t* nouv = fenDe(i);
        const int32_t voisin = voisinsTries[size_t(i)];
        int32_t j = 1;
        if (nouv == prec) {
            while (j <= LongueurMax && nouv[j] != Vide)
                ++j;
        } else {
            while (j <= LongueurMax && nouv[j] == prec[j] && nouv[j] != Vide)
                ++j;
        }
        for (int32_t c = 1; c < j; ++c) {
            Travail::Course& course = courses[size_t(c)];
            ++course.taille;
            if (course.voisin != voisin)
                course.voisin = Vide;
        }
        EdiSeg(j, i, prec, nouv, voisin, stocke, w, resultat);
        prec = nouv;
        if (w.lues && (i + 1) % 4096 == 0)
            *w.lues += 4096;
    }
    if (w.lues)
        *w.lues += nb % 4096;
    EdiSeg(1, nb, prec, nullptr, Vide, stocke, w, resultat);
}

void SegRep::EdiSeg(int32_t j, int32_t i, const int32_t* fenPrec, const int32_t* fenNouv, int32_t voisinNouv,
                    bool stocke, Travail& w, std::vector<Segment>& resultat) const
{
    const quorix::Suite<int32_t>& triees = w.triees;
    for (int32_t k = j; k <= LongueurMax; ++k) {
        Travail::Course& c = w.courses[size_t(k)];
        const bool maximal = c.taille != w.courses[size_t(k) + 1].taille && c.voisin == Vide;
        if (k >= 2 && c.taille >= m_fqMin && c.taille > 0 && maximal) {
            Segment s;
            s.formes.assign(fenPrec + 1, fenPrec + 1 + k);
            s.frequence = c.taille;
            const size_t deja = w.positions.size() - w.debutPivot;
            if (stocke && deja + size_t(c.taille) <= size_t(std::numeric_limits<int32_t>::max()) / 4) {
                s.offset = int32_t(deja * sizeof(int32_t));
                const size_t debut = w.positions.size();
                w.positions.resize(debut + size_t(c.taille));
                std::copy(triees.begin() + c.debut, triees.begin() + i, w.positions.begin() + debut);
                std::sort(w.positions.begin() + debut, w.positions.end());
            }
            resultat.push_back(std::move(s));
        }
        if (fenNouv && fenNouv[k] != Vide)
            c = Travail::Course{1, i, voisinNouv};
        else
            c = Travail::Course{};
    }
}

std::vector<int32_t> SegRep::FormesSegment(int32_t k) const
{
    if (k < 0 || k >= nbSR())
        return {};
    return m_segments[size_t(k)].formes;
}

std::vector<int32_t> SegRep::LocOccSeg(int32_t k)
{
    if (k < 0 || k >= nbSR())
        return {};
    const Segment& s = m_segments[size_t(k)];
    if (s.offset < 0)
        return {};
    const auto debut = m_positions.begin() + s.offset / 4;
    return std::vector<int32_t>(debut, debut + s.frequence);
}

QString SegRep::RetourneGraphie(int32_t k) const
{
    if (k < 0 || k >= nbSR())
        return QString();
    QString texte;
    for (int32_t f : m_segments[size_t(k)].formes) {
        texte += m_base->RetourneGraphie(f, false);
        texte += QLatin1Char(' ');
    }
    return texte.trimmed();
}

void SegRep::TriAlpha()
{
    const baseQuorix14* base = m_base;
    std::sort(m_segments.begin(), m_segments.end(), [base](const Segment& a, const Segment& b) {
        const size_t n = std::min(a.formes.size(), b.formes.size());
        for (size_t s = 0; s < n; ++s) {
            const int32_t ra = base->Lexg(a.formes[s]);
            const int32_t rb = base->Lexg(b.formes[s]);
            if (ra != rb)
                return ra < rb;
        }
        return a.formes.size() < b.formes.size();
    });
}
