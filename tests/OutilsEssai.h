#pragma once
// A tool program that the build makes, copied into a tools folder as the installation lays it out.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace essai {

// `rep` ends with "/" and exists; the copy is executable by its owner.
inline void CopieOutil(const QString& nom, const QString& rep)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIX_TOOLS_DIR "/") + nom, rep + nom)) << nom.toStdString();
    QFile::setPermissions(rep + nom, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace essai
