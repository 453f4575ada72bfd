// Damaged corpus bases as a disk might give them: a small base written by the segmenter, then
// a few hundred mutations of its files (bytes flipped, cut, inserted, lines lost or doubled,
// counts replaced by extreme values), each loaded. Every load must end in a clean error code
// and an empty base, or in a base whose counts, dictionary and text agree, checked here
// independently and then used (occurrences, concordance sort, partition).
//
// fuzz_base [seed] [mutations]; exits 1 when a load was inconsistent.

#include "Partition.h"
#include "baseQuorix14.h"
#include "pivotext15d.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

QByteArray lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

class Mutateur {
public:
    explicit Mutateur(uint32_t graine) : m_alea(graine) {}

    int32_t entier(int32_t bas, int32_t haut) { return std::uniform_int_distribution<int32_t>(bas, haut)(m_alea); }

    void mute(QByteArray& o)
    {
        const int32_t taille = int32_t(o.size());
        const auto ici = [&] { return taille > 0 ? entier(0, taille - 1) : 0; };
        switch (entier(0, 7)) {
        case 0:  // one byte changed
            if (taille > 0)
                o[ici()] = char(entier(0, 255));
            break;
        case 1:  // a run of bytes lost
            if (taille > 0)
                o.remove(ici(), entier(1, 20));
            break;
        case 2: {  // bytes that often mean something here
            static const char* const morceaux[] = {"\t", "\r\n", "\n", "0", "9", "-", " ", "\xC3", "\xFF", "\x00"};
            QByteArray ajout;
            for (int32_t k = entier(1, 4); k > 0; --k)
                ajout += QByteArray(morceaux[entier(0, 9)], morceaux[entier(0, 9)][0] ? -1 : 1);
            o.insert(ici(), ajout);
            break;
        }
        case 3:  // cut short
            o.truncate(ici());
            break;
        case 4: {  // a number replaced by an extreme one
            static const char* const extremes[] = {"0", "-1", "2147483647", "2147483648", "1000000000",
                                                   "999999999999", "1", "3"};
            std::vector<std::pair<int32_t, int32_t>> nombres;
            for (int32_t i = 0; i < taille;) {
                if (o[i] >= '0' && o[i] <= '9') {
                    int32_t j = i;
                    while (j < taille && o[j] >= '0' && o[j] <= '9')
                        ++j;
                    nombres.emplace_back(i, j - i);
                    i = j;
                } else {
                    ++i;
                }
            }
            if (!nombres.empty()) {
                const auto [d, l] = nombres[size_t(entier(0, int32_t(nombres.size()) - 1))];
                o.replace(d, l, extremes[entier(0, 7)]);
            }
            break;
        }
        default: {  // lines lost, doubled or exchanged
            QList<QByteArray> lignes = o.split('\n');
            if (lignes.size() < 2)
                break;
            const auto l = [&] { return entier(0, int32_t(lignes.size()) - 1); };
            const int32_t a = l(), b = l();
            if (entier(0, 2) == 0)
                lignes.removeAt(a);
            else if (entier(0, 1) == 0)
                lignes.insert(a, lignes[b]);
            else
                lignes.swapItemsAt(a, b);
            o = lignes.join('\n');
            break;
        }
        }
    }

private:
    std::mt19937 m_alea;
};

// What a loaded base promises, recomputed from its accessors; the first broken promise, or "".
std::string incoherence(baseQuorix14& b)
{
    const int64_t somme = int64_t(b.Nbform()) + b.Nbponct() + b.Nbcle() + b.Nbctnu();
    if (b.Nbform() < 0 || b.Nbponct() < 0 || b.Nbcle() < 0 || b.Nbctnu() < 0 || somme != b.Nbart())
        return "kind counts do not add up to Nbart";
    if (b.NbTotEntites() != b.Nbart())
        return "NbTotEntites";
    if (int64_t(b.TexteNumerote().size()) != b.Nbitem())
        return "numbered text of another length than Nbitem";
    std::vector<int64_t> freq(size_t(b.Nbart()), 0);
    for (const int32_t e : b.TexteNumerote()) {
        if (e < 0 || e >= b.Nbart())
            return "entry outside the dictionary";
        ++freq[size_t(e)];
    }
    std::vector<uint8_t> rangs(size_t(b.Nbart()), 0);
    int64_t occ = 0, fmax = 0, hapax = 0;
    for (int32_t e = 0; e < b.Nbart(); ++e) {
        if (b.RetourneFrq(e) != freq[size_t(e)])
            return "frequency of the .dic against the text";
        const int32_t r = b.Lexg(e);
        if (r < 0 || r >= b.Nbart() || rangs[size_t(r)]++)
            return "alphabetical ranks";
        b.RetourneGraphie(e);
        if (e < b.Nbform()) {
            occ += freq[size_t(e)];
            fmax = std::max(fmax, freq[size_t(e)]);
            hapax += freq[size_t(e)] == 1;
        }
    }
    if (occ != b.Nbocc() || fmax != b.Fmax() || hapax != b.Nhap())
        return "token, highest frequency or hapax count";
    for (int32_t e = 1; e < b.Nbform(); ++e)
        if (freq[size_t(e)] > freq[size_t(e) - 1])
            return "forms not by decreasing frequency";

    // The base in use: what failed on damaged bases before.
    if (b.Nbart() > 0) {
        std::vector<int32_t> p = b.LocOccFor(0);
        if (int64_t(p.size()) != freq[0])
            return "LocOccFor";
        for (const int32_t sens : {1, -1})
            b.TriCont(p.data(), int32_t(p.size()), sens, b.Nbform() - 1, {});
    }
    for (const int32_t cle : {b.Nbcle() > 0 ? b.Nbform() + b.Nbponct() : -1, -1}) {
        const Partition partition(&b, cle);
        for (int32_t f = 0; f < partition.NbLignesFormes(); ++f) {
            int64_t total = 0;
            for (int32_t j = 0; j < partition.NbParties; ++j)
                total += partition.FreqForme(f, j);
            if (total != b.RetourneFrq(f))
                return "partition counts";
        }
    }
    return {};
}

// The loader's verdict on one set of files: "" when it is a clean error or a consistent base.
std::string verdict(const QString& par, int32_t& code)
{
    alarm(60);  // a load that does not end is a fault of its own
    baseQuorix14 b;
    code = b.ChargeBase(par);
    alarm(0);
    if (code < 0 || code > 3)
        return "code " + std::to_string(code);
    if (code != 0 && (b.Nbitem() != 0 || b.Nbart() != 0 || !b.TexteNumerote().empty()))
        return "a failed load left a base behind";
    return code == 0 ? incoherence(b) : std::string();
}

// Forms 0 and k (the first of a lower frequency) exchanged in the .dic and throughout the .num:
// every count still agrees, only the order of the forms is wrong.
std::array<QByteArray, 3> formesEchangees(std::array<QByteArray, 3> o)
{
    QList<QByteArray> dic = o[1].split('\n');
    const auto frequence = [&](qsizetype i) { return dic[i].mid(i == 0 ? 3 : 0).split('\t').first().toInt(); };
    qsizetype k = 1;
    while (k + 1 < dic.size() && frequence(k) == frequence(0))
        ++k;
    dic.swapItemsAt(0, k);
    // The byte-order mark stays first.
    dic[k].remove(0, 3);
    dic[0].prepend("\xEF\xBB\xBF");
    o[1] = dic.join('\n');
    QList<QByteArray> num = o[2].split('\n');
    for (QByteArray& l : num) {
        const qsizetype d = l.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        const QByteArray v = l.mid(d).trimmed();
        if (v == "0" || v == QByteArray::number(k))
            l = l.left(d) + (v == "0" ? QByteArray::number(k) : QByteArray("0")) + "\r";
    }
    o[2] = num.join('\n');
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const uint32_t graine = argc > 1 ? uint32_t(std::stoul(argv[1])) : 1;
    const int32_t nbMutations = argc > 2 ? std::stoi(argv[2]) : 400;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dir;
    const QString texte = dir.filePath("corpus.txt");
    QByteArray corpus;
    for (int i = 0; i < 6; ++i)
        corpus += "<auteur=Hugo> Le vent, le vent. \xC2\xA7 la mer\n<auteur=Zola> le chat dort ; le chien !\n"
                  "<date=1885> \xC3\xA9t\xC3\xA9 et hiver\n";
    ecrit(texte, corpus);
    pivotext15d segmenteur;
    segmenteur.PrepareSegmentation(texte, dir.filePath("bases"), QStringLiteral(" \t\r"),
                                   QString::fromUtf8("<&>\n¶"), QStringLiteral(".,;:!?"), QString::fromUtf8("§"),
                                   false);
    const QString rep = segmenteur.Segmente();
    const std::array<const char*, 3> extensions = {"par", "dic", "num"};
    std::array<QByteArray, 3> sains;
    for (size_t f = 0; f < 3; ++f)
        sains[f] = lit(rep + "corpus." + extensions[f]);
    {
        baseQuorix14 b;
        if (rep.isEmpty() || b.ChargeBase(rep + "corpus.par") != 0 || !incoherence(b).empty()) {
            std::fprintf(stderr, "the sound base does not load\n");
            return 1;
        }
    }

    int32_t fautes = 0;
    const QString essai = dir.filePath("essai/");
    QDir().mkpath(essai);
    const auto ecritEssai = [&](const std::array<QByteArray, 3>& octets) {
        for (size_t f = 0; f < 3; ++f) {
            QFile::remove(essai + "b." + extensions[f]);
            QDir(essai).rmdir(QStringLiteral("b.") + extensions[f]);
            ecrit(essai + "b." + extensions[f], octets[f]);
        }
    };

    // Cases found before, each run first: forms out of order, lines of several megabytes, files
    // that are no plain files (a folder, a pipe).
    {
        struct Graine {
            const char* nom;
            std::array<QByteArray, 3> octets;
            int fichier = -1;  // replaced by a folder (0) or a pipe (1) when set
            int genre = 0;
            bool refuse = false;
        };
        std::array<QByteArray, 3> longues = sains;
        longues[0].insert(3, QByteArray(4 << 20, 'T'));
        std::array<QByteArray, 3> formeLongue = sains;
        formeLongue[1].insert(formeLongue[1].lastIndexOf('\t') + 1, QByteArray(4 << 20, 'f'));
        const Graine graines[] = {
            {"forms out of frequency order", formesEchangees(sains), -1, 0, true},
            {"a title line of 4 MB", longues},
            {"an entry text of 4 MB", formeLongue},
            {".par a folder", sains, 0, 0, true},  {".dic a pipe", sains, 1, 1, true},
            {".num a pipe", sains, 2, 1, true},    {".num a folder", sains, 2, 0, true},
        };
        for (const Graine& g : graines) {
            ecritEssai(g.octets);
            if (g.fichier >= 0) {
                const QString chemin = essai + "b." + extensions[size_t(g.fichier)];
                QFile::remove(chemin);
                if (g.genre == 0)
                    QDir().mkdir(chemin);
                else
                    ::mkfifo(QFile::encodeName(chemin).constData(), 0600);
            }
            int32_t code = 0;
            std::string faute = verdict(essai + "b.par", code);
            if (faute.empty() && (code != 0) != g.refuse)
                faute = g.refuse ? "loaded" : "refused";
            if (!faute.empty()) {
                ++fautes;
                std::fprintf(stderr, "case \"%s\": %s\n", g.nom, faute.c_str());
            }
            if (g.fichier >= 0)
                QDir(essai).rmdir(QStringLiteral("b.") + extensions[size_t(g.fichier)]);
        }
    }

    Mutateur m(graine);
    std::array<int32_t, 4> codes{};
    for (int32_t k = 0; k < nbMutations; ++k) {
        std::array<QByteArray, 3> octets = sains;
        for (int32_t n = m.entier(1, 3); n > 0; --n)
            m.mute(octets[size_t(m.entier(0, 2))]);
        ecritEssai(octets);
        int32_t code = 0;
        const std::string faute = verdict(essai + "b.par", code);
        if (code >= 0 && code <= 3)
            ++codes[size_t(code)];
        if (!faute.empty()) {
            ++fautes;
            std::fprintf(stderr, "mutation %d (seed %u): %s\n", k, graine, faute.c_str());
        }
    }
    std::printf("%d mutations: %d loaded, %d .par, %d .dic, %d .num refused; %d inconsistent\n", nbMutations,
                codes[0], codes[1], codes[2], codes[3], fautes);
    return fautes == 0 ? 0 : 1;
}
