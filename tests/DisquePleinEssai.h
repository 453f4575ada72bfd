#pragma once
// A full disk for the writers' tests: a small tmpfs mounted for the test's life where the test
// can mount one (as root, as CI runs), filled to its last page; and, on any machine, the writers'
// shared flush made to fail as a full disk makes it fail, or their shared sync as a failing disk.

#include "EcritureFichier.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace essai {

class DisquePlein {
public:
    explicit DisquePlein(qint64 taille = 512 * 1024)
    {
        if (!m_point.isValid()) {
            m_raison = "no temporary folder for the mount point";
        } else if (::geteuid() != 0) {
            m_raison = "mounting a small tmpfs needs root";
        } else {
            const std::string options = "size=" + std::to_string(taille) + ",mode=0700";
            m_monte = ::mount("tmpfs", m_point.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                              options.c_str())
                      == 0;
            if (!m_monte)
                m_raison = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        }
    }
    ~DisquePlein()
    {
        if (m_monte)
            ::umount2(m_point.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    bool monte() const { return m_monte; }
    const std::string& raison() const { return m_raison; }
    // Ends with "/".
    QString dossier() const { return m_point.path() + u'/'; }

    // Takes every byte left, page by page, in a file of its own.
    void remplit() const
    {
        QFile f(dossier() + QStringLiteral(".remplissage"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (f.write(page) == page.size()) {
        }
        while (f.write("x", 1) == 1) {
        }
    }
    // Once filled: gives back about that many bytes (in whole pages), whatever the filling held.
    void laisse(qint64 octets) const
    {
        QFile f(dossier() + QStringLiteral(".remplissage"));
        ASSERT_TRUE(f.resize(std::max<qint64>(0, f.size() - octets)));
    }
    // The files of the folder other than the filling.
    QStringList fichiers() const
    {
        QStringList noms = QDir(dossier()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        noms.removeAll(QStringLiteral(".remplissage"));
        return noms;
    }

private:
    QTemporaryDir m_point;
    bool m_monte = false;
    std::string m_raison;
};

// Skips the test, saying why, where no small file system can be mounted.
#define ESSAI_EXIGE_DISQUE(disque)                 \
    do {                                           \
        if (!(disque).monte())                     \
            GTEST_SKIP() << (disque).raison();     \
    } while (false)

// While it lives, every flush of the shared writers fails as on a full disk.
class VidagesEnEchec {
public:
    VidagesEnEchec() { quorix::SimuleDisquePlein(true); }
    ~VidagesEnEchec() { quorix::SimuleDisquePlein(false); }
    VidagesEnEchec(const VidagesEnEchec&) = delete;
    VidagesEnEchec& operator=(const VidagesEnEchec&) = delete;
};

// While it lives, every sync of the shared writers fails with EIO.
class SynchrosEnEchec {
public:
    SynchrosEnEchec() { quorix::SimuleEchecSynchronisation(true); }
    ~SynchrosEnEchec() { quorix::SimuleEchecSynchronisation(false); }
    SynchrosEnEchec(const SynchrosEnEchec&) = delete;
    SynchrosEnEchec& operator=(const SynchrosEnEchec&) = delete;
};

}  // namespace essai
