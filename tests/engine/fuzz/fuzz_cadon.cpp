// Mutated engine inputs: every run must end in a clear error (status 1, a reason, no result
// file) or in a consistent result (the three result files present and parseable, finite values,
// eigenvalues in decreasing order and none below 0, their shares at most 100), leave no scratch
// file and finish in bounded time.
// Usage: fuzz_cadon SEED COUNT
#include "moteur.h"
#include "outils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {

using essai::Parametres;

// Tables the dialog would write, then the same under the iterative method and with a
// supplementary column and rows.
std::vector<std::string> entrees()
{
    const auto x = essai::tableZipf(12, 6, 3);
    return {
        essai::cadon(x, "111111", {.ngraf = 2, .nlign = 20}),
        essai::cadon(x, "111112", {.nfac = 3, .jbase = 1, .niter = 4}),
        essai::cadon(x, "121011", {.ngraf = 1, .npage = 2, .nlign = 0}, "111211111211"),
    };
}

std::string mute(std::string s, std::mt19937& g)
{
    const auto au = [&g](size_t n) { return n == 0 ? size_t(0) : std::uniform_int_distribution<size_t>(0, n - 1)(g); };
    const int n = std::uniform_int_distribution<int>(1, 4)(g);
    static const char* const kMorceaux[] = {"-", "9", "99999", "1e39", "-1e39", "0", " ", "\r\n", "(", ")", "x",
                                            "99999(", ".", "E", "nan", "\t", "2147483647"};
    for (int k = 0; k < n && !s.empty(); ++k) {
        const size_t p = au(s.size());
        switch (std::uniform_int_distribution<int>(0, 6)(g)) {
        case 0:  // a byte changed
            s[p] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(g));
            break;
        case 1:  // a digit for another
            if (s[p] >= '0' && s[p] <= '9') {
                s[p] = static_cast<char>('0' + au(10));
            }
            break;
        case 2:  // a piece inserted
            s.insert(p, kMorceaux[au(std::size(kMorceaux))]);
            break;
        case 3:  // bytes lost
            s.erase(p, au(12) + 1);
            break;
        case 4:  // cut short
            s.resize(p);
            break;
        case 5: {  // a line doubled
            const size_t debut = s.rfind('\n', p) == std::string::npos ? 0 : s.rfind('\n', p) + 1;
            const size_t fin = s.find('\n', p);
            s.insert(debut, s.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut + 1));
            break;
        }
        default: {  // a line lost
            const size_t debut = s.rfind('\n', p) == std::string::npos ? 0 : s.rfind('\n', p) + 1;
            const size_t fin = s.find('\n', p);
            s.erase(debut, fin == std::string::npos ? std::string::npos : fin - debut + 1);
            break;
        }
        }
    }
    return s;
}

// The reason the outcome is inconsistent, or "".
std::string verifie(const essai::Dossier& d, int statut, const std::string& message, const facalc::Resultats& r)
{
    namespace fs = essai::fs;
    for (const auto& f : fs::directory_iterator(d.chemin())) {
        const std::string nom = f.path().filename().string();
        if (nom != "cadon.txt" && nom != "corsor.txt" && nom != "coor_co.txt" && nom != "coor_li.txt"
            && nom != "vp15.txt") {
            return "a file is left: " + nom;
        }
    }
    const bool co = fs::exists(d / "coor_co.txt"), li = fs::exists(d / "coor_li.txt"), vp = fs::exists(d / "vp15.txt");
    if (statut != 0) {
        if (message.empty()) {
            return "a failure without a reason";
        }
        if (co || li || vp) {
            return "a failure leaves results";
        }
        return {};
    }
    if (!co || !li || !vp) {
        return "a success without its results";
    }
    const auto lignes = essai::lignes(essai::lit(d / "vp15.txt"));
    if (lignes.empty()) {
        return "an empty vp15.txt";
    }
    const int n = std::atoi(lignes[0].c_str());
    if (n < 1 || static_cast<size_t>(n) + 1 != lignes.size()) {
        return "vp15.txt announces " + std::to_string(n) + " lines";
    }
    // No eigenvalue below 0, and shares (each rounded to 2 decimals) that never pass 100.
    double parts = 0;
    for (size_t l = 1; l < lignes.size(); ++l) {
        const std::string& ligne = lignes[l];
        if (ligne.size() != 26 || ligne.find('-', 4) < 20 || ligne.find('*') != std::string::npos) {
            return "vp15.txt line " + std::to_string(l + 1) + " is \"" + ligne + "\"";
        }
        parts += std::atof(ligne.c_str() + 20);
    }
    if (parts > 100.0 + 0.005 * n) {
        return "the shares of the eigenvalues add up to " + std::to_string(parts);
    }
    for (int k = 0; k < r.nfac; ++k) {
        if (!std::isfinite(r.valeurs[size_t(k)]) || r.valeurs[size_t(k)] < 0.0f
            || (k > 0 && r.valeurs[size_t(k)] > r.valeurs[size_t(k) - 1] * 1.0001f)) {
            return "eigenvalue " + std::to_string(k + 1) + " out of order or not finite";
        }
    }
    for (const auto* v : {&r.coordCol, &r.coordLig, &r.masseCol, &r.distCol}) {
        for (float x : *v) {
            if (!std::isfinite(x)) {
                return "a coordinate, mass or distance that is not finite";
            }
        }
    }
    const auto co1 = essai::lignes(essai::lit(d / "coor_co.txt"));
    if (co1.size() != static_cast<size_t>(r.nvar) + 2) {
        return "coor_co.txt holds " + std::to_string(co1.size()) + " lines for " + std::to_string(r.nvar) + " columns";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_cadon SEED COUNT\n");
        return 2;
    }
    std::cerr.rdbuf(nullptr);  // the engine's own line for each refused input
    std::mt19937 g(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    const long nombre = std::strtol(argv[2], nullptr, 10);
    const std::vector<std::string> bases = entrees();
    long echecs = 0, succes = 0;
    // Cases found before, run first: a cadon.txt that is no file, and a full disk under a scratch
    // file and under a result file (made to lie on /dev/full).
    {
        namespace fs = essai::fs;
        struct Graine { const char* nom; const char* fichier; const char* cible; };
        const Graine graines[] = {
            {"cadon.txt a folder", "cadon.txt", nullptr},
            {"cadon.txt a pipe", "cadon.txt", ""},
            {"cadon.txt a device", "cadon.txt", "/dev/zero"},
            {"full disk under the row file", "facalc_10.scr", "/dev/full"},
            {"full disk under the weighted rows", "facalc_14.scr", "/dev/full"},
            {"full disk under vp15.txt", "vp15.txt.tmp", "/dev/full"},
        };
        for (const Graine& g : graines) {
            essai::Dossier d;
            if (std::string(g.fichier) != "cadon.txt") {
                essai::ecrit(d / "cadon.txt", bases[0]);
            }
            if (g.cible == nullptr) {
                fs::create_directory(d / g.fichier);
            } else if (*g.cible == '\0') {
                ::mkfifo((d / g.fichier).c_str(), 0600);
            } else {
                fs::create_symlink(g.cible, d / g.fichier);
            }
            facalc::Resultats r;
            facalc::Moteur m(d.chemin(), &r);
            alarm(60);
            const int statut = m.execute();
            alarm(0);
            std::string probleme = verifie(d, statut, m.message(), r);
            if (probleme.empty() && statut == 0) {
                probleme = "a success";
            }
            if (!probleme.empty()) {
                std::printf("case \"%s\": %s (%s)\n", g.nom, probleme.c_str(), m.message().c_str());
                return 1;
            }
        }
    }
    for (long i = 0; i < nombre; ++i) {
        const std::string cadon = mute(bases[size_t(i) % bases.size()], g);
        essai::Dossier d;
        essai::ecrit(d / "cadon.txt", cadon);
        facalc::Resultats r;
        facalc::Moteur m(d.chemin(), &r);
        alarm(60);  // a run that does not end is a failure of its own
        const int statut = m.execute();
        alarm(0);
        const std::string probleme = verifie(d, statut, m.message(), r);
        if (!probleme.empty()) {
            const std::string garde = "fuzz_cadon-" + std::to_string(i) + ".txt";
            essai::ecrit(garde, cadon);
            std::printf("mutation %ld: %s (input kept in %s)\n", i, probleme.c_str(), garde.c_str());
            return 1;
        }
        ++(statut == 0 ? succes : echecs);
    }
    std::printf("%ld mutations: %ld results, %ld clear errors\n", nombre, succes, echecs);
    return 0;
}
