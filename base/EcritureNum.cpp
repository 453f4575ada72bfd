#include "EcritureNum.h"

#include "EchecFichier.h"
#include "Memoire.h"
#include "OctetsUtf8.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace quorix {

namespace {

// Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
using LigneNum = std::array<char, 16>;

// The n bytes at the file's end; the disk starts on them while the others are made, so that
// the base's sync waits less. The first failure's errno stays in `erreur`.
bool ecrit(int fd, const char* octets, size_t n, int64_t& position, int& erreur)
{
    const int64_t debut = position;
    while (n > 0) {
        const ssize_t r = ::write(fd, octets, n);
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
    if (position > debut)
        ::sync_file_range(fd, debut, off_t(position - debut), SYNC_FILE_RANGE_WRITE);
    return true;
}

// The lines of a part's numbers from p on, to fin or until they fill kLignesMax bytes, made in a
// buffer of the thread's, kept from part to part; p ends after the last one made.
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

// The parts' turns at the file: each is written once those before it are, by the thread that
// made its lines, so that no part's size need be known before. Only the thread whose turn comes
// is woken.
class Tours {
public:
    explicit Tours(int nbFils) : m_attendu(size_t(nbFils), kPersonne), m_reveils(size_t(nbFils)) {}

    // Thread fil waits for part i's turn, or until a part failed; false then.
    bool attends(size_t i, int fil)
    {
        std::unique_lock verrou(m_verrou);
        m_attendu[size_t(fil)] = i;
        m_reveils[size_t(fil)].wait(verrou, [&] { return m_prochain == i || m_echec; });
        m_attendu[size_t(fil)] = kPersonne;
        return !m_echec;
    }
    // The turn goes to the next part; a failed write stops the others.
    void fini(bool ok)
    {
        const std::lock_guard verrou(m_verrou);
        ++m_prochain;
        m_echec = m_echec || !ok;
        for (size_t f = 0; f < m_attendu.size(); ++f)
            if (m_echec || m_attendu[f] == m_prochain)
                m_reveils[f].notify_one();
    }
    void echoue() { fini(false); }
    bool echec()
    {
        const std::lock_guard verrou(m_verrou);
        return m_echec;
    }

private:
    static constexpr size_t kPersonne = SIZE_MAX;
    std::mutex m_verrou;
    std::vector<size_t> m_attendu;  // by thread, the part it waits for
    std::vector<std::condition_variable> m_reveils;
    size_t m_prochain = 0;
    bool m_echec = false;
};

}  // namespace

bool EcritFichierNum(const QString& chemin, const EntreesDic& entrees,
                     std::vector<std::unique_ptr<Morceau>>& morceaux,
                     const std::vector<std::unique_ptr<Decoupeur>>& decoupeurs, size_t nbCommuns, int nbFils,
                     EquipeFils& equipe, const std::function<void(int32_t)>& avance, int* code)
{
    const Suite<EntreeDic>& dic = entrees.entrees;
    avance(20);
    QFile num(chemin);
    // The first failure's errno; the parts' turns order its writes.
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
    // Each thread makes a part's lines, then writes them in the part's turn: the writes go one
    // after the other, as the system would make them go anyway (threads writing into one file
    // at once wait for it, spinning, and take longer all told).
    int64_t position = 0;
    bool ok = ecrit(num.handle(), "\xEF\xBB\xBF", 3, position, erreur);
    // A buffer per thread, kept from part to part.
    std::vector<Suite<char>> tampons(static_cast<size_t>(nbFils));
    // A part's numbers are the shared dictionary's or, past it, its tokenizer's own.
    const auto communs = int32_t(nbCommuns);
    Tours tours(nbFils);
    if (!ok)
        tours.echoue();
    const auto ecritPart = [&](size_t i, int fil) {
        const Morceau& m = *morceaux[i];
        Suite<char>& tampon = tampons[size_t(fil)];
        const uint16_t* p = m.numeros;
        const uint16_t* const fin = m.fil >= 0 ? p + m.nbUnites : p;
        const auto fais = [&] {
            tampon.clear();
            if (p != fin)
                lignesDuMorceau(p, fin, lignes.data(), communs, decoupeurs[size_t(m.fil)]->versGlobal, tampon);
        };
        try {
            fais();
        } catch (...) {
            // The parts after it must not wait for its turn.
            tours.echoue();
            throw;
        }
        if (!tours.attends(i, fil))
            return;
        // A part of more lines than a buffer holds goes on in its turn.
        bool fait = true;
        try {
            while ((fait = ecrit(num.handle(), tampon.data(), tampon.size(), position, erreur)) && p != fin)
                fais();
        } catch (...) {
            tours.echoue();
            throw;
        }
        tours.fini(fait);
    };
    if (nbFils == 1) {
        for (size_t i = 0; i < morceaux.size() && !tours.echec(); ++i)
            ecritPart(i, 0);
    } else {
        equipe.pourChaque(morceaux.size(), ecritPart, [] {});
    }
    ok = !tours.echec();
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
