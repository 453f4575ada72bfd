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

// The n bytes at the file's end; the disk starts on them while the others are made, so that
// the base's sync waits less. The first failure's errno stays in `erreur`.
bool ecrit(int fd, const char* octets, size_t n, int64_t& position, int& erreur)
{
    const int64_t debut = position;
    iovec v{const_cast<char*>(octets), n};
    if (!ecritTout(fd, &v, 1, position, erreur))
        return false;
    if (position > debut)
        ::sync_file_range(fd, debut, off_t(position - debut), SYNC_FILE_RANGE_WRITE);
    return true;
}

// The lines of a part's numbers from p on, to fin or until they fill kLignesMax bytes, made in a
// buffer kept from part to part; p ends after the last one made.
constexpr size_t kLignesMax = size_t(1) << 20;
void lignesDuMorceau(const uint16_t*& p, const uint16_t* fin, const LigneNum* lignes, int32_t communs,
                     const std::vector<int32_t>& siens, Suite<char>& tampon)
{
    // A number takes one unit at least, and its line 12 bytes at most; each line is copied as
    // its 16 bytes. Most lines are shorter: only the pages written are made. The room is the
    // most any part takes, made once: grown from part to part, it would be moved by the system,
    // which stops every thread while it does.
    const size_t taille = std::min(size_t(fin - p) * 12, kLignesMax + 12) + sizeof(LigneNum);
    tampon.reserve(kLignesMax + 12 + sizeof(LigneNum), Memoire::Pages::AuBesoin);
    tampon.resize(taille);
    char* o = tampon.data();
    for (const char* const plein = o + kLignesMax; p != fin && o < plein;) {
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

// The parts' lines, made on the team's threads in a ring of buffers, a part's in the place of
// its index modulo their number, and written in the parts' order by one thread: it finds the
// lines made ahead, and does not wait for a thread to wake at each part. Each place has a state
// of its own that a thread waits on, no lock between them: on a virtual machine a thread that
// sleeps on a lock, and each wake, cost tens of microseconds.
class Anneau {
public:
    explicit Anneau(size_t places) : m_places(places)
    {
        for (size_t i = 0; i < places; ++i)
            m_places[i].etat.store(libre(i), std::memory_order_relaxed);
    }

    Suite<char>& tampon(size_t i) { return place(i).tampon; }
    // The thread that makes part i's lines waits for its place, or until the writing failed;
    // false then.
    bool attendsPlace(size_t i) { return attends(i, libre(i)); }
    // Its lines made: the last of the part when `dernier`, else more follow in the same place.
    void pret(size_t i, bool dernier) { change(place(i), libre(i) | kPret | (dernier ? kDernier : 0)); }
    // The writer waits for part i's next lines; false when a part could not be made.
    bool attendsLignes(size_t i, bool& dernier)
    {
        const bool ok = attends(i, libre(i) | kPret, kDernier);
        dernier = (place(i).etat.load(std::memory_order_relaxed) & kDernier) != 0;
        return ok;
    }
    // Whether all of part i's lines are there, without waiting.
    bool prets(size_t i) { return place(i).etat.load(std::memory_order_acquire) == (libre(i) | kPret | kDernier); }
    // Lines of parts debut to fin written: their places go to the parts after them, but the last
    // part's when more of its lines are to come.
    void ecrits(size_t debut, size_t fin, bool dernier)
    {
        for (size_t i = debut; i < fin; ++i)
            change(place(i), i + 1 < fin || dernier ? libre(i + m_places.size()) : libre(i));
    }
    void echoue()
    {
        for (Place& p : m_places) {
            p.etat.fetch_or(kEchec, std::memory_order_release);
            p.etat.notify_all();
        }
    }

private:
    // 32 bits, that the system waits on as they stand: the part's index wraps around far past
    // the places' number.
    static constexpr uint32_t kDernier = 1, kPret = 2, kEchec = uint32_t(1) << 31;
    static uint32_t libre(size_t i) { return uint32_t(i << 2) & ~kEchec; }
    struct Place {
        Suite<char> tampon;
        std::atomic<uint32_t> etat{0};  // the part it takes (libre), its lines made or not
    };
    Place& place(size_t i) { return m_places[i % m_places.size()]; }
    // Until the state of part i's place is `voulu`, but for the bits of `masque`.
    bool attends(size_t i, uint32_t voulu, uint32_t masque = 0)
    {
        std::atomic<uint32_t>& etat = place(i).etat;
        for (uint32_t e = etat.load(std::memory_order_acquire);; e = etat.load(std::memory_order_acquire)) {
            if (e & kEchec)
                return false;
            if ((e & ~masque) == voulu)
                return true;
            etat.wait(e, std::memory_order_acquire);
        }
    }
    static void change(Place& p, uint32_t etat)
    {
        // A failure noted meanwhile stays.
        uint32_t e = p.etat.load(std::memory_order_relaxed);
        while (!p.etat.compare_exchange_weak(e, etat | (e & kEchec), std::memory_order_release))
            ;
        p.etat.notify_all();
    }

    std::vector<Place> m_places;
};

// Written in one call, the lines of consecutive parts, up to this many bytes: the system takes
// large writes faster. Handed to the disk a few megabytes at a time, the written bytes are on it
// by the time the base is synced.
constexpr size_t kLot = size_t(8) << 20;
constexpr int64_t kPousse = int64_t(4) << 20;

// The lines of the parts made on the team's threads, written at the file's end from here.
// fais(m, p, tampon) makes the lines of part m from p on in tampon, p ending after the last.
template <typename Fais>
bool ecritEnAnneau(int fd, const std::vector<std::unique_ptr<Morceau>>& morceaux, const Fais& fais, int nbFils,
                   EquipeFils& equipe, int64_t& position, int& erreur)
{
    const size_t n = morceaux.size(), places = 2 * size_t(nbFils);
    // This thread writes: the others make the lines, a thread a core.
    const int fabricants = std::max(nbFils - 1, 1);
    Anneau anneau(places);
    std::atomic<size_t> suivant{0};
    // The makers, who wait more than they work, hand the written bytes to the disk.
    std::atomic<int64_t> ecrits{position}, pousses{0};
    const auto pousse = [&] {
        int64_t de = pousses.load(std::memory_order_relaxed);
        const int64_t a = ecrits.load(std::memory_order_acquire);
        if (a - de >= kPousse && pousses.compare_exchange_strong(de, a))
            ::sync_file_range(fd, de, off_t(a - de), SYNC_FILE_RANGE_WRITE);
    };
    const auto fabrique = [&](int) {
        try {
            for (size_t i; (i = suivant.fetch_add(1)) < n;) {
                const Morceau& m = *morceaux[i];
                const uint16_t* p = m.numeros;
                bool dernier = false;
                while (!dernier) {
                    if (!anneau.attendsPlace(i))
                        return;
                    pousse();
                    fais(m, p, anneau.tampon(i));
                    dernier = p == finDe(m);
                    anneau.pret(i, dernier);
                }
            }
        } catch (...) {
            // The writer and the other makers must not wait for these lines.
            anneau.echoue();
            throw;
        }
    };
    bool ok = true;
    try {
        for (int t = 0; t < fabricants; ++t)
            equipe.confie(fabrique);
        std::vector<iovec> lot;
        for (size_t i = 0; i < n && ok;) {
            bool dernier = false;
            if (!anneau.attendsLignes(i, dernier)) {
                ok = false;
                break;
            }
            lot.clear();
            lot.push_back({anneau.tampon(i).data(), anneau.tampon(i).size()});
            size_t j = i + 1, octets = lot.back().iov_len;
            for (; dernier && j < n && j < i + places && octets < kLot && anneau.prets(j); ++j) {
                lot.push_back({anneau.tampon(j).data(), anneau.tampon(j).size()});
                octets += lot.back().iov_len;
            }
            ok = ecritTout(fd, lot.data(), int(lot.size()), position, erreur);
            ecrits.store(position, std::memory_order_release);
            if (!ok)
                break;
            anneau.ecrits(i, j, dernier);
            if (dernier)
                i = j;
        }
    } catch (...) {
        anneau.echoue();
        equipe.acheve();
        throw;
    }
    if (!ok)
        anneau.echoue();
    // A maker's failure is thrown from here.
    equipe.attendsAuPlus(0, [] {});
    return ok;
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
    bool ok = ecrit(num.handle(), "\xEF\xBB\xBF", 3, position, erreur);
    // A part's numbers are the shared dictionary's or, past it, its tokenizer's own.
    const auto communs = int32_t(nbCommuns);
    const auto fais = [&](const Morceau& m, const uint16_t*& p, Suite<char>& tampon) {
        tampon.clear();
        if (p != finDe(m))
            lignesDuMorceau(p, finDe(m), lignes.data(), communs, decoupeurs[size_t(m.fil)]->versGlobal, tampon);
    };
    if (nbFils == 1) {
        Suite<char> tampon;
        for (size_t i = 0; i < morceaux.size() && ok; ++i) {
            const Morceau& m = *morceaux[i];
            const uint16_t* p = m.numeros;
            do {
                fais(m, p, tampon);
                ok = ecrit(num.handle(), tampon.data(), tampon.size(), position, erreur);
            } while (ok && p != finDe(m));
        }
    } else if (ok) {
        ok = ecritEnAnneau(num.handle(), morceaux, fais, nbFils, equipe, position, erreur);
    }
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
