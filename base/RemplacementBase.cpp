#include "RemplacementBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quorix {

namespace {

constexpr std::array<const char*, 3> kExtensions = {"par", "dic", "num"};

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

bool renommeLocal(const QString& de, const QString& vers)
{
    return ::rename(local(de).constData(), local(vers).constData()) == 0;
}

// A folder opened for its lock, -1 when it cannot be opened.
int ouvreDossier(const QString& chemin, bool suitLien)
{
    return ::open(local(chemin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (suitLien ? 0 : O_NOFOLLOW));
}

// A file's bytes, or a folder's entries, to the disk. Some network file systems cannot sync a
// folder (EINVAL): what they hold is then as safe as they make it; a read-only one has nothing
// waiting.
bool synchronise(const QString& chemin)
{
    const int fd = ::open(local(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    return ::close(fd) == 0 && ok;
}

// The base folder's lock, held while a work folder is made or tested and while files change
// places, so that two runs never interleave their moves. Where the file system has no locks,
// nothing is held.
class VerrouBase {
public:
    explicit VerrouBase(const QString& repBase) : m_fd(ouvreDossier(repBase, true))
    {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~VerrouBase()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VerrouBase(const VerrouBase&) = delete;
    VerrouBase& operator=(const VerrouBase&) = delete;

private:
    int m_fd;
};

// The hidden folders named as work folders of this base: ".<name>-" and six letters or digits.
QStringList candidats(const QString& repBase, const QString& nomBase)
{
    const QString debut = u'.' + nomBase + u'-';
    QStringList trouves;
    const QStringList noms = QDir(repBase).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& n : noms) {
        if (n.size() != debut.size() + 6 || !n.startsWith(debut))
            continue;
        bool suffixe = true;
        for (qsizetype i = debut.size(); i < n.size(); ++i)
            suffixe = suffixe && n.at(i).unicode() < 0x80 && n.at(i).isLetterOrNumber();
        if (suffixe)
            trouves << repBase + n + u'/';
    }
    return trouves;
}

// Whether a folder holds only what a run puts in its work folder: the files by role, the mark,
// or the three files under the base's own names, as work folders also hold them. Anything else
// is the user's and stays.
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
            connu = connu || n == nom("nouveau", x) || n == nom("ancien", x) || n == nomBase + u'.' + QLatin1String(x);
        if (!connu)
            return false;
    }
    return true;
}

// The files first, the mark of a commit last, then the folder.
void retire(const QString& travail)
{
    const QStringList noms =
        QDir(travail).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : noms) {
        if (n == marque())
            continue;
        etape(QStringLiteral("remove ") + n);
        ::unlink(local(travail + n).constData());
    }
    if (existe(travail + marque())) {
        etape(QStringLiteral("remove the mark"));
        ::unlink(local(travail + marque()).constData());
    }
    etape(QStringLiteral("remove the work folder"));
    ::rmdir(local(travail).constData());
}

// The moves of a committed replacement that are still to make, from whatever point a kill
// stopped them (its own moves or those that undo them): each file still new in the work
// folder goes in, the old one first out if it is still there.
bool acheve(const QString& travail, const QString& repBase, const QString& nomBase)
{
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        const QString place = repBase + nomBase + u'.' + QLatin1String(x);
        if (!existe(nouveau))
            continue;
        if (estDossier(place))
            return false;
        if (existe(place) && !existe(ancien)) {
            etape(QStringLiteral("move out ") + place);
            if (!renommeLocal(place, ancien))
                return false;
        }
        etape(QStringLiteral("move in ") + place);
        if (!renommeLocal(nouveau, place))
            return false;
    }
    etape(QStringLiteral("sync the base folder"));
    return synchronise(repBase) && synchronise(travail);
}

// RetablitBase under the base folder's lock.
bool retablit(const QString& repBase, const QString& nomBase)
{
    bool entiere = true;
    for (const QString& travail : candidats(repBase, nomBase)) {
        // A run in progress holds its folder's lock.
        const int fd = ouvreDossier(travail, false);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && seulementDuTravail(travail, nomBase)) {
            if (!existe(travail + marque()))
                retire(travail);
            else if (acheve(travail, repBase, nomBase))
                retire(travail);
            else
                entiere = false;
        }
        ::close(fd);
    }
    return entiere;
}

}  // namespace

bool RetablitBase(const QString& repBase, const QString& nomBase)
{
    if (candidats(repBase, nomBase).isEmpty())
        return true;
    VerrouBase verrou(repBase);
    return retablit(repBase, nomBase);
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

bool TravailBase::ouvre(const QString& repBase, const QString& nomBase)
{
    if (!m_chemin.isEmpty())
        return false;
    m_repBase = repBase;
    m_nomBase = nomBase;
    // Made and locked under the base folder's lock: another run's clean-up never sees it unlocked.
    VerrouBase verrou(repBase);
    retablit(repBase, nomBase);
    QByteArray modele = local(repBase + u'.' + nomBase + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(modele.data()))
        return false;
    m_chemin = QFile::decodeName(modele) + u'/';
    m_verrou = ouvreDossier(m_chemin, false);
    if (m_verrou >= 0)
        ::flock(m_verrou, LOCK_EX | LOCK_NB);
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

    VerrouBase verrou(m_repBase);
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
