#include "EcritureNum.h"

#include "EchecFichier.h"
#include "Memoire.h"
#include "OctetsUtf8.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quorix {

namespace {

// Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
using LigneNum = std::array<char, 16>;

// The bytes of several buffers written in full at the file's end; the first failure's errno stays
// in `erreur`.
bool ecritTout(int fd, iovec* v, int nb, int64_t& position, int& erreur)
{
    for (;;) {
        // An empty buffer (a part of no token) writes nothing: a write of nothing at all would
        // read as a full disk.
        for (; nb > 0 && v->iov_len == 0; --nb)
            ++v;
        if (nb == 0)
            break;
        const ssize_t r = ::writev(fd, v, std::min(nb, IOV_MAX));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (erreur == 0)
                erreur = r < 0 ? errno : ENOSPC;
            return false;
        }
        position += r;
        auto reste = size_t(r);
        for (; nb > 0 && reste >= v->iov_len; --nb, ++v)
            reste -= v->iov_len;
        if (nb > 0) {
            v->iov_base = static_cast<char*>(v->iov_base) + reste;
            v->iov_len -= reste;
        }
    }
    return true;
}

// The lines of a part's numbers from p on, after those the buffer holds, to fin or until it
// holds kLignesMax bytes; p ends after the last one made.
constexpr size_t kLignesMax = size_t(1) << 20;
void lignesDuMorceau(const uint16_t*& p, const uint16_t* fin, const LigneNum* lignes, int32_t communs,
                     const std::vector<int32_t>& siens, Suite<char>& tampon)
{
    // A line takes 12 bytes at most, and each is copied as its 16 bytes. The room is the most a
    // buffer takes, made once: grown from part to part, it would be moved by the system, which
    // stops every thread while it does. Only the pages written are made.
    tampon.reserve(kLignesMax + 12 + sizeof(LigneNum), Memoire::Pages::AuBesoin);
    char* o = tampon.data() + tampon.size();
    for (const char* const plein = tampon.data() + kLignesMax; p != fin && o < plein;) {
        int32_t x = 0;
        p = numeros::lit(p, x);
        if (x >= communs)
            x = siens[size_t(x - communs)];
        const LigneNum& l = lignes[size_t(x)];
        std::memcpy(o, l.data(), sizeof(LigneNum));
        o += size_t(l[15]);
    }
    tampon.resize(size_t(o - tampon.data()));
}

// Where a part's numbers end; a part that no tokenizer took has none.
const uint16_t* finDe(const Morceau& m) { return m.numeros + (m.fil >= 0 ? m.nbUnites : 0); }

// Lots of consecutive parts, each made into lines and written at the file's end by one thread,
// after the lot before it: the system copies the lines from the cache of the core that made
// them, several times faster than from another core's. Each lot has a state of its own that
// its thread waits on, no lock between them: on a virtual machine a thread that sleeps on a
// lock, and each wake, cost tens of microseconds.
class Tours {
public:
    explicit Tours(size_t lots) : m_etats(lots + 1) { m_etats[0].store(kAToi, std::memory_order_relaxed); }
    // Until lot k's turn to write, or the writing failed: false then.
    bool attends(size_t k)
    {
        std::atomic<uint32_t>& etat = m_etats[k];
        for (uint32_t e = etat.load(std::memory_order_acquire);; e = etat.load(std::memory_order_acquire)) {
            if (e & kEchec)
                return false;
            if (e & kAToi)
                return true;
            etat.wait(e, std::memory_order_acquire);
        }
    }
    // Lot k written: the turn of the next.
    void passe(size_t k)
    {
        m_etats[k + 1].fetch_or(kAToi, std::memory_order_release);
        m_etats[k + 1].notify_all();
    }
    void echoue()
    {
        for (std::atomic<uint32_t>& e : m_etats) {
            e.fetch_or(kEchec, std::memory_order_release);
            e.notify_all();
        }
    }
    bool echec() const { return (m_etats.back().load(std::memory_order_acquire) & kEchec) != 0; }

private:
    static constexpr uint32_t kAToi = 1, kEchec = 2;
    std::vector<std::atomic<uint32_t>> m_etats;
};

// A lot's numbers: about what a core's cache holds once made into lines.
constexpr size_t kUnitesLot = size_t(160) << 10;
// Two threads make the lines: one makes a lot's while the other writes its own. The writes, one
// at a time, take about as long as the making, so that more threads would mostly wait; and each
// thread pays to bring the lines of the dictionary into its core's cache.
constexpr size_t kFabricants = 2;
// Handed to the disk a few megabytes at a time, the written bytes are on it by the time the
// base is synced.
constexpr int64_t kPousse = int64_t(4) << 20;

// The lines of the parts made and written on the team's threads (on this one when it is the only
// one), at the file's end from here.
// fais(m, p, tampon) adds the lines of part m from p on to tampon, p ending after the last.
template <typename Fais>
bool ecritEnTours(int fd, const std::vector<std::unique_ptr<Morceau>>& morceaux, const Fais& fais, int nbFils,
                  EquipeFils& equipe, int64_t& position, int& erreur)
{
    std::vector<size_t> debuts;  // each lot's first part, then the parts' number
    for (size_t i = 0, unites = kUnitesLot; i < morceaux.size(); ++i) {
        if (unites >= kUnitesLot) {
            debuts.push_back(i);
            unites = 0;
        }
        unites += size_t(finDe(*morceaux[i]) - morceaux[i]->numeros);
    }
    const size_t lots = debuts.size();
    debuts.push_back(morceaux.size());
    Tours tours(lots);
    std::atomic<size_t> suivant{0};
    // Where the bytes handed to the disk end; like position and erreur, only the thread whose
    // turn it is reads or changes it.
    int64_t pousses = position;
    const auto fabrique = [&](int) {
        Suite<char> tampon;
        try {
            for (size_t k; (k = suivant.fetch_add(1)) < lots;) {
                bool aMoi = false;
                // The lines made so far written in turn; false when the writing failed.
                const auto ecrit = [&] {
                    if (!aMoi && !(aMoi = tours.attends(k)))
                        return false;
                    if (!tampon.empty()) {
                        iovec v{tampon.data(), tampon.size()};
                        if (!ecritTout(fd, &v, 1, position, erreur)) {
                            tours.echoue();
                            return false;
                        }
                    }
                    tampon.clear();
                    return true;
                };
                tampon.clear();
                for (size_t i = debuts[k]; i < debuts[k + 1]; ++i) {
                    const Morceau& m = *morceaux[i];
                    for (const uint16_t* p = m.numeros; p != finDe(m);) {
                        fais(m, p, tampon);
                        if (p != finDe(m) && !ecrit())
                            return;
                    }
                }
                if (!ecrit())
                    return;
                const int64_t de = pousses, a = position;
                if (a - de >= kPousse)
                    pousses = a;
                tours.passe(k);
                if (a - de >= kPousse)
                    ::sync_file_range(fd, de, off_t(a - de), SYNC_FILE_RANGE_WRITE);
            }
        } catch (...) {
            // The other makers must not wait for these lines.
            tours.echoue();
            throw;
        }
    };
    // One thread makes them itself: nothing to wait for.
    if (nbFils == 1) {
        fabrique(0);
        return !tours.echec();
    }
    try {
        for (size_t t = 0; t < std::min({lots, size_t(nbFils), kFabricants}); ++t)
            equipe.confie(fabrique);
    } catch (...) {
        tours.echoue();
        equipe.acheve();
        throw;
    }
    // A maker's failure is thrown from here.
    equipe.attendsAuPlus(0, [] {});
    return !tours.echec();
}

}  // namespace

bool EcritFichierNum(const QString& chemin, const EntreesDic& entrees,
                     std::vector<std::unique_ptr<Morceau>>& morceaux,
                     const std::vector<std::unique_ptr<Decoupeur>>& decoupeurs, size_t nbCommuns, int nbFils,
                     EquipeFils& equipe, const std::function<void(int32_t)>& avance, int* code)
{
    const Suite<EntreeDic>& dic = entrees.entrees;
    avance(20);
    QFile num(chemin);
    // The first failure's errno.
    int erreur = 0;
    const auto echec = [&] {
        if (code)
            *code = CodeErreur(num, erreur);
        return false;
    };
    errno = 0;
    if (!num.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        erreur = errno;
        return echec();
    }

    Suite<LigneNum> lignes;
    lignes.resize(dic.size());
    const size_t tranches = std::clamp<size_t>(dic.size() / 8192, 1, size_t(nbFils));
    equipe.pourChaque(
        tranches,
        [&](size_t t, int) {
            for (size_t p = dic.size() * t / tranches; p < dic.size() * (t + 1) / tranches; ++p) {
                char* const debut = lignes[p].data();
                char* o = utf8::ecritNombre(debut, dic[p].numero);
                *o++ = '\r';
                *o++ = '\n';
                lignes[p][15] = char(o - debut);
            }
        },
        [] {});
    int64_t position = 0;
    iovec marque{const_cast<char*>("\xEF\xBB\xBF"), 3};
    bool ok = ecritTout(num.handle(), &marque, 1, position, erreur);
    // A part's numbers are the shared dictionary's or, past it, its tokenizer's own.
    const auto communs = int32_t(nbCommuns);
    const auto fais = [&](const Morceau& m, const uint16_t*& p, Suite<char>& tampon) {
        if (p != finDe(m))
            lignesDuMorceau(p, finDe(m), lignes.data(), communs, decoupeurs[size_t(m.fil)]->versGlobal, tampon);
    };
    ok = ok && ecritEnTours(num.handle(), morceaux, fais, nbFils, equipe, position, erreur);
    errno = 0;
    num.close();
    if (ok && num.error() != QFileDevice::NoError) {
        ok = false;
        erreur = errno;
    }
    avance(20);
    return ok || echec();
}

}  // namespace quorix
