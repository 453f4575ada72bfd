#pragma once
// One corpus base: counts, dictionary and numbered text, loaded from its .par, .dic and
// .num files; read-only after loading except for the attached repeated segments.

#include "InterfaceSegRep.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace quorix {
class FichiersBase;
class TravailContextes;
class TravailSegments;
}

// Dictionary record of one entry.
struct fdicoUStr {
    int32_t rang = 0;       // alphabetical rank (second column of the .dic line)
    int32_t frequence = 0;  // first column of the .dic line
    int32_t indexTexte = 0; // index of the entry's text
    int32_t reserve = 0;    // always 0

    bool operator==(const fdicoUStr&) const = default;
};

class baseQuorix14 {
public:
    baseQuorix14();
    ~baseQuorix14();
    baseQuorix14(const baseQuorix14&) = delete;
    baseQuorix14& operator=(const baseQuorix14&) = delete;

    // 0 loaded; 1, 2 or 3: the .par, .dic or .num file is missing, malformed or does not
    // agree with the counts read before it (the base is then left empty), MotifRefus says how.
    // A replacement of the base that a killed segmentation left is completed first, and the
    // three files are taken as they stand together, so that another run's replacement gives the
    // old base or the new one; 1 when the base's folder keeps that from being done. Never throws.
    // `avance`, when given, is called on this thread as the files are read, with the thousandths
    // done (never decreasing, 1000 once the base is loaded), often enough for a gauge to move.
    int32_t ChargeBase(const QString& cheminPar, const std::function<void(int32_t milliemes)>& avance = {});
    enum class Refus {
        Aucun,
        Absent,     // missing or unreadable
        Malforme,   // cut short, or a line not as the segmenter writes it
        Comptes,    // counts that disagree with each other or with the .par's
        Ordre,      // forms not by decreasing frequency
        Doublon,    // one entry text twice within a kind
        Rangs,      // alphabetical ranks not each used once
        Inacheve,   // an interrupted replacement that could not be completed
        Occupee,    // another segmentation kept replacing the base for longer than an open waits
        SansVerrou,     // an interrupted replacement, which a folder where no lock can be made
                        // keeps from being completed safely: DossierEnCause and DetailEnCause say
                        // where and why, unless the file system gives no locks
        DossierIllisible,  // a folder of the base that this account cannot read: DossierEnCause
        Etranger,   // an interrupted replacement, a file of neither base now in a base file's place:
                    // DossierEnCause
        AutreUtilisateur,  // an interrupted replacement whose file DossierEnCause only its owner,
                           // DetailEnCause, may move (a shared folder with the sticky bit)
    };
    Refus MotifRefus() const { return m_refus; }
    QString DossierEnCause() const { return m_dossierEnCause; }
    QString DetailEnCause() const { return m_detailEnCause; }
    bool LecParam();
    bool LecDicNum();
    bool LecTextNum();

    // Counts.
    int32_t Nbform() const { return m_nbform; }
    int32_t Nbitem() const { return m_nbitem; }
    int32_t Nbart() const { return m_nbart; }
    int32_t Fmax() const { return m_fmax; }
    int32_t Nhap() const { return m_nhap; }
    int32_t Nbocc() const { return m_nbocc; }
    int32_t NbFormSup() const { return m_nbFormSup; }
    int32_t NbTotEntites() const { return m_nbTotEntites; }
    int32_t Nbponct() const { return m_nbponct; }
    int32_t Nbcle() const { return m_nbcle; }
    int32_t Nbctnu() const { return m_nbctnu; }

    // The entry at text position i (0 to Nbitem-1; -1 outside).
    int32_t Tnum(int32_t i) const
    {
        return (i >= 0 && i < int32_t(m_tnum.size())) ? m_tnum[size_t(i)] : -1;
    }
    // The whole numbered text, for one-pass walks.
    const std::vector<int32_t>& TexteNumerote() const { return m_tnum; }

    QString NomBase() const { return m_titre; }
    QString DelimiteursFormes() const { return m_delimFormes; }
    QString DelimiteursSections() const { return m_delimSections; }
    QString getNomCourtBase() const { return m_nomCourt; }
    QString getNomFichierDico() const { return m_prefixe + QStringLiteral("dic"); }
    QString Prefixe() const { return m_prefixe; }

    // Lookups.
    QString RetourneGraphie(int32_t num, bool formesEtPonctSeules = false) const;
    QString RetourneGraphieAtPos(int32_t pos, bool formesEtPonctSeules = false) const;
    QString retourneGraphieU(uint32_t num) const;
    fdicoUStr RetourneLexm(int32_t num) const;
    fdicoUStr RetourneLexmAtPos(int32_t pos) const;
    int32_t RetourneFrq(int32_t num) const;
    int32_t RetourneFrqAtPos(int32_t pos) const;
    int32_t Lexg(int32_t num) const;
    int32_t RetourneNbFormesSupEgalFqMin(int32_t fqMin) const;
    int32_t LocFormDic(const QString& texte, bool formesEtPonctSeules = false) const;
    int32_t getNumCle(const QString& nomCle) const;
    int32_t getNumCtnu(const QString& contenu) const;

    std::vector<int32_t> LocOccFor(int32_t num) const;
    std::vector<int32_t> LocOccFor(const int32_t* nums, int32_t nb) const;
    std::vector<int32_t> LocOccFor(const std::vector<int32_t>& nums) const
    {
        return LocOccFor(nums.data(), int32_t(nums.size()));
    }

    // Sorts positions in place by their left (-1) or right (+1) context as Compar orders them;
    // a context that ends with the text where another goes on comes first, equal ones keep
    // their order. O(n log n) plus the length of the text, whatever the text repeats. avance,
    // when set, is called with small steps of the gauge as the work goes.
    void TriCont(int32_t* positions, int32_t n, int32_t sens, int32_t numMaxOrdinaire,
                 const std::set<int32_t>& autres, const std::function<void(int32_t)>& avance = {}) const;
    bool Compar(int32_t a, int32_t b, int32_t sens, int32_t numMaxOrdinaire,
                const std::set<int32_t>& autres) const;

    // Attaches a set of repeated segments (not owned).
    void AssigneSR(InterfaceSegRep* segments);
    InterfaceSegRep* SegmentsAttaches() const { return m_segRep; }
    // The repeated segments' work areas, kept while the base is.
    quorix::TravailSegments* TravailSegRep() const { return m_travailSegments.get(); }

    int32_t numOcc2numItem(int32_t k) const;

private:
    void vide();

    int32_t m_nbform = 0, m_nbitem = 0, m_nbart = 0, m_fmax = 0, m_nhap = 0, m_nbocc = 0;
    int32_t m_nbFormSup = 0, m_nbTotEntites = 0, m_nbponct = 0, m_nbcle = 0, m_nbctnu = 0;
    Refus m_refus = Refus::Aucun;
    bool refuse(Refus motif)
    {
        m_refus = motif;
        return false;
    }
    QString m_prefixe, m_titre, m_nomCourt, m_delimFormes, m_delimSections, m_dossierEnCause,
        m_detailEnCause;
    // While ChargeBase reads them: the three files as it opened them; else they open by name.
    const quorix::FichiersBase* m_fichiers = nullptr;
    // ChargeBase's `avance` while it runs.
    const std::function<void(int32_t)>* m_avance = nullptr;
    int ouvreFichier(const char* extension) const;
    InterfaceSegRep* m_segRep = nullptr;
    std::vector<fdicoUStr> m_dico;
    std::vector<int32_t> m_tnum;
    std::vector<QString> m_textes;
    // The context sorts' work areas, kept while the base is.
    std::unique_ptr<quorix::TravailContextes> m_travailContextes;
    std::unique_ptr<quorix::TravailSegments> m_travailSegments;
};
