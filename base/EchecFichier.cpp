/*
 * Turns a failed open or write into a cause the user can act on, and into the sentence that tells
 * it. Both paths end in DeCode, which sorts an errno: Lecture gets one by opening the file again,
 * Ecriture takes it from the device through CodeErreur. Texte then picks the message by cause.
 */
#include "EchecFichier.h"

#include "InterfaceMessages.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quorix {

EchecFichier EchecFichier::DeCode(int code, const QString& chemin)
{
    EchecFichier e;
    e.chemin = chemin;
    switch (code) {
    // No error gives an empty result, without the path, so echec() is false.
    case 0:
        return {};
    case ENOENT:
    case ENOTDIR:
        e.cause = Absent;
        break;
    case EACCES:
    case EPERM:
        e.cause = Permission;
        break;
    case ENOSPC:
    case EDQUOT:
        e.cause = DisquePlein;
        break;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        e.cause = Tenu;
        break;
    default:
        e.cause = Autre;
        e.systeme = QString::fromLocal8Bit(std::strerror(code));
        break;
    }
    return e;
}

EchecFichier EchecFichier::Lecture(const QString& chemin)
{
    // Non-blocking, so that a named pipe with no writer does not hold the call.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return DeCode(errno, chemin);
    ::close(fd);
    // Readable now: it was not a moment ago.
    return DeCode(EIO, chemin);
}

// The device's error goes before `code`: a ResourceError gives ENOSPC whatever errno says.
// Otherwise a `code` of 0 becomes EIO, so that a failure never passes for success in DeCode.
int CodeErreur(const QFileDevice& fichier, int code)
{
    if (fichier.error() == QFileDevice::ResourceError)
        return ENOSPC;
    if (fichier.error() == QFileDevice::PermissionsError)
        return EACCES;
    return code > 0 ? code : EIO;
}

EchecFichier EchecFichier::Ecriture(const QFileDevice& fichier, const QString& chemin, int code)
{
    // Qt refuses a folder of the name before the system is asked.
    if (QFileInfo(chemin).isDir())
        return DeCode(EISDIR, chemin);
    code = CodeErreur(fichier, code);
    // A folder that is not there, or that this account may not write into, is what the user fixes.
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    // Writing /a/b.txt when /a is missing names /a, not the file.
    if (code == ENOENT && !dossier.exists())
        return DeCode(ENOENT, dossier.filePath());
    if (code == EACCES && !dossier.isWritable())
        return DeCode(EACCES, dossier.filePath());
    return DeCode(code, chemin);
}

QString EchecFichier::Texte(const InterfaceMessages* messages) const
{
    // Without a message table the path stands alone, whatever the cause.
    if (!messages)
        return chemin;
    switch (cause) {
    case Aucune: return {};
    case Absent: return messages->RetourneMessage(651).arg(chemin);
    case Permission: return messages->RetourneMessage(652).arg(chemin);
    case DisquePlein: return messages->RetourneMessage(653).arg(chemin);
    case Tenu: return messages->RetourneMessage(654).arg(chemin);
    case Autre: break;
    }
    return messages->RetourneMessage(655).arg(chemin, systeme);
}

}  // namespace quorix
