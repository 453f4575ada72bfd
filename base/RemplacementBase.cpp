#include "RemplacementBase.h"

#include "EcritureFichier.h"
#include "VerrouFichier.h"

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
#include <cstring>
#include <thread>
#include <utility>

namespace quorix {

namespace {

constexpr std::array<const char*, 3> kExtensions = {"par", "dic", "num"};

thread_local EtatBase dernierEchec = EtatBase::Entiere;
thread_local QString dossierDernierEchec, detailDernierEchec;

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
// What a run writes first into its work folder: who it is, and for which base.
const QString& identite()
{
    static const QString m = QStringLiteral("proprietaire");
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

// The errors of a call that the file system or a sandbox does not give, as opposed to a move
// that is refused.
bool nonFourni(int erreur)
{
    return erreur == EINVAL || erreur == ENOSYS || erreur == EOPNOTSUPP || erreur == EPERM;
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

// Whether the open folder holds the mark of a run working for this base.
bool estTravail(int dossier, const QString& nomBase)
{
    const int fd = ::openat(dossier, local(identite()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat etat {};
    QByteArray texte;
    if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size < 4096) {
        texte.resize(4096);
        const ssize_t lu = ::read(fd, texte.data(), size_t(texte.size()));
        texte.resize(lu > 0 ? qsizetype(lu) : 0);
    }
    ::close(fd);
    Detenteur d;
    return Detenteur::Lit(texte, d) && d.base == nomBase;
}

// Whether a work folder holds only what a run puts there: its mark, the files by role, the
// mark of a commit, the three files under the base's own names, and the temporary file of a
// new file being written where the file system cannot write it unnamed ("nouveau.dic.XXXXXX").
// Anything else is the user's and stays.
bool seulementDuTravail(const QString& travail, const QString& nomBase)
{
    const QFileInfoList entrees =
        QDir(travail).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        if (e.isDir() && !e.isSymLink())
            return false;
        const QString n = e.fileName();
        bool connu = n == marque() || n == identite();
        for (const char* x : kExtensions)
            connu = connu || n == nom("nouveau", x) || n == nom("ancien", x) || n == nomBase + u'.' + QLatin1String(x)
                    || nomTemporaire(n, nom("nouveau", x) + u'.');
        if (!connu)
            return false;
    }
    return true;
}

// The mark of a commit first, so that a kill halfway leaves nothing to complete; then the
// files, the run's own mark last, so that a kill halfway leaves a folder still known as a
// run's; then the folder.
void retire(const QString& travail)
{
    if (existe(travail + marque())) {
        etape(QStringLiteral("remove the mark"));
        ::unlink(local(travail + marque()).constData());
    }
    QStringList noms =
        QDir(travail).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (noms.removeAll(identite()) > 0)
        noms << identite();
    for (const QString& n : noms) {
        etape(QStringLiteral("remove ") + n);
        ::unlink(local(travail + n).constData());
    }
    etape(QStringLiteral("remove the work folder"));
    ::rmdir(local(travail).constData());
}

enum class Issue { Achevee, Etranger, Impossible };

// The moves of a committed replacement that are still to make, from whatever point a kill
// stopped them (its own moves or those that undo them): each file still new in the work
// folder goes in, the old one first out if it is still there. Every run completes the
// replacements other runs committed before it moves its own files in, so the files in place
// are this folder's or those it found. A file in place of one this folder moved out and did not
// move in again came from elsewhere (the user, another program): neither base can be made whole
// from here, and nothing moves; `enCause` names it. So does a folder in a base file's place.
Issue acheve(const QString& travail, const QString& repBase, const QString& nomBase, QString& enCause)
{
    const auto place = [&](const char* x) { return repBase + nomBase + u'.' + QLatin1String(x); };
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        if ((existe(nouveau) && existe(ancien) && existe(place(x)) && !memeFichier(place(x), nouveau)
             && !memeFichier(place(x), ancien))
            || (existe(nouveau) && estDossier(place(x)))) {
            enCause = place(x);
            return Issue::Etranger;
        }
    }
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        const QString enPlace = place(x);
        if (!existe(nouveau))
            continue;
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
            if (!DeplaceFichier(enPlace, ancien))
                return Issue::Impossible;
        }
        etape(QStringLiteral("move in ") + enPlace);
        if (!DeplaceFichier(nouveau, enPlace))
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
    QString dossier, detail;
    void note(EtatBase e, const QString& d, const QString& pourquoi = {})
    {
        if (etat == EtatBase::Entiere) {
            etat = e;
            dossier = d;
            detail = pourquoi;
        }
    }
};

// Under the base folder's lock: completes the replacements that killed runs committed, and hands
// their folders and the other leftovers of killed runs to `retraits`. A run in progress holds
// its folder's lock; a folder without a run's mark is the user's. Without a lock (no `retraits`)
// nothing can be settled: only a replacement committed while there was one is in the way, since
// no run replaces the base without it.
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
        if (!estTravail(fd, nomBase)) {
            // An empty one loses nothing: a run killed as it removed its folder left it, and one
            // being made has its mark before the base folder's lock is given back.
            ::close(fd);
            if (retraits)
                ::rmdir(local(travail).constData());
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
        if (existe(travail + marque())) {
            QString enCause;
            const Issue issue = acheve(travail, repBase, nomBase, enCause);
            if (issue != Issue::Achevee) {
                if (issue == Issue::Etranger)
                    bilan.note(EtatBase::Etranger, enCause);
                else
                    bilan.note(EtatBase::Inacheve, travail);
                ::close(fd);
                continue;
            }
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

QString DetailDernierEchec()
{
    return detailDernierEchec;
}

void OublieDernierEchec()
{
    dernierEchec = EtatBase::Entiere;
    dossierDernierEchec.clear();
    detailDernierEchec.clear();
}

bool DeplaceFichier(const QString& de, const QString& vers)
{
    const QByteArray source = local(de), cible = local(vers);
    if ((RenommeSansRemplacer ? RenommeSansRemplacer(source.constData(), cible.constData())
                              : ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE))
        == 0)
        return true;
    if (!nonFourni(errno))
        return false;
    if (::link(source.constData(), cible.constData()) == 0) {
        etape(QStringLiteral("drop the old name ") + de);
        if (::unlink(source.constData()) == 0)
            return true;
        // Two names of one file would read as a move half made: the new name goes.
        const int erreur = errno;
        ::unlink(cible.constData());
        errno = erreur;
        return false;
    }
    if (!nonFourni(errno))
        return false;
    if (existe(vers)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), cible.constData()) == 0;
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

bool TravailBase::refuse(EtatBase etat, const QString& enCause, const QString& detail)
{
    // Kept by the run and for its thread.
    m_echec = dernierEchec = etat;
    m_dossierEnCause = dossierDernierEchec = enCause;
    detailDernierEchec = detail;
    return false;
}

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
    if (verrou.etat() != VerrouBase::Tenu) {
        const Bilan refus = refusDuVerrou(verrou, repBase);
        return refuse(refus.etat, refus.dossier);
    }
    const Bilan bilan = retablit(repBase, nomBase, &retraits);
    if (bilan.etat != EtatBase::Entiere)
        return refuse(bilan.etat, bilan.dossier, bilan.detail);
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
        return refuse(EtatBase::SansVerrou, chemin);
    }
    m_chemin = chemin;
    // The mark that tells this folder from a folder of the user's, whatever its name.
    const int marqueRun =
        ::open(local(chemin + identite()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const QByteArray texte = Detenteur::Courant(nomBase).texte();
    const bool ecrite = marqueRun >= 0 && ::write(marqueRun, texte.constData(), size_t(texte.size())) == texte.size();
    if (marqueRun < 0 || ::close(marqueRun) != 0 || !ecrite)
        return false;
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
            return refuse(EtatBase::SansDeplacement, enPlace(x), QString::fromLocal8Bit(std::strerror(EISDIR)));
    }
    etape(QStringLiteral("sync the new files"));
    for (const char* x : kExtensions) {
        if (!synchronise(nouveau(x)))
            return false;
    }
    if (!synchronise(m_chemin + identite()) || !synchronise(m_chemin))
        return false;

    Retraits retraits;  // after the lock is given back
    VerrouBase verrou(m_repBase);
    if (verrou.etat() != VerrouBase::Tenu) {
        const Bilan refus = refusDuVerrou(verrou, m_repBase);
        return refuse(refus.etat, refus.dossier);
    }
    // A replacement another run committed and did not complete goes first: completed after this
    // one, it would move its files over these.
    const Bilan bilan = retablit(m_repBase, m_nomBase, &retraits);
    if (bilan.etat != EtatBase::Entiere)
        return refuse(bilan.etat, bilan.dossier, bilan.detail);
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
    QString bloque;  // the file that would not move, and why
    int erreur = 0;
    const auto deplace = [&](const QString& de, const QString& vers) {
        errno = 0;
        if (renomme(de, vers))
            return true;
        erreur = errno;
        bloque = de;
        return false;
    };
    for (const char* x : kExtensions) {
        if (!existe(enPlace(x)))
            continue;
        etape(QStringLiteral("move out ") + enPlace(x));
        if (!(ok = deplace(enPlace(x), ecarte(x))))
            break;
        ecartes.push_back(x);
    }
    for (const char* x : kExtensions) {
        if (!ok)
            break;
        etape(QStringLiteral("move in ") + enPlace(x));
        if ((ok = deplace(nouveau(x), enPlace(x))))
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
    if (retabli) {
        // Before the run says it failed: a mark back after a power cut would have the next open
        // complete the replacement. Should the disk not say it has the withdrawal, such a mark
        // finds no new file to move in.
        etape(QStringLiteral("sync the work folder"));
        if (!synchronise(m_chemin)) {
            for (const char* x : kExtensions) {
                etape(QStringLiteral("drop ") + nouveau(x));
                ::unlink(local(nouveau(x)).constData());
            }
            synchronise(m_chemin);
        }
    }
    // What could not go back is completed by the next open rather than removed.
    m_garde = !retabli;
    if (retabli)
        refuse(EtatBase::SansDeplacement, bloque, erreur ? QString::fromLocal8Bit(std::strerror(erreur)) : QString());
    return false;
}

}  // namespace quorix
