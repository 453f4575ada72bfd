#include "RemplacementBase.h"

#include "EcritureFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

namespace quorix {

namespace {

constexpr std::array<const char*, 3> kExtensions = {"par", "dic", "num"};

thread_local EtatBase dernierEchec = EtatBase::Entiere;
thread_local QString dossierDernierEchec;

// In a work folder: the new files, the old ones once moved out, and the mark of a commit.
QString nom(const char* role, const char* extension)
{
    return QLatin1String(role) + u'.' + QLatin1String(extension);
}
const QString& marque()
{
    static const QString m = QStringLiteral("remplace");
    return m;
}

void etape(const QString& quoi)
{
    if (EtapeRemplacement)
        EtapeRemplacement(quoi);
}

QByteArray local(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// lstat: a link is an entry of its own.
bool existe(const QString& chemin)
{
    struct stat etat {};
    return ::lstat(local(chemin).constData(), &etat) == 0;
}

bool estDossier(const QString& chemin)
{
    struct stat etat {};
    return ::lstat(local(chemin).constData(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// Two names of one file: a move by link stopped before the old name went.
bool memeFichier(const QString& a, const QString& b)
{
    struct stat ea {}, eb {};
    return ::lstat(local(a).constData(), &ea) == 0 && ::lstat(local(b).constData(), &eb) == 0
           && ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
}

// A rename that never takes the place of a file: where the file system has no such rename, a
// link, which fails on a name in use; where it has no links either, only the base folder's lock
// keeps the name free.
bool deplace(const QString& de, const QString& vers)
{
    const QByteArray source = local(de), cible = local(vers);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (::link(source.constData(), cible.constData()) == 0)
        return ::unlink(source.constData()) == 0;
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    return !existe(vers) && ::rename(source.constData(), cible.constData()) == 0;
}

// A folder opened for its lock, -1 when it cannot be opened.
int ouvreDossier(const QString& chemin, bool suitLien)
{
    const int drapeaux = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (suitLien ? 0 : O_NOFOLLOW);
    if (OuvreDossier)
        return OuvreDossier(chemin, drapeaux);
    return ::open(local(chemin).constData(), drapeaux);
}

enum class Prise { Tenue, Ailleurs, Aucune };

// The folder's lock, without waiting: held now, held by another open of it, or none to be had.
Prise essaieVerrou(int fd)
{
    for (;;) {
        if ((Verrouille ? Verrouille(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB)) == 0)
            return Prise::Tenue;
        if (errno != EINTR)
            return errno == EWOULDBLOCK ? Prise::Ailleurs : Prise::Aucune;
    }
}

// A file's bytes, or a folder's entries, to the disk.
bool synchronise(const QString& chemin)
{
    const int fd = ::open(local(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = Synchronise(fd);
    return ::close(fd) == 0 && ok;
}

// The base folder's lock, waited for AttenteVerrou at most.
class VerrouBase {
public:
    enum Etat { Tenu, SansDossier, Occupe, Illisible, Impossible };

    explicit VerrouBase(const QString& repBase) : m_fd(ouvreDossier(repBase, true))
    {
        if (m_fd < 0) {
            m_etat = errno == ENOENT || errno == ENOTDIR ? SansDossier : Illisible;
            return;
        }
        const auto limite = std::chrono::steady_clock::now() + AttenteVerrou;
        for (;;) {
            const Prise p = essaieVerrou(m_fd);
            if (p != Prise::Ailleurs) {
                m_etat = p == Prise::Tenue ? Tenu : Impossible;
                return;
            }
            if (std::chrono::steady_clock::now() >= limite) {
                m_etat = Occupe;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~VerrouBase()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VerrouBase(const VerrouBase&) = delete;
    VerrouBase& operator=(const VerrouBase&) = delete;

    Etat etat() const { return m_etat; }
    int descripteur() const { return m_fd; }

private:
    int m_fd;
    Etat m_etat = Impossible;
};

// Six ASCII letters or digits after `debut`, as temporary names end.
bool nomTemporaire(const QString& n, const QString& debut)
{
    if (n.size() != debut.size() + 6 || !n.startsWith(debut))
        return false;
    for (qsizetype i = debut.size(); i < n.size(); ++i)
        if (n.at(i).unicode() >= 0x80 || !n.at(i).isLetterOrNumber())
            return false;
    return true;
}

// The hidden folders named as work folders of this base: ".<name>-" and six letters or digits.
QStringList candidats(const QString& repBase, const QString& nomBase)
{
    const QString debut = u'.' + nomBase + u'-';
    QStringList trouves;
    const QStringList noms = QDir(repBase).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& n : noms)
        if (nomTemporaire(n, debut))
            trouves << repBase + n + u'/';
    return trouves;
}

// Whether a folder holds only what a run puts in its work folder: the files by role, the mark,
// the three files under the base's own names, as work folders also hold them, and the
// temporary file of a new file being written where the file system cannot write it unnamed
// ("nouveau.dic.XXXXXX"). Anything else is the user's and stays.
bool seulementDuTravail(const QString& travail, const QString& nomBase)
{
    const QFileInfoList entrees =
        QDir(travail).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        if (e.isDir() && !e.isSymLink())
            return false;
        const QString n = e.fileName();
        bool connu = n == marque();
        for (const char* x : kExtensions)
            connu = connu || n == nom("nouveau", x) || n == nom("ancien", x) || n == nomBase + u'.' + QLatin1String(x)
                    || nomTemporaire(n, nom("nouveau", x) + u'.');
        if (!connu)
            return false;
    }
    return true;
}

// The mark of a commit first, so that a kill halfway leaves nothing to complete; then the
// files, then the folder.
void retire(const QString& travail)
{
    if (existe(travail + marque())) {
        etape(QStringLiteral("remove the mark"));
        ::unlink(local(travail + marque()).constData());
    }
    const QStringList noms =
        QDir(travail).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : noms) {
        etape(QStringLiteral("remove ") + n);
        ::unlink(local(travail + n).constData());
    }
    etape(QStringLiteral("remove the work folder"));
    ::rmdir(local(travail).constData());
}

enum class Issue { Achevee, Perimee, Impossible };

// The moves of a committed replacement that are still to make, from whatever point a kill
// stopped them (its own moves or those that undo them): each file still new in the work
// folder goes in, the old one first out if it is still there. Every run completes the
// replacements other runs committed before it moves its own files in, so the files in place
// are this folder's or those it found; unless some run could not see this folder: a file in
// place that is neither the one moved out nor the new one is a later base, and this
// replacement is out of date, to be dropped whole.
Issue acheve(const QString& travail, const QString& repBase, const QString& nomBase)
{
    const auto place = [&](const char* x) { return repBase + nomBase + u'.' + QLatin1String(x); };
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        if (existe(nouveau) && existe(ancien) && existe(place(x)) && !memeFichier(place(x), nouveau)
            && !memeFichier(place(x), ancien))
            return Issue::Perimee;
    }
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        const QString enPlace = place(x);
        if (!existe(nouveau))
            continue;
        if (estDossier(enPlace))
            return Issue::Impossible;
        if (memeFichier(enPlace, ancien)) {
            etape(QStringLiteral("move out ") + enPlace);
            if (::unlink(local(enPlace).constData()) != 0)
                return Issue::Impossible;
        } else if (memeFichier(enPlace, nouveau)) {
            etape(QStringLiteral("move in ") + enPlace);
            if (::unlink(local(nouveau).constData()) != 0)
                return Issue::Impossible;
            continue;
        }
        if (existe(enPlace) && !existe(ancien)) {
            etape(QStringLiteral("move out ") + enPlace);
            if (!deplace(enPlace, ancien))
                return Issue::Impossible;
        }
        etape(QStringLiteral("move in ") + enPlace);
        if (!deplace(nouveau, enPlace))
            return Issue::Impossible;
    }
    etape(QStringLiteral("sync the base folder"));
    return synchronise(repBase) && synchronise(travail) ? Issue::Achevee : Issue::Impossible;
}

// The work folders that a settling took over, removed once the base folder's lock is given
// back: removing a large file can take as long as writing it. Each one's lock is held until
// then, so that no other run takes it for a killed run's.
class Retraits {
public:
    Retraits() = default;
    ~Retraits()
    {
        for (const auto& [fd, travail] : m_dossiers) {
            retire(travail);
            ::close(fd);
        }
    }
    Retraits(const Retraits&) = delete;
    Retraits& operator=(const Retraits&) = delete;
    void ajoute(int fd, const QString& travail) { m_dossiers.emplace_back(fd, travail); }

private:
    std::vector<std::pair<int, QString>> m_dossiers;
};

struct Bilan {
    EtatBase etat = EtatBase::Entiere;
    QString dossier;
    void note(EtatBase e, const QString& d)
    {
        if (etat == EtatBase::Entiere) {
            etat = e;
            dossier = d;
        }
    }
};

// Under the base folder's lock: completes or drops the replacements that killed runs committed,
// and hands their folders and the other leftovers of killed runs to `retraits`. A run in
// progress holds its folder's lock. Without a lock (no `retraits`) nothing can be settled: only a
// replacement committed while there was one is in the way, since no run replaces the base
// without it.
Bilan retablit(const QString& repBase, const QString& nomBase, Retraits* retraits)
{
    Bilan bilan;
    for (const QString& travail : candidats(repBase, nomBase)) {
        const int fd = ouvreDossier(travail, false);
        if (fd < 0) {
            // Gone since it was listed: its run removed it.
            if (errno != ENOENT)
                bilan.note(EtatBase::DossierIllisible, travail);
            continue;
        }
        const Prise prise = retraits ? essaieVerrou(fd) : Prise::Aucune;
        const bool travailSeul = seulementDuTravail(travail, nomBase);
        if (prise == Prise::Aucune && (retraits || (travailSeul && existe(travail + marque()))))
            bilan.note(EtatBase::SansVerrou, travail);
        if (prise != Prise::Tenue || !travailSeul) {
            ::close(fd);
            continue;
        }
        if (existe(travail + marque()) && acheve(travail, repBase, nomBase) == Issue::Impossible) {
            bilan.note(EtatBase::Inacheve, travail);
            ::close(fd);
            continue;
        }
        retraits->ajoute(fd, travail);
    }
    return bilan;
}

// What keeps the lock from being held, as an open or a run reports it.
Bilan refusDuVerrou(const VerrouBase& verrou, const QString& repBase)
{
    Bilan bilan;
    switch (verrou.etat()) {
    case VerrouBase::Occupe: bilan.note(EtatBase::Occupee, repBase); break;
    case VerrouBase::Illisible: bilan.note(EtatBase::DossierIllisible, repBase); break;
    case VerrouBase::Impossible: bilan.note(EtatBase::SansVerrou, repBase); break;
    case VerrouBase::Tenu:
    case VerrouBase::SansDossier: break;
    }
    return bilan;
}

// The base's files settled (only looked at where the file system gives no lock), then `pendant`
// under the same lock.
Bilan prepare(const QString& repBase, const QString& nomBase, const std::function<void()>& pendant)
{
    Retraits retraits;  // after the lock is given back
    VerrouBase verrou(repBase);
    if (verrou.etat() == VerrouBase::SansDossier)
        return {};
    if (verrou.etat() != VerrouBase::Tenu && verrou.etat() != VerrouBase::Impossible)
        return refusDuVerrou(verrou, repBase);
    const Bilan bilan = retablit(repBase, nomBase, verrou.etat() == VerrouBase::Tenu ? &retraits : nullptr);
    if (bilan.etat == EtatBase::Entiere && pendant)
        pendant();
    return bilan;
}

}  // namespace

EtatBase RetablitBase(const QString& repBase, const QString& nomBase)
{
    return prepare(repBase, nomBase, {}).etat;
}

FichiersBase::~FichiersBase()
{
    for (const int fd : m_descripteurs)
        if (fd >= 0)
            ::close(fd);
}

EtatBase FichiersBase::ouvre(const QString& repBase, const QString& nomBase)
{
    for (int& fd : m_descripteurs) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    const Bilan bilan = prepare(repBase, nomBase, [&] {
        for (size_t k = 0; k < kExtensions.size(); ++k) {
            // Not waiting on a pipe, nor taking a terminal, that stands under a base file's name.
            const QByteArray chemin = local(repBase + nomBase + u'.' + QLatin1String(kExtensions[k]));
            const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd < 0)
                continue;
            struct stat etat {};
            if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
                ::close(fd);
                continue;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            m_descripteurs[k] = fd;
        }
    });
    m_dossierEnCause = bilan.dossier;
    return bilan.etat;
}

int FichiersBase::descripteur(const char* extension) const
{
    for (size_t k = 0; k < kExtensions.size(); ++k)
        if (qstrcmp(kExtensions[k], extension) == 0)
            return m_descripteurs[k];
    return -1;
}

EtatBase DernierEchecRemplacement()
{
    return dernierEchec;
}

QString DossierDernierEchec()
{
    return dossierDernierEchec;
}

void OublieDernierEchec()
{
    dernierEchec = EtatBase::Entiere;
    dossierDernierEchec.clear();
}

TravailBase::~TravailBase()
{
    if (!m_chemin.isEmpty() && !m_garde)
        retire(m_chemin);
    if (m_verrou >= 0)
        ::close(m_verrou);
}

QString TravailBase::nouveau(const char* extension) const
{
    return m_chemin + nom("nouveau", extension);
}

namespace {

// The reason of a refusal, kept by the run and for its thread.
bool refuse(const Bilan& bilan, EtatBase& echec, QString& dossier)
{
    echec = dernierEchec = bilan.etat;
    dossier = dossierDernierEchec = bilan.dossier;
    return false;
}

}  // namespace

bool TravailBase::ouvre(const QString& repBase, const QString& nomBase)
{
    if (!m_chemin.isEmpty())
        return false;
    m_repBase = repBase;
    m_nomBase = nomBase;
    m_echec = EtatBase::Entiere;
    m_dossierEnCause.clear();
    OublieDernierEchec();
    Retraits retraits;  // after the lock is given back
    // Made and locked under the base folder's lock: another run's clean-up never sees it unlocked.
    VerrouBase verrou(repBase);
    if (verrou.etat() == VerrouBase::SansDossier)
        return false;
    // Without a lock two runs could mix their files: the base is not replaced at all.
    if (verrou.etat() != VerrouBase::Tenu)
        return refuse(refusDuVerrou(verrou, repBase), m_echec, m_dossierEnCause);
    const Bilan bilan = retablit(repBase, nomBase, &retraits);
    if (bilan.etat != EtatBase::Entiere)
        return refuse(bilan, m_echec, m_dossierEnCause);
    QByteArray modele = local(repBase + u'.' + nomBase + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(modele.data()))
        return false;
    const QString chemin = QFile::decodeName(modele) + u'/';
    m_verrou = ouvreDossier(chemin, false);
    if (m_verrou < 0 || essaieVerrou(m_verrou) != Prise::Tenue) {
        if (m_verrou >= 0)
            ::close(m_verrou);
        m_verrou = -1;
        ::rmdir(modele.constData());
        Bilan sansVerrou;
        sansVerrou.note(EtatBase::SansVerrou, chemin);
        return refuse(sansVerrou, m_echec, m_dossierEnCause);
    }
    m_chemin = chemin;
    // Open as the base folder is (not 0700), so that whoever else uses the base can tell this
    // run's folder from a killed run's and settle it.
    struct stat etat {};
    if (::fstat(verrou.descripteur(), &etat) == 0)
        ::fchmod(m_verrou, etat.st_mode & 02777);
    return true;
}

bool TravailBase::remplace(const std::function<bool(const QString& de, const QString& vers)>& renomme)
{
    if (m_chemin.isEmpty())
        return false;
    const auto enPlace = [this](const char* x) { return m_repBase + m_nomBase + u'.' + QLatin1String(x); };
    const auto ecarte = [this](const char* x) { return m_chemin + nom("ancien", x); };
    for (const char* x : kExtensions) {
        if (estDossier(enPlace(x)))
            return false;  // a folder of the user's under a base file's name
    }
    etape(QStringLiteral("sync the new files"));
    for (const char* x : kExtensions) {
        if (!synchronise(nouveau(x)))
            return false;
    }
    if (!synchronise(m_chemin))
        return false;

    Retraits retraits;  // after the lock is given back
    VerrouBase verrou(m_repBase);
    if (verrou.etat() != VerrouBase::Tenu)
        return refuse(refusDuVerrou(verrou, m_repBase), m_echec, m_dossierEnCause);
    // A replacement another run committed and did not complete goes first: completed after this
    // one, it would move its files over these.
    const Bilan bilan = retablit(m_repBase, m_nomBase, &retraits);
    if (bilan.etat != EtatBase::Entiere)
        return refuse(bilan, m_echec, m_dossierEnCause);
    etape(QStringLiteral("commit"));
    const int fd = ::open(local(m_chemin + marque()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::close(fd) != 0 || !synchronise(m_chemin)) {
        ::unlink(local(m_chemin + marque()).constData());
        return false;
    }

    // The old files wait in the work folder until the new ones are in, so that a failed move puts
    // everything back.
    std::vector<const char*> ecartes, poses;
    bool ok = true;
    for (const char* x : kExtensions) {
        if (!existe(enPlace(x)))
            continue;
        etape(QStringLiteral("move out ") + enPlace(x));
        if (!(ok = renomme(enPlace(x), ecarte(x))))
            break;
        ecartes.push_back(x);
    }
    for (const char* x : kExtensions) {
        if (!ok)
            break;
        etape(QStringLiteral("move in ") + enPlace(x));
        if ((ok = renomme(nouveau(x), enPlace(x))))
            poses.push_back(x);
    }
    if (ok) {
        // The old files go with the work folder only once the moves are on the disk.
        etape(QStringLiteral("sync the base folder"));
        m_garde = !(synchronise(m_repBase) && synchronise(m_chemin));
        return true;
    }
    bool retabli = true;
    for (const char* x : poses) {
        etape(QStringLiteral("move back out ") + enPlace(x));
        retabli = renomme(enPlace(x), nouveau(x)) && retabli;
    }
    for (const char* x : ecartes) {
        etape(QStringLiteral("move back in ") + enPlace(x));
        retabli = renomme(ecarte(x), enPlace(x)) && retabli;
    }
    if (retabli) {
        etape(QStringLiteral("withdraw the commit"));
        retabli = synchronise(m_repBase) && ::unlink(local(m_chemin + marque()).constData()) == 0;
    }
    // What could not go back is completed by the next open rather than removed.
    m_garde = !retabli;
    return false;
}

}  // namespace quorix
