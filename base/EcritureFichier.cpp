/*
 * Writes bytes to a device in full, then ends the file so that a late failure is still reported.
 * ValideSauvegarde flushes, synchronises and only then commits, which puts the new file in the old
 * one's place; FermeEcriture flushes and closes, without synchronising. Failures come back as
 * false, with the text and the errno in `raison` and `code` when these are given. Two process-wide
 * flags make the flush or the synchronisation fail on demand.
 */
#include "EcritureFichier.h"

#include "EchecFichier.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace quorix {

namespace {

std::atomic<bool> disquePlein{false};
std::atomic<bool> synchroEnEchec{false};

void note(int* code, int valeur)
{
    if (code)
        *code = valeur;
}

bool vide(QFileDevice& fichier, QString* raison, int* code)
{
    if (disquePlein.load(std::memory_order_relaxed)) {
        if (raison)
            *raison = QStringLiteral("No space left on device");
        note(code, ENOSPC);
        return false;
    }
    // Cleared so that an errno left by an earlier call is not taken for this failure's.
    errno = 0;
    if (fichier.flush() && fichier.error() == QFileDevice::NoError)
        return true;
    // Cut short by a full disk, a flush says no more than "Unknown error": the rest again says why.
    if (fichier.error() != QFileDevice::ResourceError)
        fichier.flush();
    note(code, CodeErreur(fichier, errno));
    if (raison)
        *raison = fichier.errorString();
    return false;
}

}  // namespace

void SimuleDisquePlein(bool plein)
{
    disquePlein.store(plein, std::memory_order_relaxed);
}

void SimuleEchecSynchronisation(bool echec)
{
    synchroEnEchec.store(echec, std::memory_order_relaxed);
}

bool Synchronise(int descripteur, QString* raison, int* code)
{
    int erreur = 0;
    // EINVAL and EROFS count as success: such a descriptor, a pipe for instance, has nothing fsync
    // can synchronise.
    if (synchroEnEchec.load(std::memory_order_relaxed))
        erreur = EIO;
    else if (::fsync(descripteur) != 0 && errno != EINVAL && errno != EROFS)
        erreur = errno;
    if (erreur == 0)
        return true;
    if (raison)
        *raison = QString::fromLocal8Bit(std::strerror(erreur));
    note(code, erreur);
    return false;
}

bool EcritTout(QFileDevice& fichier, const char* octets, qint64 taille)
{
    for (qint64 fait = 0; fait < taille;) {
        const qint64 n = fichier.write(octets + fait, taille - fait);
        // A write may take only a part: of 10 bytes, 6 taken leave 4 to write from offset 6. Zero
        // counts as failure, or the loop could turn forever.
        if (n <= 0)
            return false;
        fait += n;
    }
    return true;
}

bool ValideSauvegarde(QSaveFile& fichier, QString* raison, int* code)
{
    if (!fichier.isOpen()) {
        if (raison)
            *raison = fichier.errorString();
        note(code, CodeErreur(fichier, 0));
        return false;
    }
    const bool ecrit = vide(fichier, raison, code);
    if (ecrit && AvantMiseEnPlace)
        AvantMiseEnPlace(fichier.fileName());
    // Synchronised before the commit: renamed first, the file could be found empty or cut short
    // after a power loss.
    if (!ecrit || !Synchronise(fichier.handle(), raison, code)) {
        // Closed with its error set, the temporary file goes and the old one stays.
        fichier.cancelWriting();
        fichier.commit();
        return false;
    }
    errno = 0;
    if (fichier.commit())
        return true;
    note(code, CodeErreur(fichier, errno));
    if (raison)
        *raison = fichier.errorString();
    return false;
}

bool FermeEcriture(QFileDevice& fichier, QString* raison, int* code)
{
    if (!fichier.isOpen()) {
        if (raison)
            *raison = fichier.errorString();
        note(code, CodeErreur(fichier, 0));
        return false;
    }
    const bool ecrit = vide(fichier, raison, code);
    errno = 0;
    fichier.close();
    // The device is closed even after a failed flush, but its error is read only when the flush
    // succeeded, so that the first reason is kept.
    if (ecrit && fichier.error() != QFileDevice::NoError) {
        note(code, CodeErreur(fichier, errno));
        if (raison)
            *raison = fichier.errorString();
        return false;
    }
    return ecrit;
}

}  // namespace quorix
