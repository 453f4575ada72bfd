/*
 * Runs helper programs that take their input from a parameter file and answer through files in the
 * same folder. The encoding detection and the recoding both delete old results, write the
 * parameters, run the tool through LanceOutil and then judge success by the files left behind.
 * repUtils is joined directly to file names, so it must end with a separator.
 */
#include "OutilsExternes.h"

#include "EcritureSure.h"
#include "TexteUtf8.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quorix {

// Returns true when the program ran to a normal end, whatever its exit code; codeSortie stays -1
// in the other cases.
bool LanceOutil(const QString& programme, const QString& dossierTravail, int32_t* codeSortie,
                const std::function<void()>& attente)
{
    if (codeSortie)
        *codeSortie = -1;
    if (!QFileInfo(programme).isExecutable())
        return false;
    QProcess p;
    p.setProgram(programme);
    p.setArguments({});
    p.setWorkingDirectory(dossierTravail);
    // With the null device as input, a tool that reads from it meets end of file instead of
    // waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1))
        return false;
    if (attente) {
        // attente is called about every 30 ms while the tool runs. The state is tested too because
        // waitForFinished also returns false for a process that has already ended, which would
        // loop forever.
        while (p.state() != QProcess::NotRunning && !p.waitForFinished(30))
            attente();
    } else {
        p.waitForFinished(-1);
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return false;
    if (codeSortie)
        *codeSortie = p.exitCode();
    return true;
}

QString RetourneEncodageDetecte(const QString& repUtils, const QString& chemin)
{
    const QString reponse = repUtils + QStringLiteral("encodetecte.txt");
    const QString erreur = repUtils + QStringLiteral("detectenco-erreur.txt");
    // Removed first, so that a file found after the run can only come from this run.
    QFile::remove(reponse);
    QFile::remove(erreur);
    if (!EcritFichierSur(repUtils + QStringLiteral("param-detectenco.txt"), chemin.toUtf8()))
        return {};
    if (!LanceOutil(repUtils + QStringLiteral("detect-encoding-quorix"), repUtils))
        return {};
    if (QFileInfo::exists(erreur))
        return {};
    QStringList lignes;
    if (!LitPremieresLignes(reponse, 1, lignes) || lignes.isEmpty())
        return {};
    return lignes.first();
}

bool LanceRecodeur(const QString& repUtils, const QString& source, const QString& encodage)
{
    const QString copie = repUtils + QStringLiteral("in.txt");
    const QString erreur = repUtils + QStringLiteral("erreur-recodeur-utf8.txt");
    // The source must not be this in.txt itself, since it is deleted before the tool starts.
    QFile::remove(copie);
    QFile::remove(erreur);
    const QByteArray parametres = source.toUtf8() + "\r\n" + encodage.toUtf8() + "\r\n";
    if (!EcritFichierSur(repUtils + QStringLiteral("param-recodeur-utf8.txt"), parametres))
        return false;
    if (!LanceOutil(repUtils + QStringLiteral("recodeur"), repUtils))
        return false;
    return !QFileInfo::exists(erreur) && QFileInfo::exists(copie);
}

int32_t IndexEncodage(const QStringList& liste, const QString& nom)
{
    // The first entry containing nom wins, case-sensitively, so the order of the list decides
    // between entries that share a name.
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i].contains(nom))
            return int32_t(i);
    }
    return -1;
}

}  // namespace quorix
