#pragma once
// Repeated segments of a corpus base: every maximal sequence of 2 to 11 consecutive forms
// that occurs at least a minimum number of times, with the positions of its occurrences.

#include "InterfaceSegRep.h"
#include "Memoire.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

class baseQuorix14;
class Tgen;

namespace quorix {

// The work areas of the repeated segments, one set per thread, kept from one computation to
// the next: memory written once stays mapped, so a computation touches no fresh page once the
// first has run. One computation at a time uses them.
class TravailSegments {
public:
    struct Fil;  // one thread's areas
    TravailSegments();
    ~TravailSegments();
    TravailSegments(const TravailSegments&) = delete;
    TravailSegments& operator=(const TravailSegments&) = delete;

    // The areas of thread f, made when first asked for; they stay where they are.
    Fil& fil(size_t f);
    // The pivots' occurrences, gathered for the threads.
    Suite<int32_t>& occurrences() { return m_occurrences; }
    Suite<int32_t>& secondes() { return m_secondes; }
    std::mutex& verrou() { return m_verrou; }

private:
    std::deque<Fil> m_fils;
    Suite<int32_t> m_occurrences, m_secondes;
    std::mutex m_verrou;
};

}  // namespace quorix

struct Segment {
    std::vector<int32_t> formes;  // entry numbers, in text order
    int32_t frequence = 0;
    int32_t offset = -1;  // byte offset of the first position in loc.sr; -1 when none was stored

    bool operator==(const Segment&) const = default;
};

// How CalcSegRep ended.
enum class EtatCalculSR {
    Segments,      // at least one segment is listed
    AucunSegment,  // computed, nothing found
    EchecFichiers  // loc.sr or desc.sr could not be created or written
};

class SegRep : public InterfaceSegRep {
public:
    static constexpr int32_t LongueurMax = 11;
    // Empty slot of a reading window; also "no common left neighbour".
    static constexpr int32_t Vide = 1000000000;
    using Fenetre = std::array<int32_t, LongueurMax + 1>;

    SegRep(const baseQuorix14* base, const std::set<int32_t>& delimiteurs,
           const QString& dossierTravail);
    ~SegRep() override = default;
    SegRep(const SegRep&) = delete;
    SegRep& operator=(const SegRep&) = delete;

    void AttribGauge(std::function<void(int32_t)> gauge) { m_gauge = std::move(gauge); }

    // The first argument has no effect. Appends the segments of the whole base to the list
    // and writes their positions to loc.sr (desc.sr is created empty).
    EtatCalculSR CalcSegRep(int32_t ignore, int32_t fqMin);

    // The segments that begin at the group's occurrences; appended to the list when asked.
    std::vector<Segment> CalcTgenSR(const Tgen& groupe, bool ajoute);

    // The segments that begin at the given occurrence positions (any order, a position
    // given twice counts once), with the current minimum frequency. The list is unchanged.
    std::vector<Segment> SelSegRep(const int32_t* positions, int32_t n)
    {
        return Selectionne(positions, n, false);
    }
    std::vector<Segment> SelSegRep(const std::vector<int32_t>& positions)
    {
        return Selectionne(positions.data(), int32_t(positions.size()), false);
    }

    // Slot 0 the left neighbour, slots 1 to 11 the forms from the position rightwards.
    void LectSeg(Fenetre& fenetre, int32_t position) const;

    // CalcSegRep spreads its work over this many threads (0: one per core, at most 8) for a
    // text of this many items or more; tests lower it.
    static inline int NbFils = 0;
    static inline int64_t OccurrencesParFils = 1 << 16;

    int32_t nbSR() const override { return int32_t(m_segments.size()); }
    std::vector<int32_t> FormesSegment(int32_t k) const override;
    std::vector<int32_t> LocOccSeg(int32_t k) override;
    // The texts of the forms joined by blanks; "" past the last segment.
    QString RetourneGraphie(int32_t k) const;

    // Alphabetical order, form by form; a segment before its extensions.
    void TriAlpha();

    int32_t LocSRDic(const QString&) const { return -1; }
    void PrepPonct(QString&) {}

    int32_t FqMin() const { return m_fqMin; }
    void setFqMin(int32_t fqMin) { m_fqMin = fqMin; }
    const std::vector<Segment>& Segments() const { return m_segments; }
    const std::set<int32_t>& Delimiteurs() const { return m_delimiteurs; }
    const baseQuorix14* Base() const { return m_base; }
    QString CheminLoc() const;
    QString CheminDesc() const;

private:
    using Travail = quorix::TravailSegments::Fil;

    static constexpr int32_t FinTexte = -1;

    // The segments found; with stocke, their positions go to w.positions.
    void Selectionne(const int32_t* positions, int32_t n, bool stocke, Travail& w,
                     std::vector<Segment>& resultat) const;
    std::vector<Segment> Selectionne(const int32_t* positions, int32_t n, bool stocke);
    // Selectionne's steps, on the positions pos[0, nb) in increasing order. Each occurrence's
    // window read and the equal ones grouped: by group w.fenetres, arrets, empreintes and
    // premier; by occurrence w.groupe and w.voisins.
    void groupeFenetres(const int32_t* pos, int32_t nb, Travail& w) const;
    // The groups in the windows' order, w.ordre.
    void trieGroupes(int32_t nb, Travail& w) const;
    // The occurrences in that order, each group's in their positions' order: w.triees,
    // w.groupesTries, w.voisinsTries.
    static void ordonneOccurrences(const int32_t* pos, int32_t nb, Travail& w);
    // The runs of equal slots along that order; EdiSeg keeps the segments they make.
    void parcourtCourses(int32_t nb, bool stocke, Travail& w, std::vector<Segment>& resultat) const;
    // Also says what ended the window: the delimiter entry, FinTexte, or Vide when full.
    int32_t LectSeg(int32_t* fenetre, int32_t position) const;
    void EdiSeg(int32_t j, int32_t i, const int32_t* fenPrec, const int32_t* fenNouv, int32_t voisinNouv, bool stocke,
                Travail& w, std::vector<Segment>& resultat) const;
    void CalculeRangs();
    // CalcSegRep's steps, its threads and gauge in equipe. Every pivot's occurrences, each with
    // the form in its window's second slot, in aires; pivot e's are [debuts[e], debuts[e + 1]),
    // the debuts returned, plusGrand the most of one pivot.
    struct Equipe;
    std::vector<int64_t> rassemblePivots(Equipe& equipe, quorix::TravailSegments& aires, int32_t nbPivots,
                                         int64_t& plusGrand) const;
    // The segments of each pivot, found on the threads, each kept by its thread.
    struct ResultatPivot;
    std::vector<ResultatPivot> calculePivots(Equipe& equipe, quorix::TravailSegments& aires,
                                             const std::vector<int64_t>& debuts, int64_t plusGrand, int32_t nbPivots,
                                             int32_t fqMin);
    // The pivots' segments and positions joined to the stored ones, in pivot order.
    void joint(Equipe& equipe, quorix::TravailSegments& aires, const std::vector<ResultatPivot>& resultats);
    bool EstDelimiteur(int32_t e) const
    {
        return e >= 0 && e < int32_t(m_estDelimiteur.size()) ? m_estDelimiteur[size_t(e)] != 0
                                                             : m_delimiteurs.count(e) != 0;
    }
    // Places the selection's positions after the stored ones and moves its segments' offsets with them.
    void ajouteStockes(Segment* segments, size_t n, const int32_t* positions, size_t nbPositions);

    const baseQuorix14* m_base;
    std::set<int32_t> m_delimiteurs;
    QString m_dossier;
    int32_t m_fqMin = 2;
    std::vector<Segment> m_segments;
    std::function<void(int32_t)> m_gauge;

    // Positions of every stored segment, back to back; offset / 4 indexes this array.
    // loc.sr is written from it, so each engine keeps reading its own positions.
    quorix::Suite<int32_t> m_positions;
    bool m_stockage = false;  // positions are kept once CalcSegRep made the work files

    std::vector<int32_t> m_rangs;        // alphabetical rank of every dictionary entry
    std::vector<uint32_t> m_cles;        // each entry's place in the windows' order
    std::vector<uint8_t> m_estDelimiteur;  // by entry, for the windows' reading
};
