// The typographic-inventory counter: counts every distinct character (code point) of
// typocount-entree.txt and writes InventOut1.txt, one line per character in code-point order,
// UTF-8 with a byte-order mark and CR LF, never a partial file. Runs in the tools folder.
//
// Fields, TAB-separated: 0 the rank of its first appearance, 1 the character (TAB as itself,
// CR and LF as "\r" and "\n"), 2 its code in hexadecimal, 3 its code in decimal, 4 its count,
// 5 the position of its first appearance (in characters, from 0), 6 its length in UTF-8 bytes,
// 7 to 9 the context of its first appearance: the text before it, the character, the text
// after it, with TAB, CR and LF written "\t", "\r", "\n". Only fields 7 and 9 can be empty,
// so that no two adjacent fields are ever both empty.

#include "EcritureFichier.h"
#include "TexteUtf8.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kContexte = 30;
constexpr char32_t kNbCodes = 0x110000;

const char* const kEntree = "typocount-entree.txt";
const char* const kSortie = "InventOut1.txt";

int echec(const char* raison)
{
    std::fprintf(stderr, "typocount: %s\n", raison);
    return 1;
}

struct Caractere {
    char32_t code = 0;
    int64_t position = 0;
    std::vector<char32_t> avant, apres;
};

void ajouteEchappe(QString& texte, char32_t c)
{
    switch (c) {
    case U'\t':
        texte += QStringLiteral("\\t");
        break;
    case U'\r':
        texte += QStringLiteral("\\r");
        break;
    case U'\n':
        texte += QStringLiteral("\\n");
        break;
    default:
        // Not QString::fromUcs4, which takes a lone U+FEFF for a byte-order mark and drops it.
        texte += QStringView(QChar::fromUcs4(c));
    }
}

int longueurUtf8(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

int main()
{
    quorix::LecteurTexte lecteur;
    if (!QFileInfo(QString::fromLatin1(kEntree)).isFile() || !lecteur.ouvre(QString::fromLatin1(kEntree)))
        return echec("typocount-entree.txt cannot be read");

    std::vector<int64_t> comptes(kNbCodes, 0);
    std::vector<Caractere> vus;
    // The last characters read, for the left contexts; the new characters still waiting for
    // their right context.
    char32_t anneau[kContexte] = {};
    int64_t position = 0;
    std::vector<size_t> enAttente;

    const auto compte = [&](char32_t c) {
        if (!enAttente.empty()) {
            size_t garde = 0;
            for (const size_t i : enAttente) {
                vus[i].apres.push_back(c);
                if (vus[i].apres.size() < size_t(kContexte))
                    enAttente[garde++] = i;
            }
            enAttente.resize(garde);
        }
        if (comptes[c]++ == 0) {
            Caractere nouveau;
            nouveau.code = c;
            nouveau.position = position;
            for (int64_t k = std::min<int64_t>(position, kContexte); k > 0; --k)
                nouveau.avant.push_back(anneau[(position - k) % kContexte]);
            vus.push_back(std::move(nouveau));
            enAttente.push_back(vus.size() - 1);
        }
        anneau[position % kContexte] = c;
        ++position;
    };

    QString bloc;
    char16_t enSuspens = 0;  // a high surrogate that ended the previous chunk
    while (lecteur.litBloc(bloc)) {
        const char16_t* d = reinterpret_cast<const char16_t*>(bloc.constData());
        const qsizetype n = bloc.size();
        qsizetype i = 0;
        if (enSuspens) {
            if (n > 0 && QChar::isLowSurrogate(d[0])) {
                compte(QChar::surrogateToUcs4(enSuspens, d[0]));
                i = 1;
            } else {
                compte(enSuspens);
            }
            enSuspens = 0;
        }
        for (; i < n; ++i) {
            const char16_t u = d[i];
            if (QChar::isHighSurrogate(u)) {
                if (i + 1 == n) {
                    enSuspens = u;
                    break;
                }
                if (QChar::isLowSurrogate(d[i + 1])) {
                    compte(QChar::surrogateToUcs4(u, d[i + 1]));
                    ++i;
                    continue;
                }
            }
            compte(u);
        }
    }
    if (enSuspens)
        compte(enSuspens);

    std::vector<size_t> rangs(vus.size());
    for (size_t i = 0; i < vus.size(); ++i)
        rangs[i] = i;
    std::sort(rangs.begin(), rangs.end(), [&vus](size_t a, size_t b) { return vus[a].code < vus[b].code; });

    QString lignes;
    for (const size_t i : rangs) {
        const Caractere& v = vus[i];
        lignes += QString::number(i + 1) + u'\t';
        if (v.code == U'\t')
            lignes += u'\t';
        else
            ajouteEchappe(lignes, v.code);
        lignes += u'\t' + QString::number(uint32_t(v.code), 16).toUpper().rightJustified(4, u'0');
        lignes += u'\t' + QString::number(uint32_t(v.code));
        lignes += u'\t' + QString::number(comptes[v.code]);
        lignes += u'\t' + QString::number(v.position);
        lignes += u'\t' + QString::number(longueurUtf8(v.code)) + u'\t';
        for (const char32_t c : v.avant)
            ajouteEchappe(lignes, c);
        lignes += u'\t';
        ajouteEchappe(lignes, v.code);
        lignes += u'\t';
        for (const char32_t c : v.apres)
            ajouteEchappe(lignes, c);
        lignes += QStringLiteral("\r\n");
    }

    QSaveFile sortie(QString::fromLatin1(kSortie));
    const QByteArray octets = "\xEF\xBB\xBF" + lignes.toUtf8();
    QString raison;
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size()) {
        raison = sortie.errorString();
        sortie.cancelWriting();
    } else if (quorix::ValideSauvegarde(sortie, &raison)) {
        return 0;
    }
    return echec(("InventOut1.txt cannot be written: " + raison).toLocal8Bit().constData());
}
