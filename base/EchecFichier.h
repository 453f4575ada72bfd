#pragma once
// Why a file could not be read or written, in the terms a user can act on: it is not there, this
// account may not use it, its disk is full, another run holds it; any other fault keeps the
// system's own words. Each cause is a sentence of the message table that names the file.

#include <QString>

class InterfaceMessages;
class QFileDevice;

namespace quorix {

struct EchecFichier {
    enum Cause { Aucune, Absent, Permission, DisquePlein, Tenu, Autre };
    Cause cause = Aucune;
    QString chemin;   // the file, or the folder that is missing or closed
    QString systeme;  // the system's words, for Autre

    bool echec() const { return cause != Aucune; }

    // The failure of errno `code` on `chemin`.
    static EchecFichier DeCode(int code, const QString& chemin);
    // A file that could not be opened to be read: the cause found by opening it again.
    static EchecFichier Lecture(const QString& chemin);
    // A device whose open or write failed, as its error (and errno just after it) tells.
    static EchecFichier Ecriture(const QFileDevice& fichier, const QString& chemin, int code);

    // The sentence of its cause, in the interface language, the file named.
    QString Texte(const InterfaceMessages* messages) const;
};

// errno of the failure a device reports: ENOSPC for its "resource" error (a full disk), else
// `code` when it is an error number, else EIO.
int CodeErreur(const QFileDevice& fichier, int code);

}  // namespace quorix
