#include "EcritureFichier.h"

#include <atomic>

namespace quorix {

namespace {

std::atomic<bool> disquePlein{false};

bool vide(QFileDevice& fichier, QString* raison)
{
    if (disquePlein.load(std::memory_order_relaxed)) {
        if (raison)
            *raison = QStringLiteral("No space left on device");
        return false;
    }
    if (fichier.flush() && fichier.error() == QFileDevice::NoError)
        return true;
    if (raison)
        *raison = fichier.errorString();
    return false;
}

}  // namespace

void SimuleDisquePlein(bool plein)
{
    disquePlein.store(plein, std::memory_order_relaxed);
}

bool ValideSauvegarde(QSaveFile& fichier, QString* raison)
{
    if (!fichier.isOpen()) {
        if (raison)
            *raison = fichier.errorString();
        return false;
    }
    if (!vide(fichier, raison)) {
        // Closed with its error set, the temporary file goes and the old one stays.
        fichier.cancelWriting();
        fichier.commit();
        return false;
    }
    if (fichier.commit())
        return true;
    if (raison)
        *raison = fichier.errorString();
    return false;
}

bool FermeEcriture(QFileDevice& fichier, QString* raison)
{
    if (!fichier.isOpen()) {
        if (raison)
            *raison = fichier.errorString();
        return false;
    }
    const bool ecrit = vide(fichier, raison);
    fichier.close();
    if (ecrit && fichier.error() != QFileDevice::NoError) {
        if (raison)
            *raison = fichier.errorString();
        return false;
    }
    return ecrit;
}

}  // namespace quorix
