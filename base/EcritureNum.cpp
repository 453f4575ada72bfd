#include "EcritureNum.h"

#include "EchecFichier.h"
#include "Memoire.h"
#include "OctetsUtf8.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace quorix {

namespace {

// Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
using LigneNum = std::array<char, 16>;

// The n bytes at their place in the file, one thread at a time: threads that write into one
// file at once wait for it in the system, spinning, and take longer all told than one after the
// other. The first failure's errno stays in `erreur`, which the lock guards too.
bool ecritA(int fd, const char* octets, size_t n, int64_t position, std::mutex& verrou, int& erreur)
{
    const std::lock_guard garde(verrou);
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, octets, n, off_t(position));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (erreur == 0)
                erreur = r < 0 ? errno : ENOSPC;
            return false;
        }
        octets += r;
        n -= size_t(r);
        position += r;
    }
    return true;
}

// A part's lines from `position` on in the file, through a buffer of the thread's; position
// ends after them.
bool ecritMorceau(const Morceau& m, const LigneNum* lignes, int32_t communs, const std::vector<int32_t>& siens,
                  int fd, std::mutex& verrou, int& erreur, Suite<char>& ecrit, int64_t& position)
{
    constexpr size_t kTaille = 1 << 18;
    ecrit.resize(kTaille + sizeof(LigneNum));
    char* const tampon = ecrit.data();
    char* o = tampon;
    const auto vide = [&] {
        const auto n = size_t(o - tampon);
        const bool fait = n == 0 || ecritA(fd, tampon, n, position, verrou, erreur);
        // The disk starts on these bytes while the others are made: the base's sync waits less.
        if (fait && n > 0)
            ::sync_file_range(fd, position, off_t(n), SYNC_FILE_RANGE_WRITE);
        position += int64_t(n);
        o = tampon;
        return fait;
    };
    for (const uint16_t *p = m.numeros, *fin = p + m.nbUnites; p != fin;) {
        int32_t x = 0;
        p = numeros::lit(p, x);
        if (x >= communs)
            x = siens[size_t(x - communs)];
        const LigneNum& l = lignes[size_t(x)];
        std::memcpy(o, l.data(), sizeof(LigneNum));
        o += size_t(l[15]);
        if (size_t(o - tampon) >= kTaille && !vide())
            return false;
    }
    return vide();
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
    // Each thread makes its parts' lines and writes them at their place.
    errno = 0;
    bool ok = num.write("\xEF\xBB\xBF", 3) == 3;
    if (!ok)
        erreur = errno;
    std::mutex verrou;
    // A buffer per thread, kept from part to part.
    std::vector<Suite<char>> tampons(static_cast<size_t>(nbFils));
    // A part's numbers are the shared dictionary's or, past it, its tokenizer's own.
    const auto communs = int32_t(nbCommuns);
    const auto ecritPart = [&](const Morceau& m, int fil, int64_t& position) {
        return m.fil < 0
               || ecritMorceau(m, lignes.data(), communs, decoupeurs[size_t(m.fil)]->versGlobal, num.handle(), verrou,
                               erreur, tampons[size_t(fil)], position);
    };
    if (ok && nbFils == 1) {
        // One thread writes the parts one after the other: no need to know where each goes.
        int64_t position = 3;
        for (const auto& m : morceaux) {
            if (!(ok = ecritPart(*m, 0, position)))
                break;
        }
    } else if (ok) {
        const auto attente = [] {};
        equipe.pourChaque(
            morceaux.size(),
            [&](size_t i, int) {
                Morceau& m = *morceaux[i];
                const std::vector<int32_t>& siens = decoupeurs[size_t(m.fil)]->versGlobal;
                int64_t t = 0;
                for (const uint16_t *p = m.numeros, *fin = p + m.nbUnites; p != fin;) {
                    int32_t x = 0;
                    p = numeros::lit(p, x);
                    if (x >= communs)
                        x = siens[size_t(x - communs)];
                    t += lignes[size_t(x)][15];
                }
                m.tailleNum = t;
            },
            attente);
        int64_t position = 3;
        for (const auto& m : morceaux) {
            m->positionNum = position;
            position += m->tailleNum;
        }
        std::atomic<bool> ecrit{true};
        equipe.pourChaque(
            morceaux.size(),
            [&](size_t i, int fil) {
                int64_t debut = morceaux[i]->positionNum;
                if (!ecritPart(*morceaux[i], fil, debut))
                    ecrit = false;
            },
            attente);
        ok = ecrit;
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
