#include "EcritureSure.h"

#include "EcritureFichier.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace quorix {

bool EcritFichierSur(const QString& chemin, const QByteArray& octets, QString* raison)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        if (raison)
            *raison = f.errorString();
        return false;
    }
    if (f.write(octets) != octets.size()) {
        if (raison)
            *raison = f.errorString();
        f.cancelWriting();
        return false;
    }
    return ValideSauvegarde(f, raison);
}

bool EcritImageSure(const QImage& image, const QString& chemin, const char* format, int qualite)
{
    // Encoded in memory first: the image writer does not report the failure of its file's last
    // write.
    QByteArray octets;
    QBuffer tampon(&octets);
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, format, qualite))
        return false;
    return EcritFichierSur(chemin, octets);
}

bool EcritLignesSures(const QString& chemin, const QStringList& lignes, OptionsEcriture options)
{
    QByteArray octets = options.marqueOrdre ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray fin = options.crlf ? QByteArray("\r\n") : QByteArray("\n");
    for (const QString& l : lignes)
        octets += l.toUtf8() + fin;
    return EcritFichierSur(chemin, octets);
}


bool CopieFichierSure(const QString& source, const QString& cible, QString* enCause, QString* raison)
{
    const auto echec = [&](const QString& fichier, const QString& pourquoi) {
        if (enCause)
            *enCause = fichier;
        if (raison)
            *raison = pourquoi;
        return false;
    };
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return echec(source, entree.errorString());
    QSaveFile f(cible);
    if (!f.open(QIODevice::WriteOnly))
        return echec(cible, f.errorString());
    constexpr qint64 kMorceau = 1 << 20;
    QByteArray morceau(kMorceau, Qt::Uninitialized);
    for (;;) {
        const qint64 lu = entree.read(morceau.data(), kMorceau);
        if (lu < 0) {
            f.cancelWriting();
            return echec(source, entree.errorString());
        }
        if (lu == 0)
            break;
        if (!EcritTout(f, morceau.constData(), lu)) {
            const QString pourquoi = f.errorString();
            f.cancelWriting();
            return echec(cible, pourquoi);
        }
    }
    QString pourquoi;
    return ValideSauvegarde(f, &pourquoi) || echec(cible, pourquoi);
}

namespace {

QByteArray local(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

QString erreurSysteme(int erreur)
{
    return QString::fromLocal8Bit(std::strerror(erreur));
}

void etape(const QString& quoi)
{
    if (EtapeMiseEnPlace)
        EtapeMiseEnPlace(quoi);
}

bool estDossier(const QString& chemin)
{
    struct stat etat {};
    return ::lstat(local(chemin).constData(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// A file's bytes, or a folder's entries, to the disk.
bool synchronise(const QString& chemin, bool dossier, QString* raison)
{
    const int fd = ::open(local(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (dossier ? O_DIRECTORY : 0));
    if (fd < 0) {
        if (raison)
            *raison = erreurSysteme(errno);
        return false;
    }
    const bool ok = Synchronise(fd, raison);
    ::close(fd);
    return ok;
}

// Every entry under a folder, relative to it, each folder before what it holds; links are not
// followed.
QStringList entreesSous(const QString& dossier)
{
    QStringList liste;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir racine(dossier);
    while (it.hasNext())
        liste << racine.relativeFilePath(it.next());
    std::sort(liste.begin(), liste.end());
    return liste;
}

// Two folders' places exchanged at once; false, with errno, where the file system cannot.
bool echange(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, local(a).constData(), AT_FDCWD, local(b).constData(), RENAME_EXCHANGE) == 0;
}

}  // namespace

DossierSur::DossierSur(const QString& dossier)
    : m_dossier(dossier.endsWith(u'/') ? dossier : dossier + u'/')
{
    // A link stays a link: the folder it names is the one replaced.
    const QFileInfo info(m_dossier.chopped(1));
    m_cible = info.isSymLink() && info.isDir() ? info.canonicalFilePath() + u'/' : m_dossier;
}

DossierSur::~DossierSur()
{
    for (const QString& reste : {m_aCote, m_ancien})
        if (!reste.isEmpty())
            QDir(reste).removeRecursively();
}

bool DossierSur::ouvre(QString* enCause, QString* raison)
{
    const QFileInfo info(m_cible.chopped(1));
    const QString parent = info.absolutePath();
    errno = 0;
    if (!QDir().mkpath(parent)) {
        const int erreur = errno ? errno : ENOTDIR;
        if (enCause)
            *enCause = parent;
        if (raison)
            *raison = erreurSysteme(erreur);
        return false;
    }
    // Beside it, in the same file system, so that the two can change places.
    QByteArray modele = local(parent + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(modele.data())) {
        if (enCause)
            *enCause = parent;
        if (raison)
            *raison = erreurSysteme(errno);
        return false;
    }
    m_aCote = QFile::decodeName(modele) + u'/';
    // Open as a folder the user makes is, not 0700.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    ::chmod(modele.constData(), 0777 & ~masque);
    return true;
}

bool DossierSur::metEnPlace(QString* enCause, QString* raison)
{
    if (m_aCote.isEmpty())
        return false;
    const auto echec = [&](const QString& relatif, const QString& pourquoi) {
        if (enCause)
            *enCause = m_dossier + relatif;
        if (raison)
            *raison = pourquoi;
        return false;
    };
    // What the old folder holds that the new one does not stays: linked in where the file system
    // has links, moved in once the folders changed places where it has none.
    QStringList aDeplacer;
    const bool ancien = estDossier(m_cible.chopped(1));
    if (ancien) {
        const QStringList neufs = entreesSous(m_aCote);
        const QSet<QString> presents(neufs.begin(), neufs.end());
        QSet<QString> dossiersGardes;
        for (const QString& e : entreesSous(m_cible)) {
            if (presents.contains(e)) {
                if (estDossier(m_cible + e) && estDossier(m_aCote + e))
                    dossiersGardes << e;
                continue;
            }
            // Only within the folders both have or that came over; under a name that the new folder
            // gives a file, what the old one had there goes with it.
            const QString parent = QFileInfo(e).path();
            if (parent != QLatin1String(".") && !dossiersGardes.contains(parent))
                continue;
            const QString de = m_cible + e, vers = m_aCote + e;
            if (estDossier(de)) {
                if (::mkdir(local(vers).constData(), 0777) != 0)
                    return echec(e, erreurSysteme(errno));
                dossiersGardes << e;
                continue;
            }
            if (::link(local(de).constData(), local(vers).constData()) != 0)
                aDeplacer << e;
        }
    }
    // Every byte and every entry of the new folder on the disk before it takes the old one's place:
    // the files several at a time, so that the disk takes their writes together, the folders
    // after them. One at a time while a test stops the process between two.
    QStringList fichiers, dossiers;
    for (const QString& e : entreesSous(m_aCote)) {
        const QFileInfo info(m_aCote + e);
        if (!info.isSymLink())
            (info.isDir() ? dossiers : fichiers) << e;
    }
    std::vector<QString> raisons(size_t(fichiers.size()));
    std::atomic<qsizetype> suivant{0};
    const auto synchroniseFichiers = [&] {
        for (qsizetype k; (k = suivant++) < fichiers.size();) {
            etape(QStringLiteral("sync ") + m_dossier + fichiers[k]);
            if (!synchronise(m_aCote + fichiers[k], false, &raisons[size_t(k)]) && raisons[size_t(k)].isEmpty())
                raisons[size_t(k)] = erreurSysteme(EIO);
        }
    };
    {
        std::vector<std::thread> fils;
        const unsigned nbFils = EtapeMiseEnPlace ? 0 : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
        try {
            for (unsigned f = 1; f < nbFils && qsizetype(f) < fichiers.size(); ++f)
                fils.emplace_back(synchroniseFichiers);
        } catch (const std::system_error&) {
            // Fewer threads: this one does the rest.
        }
        synchroniseFichiers();
        for (std::thread& t : fils)
            t.join();
    }
    for (qsizetype k = 0; k < fichiers.size(); ++k)
        if (!raisons[size_t(k)].isEmpty())
            return echec(fichiers[k], raisons[size_t(k)]);
    std::sort(dossiers.begin(), dossiers.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& e : dossiers) {
        etape(QStringLiteral("sync ") + m_dossier + e);
        QString pourquoi;
        if (!synchronise(m_aCote + e, true, &pourquoi))
            return echec(e, pourquoi);
    }
    QString pourquoi;
    if (!synchronise(m_aCote, true, &pourquoi))
        return echec(QString(), pourquoi);

    etape(QStringLiteral("exchange"));
    const QString cible = m_cible.chopped(1), aCote = m_aCote.chopped(1);
    if (!ancien) {
        // Over nothing, or over an empty folder: one rename.
        if (::rename(local(aCote).constData(), local(cible).constData()) != 0)
            return echec(QString(), erreurSysteme(errno));
    } else if (echange(aCote, cible)) {
        m_ancien = m_aCote;
    } else {
        const int erreur = errno;
        if (erreur != EINVAL && erreur != ENOSYS && erreur != EOPNOTSUPP && erreur != EPERM)
            return echec(QString(), erreurSysteme(erreur));
        // The old folder steps aside under a hidden name (a rename over the empty one made for it).
        QByteArray modele = local(QFileInfo(cible).absolutePath() + QStringLiteral("/.") + QFileInfo(cible).fileName()
                                  + QStringLiteral("-XXXXXX"));
        if (!::mkdtemp(modele.data()))
            return echec(QString(), erreurSysteme(errno));
        const QString ecarte = QFile::decodeName(modele);
        if (::rename(local(cible).constData(), modele.constData()) != 0) {
            const int e = errno;
            ::rmdir(modele.constData());
            return echec(QString(), erreurSysteme(e));
        }
        m_ancien = ecarte + u'/';
        etape(QStringLiteral("move the new folder in"));
        if (::rename(local(aCote).constData(), local(cible).constData()) != 0) {
            const int e = errno;
            ::rename(modele.constData(), local(cible).constData());
            m_ancien.clear();
            return echec(QString(), erreurSysteme(e));
        }
    }
    m_aCote.clear();
    etape(QStringLiteral("sync the parent folder"));
    // Until the disk has the exchange, the old folder stays beside: a power cut may undo it.
    bool garde = !synchronise(QFileInfo(cible).absolutePath(), true, &pourquoi);
    for (const QString& e : aDeplacer) {
        // What cannot come keeps the old folder from going.
        garde = garde || ::rename(local(m_ancien + e).constData(), local(m_cible + e).constData()) != 0;
    }
    if (garde)
        m_ancien.clear();
    if (!m_ancien.isEmpty()) {
        etape(QStringLiteral("remove the old folder"));
        QDir(m_ancien).removeRecursively();
        m_ancien.clear();
    }
    return true;
}

}  // namespace quorix
