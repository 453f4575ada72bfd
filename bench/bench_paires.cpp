// The Quorix side of the comparisons with other tools (bench/comparer runs both sides of each
// pair on the same files). Each command does one work on files given to it and prints its
// seconds; the process's peak memory is read with /usr/bin/time -v around it.
//
//   bench_paires segmente TEXT BASES_FOLDER      segments TEXT into a base; prints seconds items forms
//                                                threads
//   bench_paires specificites-donnees FOLDER     writes the base of 10 million items (30 000 forms,
//                                                100 parts of key "k") and, for the other side,
//                                                comptes.tsv: the part sizes, then the counts of each
//                                                form of frequency 10 or more in each part
//   bench_paires specificites FOLDER             the total specificities of that base's 100 parts;
//                                                prints seconds forms parts
//   bench_paires concordance BASE.par            the concordance sort of the base's most frequent
//                                                form by its right context, twice in one process;
//                                                prints the seconds of each, the hits, the items and the form
//   bench_paires concordance-cles BASE.par FILE  for the other side: the first 64 ranks of the right
//                                                context of each of those hits (the entries the sort
//                                                steps over left out), each plus one (0 past the
//                                                text's end) as a 32-bit big-endian integer: 256
//                                                bytes a hit, one after the other, that order as
//                                                the ranks do

#include "CalcSpecTot.h"
#include "GenerateurBase.h"
#include "Partition.h"
#include "baseQuorix14.h"
#include "pivotext15d.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFqMin = 10;

int Usage()
{
    std::fprintf(stderr, "usage: bench_paires segmente TEXT BASES_FOLDER | specificites-donnees FOLDER | "
                         "specificites FOLDER | concordance BASE.par | concordance-cles BASE.par FILE\n");
    return 2;
}

int Segmente(const QString& texte, const QString& bases)
{
    QDir().mkpath(bases);
    QElapsedTimer t;
    t.start();
    pivotext15d seg;
    seg.PrepareSegmentation(texte, bases + u'/', " \t\r", QString::fromUtf8("<&>\n¶"),
                            QStringLiteral(".,:;!?/_-\"'()[]{}$"), QString::fromUtf8("§"), false);
    if (seg.Segmente().isEmpty()) {
        std::fprintf(stderr, "bench_paires: the segmentation failed\n");
        return 1;
    }
    std::printf("%.4f %lld %lld %d\n", double(t.nsecsElapsed()) * 1e-9, static_cast<long long>(seg.NbItems()),
                static_cast<long long>(seg.NbFormes()), seg.NbFilsPris());
    return 0;
}

QString CheminBase(const QString& dossier) { return dossier + QStringLiteral("/specif.par"); }

int DonneesSpecificites(const QString& dossier)
{
    QDir().mkpath(dossier);
    bench::ParametresBase p;
    p.nbFormes = 30'000;
    p.nbParties = 100;
    baseQuorix14 base;
    base.ChargeBase(bench::GenereBase(dossier, QStringLiteral("specif"), p));
    Partition partition(&base, base.getNumCle("k"));
    QFile f(dossier + QStringLiteral("/comptes.tsv"));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    std::string ligne;
    for (int32_t j = 0; j < partition.NbParties; ++j)
        ligne += (j ? "\t" : "") + std::to_string(partition.TaillesParties[size_t(j)]);
    ligne += '\n';
    f.write(ligne.data(), qint64(ligne.size()));
    int32_t formes = 0;
    for (int32_t i = 0; i < base.Nbform(); ++i) {
        if (base.RetourneFrq(i) < kFqMin)
            continue;
        ++formes;
        ligne.clear();
        for (int32_t j = 0; j < partition.NbParties; ++j)
            ligne += (j ? "\t" : "") + std::to_string(partition.FreqForme(i, j));
        ligne += '\n';
        f.write(ligne.data(), qint64(ligne.size()));
    }
    std::printf("%d forms %d parts %lld items\n", formes, partition.NbParties, static_cast<long long>(base.Nbitem()));
    return 0;
}

int Specificites(const QString& dossier)
{
    baseQuorix14 base;
    base.ChargeBase(CheminBase(dossier));
    Partition partition(&base, base.getNumCle("k"));
    QElapsedTimer t;
    t.start();
    CalcSpecTot tot(&partition, false, false, kFqMin, 5, -50, [](int32_t) {}, 0, false);
    const double secondes = double(t.nsecsElapsed()) * 1e-9;
    int32_t formes = 0;
    for (int32_t i = 0; i < base.Nbform(); ++i)
        formes += base.RetourneFrq(i) >= kFqMin;
    std::printf("%.4f %d %d %d\n", secondes, formes, partition.NbParties, tot.SpecFormePartie(0, 0));
    return 0;
}

// The first sort of a process meets fresh memory, the second the work areas the first left.
int Concordance(const QString& par)
{
    baseQuorix14 base;
    if (base.ChargeBase(par) != 0) {
        std::fprintf(stderr, "bench_paires: cannot load %s\n", qPrintable(par));
        return 1;
    }
    const std::vector<int32_t> positions = base.LocOccFor(0);
    const std::set<int32_t> aucun;
    double secondes[2] = {};
    for (double& s : secondes) {
        std::vector<int32_t> p = positions;
        QElapsedTimer t;
        t.start();
        base.TriCont(p.data(), int32_t(p.size()), 1, base.Nbform() - 1, aucun);
        s = double(t.nsecsElapsed()) * 1e-9;
    }
    std::printf("%.4f %.4f %zu %lld %s\n", secondes[0], secondes[1], positions.size(),
                static_cast<long long>(base.Nbitem()), base.RetourneGraphie(0, true).toUtf8().constData());
    return 0;
}

// The keys the sort orders by, cut at 64 ranks, as strings that compare as the ranks do.
int ClesConcordance(const QString& par, const QString& sortie)
{
    baseQuorix14 base;
    if (base.ChargeBase(par) != 0) {
        std::fprintf(stderr, "bench_paires: cannot load %s\n", qPrintable(par));
        return 1;
    }
    constexpr int kRangs = 64;
    const std::vector<int32_t> positions = base.LocOccFor(0);
    std::vector<int32_t> rangs(size_t(base.Nbart()), -1);
    for (int32_t e = 0; e < base.Nbform(); ++e)
        rangs[size_t(e)] = base.RetourneLexm(e).rang;
    QFile f(sortie);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    std::vector<uint8_t> cles;
    cles.reserve(positions.size() * kRangs * 4);
    const auto ajoute = [&cles](uint32_t v) {
        for (int k = 3; k >= 0; --k)
            cles.push_back(uint8_t(v >> (8 * k)));
    };
    for (const int32_t p : positions) {
        int n = 0;
        for (int32_t i = p + 1; i < base.Nbitem() && n < kRangs; ++i) {
            const int32_t e = base.Tnum(i);
            if (e < base.Nbform()) {
                ajoute(uint32_t(rangs[size_t(e)] + 1));
                ++n;
            }
        }
        for (; n < kRangs; ++n)
            ajoute(0);
    }
    const auto octets = qint64(cles.size());
    if (f.write(reinterpret_cast<const char*>(cles.data()), octets) != octets || !f.flush())
        return 1;
    std::printf("%zu hits %d ranks\n", positions.size(), kRangs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // No application object: nothing here runs an event loop, and its set-up would be a part of
    // every run's fixed cost that a user's segmentation, in the running program, never pays.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QByteArray commande = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (commande == "segmente" && argc == 4)
        return Segmente(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (commande == "specificites-donnees" && argc == 3)
        return DonneesSpecificites(QString::fromLocal8Bit(argv[2]));
    if (commande == "specificites" && argc == 3)
        return Specificites(QString::fromLocal8Bit(argv[2]));
    if (commande == "concordance" && argc == 3)
        return Concordance(QString::fromLocal8Bit(argv[2]));
    if (commande == "concordance-cles" && argc == 4)
        return ClesConcordance(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return Usage();
}
