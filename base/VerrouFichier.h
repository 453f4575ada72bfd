#pragma once
// Who a process is, written into the files that mark its work: its host (the host name, the
// boot and the process namespace, so that a pid means one process), its pid and the time it
// started, and a token of its own. A file that names its process this way says more than a
// folder's name: only a run writes one, and whoever reads it can tell whether its writer is
// still there.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quorix {

struct Detenteur {
    QString base;      // the base a work folder is for, "" for a folder's lock
    QByteArray hote;   // host name, boot id and process namespace
    int64_t pid = 0;
    uint64_t debut = 0;  // the process's start, in clock ticks after the boot
    QByteArray jeton;

    // This process, working for `base`, with a new token.
    static Detenteur Courant(const QString& base);
    QByteArray texte() const;
    // False when the text is not such a mark.
    static bool Lit(const QByteArray& texte, Detenteur& d);
};

}  // namespace quorix
