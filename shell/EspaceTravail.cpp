/*
 * Settles where the workspace folder lives, fills it and loads the settings kept in it. Initialise
 * drives the sequence: it tests the default root, lets the user pick another when it cannot be
 * written, derives the folder paths, creates the folders, copies in what the installation
 * delivers, then writes and reads the default files. The path members all hang on repWorkspace and
 * have to be derived again whenever it changes. Files already present are kept throughout. The
 * list of available encodings is read separately, from the program's folder.
 */
#include "EspaceTravail.h"

#include "EncodagesConnus.h"
#include "TexteUtf8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The final slash matters: paths are built by plain concatenation, and the derived folder members
// end with one too.
const QString kNomEspace = QStringLiteral("Q5Workspace/");

// A free name for a copy beside a file that already has the wanted one.
QString NomLibre(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // "notes.txt" gives "notes (2).txt", then "notes (3).txt" if that is taken; completeBaseName
    // keeps inner dots, so "a.b.txt" gives "a.b (2).txt".
    for (int n = 2;; ++n) {
        const QString candidat = info.path() + u'/' + info.completeBaseName()
                                 + QStringLiteral(" (%1)").arg(n) + suffixe;
        if (!QFileInfo::exists(candidat))
            return candidat;
    }
}

// Copies a folder tree; a file whose name is taken in the destination is copied under another name.
void CopieArborescence(const QString& source, const QString& destination)
{
    const QDir dirSource(source);
    if (!dirSource.exists())
        return;
    // Copying a folder onto itself would find every name taken and duplicate each file. A
    // destination that does not exist has an empty canonical path and passes.
    if (QFileInfo(destination).canonicalFilePath() == dirSource.canonicalPath())
        return;
    // The whole list first: the destination may lie inside the source.
    QStringList dossiers, fichiers;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relatif = dirSource.relativeFilePath(it.filePath());
        (it.fileInfo().isDir() ? dossiers : fichiers) << relatif;
    }
    QDir().mkpath(destination);
    // Folders come before files because QFile::copy does not create the folders of its target;
    // this also carries over empty ones.
    for (const QString& d : dossiers)
        QDir().mkpath(destination + d);
    for (const QString& f : fichiers) {
        QString cible = destination + f;
        if (QFileInfo::exists(cible))
            cible = NomLibre(cible);
        QFile::copy(dirSource.filePath(f), cible);
    }
}

// The work folders of a root, parents first ("profond" comes with its default files).
const char* const kSousDossiers[] = {"bin", "rapport", "config", "docsexport", "txtrecod", "bases", "bin/utils"};

// What an installation delivers in its workspace, as opposed to what the user's work leaves
// there: whole folders, and the executables of the tools folder.
const char* const kFichiersInstalles[] = {"config/bebal.xtx", "config/profond/version.txt"};
// Only the files directly in these folders are copied, not their subfolders.
const char* const kDossiersInstalles[] = {"bin/styles", "bin/illustrations"};
const char* const kDossierOutils = "bin/utils";

void CopieSiAbsent(const QString& source, const QString& cible)
{
    // A file already in the workspace wins over the installed one, and one the installation lacks
    // is skipped.
    if (QFileInfo::exists(cible) || !QFileInfo(source).isFile())
        return;
    QDir().mkpath(QFileInfo(cible).path());
    QFile::copy(source, cible);
}

const QStringList& CouleursDefaut()
{
    static const QStringList lignes{"71 112 158",  "161 67 68",   "134 165 72",  "110 85 143",
                                    "64 151 179",  "217 130 61",  "143 168 209", "198 144 144",
                                    "186 196 162", "162 151 181"};
    return lignes;
}

}  // namespace

// A non-empty parent must end with "/", since only programme gets one added: "/home/u/" gives
// "/home/u/Q5Workspace/". The later initialisers read repProgramme, so the class must declare it
// before repWorkspace and fichierEncodDispo.
EspaceTravail::EspaceTravail(const QString& programme, const QString& parent)
    : repProgramme(programme.endsWith(u'/') ? programme : programme + u'/'),
      parentWorkspace(parent),
      repWorkspace((parent.isEmpty() ? repProgramme : parent) + kNomEspace),
      fichierEncodDispo(repProgramme + QStringLiteral("encodDispo.txt"))
{
    DeriveDossiers();
}

void EspaceTravail::DeriveDossiers()
{
    repBin = repWorkspace + QStringLiteral("bin/");
    repUtils = repBin + QStringLiteral("utils/");
    repRapport = repWorkspace + QStringLiteral("rapport/");
    repConfig = repWorkspace + QStringLiteral("config/");
    repDocsExport = repWorkspace + QStringLiteral("docsexport/");
    repTxtRecod = repWorkspace + QStringLiteral("txtrecod/");
    repBases = repWorkspace + QStringLiteral("bases/");
    repProfond = repConfig + QStringLiteral("profond/");
}

bool EspaceTravail::Initialise(const ChoixDossier& choix, const Avertissement& avertir)
{
    // Starts again from the default root, so that a second call does not build on a folder chosen
    // during the first.
    repWorkspace = (parentWorkspace.isEmpty() ? repProgramme : parentWorkspace) + kNomEspace;
    repWorkspace = PrepareEspaceTravail(choix, avertir);
    // The root may have changed just above: the paths follow it, then the folders are made under
    // the new root before anything is written there.
    DeriveDossiers();
    CreeDossiers();
    CompleteDepuisInstallation();
    QFile::remove(repUtils + QStringLiteral("InventOut1.txt"));
    const bool ecrits = EcritFichiersDefaut();
    // A left-over empty exports folder is made anew; files left in one stay.
    QDir().rmdir(repDocsExport);
    QDir().mkpath(repDocsExport);
    return ecrits;
}

QString EspaceTravail::PrepareEspaceTravail(const ChoixDossier& choix, const Avertissement& avertir)
{
    QString racine = repWorkspace;
    // The write test needs an existing folder to put its file in.
    CreeDossiers();
    if (!TestEcriture(racine)) {
        if (avertir)
            avertir(QStringLiteral("Impossible d'écrire sur ") + racine);
        racine = CopieEspaceTravail(racine, choix);
    }
    return racine;
}

void EspaceTravail::CreeDossiers() const
{
    if (!QDir().mkpath(repWorkspace))
        return;
    for (const char* sous : kSousDossiers)
        QDir(repWorkspace).mkpath(QString::fromLatin1(sous));
}

void EspaceTravail::CompleteDepuisInstallation() const
{
    const QString installe = repProgramme + kNomEspace;
    const QString canonique = QFileInfo(installe).canonicalFilePath();
    // Nothing to bring over when there is no installed workspace, or when the workspace in use is
    // that very folder, links resolved.
    if (canonique.isEmpty() || canonique == QFileInfo(repWorkspace).canonicalFilePath())
        return;
    for (const char* f : kFichiersInstalles)
        CopieSiAbsent(installe + QLatin1String(f), repWorkspace + QLatin1String(f));
    for (const char* d : kDossiersInstalles) {
        const QDir source(installe + QLatin1String(d));
        for (const QString& nom : source.entryList(QDir::Files))
            CopieSiAbsent(source.filePath(nom), repWorkspace + QLatin1String(d) + u'/' + nom);
    }
    const QDir outils(installe + QLatin1String(kDossierOutils));
    // The filter leaves out files without execute permission.
    for (const QFileInfo& outil : outils.entryInfoList(QDir::Files | QDir::Executable))
        CopieSiAbsent(outil.filePath(), repWorkspace + QLatin1String(kDossierOutils) + u'/' + outil.fileName());
}

QString EspaceTravail::CopieEspaceTravail(const QString& racine, const ChoixDossier& choix)
{
    // rmdir removes only an empty folder, so a root that already holds something stays.
    QDir().rmdir(racine);
    const QString choisi = choix ? choix(racine) : QString();
    // No callback or a cancelled choice keeps the root that failed the test.
    if (choisi.isEmpty())
        return racine;
    const QString nouvelle = QDir(choisi).filePath(kNomEspace);
    // The source is the workspace in the program's folder, even when racine lies under another
    // parent.
    CopieArborescence(repProgramme + kNomEspace, nouvelle);
    return nouvelle;
}

bool EspaceTravail::TestEcriture(const QString& dossier)
{
    // Made exclusively under a name of its own, and removed with the object.
    QTemporaryFile essai(dossier + QStringLiteral("test-XXXXXX.txt"));
    if (!essai.open())
        return false;
    // Closing keeps the file on disk until essai is destroyed, so it can be written and read back
    // by name. Reading it back checks that the content arrived, not just that a file could be
    // created.
    essai.close();
    QStringList lignes;
    return quorix::EcritLignes(essai.fileName(), {QStringLiteral("test")})
           && quorix::LitPremieresLignes(essai.fileName(), 1, lignes) && !lignes.isEmpty()
           && lignes.first() == QLatin1String("test");
}

QStringList EspaceTravail::LignesEncodagesDefaut()
{
    // "NAME (>NAME>)": the set-up dialog reads the name between the first two ">", the
    // creation window the text before the first "(".
    QStringList lignes;
    for (std::string_view nom : quorix::kEncodagesConnus) {
        // The size is passed because a string_view need not end with a null character.
        const QString n = QString::fromLatin1(nom.data(), qsizetype(nom.size()));
        lignes << n + QStringLiteral(" (>") + n + QStringLiteral(">)");
    }
    return lignes;
}

bool EspaceTravail::EcritFichiersDefaut()
{
    QDir().mkpath(repProfond);
    const QString encodages = repProfond + QStringLiteral("encodages.txt");
    const QString couleurs = repProfond + QStringLiteral("couleurs.txt");
    const QString delims = repProfond + QStringLiteral("delimsfixes.txt");
    const std::pair<const QString*, QStringList> defauts[] = {
        {&encodages, LignesEncodagesDefaut()},
        {&couleurs, CouleursDefaut()},
        {&delims, {QStringLiteral("<&>\\n¶"), QStringLiteral(" \\t\\r")}},
    };
    bool ok = true;
    for (const auto& [chemin, lignes] : defauts) {
        if (!QFileInfo::exists(*chemin))
            ok = quorix::EcritLignes(*chemin, lignes) && ok;
    }

    QStringList lignes;
    // Read back from disk rather than taken from the defaults, so that a file the user edited
    // counts.
    ok = quorix::LitPremieresLignes(delims, 2, lignes) && ok;
    // The file holds a backslash and a letter, as a real line feed would split the line in two. A
    // missing line gives an empty set of delimiters.
    delimsFixes1 = Desechappe(lignes.value(0));
    delimsFixes2 = Desechappe(lignes.value(1));
    listeEncodages.clear();
    ok = quorix::LitLignes(encodages, listeEncodages) && ok;
    return ok;
}

QString EspaceTravail::Desechappe(const QString& texte)
{
    QString resultat = texte;
    for (const auto& [echappement, caractere] :
         {std::pair{"\\n", u'\n'}, std::pair{"\\t", u'\t'}, std::pair{"\\r", u'\r'}}) {
        // Each escape is replaced at its first occurrence only: " \t\r" in the file becomes a
        // space, a tab and a carriage return.
        const qsizetype i = resultat.indexOf(QLatin1String(echappement));
        if (i >= 0)
            resultat.replace(i, 2, QChar(caractere));
    }
    return resultat;
}

QString EspaceTravail::LitFichierVersion() const
{
    QStringList lignes;
    if (!quorix::LitPremieresLignes(repProfond + QStringLiteral("version.txt"), 1, lignes))
        return QString();
    return lignes.value(0);
}

bool EspaceTravail::LitEncodDispo()
{
    // The file is optional: without it the current list stays and the call still succeeds.
    if (!QFileInfo::exists(fichierEncodDispo))
        return true;
    encodagesDisponibles.clear();
    quorix::LecteurTexte lecteur(fichierEncodDispo);
    QString ligne;
    while (lecteur.litLigne(ligne)) {
        QStringList champs;
        // An empty line, or one that begins with a tab, ends the list; what follows it is not
        // read.
        if (DecoupeLigne(ligne, QStringLiteral("\t"), champs) == 0 || champs.first().isEmpty())
            break;
        // A line without a tab gets an empty second value.
        encodagesDisponibles.emplace_back(champs.first(), champs.value(1));
    }
    return true;
}

// Cuts at each character found in separateurs and appends to champs without clearing it; the
// result counts only the fields added. With a tab as separator, "a\t\tb" gives "a", "" and "b", so
// 3, while "a\t" gives 1.
int32_t EspaceTravail::DecoupeLigne(const QString& ligne, const QString& separateurs,
                                    QStringList& champs)
{
    int32_t nombre = 0;
    QString champ;
    for (QChar c : ligne) {
        if (separateurs.contains(c)) {
            champs << champ;
            champ.clear();
            ++nombre;
        } else {
            champ += c;
        }
    }
    // An empty remainder is not a field, so an empty line returns 0, which LitEncodDispo relies on
    // to stop.
    if (!champ.isEmpty()) {
        champs << champ;
        ++nombre;
    }
    return nombre;
}
