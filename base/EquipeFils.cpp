/*
 * Runs queued tasks on a fixed set of threads, and works out how many threads the process may
 * usefully have. A task goes from confie to the queue, then to a thread in travaille, which
 * reports back to attends through m_fait. The queue, the count of unfinished tasks and the first
 * exception are shared under m_mutex, which is released while a task or the caller's pendant runs.
 * The thread count comes from the affinity mask, lowered by the smallest cgroup quota found from
 * the process's own folder up to the mount's root.
 */
#include "EquipeFils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <utility>
#include <vector>

#include <sched.h>

namespace quorix {

EquipeFils::EquipeFils(int nbFils, const std::function<void(int fil)>& lance)
{
    // A constructor that throws never reaches the destructor, and destroying a std::thread still
    // joinable ends the program: the threads already started are joined here.
    try {
        for (int f = 0; f < nbFils; ++f) {
            if (lance)
                lance(f);
            m_fils.emplace_back([this, f] { travaille(f); });
        }
    } catch (...) {
        arrete();
        throw;
    }
}

void EquipeFils::confie(std::function<void(int)> tache)
{
    {
        std::lock_guard verrou(m_mutex);
        m_file.push_back(std::move(tache));
        // Counted under the same lock as the push, so m_enCours covers queued and running tasks
        // alike and no waiter sees a task missing from it.
        ++m_enCours;
    }
    m_tache.notify_one();
}

void EquipeFils::attendsAuPlus(size_t n, const std::function<void()>& pendant)
{
    attends([this, n] { return m_enCours <= n; }, pendant);
}

void EquipeFils::attends(const std::function<bool()>& fini, const std::function<void()>& pendant)
{
    std::unique_lock verrou(m_mutex);
    const auto sors = [this] {
        --m_attentes;
        m_fini = nullptr;
    };
    // Only a lone waiter publishes its condition, which travaille then tests to avoid useless
    // wakes. With a second waiter the pointer stays null and every task's end wakes them all. It
    // points at the caller's object, so sors clears it before attends is left.
    m_fini = ++m_attentes == 1 ? &fini : nullptr;
    while (!m_erreur && !fini()) {
        m_fait.wait_for(verrou, std::chrono::milliseconds(100));
        // pendant runs unlocked, so that the threads go on meanwhile and it may itself call confie
        // without a deadlock.
        verrou.unlock();
        try {
            pendant();
        } catch (...) {
            verrou.lock();
            sors();
            verrou.unlock();
            // Tasks may still use what the caller holds, so they must all end before the exception
            // unwinds it. acheve takes the lock itself, hence the unlock just before.
            acheve();
            throw;
        }
        verrou.lock();
    }
    sors();
    if (m_erreur) {
        // The exchange empties m_erreur, without which the team would go on dropping every later
        // task.
        m_fait.wait(verrou, [this] { return m_enCours == 0; });
        std::rethrow_exception(std::exchange(m_erreur, nullptr));
    }
}

void EquipeFils::acheve() noexcept
{
    std::unique_lock verrou(m_mutex);
    m_fait.wait(verrou, [this] { return m_enCours == 0; });
    m_erreur = nullptr;
}

void EquipeFils::pourChaque(size_t n, const std::function<void(size_t, int)>& f, const std::function<void()>& pendant)
{
    // One task per thread at most, each taking the next index until none is left: 10 indices on 4
    // threads make 4 tasks, and a slow index holds up only its own thread. f is captured by
    // reference, which holds because neither way out is taken before the tasks have ended.
    auto suivant = std::make_shared<std::atomic<size_t>>(0);
    const size_t taches = std::min(n, m_fils.size());
    try {
        for (size_t t = 0; t < taches; ++t)
            confie([suivant, n, &f](int fil) {
                for (size_t i; (i = suivant->fetch_add(1)) < n;)
                    f(i, fil);
            });
    } catch (...) {
        acheve();
        throw;
    }
    attendsAuPlus(0, pendant);
}

void EquipeFils::travaille(int fil)
{
    std::unique_lock verrou(m_mutex);
    for (;;) {
        m_tache.wait(verrou, [this] { return m_arret || !m_file.empty(); });
        // An empty queue here means that m_arret is set; tasks queued before the stop are still
        // taken first.
        if (m_file.empty())
            return;
        std::function<void(int)> tache = std::move(m_file.front());
        m_file.pop_front();
        // Once a task has failed, the following ones are taken off the queue without being run,
        // but still counted down, or the waiters for zero would never wake.
        if (!m_erreur) {
            verrou.unlock();
            try {
                tache(fil);
            } catch (...) {
                const std::lock_guard garde(m_mutex);
                if (!m_erreur)
                    m_erreur = std::current_exception();
            }
            verrou.lock();
        }
        --m_enCours;
        // The waiting thread is woken when it can go on, not at each task's end.
        if (m_enCours == 0 || m_erreur || !m_fini || (*m_fini)())
            m_fait.notify_all();
    }
}

void EquipeFils::arrete() noexcept
{
    {
        std::lock_guard verrou(m_mutex);
        m_arret = true;
    }
    m_tache.notify_all();
    for (std::thread& t : m_fils)
        t.join();
}

namespace {

// A file that cannot be opened gives an empty string, which the callers read as no quota or no
// line.
std::string contenu(const std::string& chemin)
{
    std::ifstream f(chemin);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

// A path field of mountinfo, whose blanks and backslashes are written in octal.
std::string chemin(const std::string& champ)
{
    std::string c;
    for (size_t i = 0; i < champ.size(); ++i) {
        // "\040" is read in base 8 as 32, a space; the three digits are then skipped.
        if (champ[i] == '\\' && i + 3 < champ.size() && std::isdigit(uint8_t(champ[i + 1]))) {
            c += char(std::stoi(champ.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            c += champ[i];
        }
    }
    return c;
}

// Whole names are compared: "cpu" is found in "cpu,cpuacct" but not in "cpuset".
bool contient(const std::string& liste, const std::string& mot)
{
    std::stringstream l(liste);
    for (std::string m; std::getline(l, m, ',');)
        if (m == mot)
            return true;
    return false;
}

// Cores of one cgroup folder's quota, 0 for none.
double quotaDe(const std::string& dossier, bool v2)
{
    // In v2, "150000 100000" gives 1.5 cores and "max" gives 0. In v1 an unlimited quota is -1,
    // which the last test turns into 0.
    double quota = 0, periode = 0;
    if (v2) {
        std::istringstream l(contenu(dossier + "/cpu.max"));
        std::string q;
        if (!(l >> q >> periode) || q == "max")
            return 0;
        quota = std::strtod(q.c_str(), nullptr);
    } else {
        quota = std::strtod(contenu(dossier + "/cpu.cfs_quota_us").c_str(), nullptr);
        periode = std::strtod(contenu(dossier + "/cpu.cfs_period_us").c_str(), nullptr);
    }
    return quota > 0 && periode > 0 ? quota / periode : 0;
}

}  // namespace

double QuotaProcesseurs(const std::string& racine)
{
    // The process's folder in each hierarchy: v2's ("0::/chemin"), and v1's that holds "cpu".
    std::string cheminV2, cheminV1;
    bool v2 = false, v1 = false;
    {
        std::istringstream l(contenu(racine + "/proc/self/cgroup"));
        for (std::string ligne; std::getline(l, ligne);) {
            // Split at the first two colons only, so that a colon in the path stays in it.
            const size_t a = ligne.find(':'), b = a == std::string::npos ? a : ligne.find(':', a + 1);
            if (b == std::string::npos)
                continue;
            const std::string controleurs = ligne.substr(a + 1, b - a - 1);
            if (ligne.compare(0, a, "0") == 0 && controleurs.empty()) {
                cheminV2 = ligne.substr(b + 1);
                v2 = true;
            } else if (contient(controleurs, "cpu")) {
                cheminV1 = ligne.substr(b + 1);
                v1 = true;
            }
        }
    }
    double plusPetit = 0;
    // 0 stands for no quota and must not win as the smallest.
    const auto retiens = [&plusPetit](double q) {
        if (q > 0 && (plusPetit == 0 || q < plusPetit))
            plusPetit = q;
    };
    std::istringstream montages(contenu(racine + "/proc/self/mountinfo"));
    for (std::string ligne; std::getline(montages, ligne);) {
        // id parent major:minor root point options [optional...] - type source super-options
        std::istringstream champs(ligne);
        std::vector<std::string> c;
        for (std::string x; champs >> x;)
            c.push_back(x);
        // The optional fields vary in number, so the type and the super-options are found from the
        // dash, not from the line's start.
        const auto tiret = std::find(c.begin(), c.end(), "-");
        if (c.size() < 5 || tiret == c.end() || c.end() - tiret < 4)
            continue;
        const std::string& type = tiret[1];
        const bool estV2 = type == "cgroup2" && v2;
        if (!estV2 && !(type == "cgroup" && v1 && contient(tiret[3], "cpu")))
            continue;
        const std::string base = chemin(c[3]), point = racine + chemin(c[4]);
        std::string propre = estV2 ? cheminV2 : cheminV1;
        // The part of the process's path below the mount's root; a path outside it (another
        // namespace's) stands for the root.
        if (base != "/" && propre.compare(0, base.size(), base) == 0)
            propre = propre.substr(base.size());
        else if (base != "/")
            propre.clear();
        // The process's cgroup and those above it, to the mount's root.
        for (std::string d = propre;;) {
            // From "/a/b" the folders read are "/a/b", "/a", then the mount point itself with an
            // empty d, which ends the loop. A parent's quota binds its children too, hence the
            // climb.
            while (!d.empty() && d.back() == '/')
                d.pop_back();
            retiens(quotaDe(point + d, estV2));
            if (d.empty())
                break;
            d.erase(d.rfind('/') == std::string::npos ? 0 : d.rfind('/'));
        }
    }
    return plusPetit;
}

int CoeursPermis(int affinite, double quota)
{
    int n = std::max(affinite, 1);
    // A quota of 1.5 allows 2 threads. The small subtraction keeps a quotient that rounding left
    // just above a whole number from adding a core.
    if (quota > 0)
        n = std::min(n, int(std::ceil(quota - 1e-9)));
    return std::clamp(n, 1, kFilsMax);
}

int CoeursPermis()
{
    // hardware_concurrency may answer 0 when it does not know; the other overload raises that to
    // 1.
    cpu_set_t permis;
    CPU_ZERO(&permis);
    const int n = sched_getaffinity(0, sizeof permis, &permis) == 0 ? CPU_COUNT(&permis)
                                                                    : int(std::thread::hardware_concurrency());
    return CoeursPermis(n, QuotaProcesseurs());
}

}  // namespace quorix
