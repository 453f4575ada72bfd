#pragma once
// A bindfs mount of a folder of its own, for the tests of what holds on FUSE file systems: no
// unnamed files (no O_TMPFILE), no renames that refuse a name in use or exchange two names, as
// on network file systems; and a second view of one folder, as two machines or two mounts see it.
// Where the machine has no FUSE the tests skip, saying why.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace essai {

class MontageFuse {
public:
    MontageFuse()
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (!m_source.isValid() || !m_point.isValid())
            m_raison = "no temporary folder";
        else if (bindfs.isEmpty())
            m_raison = "bindfs is not installed";
        else if (::access("/dev/fuse", R_OK | W_OK) != 0)
            m_raison = "no /dev/fuse here";
        else if (QProcess::execute(bindfs, {m_source.path(), m_point.path()}) != 0)
            m_raison = "bindfs could not mount a folder";
        else
            m_monte = true;
    }
    ~MontageFuse()
    {
        if (m_monte && QProcess::execute(QStringLiteral("fusermount"), {"-u", m_point.path()}) != 0)
            ::umount2(QFile::encodeName(m_point.path()).constData(), MNT_DETACH);
    }
    MontageFuse(const MontageFuse&) = delete;
    MontageFuse& operator=(const MontageFuse&) = delete;
    bool monte() const { return m_monte; }
    const std::string& raison() const { return m_raison; }
    // The mounted view, and the folder it shows.
    QString point() const { return m_point.path(); }
    QString source() const { return m_source.path(); }

private:
    QTemporaryDir m_source, m_point;
    bool m_monte = false;
    std::string m_raison;
};

}  // namespace essai
