#include "RemplacementBase.h"

#include "EcritureFichier.h"
#include "VerrouFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

namespace quorix {

namespace {

constexpr std::array<const char*, 3> kExtensions = {"par", "dic", "num"};

thread_local EtatBase dernierEchec = EtatBase::Entiere;
thread_local QString dossierDernierEchec, detailDernierEchec;

// In a work folder: the new files, the old ones once moved out, and the mark of a commit.
QString nom(const char* role, const char* extension)
{
    return QLatin1String(role) + u'.' + QLatin1String(extension);
}
const QString& marque()
{
    static const QString m = QStringLiteral("remplace");
    return m;
}
// The lock files of a work folder, each naming its process and the base: its run's, held while
// the run goes on; the same left for others to settle by a run that goes on without it; the lock
// of whoever settles the folder after its run is gone.
const QString& identite()
{
    static const QString m = QStringLiteral("proprietaire");
    return m;
}
const QString& delaisse()
{
    static const QString m = QStringLiteral("delaisse");
    return m;
}
const QString& releve()
{
    static const QString m = QStringLiteral("releve");
    return m;
}
bool nomDeVerrou(const QString& n)
{
    return n == identite() || n == delaisse() || n == releve();
}
// What a lock taken from a gone holder is called for a moment: its name, a dot and a token.
bool tombeDeVerrou(const QString& n)
{
    const qsizetype point = n.indexOf(u'.');
    if (point < 0 || point + 1 == n.size() || !nomDeVerrou(n.left(point)))
        return false;
    for (qsizetype i = point + 1; i < n.size(); ++i)
        if (!QStringView(u"0123456789abcdef").contains(n.at(i)))
            return false;
    return true;
}

void etape(const QString& quoi)
{
    if (EtapeRemplacement)
        EtapeRemplacement(quoi);
}

QByteArray local(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// lstat: a link is an entry of its own.
bool existe(const QString& chemin)
{
    struct stat etat {};
    return ::lstat(local(chemin).constData(), &etat) == 0;
}

bool estDossier(const QString& chemin)
{
    struct stat etat {};
    return ::lstat(local(chemin).constData(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// Two names of one file: a move by link stopped before the old name went.
bool memeFichier(const QString& a, const QString& b)
{
    struct stat ea {}, eb {};
    return ::lstat(local(a).constData(), &ea) == 0 && ::lstat(local(b).constData(), &eb) == 0
           && ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
}

// The errors of a call that the file system or a sandbox does not give, as opposed to a move
// that is refused.
bool nonFourni(int erreur)
{
    return erreur == EINVAL || erreur == ENOSYS || erreur == EOPNOTSUPP || erreur == EPERM;
}

// A folder opened before it is read, -1 when it cannot be opened.
int ouvreDossier(const QString& chemin, bool suitLien)
{
    const int drapeaux = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (suitLien ? 0 : O_NOFOLLOW);
    if (OuvreDossier)
        return OuvreDossier(chemin, drapeaux);
    return ::open(local(chemin).constData(), drapeaux);
}

// A file's bytes, or a folder's entries, to the disk.
bool synchronise(const QString& chemin)
{
    const int fd = ::open(local(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = Synchronise(fd);
    return ::close(fd) == 0 && ok;
}

// The errno of a lock file that cannot be made because the file system has none to give.
bool sansVerrouPossible(int erreur)
{
    return erreur == EINVAL || erreur == ENOSYS || erreur == EOPNOTSUPP || erreur == ENOLCK;
}

QString nomUtilisateur(uid_t uid)
{
    struct passwd entree {};
    struct passwd* trouvee = nullptr;
    char tampon[4096];
    if (::getpwuid_r(uid, &entree, tampon, sizeof tampon, &trouvee) == 0 && trouvee && trouvee->pw_name)
        return QString::fromLocal8Bit(trouvee->pw_name);
    return QString::number(uid);
}

// The user, other than this process's, who alone may move or remove `chemin` out of its folder:
// a folder with the sticky bit leaves that to the file's owner and the folder's. uid_t(-1) when
// this process may.
uid_t seulAPouvoir(const QString& chemin)
{
    const uid_t moi = ::geteuid();
    struct stat fichier {}, dossier {};
    if (moi == 0 || ::lstat(local(chemin).constData(), &fichier) != 0
        || ::stat(local(QFileInfo(chemin).absolutePath()).constData(), &dossier) != 0
        || !(dossier.st_mode & S_ISVTX) || fichier.st_uid == moi || dossier.st_uid == moi)
        return uid_t(-1);
    return fichier.st_uid;
}

// The base's lock, waited for AttenteVerrou at most.
class VerrouBase {
public:
    enum Etat { Tenu, SansDossier, Occupe, Illisible, Impossible };

    VerrouBase(const QString& repBase, const QString& nomBase)
        : m_fd(ouvreDossier(repBase, true)), m_chemin(CheminVerrouBase(repBase, nomBase))
    {
        if (m_fd < 0) {
            m_etat = errno == ENOENT || errno == ENOTDIR ? SansDossier : Illisible;
            return;
        }
        const auto limite = std::chrono::steady_clock::now() + AttenteVerrou;
        for (;;) {
            switch (m_verrou.prends(m_chemin, nomBase)) {
            case VerrouFichier::Prise::Tenue: m_etat = Tenu; return;
            case VerrouFichier::Prise::Aucune:
                m_etat = m_verrou.erreur() == ENOENT || m_verrou.erreur() == ENOTDIR ? SansDossier : Impossible;
                return;
            case VerrouFichier::Prise::Ailleurs: break;
            }
            if (std::chrono::steady_clock::now() >= limite) {
                m_etat = Occupe;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~VerrouBase()
    {
        m_verrou.relache();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VerrouBase(const VerrouBase&) = delete;
    VerrouBase& operator=(const VerrouBase&) = delete;

    Etat etat() const { return m_etat; }
    int descripteur() const { return m_fd; }
    const QString& chemin() const { return m_chemin; }
    const VerrouFichier& verrou() const { return m_verrou; }

private:
    int m_fd;
    QString m_chemin;
    VerrouFichier m_verrou;
    Etat m_etat = Impossible;
};

// Six ASCII letters or digits after `debut`, as temporary names end.
bool nomTemporaire(const QString& n, const QString& debut)
{
    if (n.size() != debut.size() + 6 || !n.startsWith(debut))
        return false;
    for (qsizetype i = debut.size(); i < n.size(); ++i)
        if (n.at(i).unicode() >= 0x80 || !n.at(i).isLetterOrNumber())
            return false;
    return true;
}

// The hidden folders named as work folders of this base: ".<name>-" and six letters or digits.
QStringList candidats(const QString& repBase, const QString& nomBase)
{
    const QString debut = u'.' + nomBase + u'-';
    QStringList trouves;
    const QStringList noms = QDir(repBase).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& n : noms)
        if (nomTemporaire(n, debut))
            trouves << repBase + n + u'/';
    return trouves;
}

// Whether the open folder holds a lock file of a process working for this base.
bool estTravail(int dossier, const QString& nomBase)
{
    for (const QString* n : {&identite(), &delaisse(), &releve()}) {
        const int fd = ::openat(dossier, local(*n).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat etat {};
        QByteArray texte;
        if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size < 4096) {
            texte.resize(4096);
            const ssize_t lu = ::read(fd, texte.data(), size_t(texte.size()));
            texte.resize(lu > 0 ? qsizetype(lu) : 0);
        }
        ::close(fd);
        Detenteur d;
        if (Detenteur::Lit(texte, d) && d.base == nomBase)
            return true;
    }
    return false;
}

// Whether a work folder holds only what a run puts there: its locks, the files by role, the
// mark of a commit, the three files under the base's own names, and the temporary file of a
// new file being written where the file system cannot write it unnamed ("nouveau.dic.XXXXXX").
// Anything else is the user's and stays.
bool seulementDuTravail(const QString& travail, const QString& nomBase)
{
    const QFileInfoList entrees =
        QDir(travail).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        if (e.isDir() && !e.isSymLink())
            return false;
        const QString n = e.fileName();
        bool connu = n == marque() || nomDeVerrou(n) || tombeDeVerrou(n);
        for (const char* x : kExtensions)
            connu = connu || n == nom("nouveau", x) || n == nom("ancien", x) || n == nomBase + u'.' + QLatin1String(x)
                    || nomTemporaire(n, nom("nouveau", x) + u'.');
        if (!connu)
            return false;
    }
    return true;
}

// The mark of a commit first, so that a kill halfway leaves nothing to complete; then the
// files, the locks last and the one `tenu` (named `nomTenu`) at the very end, so that a kill
// halfway leaves a folder still known as a run's; then the folder.
void retire(const QString& travail, VerrouFichier& tenu, const QString& nomTenu)
{
    if (existe(travail + marque())) {
        etape(QStringLiteral("remove the mark"));
        ::unlink(local(travail + marque()).constData());
    }
    QStringList noms =
        QDir(travail).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::stable_partition(noms.begin(), noms.end(), [](const QString& n) { return !nomDeVerrou(n); });
    for (const QString& n : noms) {
        if (n == nomTenu)
            continue;
        etape(QStringLiteral("remove ") + n);
        ::unlink(local(travail + n).constData());
    }
    etape(QStringLiteral("remove ") + nomTenu);
    tenu.relache();
    etape(QStringLiteral("remove the work folder"));
    ::rmdir(local(travail).constData());
}

enum class Issue { Achevee, Etranger, Impossible };

// The moves of a committed replacement that are still to make, from whatever point a kill
// stopped them (its own moves or those that undo them): each file still new in the work
// folder goes in, the old one first out if it is still there. Every run completes the
// replacements other runs committed before it moves its own files in, so the files in place
// are this folder's or those it found. A file in place of one this folder moved out and did not
// move in again came from elsewhere (the user, another program): neither base can be made whole
// from here, and nothing moves; `enCause` names it. So does a folder in a base file's place.
// Impossible: `enCause` is the file that would not move, `erreur` why.
Issue acheve(const QString& travail, const QString& repBase, const QString& nomBase, QString& enCause, int& erreur)
{
    const auto place = [&](const char* x) { return repBase + nomBase + u'.' + QLatin1String(x); };
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        if ((existe(nouveau) && existe(ancien) && existe(place(x)) && !memeFichier(place(x), nouveau)
             && !memeFichier(place(x), ancien))
            || (existe(nouveau) && estDossier(place(x)))) {
            enCause = place(x);
            return Issue::Etranger;
        }
    }
    const auto echoue = [&](const QString& fichier) {
        erreur = errno;
        enCause = fichier;
        return Issue::Impossible;
    };
    for (const char* x : kExtensions) {
        const QString nouveau = travail + nom("nouveau", x), ancien = travail + nom("ancien", x);
        const QString enPlace = place(x);
        if (!existe(nouveau))
            continue;
        if (memeFichier(enPlace, ancien)) {
            etape(QStringLiteral("move out ") + enPlace);
            if (::unlink(local(enPlace).constData()) != 0)
                return echoue(enPlace);
        } else if (memeFichier(enPlace, nouveau)) {
            etape(QStringLiteral("move in ") + enPlace);
            if (::unlink(local(nouveau).constData()) != 0)
                return echoue(nouveau);
            continue;
        }
        if (existe(enPlace) && !existe(ancien)) {
            etape(QStringLiteral("move out ") + enPlace);
            if (!DeplaceFichier(enPlace, ancien))
                return echoue(enPlace);
        }
        etape(QStringLiteral("move in ") + enPlace);
        if (!DeplaceFichier(nouveau, enPlace))
            return echoue(nouveau);
    }
    etape(QStringLiteral("sync the base folder"));
    if (!synchronise(repBase))
        return echoue(repBase);
    return synchronise(travail) ? Issue::Achevee : echoue(travail);
}

// The work folders that a settling took over, removed once the base's lock is given back:
// removing a large file can take as long as writing it. Each one's lock is held until then, so
// that no other run takes it for a killed run's.
class Retraits {
public:
    Retraits() = default;
    ~Retraits()
    {
        for (auto& [verrou, travail] : m_dossiers)
            retire(travail, *verrou, releve());
    }
    Retraits(const Retraits&) = delete;
    Retraits& operator=(const Retraits&) = delete;
    void ajoute(std::unique_ptr<VerrouFichier> verrou, const QString& travail)
    {
        m_dossiers.emplace_back(std::move(verrou), travail);
    }

private:
    std::vector<std::pair<std::unique_ptr<VerrouFichier>, QString>> m_dossiers;
};

// What stands in the way, or a failure of the system's (Entiere with `erreur`).
struct Bilan {
    EtatBase etat = EtatBase::Entiere;
    QString dossier, detail;
    int erreur = 0;
    void note(EtatBase e, const QString& d, const QString& pourquoi = {})
    {
        if (etat == EtatBase::Entiere) {
            etat = e;
            dossier = d;
            detail = pourquoi;
        }
    }
    // A file that another user alone may move (`autrui`), else `sinon`.
    void noteBloque(const QString& fichier, int code, EtatBase sinon, const QString& d,
                    EtatBase autrui = EtatBase::AutreUtilisateur)
    {
        const uid_t seul = code == EPERM || code == EACCES ? seulAPouvoir(fichier) : uid_t(-1);
        if (seul != uid_t(-1))
            note(autrui, fichier, nomUtilisateur(seul));
        else
            note(sinon, d, code ? QString::fromLocal8Bit(std::strerror(code)) : QString());
    }
};

// Whether a process may still be working in the folder: its run's lock held, or the lock of
// whoever settles it. A lock file not of this system's keeps it too.
bool enVie(const QString& travail)
{
    const auto tenu = [](const QString& chemin) {
        const Vie v = EtatVerrou(chemin);
        return v == Vie::Vivant || v == Vie::Inconnu;
    };
    return tenu(travail + identite()) || tenu(travail + releve());
}

// Under the base's lock: completes the replacements that killed runs committed, and hands their
// folders and the other leftovers of killed runs to `retraits`. A run in progress holds its
// folder's lock; a folder without a run's lock file is the user's. Without the base's lock (no
// `retraits`) nothing is settled: what was committed is in the way, said Occupee while its
// process may still complete it.
Bilan retablit(const QString& repBase, const QString& nomBase, Retraits* retraits)
{
    Bilan bilan;
    for (const QString& travail : candidats(repBase, nomBase)) {
        const int fd = ouvreDossier(travail, false);
        if (fd < 0) {
            // Gone since it was listed: its run removed it.
            if (errno != ENOENT)
                bilan.note(EtatBase::DossierIllisible, travail);
            continue;
        }
        const bool travailDeRun = estTravail(fd, nomBase);
        ::close(fd);
        if (!travailDeRun) {
            // An empty one loses nothing: a process killed as it removed its folder left it, and
            // one being made has its lock file before the base's lock is given back.
            if (retraits)
                ::rmdir(local(travail).constData());
            continue;
        }
        const bool travailSeul = seulementDuTravail(travail, nomBase), commis = existe(travail + marque());
        if (!retraits) {
            if (travailSeul && commis)
                bilan.note(enVie(travail) ? EtatBase::Occupee : EtatBase::SansVerrou, travail);
            continue;
        }
        const Vie run = EtatVerrou(travail + identite());
        if (run == Vie::Vivant || run == Vie::Inconnu) {
            // A run whose lock of the base was taken for a gone one's (held up longer than its
            // age on another machine) may be moving its files.
            if (commis && travailSeul)
                bilan.note(EtatBase::Occupee, travail);
            continue;
        }
        auto verrou = std::make_unique<VerrouFichier>();
        const VerrouFichier::Prise prise = verrou->prends(travail + releve(), nomBase);
        // A folder gone meanwhile was removed by its run; one that was not committed changes no
        // base file and may stay.
        if (prise == VerrouFichier::Prise::Aucune && verrou->erreur() != ENOENT && commis && travailSeul) {
            if (verrou->proprietaire() != uid_t(-1))
                bilan.note(EtatBase::AutreUtilisateur, travail + releve(), nomUtilisateur(verrou->proprietaire()));
            else
                bilan.noteBloque(travail, verrou->erreur(), EtatBase::SansVerrou, travail);
        }
        if (prise != VerrouFichier::Prise::Tenue || !travailSeul)
            continue;
        if (commis) {
            QString enCause;
            int erreur = 0;
            const Issue issue = acheve(travail, repBase, nomBase, enCause, erreur);
            if (issue == Issue::Etranger)
                bilan.note(EtatBase::Etranger, enCause);
            else if (issue == Issue::Impossible)
                bilan.noteBloque(enCause, erreur, EtatBase::Inacheve, travail);
            if (issue != Issue::Achevee)
                continue;
        }
        retraits->ajoute(std::move(verrou), travail);
    }
    return bilan;
}

// What keeps the base's lock from being held, as a run reports it.
Bilan refusDuVerrou(const VerrouBase& verrou, const QString& repBase)
{
    Bilan bilan;
    switch (verrou.etat()) {
    case VerrouBase::Occupe: bilan.note(EtatBase::Occupee, repBase); break;
    case VerrouBase::Illisible: bilan.note(EtatBase::DossierIllisible, repBase); break;
    case VerrouBase::SansDossier:
        bilan.dossier = repBase;
        bilan.erreur = ENOENT;
        break;
    case VerrouBase::Impossible:
        if (verrou.verrou().proprietaire() != uid_t(-1))
            bilan.note(EtatBase::AutreUtilisateur, verrou.chemin(), nomUtilisateur(verrou.verrou().proprietaire()));
        else if (sansVerrouPossible(verrou.verrou().erreur()))
            bilan.note(EtatBase::SansVerrou, repBase);
        else {
            bilan.dossier = verrou.chemin();
            bilan.erreur = verrou.verrou().erreur();
        }
        break;
    case VerrouBase::Tenu: break;
    }
    return bilan;
}

// The base's files settled, then `pendant` under the same lock. Where no lock can be made (a
// folder this account may only read, a lock left by a killed process of another user's that
// only that user may remove) nothing is settled: `pendant` is done again until no replacement
// was under way from before it to after it and it says that what it took is what stands in
// place.
Bilan prepare(const QString& repBase, const QString& nomBase, const std::function<bool()>& pendant)
{
    Retraits retraits;  // after the lock is given back
    VerrouBase verrou(repBase, nomBase);
    switch (verrou.etat()) {
    case VerrouBase::SansDossier: return {};
    case VerrouBase::Occupe:
    case VerrouBase::Illisible: return refusDuVerrou(verrou, repBase);
    case VerrouBase::Tenu: {
        const Bilan bilan = retablit(repBase, nomBase, &retraits);
        if (bilan.etat == EtatBase::Entiere && pendant)
            pendant();
        return bilan;
    }
    case VerrouBase::Impossible: break;
    }
    const auto limite = std::chrono::steady_clock::now() + AttenteVerrou;
    for (;;) {
        Bilan bilan = retablit(repBase, nomBase, nullptr);
        if (bilan.etat == EtatBase::Entiere && (!pendant || pendant())
            && (bilan = retablit(repBase, nomBase, nullptr)).etat == EtatBase::Entiere)
            return bilan;
        if (bilan.etat == EtatBase::SansVerrou && verrou.verrou().proprietaire() != uid_t(-1)) {
            Bilan autre;
            autre.note(EtatBase::AutreUtilisateur, verrou.chemin(), nomUtilisateur(verrou.verrou().proprietaire()));
            return autre;
        }
        if (bilan.etat == EtatBase::SansVerrou && !sansVerrouPossible(verrou.verrou().erreur())) {
            Bilan ici;
            ici.note(EtatBase::SansVerrou, verrou.chemin(), QString::fromLocal8Bit(std::strerror(verrou.verrou().erreur())));
            return ici;
        }
        if (bilan.etat != EtatBase::Entiere && bilan.etat != EtatBase::Occupee)
            return bilan;
        if (std::chrono::steady_clock::now() >= limite) {
            Bilan occupee;
            occupee.note(EtatBase::Occupee, repBase);
            return occupee;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

EtatBase RetablitBase(const QString& repBase, const QString& nomBase)
{
    return prepare(repBase, nomBase, {}).etat;
}

FichiersBase::~FichiersBase()
{
    for (const int fd : m_descripteurs)
        if (fd >= 0)
            ::close(fd);
}

EtatBase FichiersBase::ouvre(const QString& repBase, const QString& nomBase)
{
    const auto ferme = [this] {
        for (int& fd : m_descripteurs) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    };
    ferme();
    const auto chemin = [&](size_t k) { return local(repBase + nomBase + u'.' + QLatin1String(kExtensions[k])); };
    const Bilan bilan = prepare(repBase, nomBase, [&] {
        // What stood under each name when it was opened: no file, or this one.
        std::array<struct stat, 3> pris{};
        std::array<bool, 3> present{};
        ferme();
        for (size_t k = 0; k < kExtensions.size(); ++k) {
            present[k] = ::lstat(chemin(k).constData(), &pris[k]) == 0;
            // Not waiting on a pipe, nor taking a terminal, that stands under a base file's name.
            const int fd = ::open(chemin(k).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd < 0)
                continue;
            if (::fstat(fd, &pris[k]) != 0 || !S_ISREG(pris[k].st_mode)) {
                ::close(fd);
                continue;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            m_descripteurs[k] = fd;
        }
        for (size_t k = 0; k < kExtensions.size(); ++k) {
            struct stat etat {};
            const bool la = ::lstat(chemin(k).constData(), &etat) == 0;
            if (la != present[k] || (la && (etat.st_dev != pris[k].st_dev || etat.st_ino != pris[k].st_ino)))
                return false;
        }
        return true;
    });
    if (bilan.etat != EtatBase::Entiere)
        ferme();
    m_dossierEnCause = bilan.dossier;
    m_detail = bilan.detail;
    return bilan.etat;
}

int FichiersBase::descripteur(const char* extension) const
{
    for (size_t k = 0; k < kExtensions.size(); ++k)
        if (qstrcmp(kExtensions[k], extension) == 0)
            return m_descripteurs[k];
    return -1;
}

EtatBase DernierEchecRemplacement()
{
    return dernierEchec;
}

QString DossierDernierEchec()
{
    return dossierDernierEchec;
}

QString DetailDernierEchec()
{
    return detailDernierEchec;
}

void OublieDernierEchec()
{
    dernierEchec = EtatBase::Entiere;
    dossierDernierEchec.clear();
    detailDernierEchec.clear();
}

bool DeplaceFichier(const QString& de, const QString& vers)
{
    const QByteArray source = local(de), cible = local(vers);
    if ((RenommeSansRemplacer ? RenommeSansRemplacer(source.constData(), cible.constData())
                              : ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE))
        == 0)
        return true;
    if (!nonFourni(errno))
        return false;
    if (::link(source.constData(), cible.constData()) == 0) {
        etape(QStringLiteral("drop the old name ") + de);
        if (::unlink(source.constData()) == 0)
            return true;
        // Two names of one file would read as a move half made: the new name goes.
        const int erreur = errno;
        ::unlink(cible.constData());
        errno = erreur;
        return false;
    }
    if (!nonFourni(errno))
        return false;
    if (existe(vers)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), cible.constData()) == 0;
}

QString CheminVerrouBase(const QString& repBase, const QString& nomBase)
{
    return repBase + u'.' + nomBase + QStringLiteral(".verrou");
}

TravailBase::TravailBase() = default;

TravailBase::~TravailBase()
{
    if (m_chemin.isEmpty())
        return;
    if (m_garde)
        m_proprietaire->delaisse(m_chemin + delaisse());
    else
        retire(m_chemin, *m_proprietaire, identite());
}

QString TravailBase::nouveau(const char* extension) const
{
    return m_chemin + nom("nouveau", extension);
}

void TravailBase::surLeDisque(const char* extension)
{
    for (size_t i = 0; i < kExtensions.size(); ++i)
        m_surLeDisque[i] = m_surLeDisque[i] || std::strcmp(kExtensions[i], extension) == 0;
}

bool TravailBase::refuse(EtatBase etat, const QString& enCause, const QString& detail)
{
    // Kept by the run and for its thread.
    m_echec = dernierEchec = etat;
    m_dossierEnCause = dossierDernierEchec = enCause;
    detailDernierEchec = detail;
    return false;
}

bool TravailBase::manque(const QString& enCause, int erreur)
{
    m_erreur = erreur > 0 ? erreur : EIO;
    m_dossierEnCause = enCause;
    return false;
}

bool TravailBase::accepte(EtatBase etat, const QString& enCause, const QString& detail, int erreur)
{
    if (etat != EtatBase::Entiere)
        return refuse(etat, enCause, detail);
    return erreur == 0 || manque(enCause, erreur);
}

bool TravailBase::ouvre(const QString& repBase, const QString& nomBase)
{
    if (!m_chemin.isEmpty())
        return false;
    m_repBase = repBase;
    m_nomBase = nomBase;
    m_echec = EtatBase::Entiere;
    m_erreur = 0;
    m_dossierEnCause.clear();
    OublieDernierEchec();
    Retraits retraits;  // after the lock is given back
    // Made under the base's lock: another run's clean-up never sees it without its lock file.
    VerrouBase verrou(repBase, nomBase);
    // Without a lock two runs could mix their files: the base is not replaced at all.
    if (verrou.etat() != VerrouBase::Tenu) {
        const Bilan refus = refusDuVerrou(verrou, repBase);
        accepte(refus.etat, refus.dossier, refus.detail, refus.erreur ? refus.erreur : EIO);
        return false;
    }
    const Bilan bilan = retablit(repBase, nomBase, &retraits);
    if (!accepte(bilan.etat, bilan.dossier, bilan.detail, bilan.erreur))
        return false;
    // Told now rather than after the text is segmented.
    for (const char* x : kExtensions) {
        const QString enPlace = repBase + nomBase + u'.' + QLatin1String(x);
        const uid_t seul = seulAPouvoir(enPlace);
        if (seul != uid_t(-1))
            return refuse(EtatBase::BaseAutreUtilisateur, enPlace, nomUtilisateur(seul));
    }
    QByteArray modele = local(repBase + u'.' + nomBase + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(modele.data()))
        return manque(repBase, errno);
    const QString chemin = QFile::decodeName(modele) + u'/';
    // Open as the base folder is (not 0700), so that whoever else uses the base can tell this
    // run's folder from a killed run's and settle it.
    struct stat etat {};
    if (::fstat(verrou.descripteur(), &etat) == 0)
        ::chmod(modele.constData(), etat.st_mode & 02777);
    // The lock file that tells this folder from a folder of the user's, whatever its name.
    auto proprietaire = std::make_unique<VerrouFichier>();
    if (proprietaire->prends(chemin + identite(), nomBase) != VerrouFichier::Prise::Tenue) {
        const int erreur = proprietaire->erreur();
        ::rmdir(modele.constData());
        return manque(chemin, erreur);
    }
    m_proprietaire = std::move(proprietaire);
    m_chemin = chemin;
    return true;
}

bool TravailBase::remplace(const std::function<bool(const QString& de, const QString& vers)>& renomme)
{
    if (m_chemin.isEmpty())
        return false;
    const auto enPlace = [this](const char* x) { return m_repBase + m_nomBase + u'.' + QLatin1String(x); };
    const auto ecarte = [this](const char* x) { return m_chemin + nom("ancien", x); };
    for (const char* x : kExtensions) {
        if (estDossier(enPlace(x)))
            return refuse(EtatBase::SansDeplacement, enPlace(x), QString::fromLocal8Bit(std::strerror(EISDIR)));
    }
    etape(QStringLiteral("sync the new files"));
    for (size_t i = 0; i < kExtensions.size(); ++i) {
        const char* const x = kExtensions[i];
        if (!m_surLeDisque[i] && !synchronise(nouveau(x)))
            return manque(nouveau(x), errno);
    }
    if (!synchronise(m_chemin))
        return manque(m_chemin, errno);

    Retraits retraits;  // after the lock is given back
    VerrouBase verrou(m_repBase, m_nomBase);
    if (verrou.etat() != VerrouBase::Tenu) {
        const Bilan refus = refusDuVerrou(verrou, m_repBase);
        accepte(refus.etat, refus.dossier, refus.detail, refus.erreur ? refus.erreur : EIO);
        return false;
    }
    // A replacement another run committed and did not complete goes first: completed after this
    // one, it would move its files over these.
    const Bilan bilan = retablit(m_repBase, m_nomBase, &retraits);
    if (!accepte(bilan.etat, bilan.dossier, bilan.detail, bilan.erreur))
        return false;
    // A run held up for longer than its lock's age on another machine may have had its folder
    // taken for a killed run's.
    if (!m_proprietaire->tenu()) {
        m_garde = true;
        return refuse(EtatBase::Depossedee, m_chemin);
    }
    etape(QStringLiteral("commit"));
    const int fd = ::open(local(m_chemin + marque()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return manque(m_chemin + marque(), errno);
    if (::close(fd) != 0 || !synchronise(m_chemin)) {
        const int erreur = errno;
        ::unlink(local(m_chemin + marque()).constData());
        return manque(m_chemin, erreur);
    }
    // The old files wait in the work folder until the new ones are in, so that a failed move puts
    // everything back.
    std::vector<const char*> ecartes, poses;
    bool ok = true;
    QString bloque;  // the file that would not move, and why
    int erreur = 0;
    // A run stopped for longer than its locks' age (a suspended machine) may find them taken by
    // another machine that settles its folder: from then on it moves nothing, leaving it to that.
    bool depossede = false;
    const auto tenus = [&] {
        depossede = depossede || !verrou.verrou().tenu() || !m_proprietaire->tenu();
        return !depossede;
    };
    const auto deplace = [&](const QString& de, const QString& vers) {
        if (!tenus())
            return false;
        errno = 0;
        if (renomme(de, vers))
            return true;
        erreur = errno;
        bloque = de;
        return false;
    };
    for (const char* x : kExtensions) {
        if (!existe(enPlace(x)))
            continue;
        etape(QStringLiteral("move out ") + enPlace(x));
        if (!(ok = deplace(enPlace(x), ecarte(x))))
            break;
        ecartes.push_back(x);
    }
    for (const char* x : kExtensions) {
        if (!ok)
            break;
        etape(QStringLiteral("move in ") + enPlace(x));
        if ((ok = deplace(nouveau(x), enPlace(x))))
            poses.push_back(x);
    }
    if (ok) {
        // The old files go with the work folder only once the moves are on the disk. The mark
        // goes under the base's lock: a committed folder of a run still there would otherwise
        // read as moves under way. Back after a power cut, it finds nothing left to move.
        etape(QStringLiteral("sync the base folder"));
        m_garde = !(synchronise(m_repBase) && synchronise(m_chemin));
        if (!m_garde) {
            etape(QStringLiteral("remove the mark"));
            ::unlink(local(m_chemin + marque()).constData());
        }
        return true;
    }
    bool retabli = !depossede;
    for (const char* x : poses) {
        etape(QStringLiteral("move back out ") + enPlace(x));
        retabli = tenus() && renomme(enPlace(x), nouveau(x)) && retabli;
    }
    for (const char* x : ecartes) {
        etape(QStringLiteral("move back in ") + enPlace(x));
        retabli = tenus() && renomme(ecarte(x), enPlace(x)) && retabli;
    }
    if (retabli) {
        etape(QStringLiteral("withdraw the commit"));
        retabli = synchronise(m_repBase) && ::unlink(local(m_chemin + marque()).constData()) == 0;
    }
    if (retabli) {
        // Before the run says it failed: a mark back after a power cut would have the next open
        // complete the replacement. Should the disk not say it has the withdrawal, such a mark
        // finds no new file to move in.
        etape(QStringLiteral("sync the work folder"));
        if (!synchronise(m_chemin)) {
            for (const char* x : kExtensions) {
                etape(QStringLiteral("drop ") + nouveau(x));
                ::unlink(local(nouveau(x)).constData());
            }
            synchronise(m_chemin);
        }
    }
    // What could not go back is completed by the next open rather than removed.
    m_garde = !retabli;
    if (depossede)
        return refuse(EtatBase::Depossedee, m_chemin);
    if (!retabli)
        return manque(bloque, erreur);
    Bilan refus;
    refus.noteBloque(bloque, erreur, EtatBase::SansDeplacement, bloque, EtatBase::BaseAutreUtilisateur);
    return refuse(refus.etat, refus.dossier, refus.detail);
}

}  // namespace quorix
