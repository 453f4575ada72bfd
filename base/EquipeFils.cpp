#include "EquipeFils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include <sched.h>

namespace quorix {

EquipeFils::EquipeFils(int nbFils, const std::function<void(int fil)>& lance)
{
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
    while (!m_erreur && !fini()) {
        m_fait.wait_for(verrou, std::chrono::milliseconds(100));
        verrou.unlock();
        try {
            pendant();
        } catch (...) {
            acheve();
            throw;
        }
        verrou.lock();
    }
    if (m_erreur) {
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
        if (m_file.empty())
            return;
        std::function<void(int)> tache = std::move(m_file.front());
        m_file.pop_front();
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

int CoeursPermis()
{
    cpu_set_t permis;
    CPU_ZERO(&permis);
    const int n = sched_getaffinity(0, sizeof permis, &permis) == 0 ? CPU_COUNT(&permis)
                                                                    : int(std::thread::hardware_concurrency());
    return std::clamp(n, 1, 8);
}

int CoeursLibres(int permis, const char* loadavg)
{
    double charges[3];
    int enCours = 0, total = 0;
    if (!loadavg || std::sscanf(loadavg, "%lf %lf %lf %d/%d", &charges[0], &charges[1], &charges[2], &enCours, &total) != 5
        || enCours < 1)
        return permis;
    return std::clamp(permis - (enCours - 1), 1, permis);
}

int CoeursLibres()
{
    const int permis = CoeursPermis();
    char texte[128] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        const size_t lus = std::fread(texte, 1, sizeof texte - 1, f);
        std::fclose(f);
        texte[lus] = 0;
    }
    return CoeursLibres(permis, texte);
}

}  // namespace quorix
