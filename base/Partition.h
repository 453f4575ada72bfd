#pragma once
// A division of the numbered text into sections at each occurrence of one key type, the
// sections grouped into parts by the key content that follows the key, with the per-part
// statistics and the frequency of every form in every part.

#include "Memoire.h"
#include "Selection.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class baseQuorix14;
class decoupageEnSections14;
class Tgen;

struct SectionPartition {
    int32_t partie = 0; // index of the part
    int32_t debut = 0;  // first text position (the item after the key and its content)
    int32_t unite = 0;  // unit of the associated cutting that holds it
};

class Partition : public Selection {
public:
    // How the form counts are kept: a full forms x parts table while it stays small (constant-time
    // lookups), otherwise only the (form, count) pairs that occur, part after part, so that the
    // memory follows the text whatever the number of key values.
    enum class Stockage { Auto, Dense, Creux };
    // Forms x parts counts up to which Auto keeps the full table (256 MB).
    static constexpr int64_t kCellulesDenses = int64_t(1) << 26;
    // The most memory the tables of one computation on a partition may take (specificities,
    // the correspondence analysis' table): beyond it the computation is refused rather than
    // left to exhaust the machine.
    static constexpr int64_t kMemoireCalcul = int64_t(1) << 30;

    // Called with 1 about kPasJauge times as the parts are counted, in proportion to their items.
    using Jauge = std::function<void(int32_t)>;
    static constexpr int32_t kPasJauge = 100;

    // A key below 0 makes the whole corpus one part named "CORPUS--".
    Partition(baseQuorix14* base, int32_t cle, Stockage stockage = Stockage::Auto, const Jauge& jauge = {});
    virtual ~Partition() = default;
    Partition(const Partition&) = delete;
    Partition& operator=(const Partition&) = delete;

    // Byte p is 1 when the part holding p is selected (PartiesSelectionnees).
    std::vector<uint8_t> RetourneMasque() const override;
    bool EstTgen() const override { return false; }
    QString RetourneLibelle() const override { return QString(); }
    QString RetourneDescription() const override
    {
        return QStringLiteral("Ceci est une partie XXX");
    }
    int32_t RetourneCouleur() const override { return 0xFF0000; }
    // Empties ListeNumTextes; the argument is not used.
    virtual void ReinitListe(std::map<int32_t, std::string>);

    void AssocieDecoupage(decoupageEnSections14* decoupage);
    // -1 outside the text; positions before the first section count with the first.
    int32_t RetournePartieItem(int32_t position) const;
    // How many of the ascending positions lie in section s; 0 for s out of range.
    int32_t NbOccSection(const int32_t* positions, int32_t nb, int32_t s) const;
    int32_t NbOccTgenPartie(const Tgen* tgen, int32_t partie) const;
    // The group's occurrences in every part, in one walk over its positions.
    std::vector<int32_t> NbOccTgenParties(const Tgen* tgen) const;
    // How many of the ascending positions lie in the sections of one part.
    int32_t NbOccPositionsPartie(const std::vector<int32_t>& positions, int32_t partie) const;

    // The count of form i in part j; 0 outside 0..NbLignesFormes()-1 or 0..NbParties-1.
    int32_t FreqForme(int32_t forme, int32_t partie) const
    {
        if (forme < 0 || forme >= m_nbLignes || partie < 0 || partie >= NbParties)
            return 0;
        return m_table ? m_table[size_t(partie) * size_t(m_nbLignes) + size_t(forme)] : freqCreuse(forme, partie);
    }
    int32_t NbLignesFormes() const { return m_nbLignes; }
    bool TableDense() const { return bool(m_table); }
    // Calls fn(form, count) for every form that occurs in the part, forms increasing: the way to
    // read a whole part whatever the storage.
    template <class Fn>
    void PourChaqueForme(int32_t partie, Fn&& fn) const
    {
        if (partie < 0 || partie >= NbParties)
            return;
        if (m_table) {
            const int32_t* ligne = m_table.get() + size_t(partie) * size_t(m_nbLignes);
            for (int32_t i = 0; i < m_nbLignes; ++i)
                if (ligne[i] != 0)
                    fn(i, ligne[i]);
            return;
        }
        for (size_t k = m_debutsCreux[size_t(partie)]; k < m_debutsCreux[size_t(partie) + 1]; ++k)
            fn(m_formesCreuses[k], m_comptesCreux[k]);
    }
    // The parts that hold the ascending positions and how many each holds, parts increasing;
    // positions outside the text count nowhere.
    void ComptesPositionsParPartie(const std::vector<int32_t>& positions,
                                   std::vector<std::pair<int32_t, int32_t>>& comptes) const;

    baseQuorix14* Base = nullptr;               // not owned
    std::vector<uint8_t> PartiesActives;        // 1 at construction: the reference parts
    std::vector<uint8_t> PartiesSelectionnees;  // 0 at construction: the sub-corpus
    std::vector<int32_t> CouleursParties;       // 0x00BBGGRR, blue at construction
    std::vector<int32_t> ContenusParties;       // the key content naming each part, ascending
    std::vector<int32_t> TaillesParties;        // form occurrences
    std::vector<int32_t> NbFormesParties;       // distinct forms
    std::vector<int32_t> NbHapaxParties;        // forms occurring once
    std::vector<int32_t> FmaxParties;           // highest count of one form
    std::vector<int32_t> FormeFmaxParties;      // lowest form reaching it, 0 when none
    int32_t Cle = -1;
    // NbSections records then a closing one whose debut is Nbitem.
    std::vector<SectionPartition> Sections;
    QString Nom;
    int32_t NbParties = 0;
    int32_t NbSections = 0;
    std::map<int32_t, std::string> ListeNumTextes;
    decoupageEnSections14* Decoupage = nullptr; // not owned

private:
    struct Libere {
        void operator()(int32_t* table) const { std::free(table); }
    };

    void alloueTable();
    void construitCorpusEntier();
    void initialiseParties();
    void comptePartiesAPartie(Stockage stockage, const Jauge& jauge);
    int32_t freqCreuse(int32_t forme, int32_t partie) const;
    // Section s as counted: section 0 also holds the items before the first key.
    int32_t debutCompte(int32_t s) const { return s == 0 ? 0 : Sections[size_t(s)].debut; }

    int32_t m_nbLignes = 0;                         // Nbform
    // Part after part, one count per form: NbParties x Nbform; absent when the counts are sparse.
    std::unique_ptr<int32_t[], Libere> m_table;
    // Sparse counts: part j's forms (increasing) and counts at m_debutsCreux[j] to m_debutsCreux[j + 1].
    // They grow in place, in whole pages, as the parts are counted.
    std::vector<size_t> m_debutsCreux;
    quorix::Suite<int32_t> m_formesCreuses, m_comptesCreux;
    std::vector<std::vector<int32_t>> m_sectionsParPartie;
};

// The frequency of entity i (form, other entry or repeated segment Nbart+1+k) in part j;
// 0 when it has no occurrence there or does not exist.
int32_t frequenceEntiteDansPartie(const Partition* partition, int32_t entite, int32_t partie);
// The text of the most frequent form of part j, as the windows and the report show it: empty for
// a part without forms (whose FormeFmaxParties 0 names no form of its own) or out of range.
QString TexteFormeFmaxPartie(const Partition& partition, int32_t partie);
// The same for each of those parts, in their order: a segment's positions are read once.
void frequencesEntiteDansParties(const Partition* partition, int32_t entite, const std::vector<int32_t>& parties,
                                 std::vector<int32_t>& frequences);
