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
    bool m_arret = false;
    std::exception_ptr m_erreur;  // the first task's that threw, until a waiting thread throws it
    std::vector<std::thread> m_fils;
};

// The cores this process may run on (a process pinned to one core gets one thread), at most 8.
int CoeursPermis();
// Of those, the ones that other work leaves free, at least one: on a machine whose cores are
// busy, more threads would only share them and spend more processor time than one.
int CoeursLibres();
// The same from `permis` cores and the text of /proc/loadavg, whose fourth field counts the
// threads running now, this one among them; permis when the text says nothing.
int CoeursLibres(int permis, const char* loadavg);

}  // namespace quorix
