#include "VerrouFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <system_error>

namespace quorix {

namespace {

const QByteArray kEntete = QByteArrayLiteral("quorix-travail 1");

QByteArray litPetitFichier(const char* chemin)
{
    QFile f(QString::fromLatin1(chemin));
    return f.open(QIODevice::ReadOnly) ? f.read(4096).trimmed() : QByteArray();
}

// Fields 3 and 22 of /proc/<pid>/stat, after the name in parentheses (which may hold anything):
// the state, and the start. 0 when it cannot be read.
uint64_t debutProcessus(int64_t pid, char* etat = nullptr)
{
    const QByteArray stat = litPetitFichier(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    const qsizetype fin = stat.lastIndexOf(')');
    if (fin < 0)
        return 0;
    const QList<QByteArray> champs = stat.mid(fin + 2).split(' ');
    if (etat && !champs.isEmpty() && !champs[0].isEmpty())
        *etat = champs[0][0];
    // The fields after the name start at the third.
    return champs.size() > 19 ? champs[19].toULongLong() : 0;
}

// This process's start, read once for all its locks (a forked child reads its own).
uint64_t debutCourant(int64_t pid)
{
    static std::atomic<int64_t> lu{0};
    static std::atomic<uint64_t> debut{0};
    if (lu.load(std::memory_order_acquire) == pid)
        return debut.load(std::memory_order_relaxed);
    const uint64_t d = debutProcessus(pid);
    if (d != 0) {
        debut.store(d, std::memory_order_relaxed);
        lu.store(pid, std::memory_order_release);
    }
    return d;
}

QByteArray hoteSysteme()
{
    char nom[HOST_NAME_MAX + 1] = {};
    ::gethostname(nom, sizeof nom - 1);
    char espace[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", espace, sizeof espace - 1);
    return QByteArray(nom) + ' ' + litPetitFichier("/proc/sys/kernel/random/boot_id") + ' '
           + QByteArray(espace, n > 0 ? int(n) : 0);
}

QByteArray hoteCourant()
{
    if (HoteCourant)
        return HoteCourant();
    static const QByteArray hote = hoteSysteme();
    return hote;
}

QByteArray local(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// A lock file's bytes, up to the size no lock file passes; its status into `etat`. False when it
// cannot be opened or is no small regular file.
bool litVerrou(const QString& chemin, QByteArray& texte, struct stat& etat)
{
    const int fd = ::open(local(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size <= 4096;
    if (ok) {
        texte.resize(4097);
        const ssize_t lu = ::read(fd, texte.data(), size_t(texte.size()));
        ok = lu >= 0 && lu <= 4096;
        texte.resize(ok ? qsizetype(lu) : 0);
    }
    ::close(fd);
    return ok;
}

// Whether a file was last touched longer ago than a holder ever leaves its lock.
bool ancien(const struct stat& etat)
{
    const auto touche = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(etat.st_mtim.tv_sec) + std::chrono::nanoseconds(etat.st_mtim.tv_nsec)));
    return std::chrono::system_clock::now() - touche > AgeMaxVerrou;
}

// A lock stepped aside by mistake goes back unless another took its name meanwhile: its holder
// then finds it gone when it checks, and it is not left lying about.
void remetEnPlace(const QByteArray& de, const QByteArray& vers)
{
    struct stat etat {};
    if (::link(de.constData(), vers.constData()) != 0 && errno != EEXIST && ::lstat(vers.constData(), &etat) != 0
        && ::rename(de.constData(), vers.constData()) == 0)
        return;
    ::unlink(de.constData());
}

bool ecritTout(int fd, const QByteArray& texte)
{
    errno = 0;
    return ::write(fd, texte.constData(), size_t(texte.size())) == texte.size();
}

// The lock file made under its name with its text already in it: unnamed and then linked, else
// written under a name of its own and then linked, so that a process killed meanwhile leaves no
// lock, or a whole one; where the file system has no links, made under its name and then
// written. -1 with errno (EEXIST: the name is taken).
int creeEntier(const QByteArray& nom, const QByteArray& texte, const QByteArray& jeton)
{
    const int drapeaux = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const auto nomme = [&](int fd) {
        if (!ecritTout(fd, texte)) {
            const int erreur = errno ? errno : EIO;
            ::close(fd);
            ::unlink(nom.constData());
            errno = erreur;
            return -1;
        }
        return fd;
    };
    if (CreeVerrou) {
        const int fd = CreeVerrou(nom.constData(), drapeaux, 0644);
        return fd < 0 ? -1 : nomme(fd);
    }
    const qsizetype barre = nom.lastIndexOf('/');
    const QByteArray dossier = barre < 0 ? QByteArray(".") : nom.left(barre + 1);
    int fd = ::open(dossier.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const QByteArray soi = "/proc/self/fd/" + QByteArray::number(fd);
        if (ecritTout(fd, texte) && ::linkat(AT_FDCWD, soi.constData(), AT_FDCWD, nom.constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        const int erreur = errno;
        ::close(fd);
        if (erreur == EEXIST || erreur == ENOSPC || erreur == EDQUOT || erreur == EIO) {
            errno = erreur;
            return -1;
        }
    }
    const QByteArray aside = nom + '.' + jeton;
    fd = ::open(aside.constData(), drapeaux, 0644);
    if (fd < 0)
        return -1;
    const bool ecrit = ecritTout(fd, texte);
    const int erreur = errno;
    // Over NFS a link that was made may be said failed (its reply lost, its request sent again):
    // the file's second name says it was.
    bool lie = ecrit && ::link(aside.constData(), nom.constData()) == 0;
    const int erreurLien = errno;
    struct stat etat {};
    lie = lie || (ecrit && ::fstat(fd, &etat) == 0 && etat.st_nlink == 2);
    ::unlink(aside.constData());
    if (lie)
        return fd;
    ::close(fd);
    if (!ecrit || erreurLien == EEXIST) {
        errno = ecrit ? EEXIST : (erreur ? erreur : EIO);
        return -1;
    }
    fd = ::open(nom.constData(), drapeaux, 0644);
    return fd < 0 ? -1 : nomme(fd);
}

// What a process killed between two steps of making or taking the lock left beside it, under
// the lock's name, a dot and its token: removed once that process is known gone.
void enleveLaisses(const QString& chemin)
{
    const QFileInfo verrou(chemin);
    const QString debut = verrou.fileName() + u'.';
    const QStringList noms =
        verrou.dir().entryList({debut + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& n : noms) {
        const QStringView suite = QStringView(n).mid(debut.size());
        bool hexa = !suite.isEmpty();
        for (const QChar c : suite)
            hexa = hexa && QStringView(u"0123456789abcdef").contains(c);
        if (hexa && EtatVerrou(verrou.dir().filePath(n)) == Vie::Parti)
            ::unlink(local(verrou.dir().filePath(n)).constData());
    }
}

}  // namespace

Vie EtatVerrou(const QString& chemin, QByteArray* lu, Detenteur* detenteur, uid_t* proprietaire)
{
    QByteArray texte;
    struct stat etat {};
    if (!litVerrou(chemin, texte, etat)) {
        struct stat present {};
        return ::lstat(local(chemin).constData(), &present) != 0 && errno == ENOENT ? Vie::Absent : Vie::Inconnu;
    }
    if (lu)
        *lu = texte;
    if (proprietaire)
        *proprietaire = etat.st_uid;
    Detenteur d;
    if (!Detenteur::Lit(texte, d)) {
        // Its holder killed between the file's creation and its writing leaves it short.
        if (texte.isEmpty() || kEntete.startsWith(texte) || texte.startsWith(kEntete + '\n'))
            return ancien(etat) ? Vie::Parti : Vie::Vivant;
        return Vie::Inconnu;
    }
    if (detenteur)
        *detenteur = d;
    if (d.hote != hoteCourant())
        return ancien(etat) ? Vie::Parti : Vie::Vivant;
    if (d.pid > INT_MAX || (::kill(pid_t(d.pid), 0) != 0 && errno == ESRCH))
        return Vie::Parti;
    // A killed process that its parent has not waited for is there only as its exit status; the
    // pid may be another process's since. A start this account cannot read says nothing.
    char etatProcessus = 0;
    const uint64_t debut = debutProcessus(d.pid, &etatProcessus);
    if (etatProcessus == 'Z' || etatProcessus == 'X')
        return Vie::Parti;
    return debut != 0 && debut != d.debut ? Vie::Parti : Vie::Vivant;
}

VerrouFichier::~VerrouFichier()
{
    relache();
}

VerrouFichier::Prise VerrouFichier::prends(const QString& chemin, const QString& base)
{
    relache();
    m_erreur = 0;
    m_proprietaire = uid_t(-1);
    const Detenteur moi = Detenteur::Courant(base);
    const QByteArray texte = moi.texte(), nom = local(chemin);
    for (int essai = 0; essai < 4; ++essai) {
        const int fd = creeEntier(nom, texte, moi.jeton);
        if (fd >= 0) {
            struct stat etat {};
            if (::fstat(fd, &etat) != 0) {
                m_erreur = errno;
                ::close(fd);
                ::unlink(nom.constData());
                return Prise::Aucune;
            }
            enleveLaisses(chemin);
            m_fd = fd;
            m_chemin = chemin;
            m_dev = etat.st_dev;
            m_ino = etat.st_ino;
            m_arret = false;
            try {
                m_battement = std::thread([this] {
                    std::unique_lock<std::mutex> garde(m_verrou);
                    while (!m_reveil.wait_for(garde, AgeMaxVerrou / 10, [this] { return m_arret; }))
                        ::futimens(m_fd, nullptr);
                });
            } catch (const std::system_error&) {
                // Without its thread the lock holds all the same; other hosts take it for gone
                // after AgeMaxVerrou.
            }
            return Prise::Tenue;
        }
        if (errno != EEXIST) {
            m_erreur = errno;
            return Prise::Aucune;
        }
        QByteArray lu;
        uid_t proprietaire = 0;
        switch (EtatVerrou(chemin, &lu, nullptr, &proprietaire)) {
        case Vie::Absent: continue;
        case Vie::Vivant:
        case Vie::Inconnu: return Prise::Ailleurs;
        case Vie::Parti: break;
        }
        // Stepped aside under a name of this process's own, then made sure it is the one found
        // gone: another process may have taken it in between.
        const QByteArray tombe = nom + '.' + moi.jeton;
        if (::rename(nom.constData(), tombe.constData()) != 0) {
            if (errno == ENOENT)
                continue;
            m_erreur = errno;
            m_proprietaire = proprietaire;
            return Prise::Aucune;
        }
        QByteArray pris;
        struct stat etat {};
        if (litVerrou(QFile::decodeName(tombe), pris, etat) && pris == lu) {
            ::unlink(tombe.constData());
            continue;
        }
        remetEnPlace(tombe, nom);
        return Prise::Ailleurs;
    }
    return Prise::Ailleurs;
}

bool VerrouFichier::tenu() const
{
    struct stat etat {};
    return m_fd >= 0 && ::lstat(local(m_chemin).constData(), &etat) == 0 && etat.st_dev == m_dev
           && etat.st_ino == m_ino;
}

void VerrouFichier::arreteBattement()
{
    if (m_battement.joinable()) {
        {
            std::lock_guard<std::mutex> garde(m_verrou);
            m_arret = true;
        }
        m_reveil.notify_all();
        m_battement.join();
    }
}

void VerrouFichier::relache()
{
    arreteBattement();
    if (m_fd < 0)
        return;
    if (tenu())
        ::unlink(local(m_chemin).constData());
    ::close(m_fd);
    m_fd = -1;
}

void VerrouFichier::delaisse(const QString& vers)
{
    arreteBattement();
    if (m_fd < 0)
        return;
    if (tenu())
        ::rename(local(m_chemin).constData(), local(vers).constData());
    ::close(m_fd);
    m_fd = -1;
}

Detenteur Detenteur::Courant(const QString& base)
{
    Detenteur d;
    d.base = base;
    d.hote = hoteCourant();
    d.pid = ::getpid();
    d.debut = debutCourant(d.pid);
    d.jeton = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return d;
}

QByteArray Detenteur::texte() const
{
    return kEntete + "\nbase=" + base.toUtf8() + "\nhote=" + hote + "\npid=" + QByteArray::number(pid)
           + "\ndebut=" + QByteArray::number(debut) + "\njeton=" + jeton + '\n';
}

bool Detenteur::Lit(const QByteArray& texte, Detenteur& d)
{
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.size() < 6 || lignes[0] != kEntete)
        return false;
    const auto valeur = [&lignes](int k, const char* cle) -> std::pair<bool, QByteArray> {
        const QByteArray debut = QByteArray(cle) + '=';
        return {lignes[k].startsWith(debut), lignes[k].mid(debut.size())};
    };
    const auto [b, base] = valeur(1, "base");
    const auto [h, hote] = valeur(2, "hote");
    const auto [p, pid] = valeur(3, "pid");
    const auto [t, debut] = valeur(4, "debut");
    const auto [j, jeton] = valeur(5, "jeton");
    bool pidLu = false, debutLu = false;
    d.pid = pid.toLongLong(&pidLu);
    d.debut = debut.toULongLong(&debutLu);
    d.base = QString::fromUtf8(base);
    d.hote = hote;
    d.jeton = jeton;
    return b && h && p && t && j && pidLu && debutLu && d.pid > 0 && !jeton.isEmpty();
}

}  // namespace quorix
