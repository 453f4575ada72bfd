#include "VerrouFichier.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <unistd.h>

#include <climits>

namespace quorix {

namespace {

const QByteArray kEntete = QByteArrayLiteral("quorix-travail 1");

QByteArray litPetitFichier(const char* chemin)
{
    QFile f(QString::fromLatin1(chemin));
    return f.open(QIODevice::ReadOnly) ? f.read(4096).trimmed() : QByteArray();
}

// Field 22 of /proc/<pid>/stat, after the name in parentheses (which may hold anything).
uint64_t debutProcessus(int64_t pid)
{
    const QByteArray stat = litPetitFichier(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    const qsizetype fin = stat.lastIndexOf(')');
    if (fin < 0)
        return 0;
    const QList<QByteArray> champs = stat.mid(fin + 2).split(' ');
    // The fields after the name start at the third.
    return champs.size() > 19 ? champs[19].toULongLong() : 0;
}

QByteArray hoteCourant()
{
    char nom[HOST_NAME_MAX + 1] = {};
    ::gethostname(nom, sizeof nom - 1);
    char espace[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", espace, sizeof espace - 1);
    return QByteArray(nom) + ' ' + litPetitFichier("/proc/sys/kernel/random/boot_id") + ' '
           + QByteArray(espace, n > 0 ? int(n) : 0);
}

}  // namespace

Detenteur Detenteur::Courant(const QString& base)
{
    Detenteur d;
    d.base = base;
    d.hote = hoteCourant();
    d.pid = ::getpid();
    d.debut = debutProcessus(d.pid);
    d.jeton = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return d;
}

QByteArray Detenteur::texte() const
{
    return kEntete + "\nbase=" + base.toUtf8() + "\nhote=" + hote + "\npid=" + QByteArray::number(pid)
           + "\ndebut=" + QByteArray::number(debut) + "\njeton=" + jeton + '\n';
}

bool Detenteur::Lit(const QByteArray& texte, Detenteur& d)
{
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.size() < 6 || lignes[0] != kEntete)
        return false;
    const auto valeur = [&lignes](int k, const char* cle) -> std::pair<bool, QByteArray> {
        const QByteArray debut = QByteArray(cle) + '=';
        return {lignes[k].startsWith(debut), lignes[k].mid(debut.size())};
    };
    const auto [b, base] = valeur(1, "base");
    const auto [h, hote] = valeur(2, "hote");
    const auto [p, pid] = valeur(3, "pid");
    const auto [t, debut] = valeur(4, "debut");
    const auto [j, jeton] = valeur(5, "jeton");
    bool pidLu = false, debutLu = false;
    d.pid = pid.toLongLong(&pidLu);
    d.debut = debut.toULongLong(&debutLu);
    d.base = QString::fromUtf8(base);
    d.hote = hote;
    d.jeton = jeton;
    return b && h && p && t && j && pidLu && debutLu && d.pid > 0 && !jeton.isEmpty();
}

}  // namespace quorix
