#pragma once
// Byte and line mutations of a text file, the same for a given generator state, and the report
// of an input that the program under test mishandles.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <iterator>
#include <random>

namespace essai {

inline QByteArray mute(QByteArray s, std::mt19937& g, std::initializer_list<const char*> morceaux)
{
    const auto au = [&g](qsizetype n) {
        return n <= 0 ? qsizetype(0) : std::uniform_int_distribution<qsizetype>(0, n - 1)(g);
    };
    const int n = std::uniform_int_distribution<int>(1, 4)(g);
    for (int k = 0; k < n && !s.isEmpty(); ++k) {
        const qsizetype p = au(s.size());
        const qsizetype debut = s.lastIndexOf('\n', p) + 1;
        qsizetype fin = s.indexOf('\n', p);
        fin = fin < 0 ? s.size() : fin + 1;
        switch (std::uniform_int_distribution<int>(0, 6)(g)) {
        case 0:
            s[p] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(g));
            break;
        case 1:
            s.insert(p, *(morceaux.begin() + au(qsizetype(morceaux.size()))));
            break;
        case 2:
            s.remove(p, au(12) + 1);
            break;
        case 3:
            s.truncate(p);
            break;
        case 4:
            s.insert(debut, s.mid(debut, fin - debut));
            break;
        case 5:
            s.remove(debut, fin - debut);
            break;
        default: {  // two lines swapped
            const qsizetype fin2 = s.indexOf('\n', fin);
            if (fin2 > 0) {
                const QByteArray a = s.mid(debut, fin - debut), b = s.mid(fin, fin2 + 1 - fin);
                s.replace(debut, fin2 + 1 - debut, b + a);
            }
            break;
        }
        }
    }
    return s;
}

// SEED COUNT from the command line; false (and the usage said) when they are not there.
inline bool arguments(int argc, char** argv, const char* programme, std::mt19937& g, long& nombre)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED COUNT\n", programme);
        return false;
    }
    g.seed(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    nombre = std::strtol(argv[2], nullptr, 10);
    return true;
}

inline bool ecritEssai(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

// Reports an inconsistent outcome and keeps the input that gave it; the driver's status.
inline int faute(const char* programme, long mutation, const QByteArray& octets, const char* quoi)
{
    const QString garde = QStringLiteral("%1-%2.txt").arg(QString::fromLatin1(programme)).arg(mutation);
    QFile f(garde);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    std::printf("mutation %ld: %s (input kept in %s)\n", mutation, quoi, qPrintable(garde));
    return 1;
}

}  // namespace essai
