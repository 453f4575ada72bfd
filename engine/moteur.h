#pragma once
// The correspondence-analysis engine: reads cadon.txt, writes corsor.txt, coor_co.txt,
// coor_li.txt and vp15.txt, all in one folder.

#include "fichiers.h"
#include "formats.h"
#include "vprop.h"

#include <memory>
#include <string>
#include <vector>

namespace facalc {

// What a run computed, for callers that check it (masses as fractions of the total).
struct Resultats {
    int nact = 0, nvar = 0, icard = 0, itot = 0, nfac = 0;
    bool iteratif = false;
    float trace = 0.0f;
    std::vector<float> valeurs;  // region 2: nact eigenvalues, the first nfac raised to 1e-9
    std::vector<float> masseCol, distCol, coordCol;  // coordCol[j * nfac + k]
    std::vector<float> masseLig, distLig, coordLig;  // coordLig[i * nfac + k]
};

// The trace of the active columns summed in double beside the engine's own: for each column the
// sum over the rows of x^2 / w, and its total.
class TraceDouble {
public:
    explicit TraceDouble(int n) : carres_(static_cast<size_t>(n), 0.0), sommes_(static_cast<size_t>(n), 0.0) {}
    void ajoute(const float* x, float w)
    {
        total_ += w;
        for (size_t j = 0; j < carres_.size(); ++j) {
            carres_[j] += static_cast<double>(x[j]) * x[j] / w;
            sommes_[j] += x[j];
        }
    }
    // With the trivial factor's share: 1 + the trace.
    double total() const
    {
        double s = 0.0;
        for (size_t j = 0; j < carres_.size(); ++j) {
            s += sommes_[j] > 0.0 ? carres_[j] / sommes_[j] : 0.0;
        }
        return s;
    }
    double trace() const
    {
        double s = 0.0;
        for (size_t j = 0; j < carres_.size(); ++j) {
            s += sommes_[j] > 0.0 ? carres_[j] / sommes_[j] - sommes_[j] / total_ : 0.0;
        }
        return s;
    }

private:
    std::vector<double> carres_, sommes_;
    double total_ = 0.0;
};

class Moteur {
public:
    static constexpr long long kCapacite = 1400000;
    // The iterative method stops when every wanted Ritz pair has a residual below this part
    // of the largest eigenvalue, and after this many passes at most.
    static constexpr double kTolerance = 1e-6;
    static constexpr long long kPassesMax = 2000;
    // Passes of one Chebyshev filter between two checks of convergence.
    static constexpr int kDegreFiltre = 6;
    // Below this part of the table's total, an inertia is single precision's rounding.
    static constexpr double kInertieNulle = 1e-6;

    explicit Moteur(std::string dossier, Resultats* resultats = nullptr);
    ~Moteur();

    // The whole run. 0 on success; otherwise the reason is in the listing, on standard
    // error and in message(), and coor_co.txt and vp15.txt are absent.
    int execute();
    const std::string& message() const { return message_; }

private:
    std::string chemin(const char* nom) const;
    std::string dossierAbsolu() const;
    void imprime(const Format& f, std::initializer_list<Valeur> v) { listing_.ecrit(f, v); }
    void imprime(const Format& f, std::span<const Valeur> v) { listing_.ecrit(f, v); }

    void selec();
    std::vector<int> lectyp(long n);
    void tricol(const std::vector<int>& typesCol, const std::vector<int>& typesLig, const FormatLigne& format);

    void coran();
    void calcor();
    void poids();
    void diagdi();
    void iterat();
    void passe(int degre);
    void appliqueOperateur(const std::vector<double>& v, std::vector<double>& w);
    void orthog(float* v, const float* m, int k);
    void ritz();
    void projec();
    void valpro(int nev);
    void tables();
    void plans();
    void echecVprop(int l);
    void verifieTrace(const TraceDouble& exacte);
    void arrondiValeurs(int nev, int rang);

    void litLigne(FichierTravail& f, float* x, float& w, std::string& ident);
    void ecritLigne(FichierTravail& f, const float* x, int n, float w, const std::string& ident);

    std::string dossier_;
    Resultats* resultats_;
    std::string message_;

    std::vector<float> pool_;
    std::unique_ptr<FichierTravail> f10_, f15_, f14_, f11_;
    std::unique_ptr<LecteurLignes> cadon_;
    FichierTexte listing_, coorCo_, coorLi_, vp15_;
    Enregistrement rec_;
    Aleat aleat_;

    // Read from cadon.txt.
    std::string titre_;
    long long iexa_ = 0, nqexa_ = 0, nvidi_ = 0, lfmt_ = 0, modig_ = 0;
    long long nfac_ = 0, listr_ = 0, ngraf_ = 0, npage_ = 0, nlign_ = 0, jbase_ = 0, niter_ = 0;
    // Counts of the row file.
    int icard_ = 0, itot_ = 0, nact_ = 0, nvar_ = 0, nvidi2_ = 0;
    std::vector<std::string> noms_;  // the sorted column names, nvar of them

    // Regions of the pool.
    float *s_ = nullptr, *valp_ = nullptr, *a_ = nullptr, *dist_ = nullptr, *coord_ = nullptr;
    float *ligne_ = nullptr, *fLigne_ = nullptr, *petite_ = nullptr, *travail_ = nullptr;
    float total_ = 0.0f;
    float trace_ = 0.0f;
    // The table's total inertia with the trivial factor's share (about 1 + trace), in double.
    double echelle_ = 0.0;
    bool iteratif_ = false;
    // Active rows and columns that hold something: the rank of the table is below both.
    int lignesNonNulles_ = 0, colonnesNonNulles_ = 0;
    // The iterative method: the Chebyshev filter's last two vectors and the image of the last,
    // its pass within the cycle (0: a cycle starts on V), its interval and its scale.
    std::vector<double> filtreX_, filtreY_, filtreW_;
    int etape_ = 0, degreCycle_ = 1;
    double filtreC_ = 0.0, filtreE_ = 1.0, filtreS1_ = 1.0, filtreS_ = 1.0;
    bool convergee_ = false;
};

// Runs the engine in the folder; the status the program exits with.
int lanceFacalc(const std::string& dossier, Resultats* resultats = nullptr);

}  // namespace facalc
