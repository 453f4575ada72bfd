// The encoding detector on a 100 MB text: valid UTF-8 (read whole, by blocks, to check it) and
// Latin-1 (named from a bounded sample). Peak memory: /usr/bin/time -v on this program.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Dossier {
    Dossier()
    {
        std::string modele = (fs::temp_directory_path() / "detecteur-XXXXXX").string();
        chemin = ::mkdtemp(modele.data());
    }
    ~Dossier() { fs::remove_all(chemin); }
    std::string chemin;
};

// Paragraphs of French in UTF-8, or in Latin-1 (every "é" the single byte E9).
std::string texte(size_t taille, bool latin1)
{
    std::string p = "Le th\xC3\xA9or\xC3\xA8me des \xC3\xA9l\xC3\xA8ves est d\xC3\xA9" "fini ici, page apr\xC3\xA8s page.\r\n";
    if (latin1) {
        for (size_t k; (k = p.find('\xC3')) != std::string::npos;) {
            p.replace(k, 2, 1, static_cast<char>(p[k + 1] + 0x40));
        }
    }
    std::string s;
    s.reserve(taille + p.size());
    while (s.size() < taille) {
        s += p;
    }
    return s;
}

bool detecte(const std::string& dossier)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dossier.c_str()) == 0) {
            const std::string programme = QUORIX_TOOLS_DIR "/detect-encoding-quorix";
            execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

void BM_DetecteurCentMega(benchmark::State& etat)
{
    Dossier d;
    {
        std::ofstream f(d.chemin + "/texte.txt", std::ios::binary);
        const std::string t = texte(100u << 20, etat.range(0) != 0);
        f.write(t.data(), static_cast<std::streamsize>(t.size()));
        std::ofstream p(d.chemin + "/param-detectenco.txt", std::ios::binary);
        p << d.chemin << "/texte.txt";
    }
    for (auto _ : etat) {
        if (!detecte(d.chemin)) {
            etat.SkipWithError("the detector failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_DetecteurCentMega)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
