/*
 * Output goes through a writer that buffers text, encodes it as UTF-8 and records failures in
 * flags, so callers write without checking and learn the outcome from valide(), which must come
 * last. The typo pass feeds it decoded chunks, the file copy raw bytes, and the rewrite from the
 * base the text of each numbered entry. The cutting into parts touches no file: it walks the
 * base's numbered text once and counts forms part by part.
 */
#include "PreparationTexte.h"

#include "EcritureFichier.h"
#include "baseQuorix14.h"

#include <QFile>

#include <algorithm>

namespace quorix {

namespace {

// Counted in UTF-16 units for the writer's buffer, in bytes for the reads of CopieFichier.
constexpr qsizetype kTailleTampon = 1 << 20;

}  // namespace

// ---------------------------------------------------------------- EcrivainRemplacement

EcrivainRemplacement::EcrivainRemplacement(const QString& chemin, bool marqueOrdre) : m_fichier(chemin)
{
    m_ouvert = m_fichier.open(QIODevice::WriteOnly);
    if (m_ouvert && marqueOrdre)
        ecritOctets("\xEF\xBB\xBF");
}

void EcrivainRemplacement::ecrit(QStringView texte)
{
    if (!m_ouvert)
        return;
    m_tampon.append(texte);
    if (m_tampon.size() >= kTailleTampon)
        vide(false);
}

void EcrivainRemplacement::ecritOctets(QByteArrayView octets)
{
    if (!m_ouvert)
        return;
    // Raw bytes bypass m_tampon, so the text waiting there goes first to keep the order of the
    // calls.
    vide(true);
    ecritBrut(octets.data(), octets.size());
}

// A short write counts as a failure. The flags are raised and not lowered again, so one failed
// write makes valide() refuse the file even if later writes succeed.
void EcrivainRemplacement::ecritBrut(const char* octets, qsizetype n)
{
    if (m_fichier.write(octets, n) == n)
        return;
    m_erreur = true;
    // A file device says ResourceError for a full disk.
    m_plein = m_plein || m_fichier.error() == QFileDevice::ResourceError;
}

void EcrivainRemplacement::vide(bool fin)
{
    qsizetype n = m_tampon.size();
    // The half of a pair waits for its other half.
    if (!fin && n > 0 && m_tampon.at(n - 1).isHighSurrogate())
        --n;
    if (n == 0)
        return;
    const QByteArray octets = m_encodeur.encode(QStringView(m_tampon).left(n));
    ecritBrut(octets.constData(), octets.size());
    m_tampon.remove(0, n);
}

bool EcrivainRemplacement::valide()
{
    if (!m_ouvert)
        return false;
    vide(true);
    // From here on writes are ignored and a second valide() returns false.
    m_ouvert = false;
    if (m_erreur) {
        // commit() on a cancelled QSaveFile discards the temporary file and leaves the target
        // alone.
        m_fichier.cancelWriting();
        m_fichier.commit();
        return false;
    }
    QString raison;
    if (ValideSauvegarde(m_fichier, &raison))
        return true;
    // The last bytes go at the flush, whose failure comes back as the system's text.
    m_plein = m_plein || raison == QLatin1String("No space left on device");
    return false;
}

// ---------------------------------------------------------------- BlocsTexte

bool BlocsTexte::suivant(QString& bloc)
{
    QString lu;
    if (!m_lecteur.litBloc(lu)) {
        if (m_reste.isEmpty())
            return false;
        bloc.swap(m_reste);
        m_reste.clear();
        return true;
    }
    if (m_reste.isEmpty())
        bloc.swap(lu);
    else
        bloc = m_reste + lu;
    m_reste.clear();
    // A chunk ending in D83D gives that unit up, and the next one, starting with DE00, gets it
    // back in front. A chunk made of that unit alone comes out empty with true, so callers must
    // test the result, not the text.
    if (!bloc.isEmpty() && bloc.back().isHighSurrogate()) {
        m_reste = bloc.back();
        bloc.chop(1);
    }
    return true;
}

// ---------------------------------------------------------------- Copies and rewrites

bool CopieFichier(const QString& source, const QString& cible, EchecCopie* echec)
{
    const auto resultat = [echec](EchecCopie e) {
        if (echec)
            *echec = e;
        return e == EchecCopie::Aucun;
    };
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return resultat(EchecCopie::Lecture);
    EcrivainRemplacement sortie(cible, false);
    QByteArray octets;
    for (;;) {
        octets = entree.read(kTailleTampon);
        if (octets.isEmpty())
            break;
        sortie.ecritOctets(octets);
    }
    // An empty read ends the loop at the end of the file and on an error alike. Returning here
    // without valide() leaves the QSaveFile uncommitted, and its destructor drops what was
    // written.
    if (entree.error() != QFile::NoError)
        return resultat(EchecCopie::Lecture);
    if (sortie.valide())
        return resultat(EchecCopie::Aucun);
    return resultat(sortie.disquePlein() ? EchecCopie::DisquePlein : EchecCopie::Ecriture);
}

// Makes a single pass and does not look at replacement texts again: with a mapped to b and b to c,
// "a" becomes "b". The writer's output stays apart from the file being read until valide().
bool AppliqueCorrectionsTypo(const QString& chemin, const TableCaracteres& table)
{
    BlocsTexte entree(chemin);
    if (!entree.estOuvert())
        return false;
    EcrivainRemplacement sortie(chemin);
    // The BMP through an array; the rest through the table itself.
    std::vector<const QString*> bmp(0x10000, nullptr);
    bool horsBmp = false;
    for (const auto& [c, texte] : table) {
        if (c <= 0xFFFF)
            bmp[c] = &texte;
        else
            horsBmp = true;
    }
    const auto ecritRemplacement = [&sortie](const QString& texte) {
        if (texte != kSupprime)
            sortie.ecrit(texte);
    };
    QString bloc;
    while (entree.suivant(bloc)) {
        const char16_t* d = reinterpret_cast<const char16_t*>(bloc.constData());
        const qsizetype n = bloc.size();
        qsizetype debut = 0;
        // debut is the start of the text not yet written. With b replaced by x, "abc" goes out as
        // "a", "x" and, after the loop, "c".
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = d[i];
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
                if (horsBmp) {
                    const auto it = table.find(QChar::surrogateToUcs4(u, d[i + 1]));
                    if (it != table.end()) {
                        sortie.ecrit(QStringView(d + debut, i - debut));
                        ecritRemplacement(it->second);
                        debut = i + 2;
                    }
                }
                // Steps over the low half even when nothing was replaced, or it would be looked up
                // alone in bmp.
                ++i;
                continue;
            }
            if (const QString* texte = bmp[u]) {
                sortie.ecrit(QStringView(d + debut, i - debut));
                ecritRemplacement(*texte);
                debut = i + 1;
            }
        }
        sortie.ecrit(QStringView(d + debut, n - debut));
    }
    return sortie.valide();
}

bool ReecritTexteDepuisBase(const baseQuorix14& base, const std::vector<QString>& textes, const QString& chemin)
{
    if (int64_t(textes.size()) < base.Nbart())
        return false;
    EcrivainRemplacement sortie(chemin);
    // Entry numbers run through forms, punctuation, key types, then key contents. With 100 forms,
    // 10 punctuation marks and 5 types, p is 110 and k is 115: entry 112 opens a key with "<" and
    // its text, and entry 120 after it adds "=", its text and "> ". The brackets pair up only if a
    // content follows its type.
    const int32_t f = base.Nbform();
    const int32_t p = f + base.Nbponct();
    const int32_t k = p + base.Nbcle();
    for (const int32_t e : base.TexteNumerote()) {
        if (e < 0 || e >= base.Nbart())
            continue;
        const QString& t = textes[size_t(e)];
        if (e < p) {
            sortie.ecrit(t);
            sortie.ecrit(u" ");
        } else if (e < k) {
            sortie.ecrit(u"<");
            sortie.ecrit(t);
        } else {
            sortie.ecrit(u"=");
            sortie.ecrit(t);
            sortie.ecrit(u"> ");
        }
    }
    return sortie.valide();
}

// ---------------------------------------------------------------- Parts

std::vector<PartiePreparation> DecoupeParties(const baseQuorix14& base, int32_t cle)
{
    std::vector<PartiePreparation> parties;
    if (cle < 0)
        return parties;
    const std::vector<int32_t>& tnum = base.TexteNumerote();
    const int32_t nbItems = int32_t(tnum.size());
    const int32_t f = base.Nbform();
    const int32_t debutContenus = f + base.Nbponct() + base.Nbcle();
    // Frequencies of the forms of the current part; only the touched ones are reset.
    std::vector<int32_t> frequences(size_t(std::max(f, 0)), 0);
    std::vector<int32_t> touchees;
    // Must run before the next part is opened, since touchees and frequences hold the counts of
    // one part at a time. Its cost follows the distinct forms of the part, not those of the base.
    const auto clot = [&](PartiePreparation& p, int32_t dernier) {
        p.dernier = dernier;
        for (const int32_t forme : touchees) {
            const int32_t n = frequences[size_t(forme)];
            ++p.formes;
            if (n == 1)
                ++p.hapax;
            frequences[size_t(forme)] = 0;
        }
        touchees.clear();
    };
    for (int32_t i = 0; i < nbItems; ++i) {
        const int32_t e = tnum[size_t(i)];
        if (e == cle) {
            if (!parties.empty())
                clot(parties.back(), i - 1);
            PartiePreparation p;
            p.numero = int32_t(parties.size());
            p.premier = i;
            if (i + 1 < nbItems && tnum[size_t(i) + 1] >= debutContenus)
                p.contenu = tnum[size_t(i) + 1];
            parties.push_back(p);
        } else if (e >= 0 && e < f && !parties.empty()) {
            PartiePreparation& p = parties.back();
            ++p.occurrences;
            const int32_t n = ++frequences[size_t(e)];
            if (n == 1)
                touchees.push_back(e);
            // Strictly greater, so a later form that only equals fmax does not take over: in "a b
            // b a" both reach 2, but b got there first and stays formeMax.
            if (n > p.fmax) {
                p.fmax = n;
                p.formeMax = e;
            }
        }
    }
    if (!parties.empty())
        clot(parties.back(), nbItems - 1);
    return parties;
}

}  // namespace quorix
