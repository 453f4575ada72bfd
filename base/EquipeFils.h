#pragma once
// Worker threads that take tasks in the order given; the thread that gives them waits for
// them in `attends`, which runs `pendant` on that thread at least every 100 ms (the gauge).
// One team serves a whole segmentation: starting threads costs a millisecond or more each time.
// A task that throws makes the waiting thread throw the same, once every task given has ended
// (they may read what that thread holds); the tasks still queued then are dropped.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorix {

class EquipeFils {
public:
    // `lance`, when set, is called before each thread starts; what it throws stops the team
    // starting (the threads started are joined) and leaves the constructor.
    EquipeFils(int nbFils, const std::function<void(int fil)>& lance);
    ~EquipeFils() { arrete(); }
    EquipeFils(const EquipeFils&) = delete;
    EquipeFils& operator=(const EquipeFils&) = delete;

    // The task gets the index of the thread that runs it.
    void confie(std::function<void(int)> tache);
    // Until at most n tasks are queued or running.
    void attendsAuPlus(size_t n, const std::function<void()>& pendant);
    // Until `fini` (called under the lock; it reads what finished tasks set) holds.
    void attends(const std::function<bool()>& fini, const std::function<void()>& pendant);
    // Until no task is queued or running, whatever they did: before what they read goes away.
    void acheve() noexcept;
    // f(i, fil) for every i below n, spread over the threads; returns once all are done.
    void pourChaque(size_t n, const std::function<void(size_t, int)>& f, const std::function<void()>& pendant);

private:
    void travaille(int fil);
    // The threads end once the queue is empty, and are joined.
    void arrete() noexcept;

    std::mutex m_mutex;
    std::condition_variable m_tache, m_fait;
    std::deque<std::function<void(int)>> m_file;
    size_t m_enCours = 0;
    // The threads in attends; while there is one, what it waits for.
    int m_attentes = 0;
    const std::function<bool()>* m_fini = nullptr;
    bool m_arret = false;
    std::exception_ptr m_erreur;  // the first task's that threw, until a waiting thread throws it
    std::vector<std::thread> m_fils;
};

// The threads of a computation that spreads over the cores: one per core the process may use,
// at most kFilsMax. A core shared with other work costs the same processor time on each thread,
// so the load of the machine is not read: the work costs one core's time whatever the count.
constexpr int kFilsMax = 8;
int CoeursPermis();
// The same from the cores of the affinity mask and the cores of the CPU quota (0: none): the
// smaller, a quota's fraction rounded up, from 1 to kFilsMax.
int CoeursPermis(int affinite, double quota);
// The CPU quota of the process's cgroup and of those above it, in cores (quota over period,
// the smallest): cpu.max under cgroup v2, cpu.cfs_quota_us and cpu.cfs_period_us under v1;
// 0 where none is set. Read from /proc/self/cgroup and /proc/self/mountinfo under racine
// (tests give a folder laid out as the system's).
double QuotaProcesseurs(const std::string& racine = {});

}  // namespace quorix
