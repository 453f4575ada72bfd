/*
 * Sets up what the report suites share: one QApplication, a throwaway workspace and small file
 * helpers. The environment is registered during static initialisation, so the application exists
 * before a fixture builds a widget and goes after the last test. EspaceTest fills bin/ from the
 * source tree's style sheets, so tests run against the real ones.
 */
#include "AppliTest.h"

#include "../FichiersEssai.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The report tree is a widget: the whole suite runs inside one application object.
class EnvironnementQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char nom[] = "quorix_report_tests";
        static char* argv[] = {nom, nullptr};
        if (!QCoreApplication::instance())
            m_appli = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_appli; }

private:
    QApplication* m_appli = nullptr;
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const kEnvironnement = ::testing::AddGlobalTestEnvironment(new EnvironnementQt);

void copieArbre(const QString& source, const QString& cible, const QStringList& filtres)
{
    QDir().mkpath(cible);
    const QDir dir(source);
    // Subfolders are not followed, and an empty filter list lets every file name through.
    for (const QString& nom : dir.entryList(filtres, QDir::Files))
        QFile::copy(dir.filePath(nom), cible + u'/' + nom);
}

}  // namespace

EspaceTest::EspaceTest()
{
    racine = tmp.path() + QStringLiteral("/Q5Workspace/");
    bin = racine + QStringLiteral("bin/");
    travail = racine + QStringLiteral("rapport/");
    QDir().mkpath(travail);
    const QString styles = QStringLiteral(QUORIX_SOURCE_DIR "/resources/styles");
    copieArbre(styles, bin + QStringLiteral("styles"), FiltresStyles());
    copieArbre(styles + QStringLiteral("/illustrations"), bin + QStringLiteral("illustrations"), {});
}

QByteArray LitFichier(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcritFichier(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    f.write(octets);
}

QStringList FichiersSous(const QString& dossier)
{
    return essai::FichiersSous(dossier);
}

QStringList FiltresStyles()
{
    return {QStringLiteral("*.xsl"), QStringLiteral("*.css")};
}
