/*
 * Loads a corpus base from its .par, .dic and .num files and answers lookups on it. ChargeBase
 * runs LecParam, LecDicNum and LecTextNum in that order, because each checks its file against the
 * counts or records stored by the one before. Entries are numbered from 0 in four consecutive
 * ranges: forms, punctuations, key types, key contents. That number indexes m_dico and m_textes
 * alike, and is what m_tnum holds for each text position. Numbers above m_nbart stand for the
 * repeated segments attached by AssigneSR, the first being m_nbart + 1.
 */
#include "baseQuorix14.h"

#include "Collateur.h"
#include "LectureNum.h"
#include "RemplacementBase.h"
#include "SegRep.h"
#include "TexteUtf8.h"
#include "TriContextes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <string_view>

namespace {

// Whether a map of the open file stays readable while other runs replace the base: on a local
// file system an open file keeps its size and its bytes. A FUSE mount that finds its files by
// name gives the size of whatever the name holds now, and another machine may remove a network
// file under an open one; a map past the file's end then kills the program, where a read stops.
bool carteSure(int fd)
{
    // A file system that cannot be identified counts as not local, which only costs a full read
    // instead of a map.
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    // ext2-4, XFS, Btrfs, tmpfs, ramfs, F2FS, overlayfs, ZFS.
    constexpr std::array<unsigned long, 8> kLocaux = {0xEF53,     0x58465342, 0x9123683E, 0x01021994,
                                                      0x858458F6, 0xF2F52010, 0x794C7630, 0x2FC12FC1};
    // The cast gives f_type the table's unsigned type, so that a magic number with its high bit
    // set, such as 0x9123683E, also matches where a long has 32 bits.
    return std::find(kLocaux.begin(), kLocaux.end(), static_cast<unsigned long>(fs.f_type)) != kLocaux.end();
}

// Blanks and control characters, as the .par delimiter lines are trimmed.
QString rogne(const QString& s)
{
    // The text kept is the half-open range [d, f). A string of blanks alone brings d up to f, and
    // the second loop then stops at once and the result is empty.
    qsizetype d = 0;
    qsizetype f = s.size();
    while (d < f && s.at(d).unicode() <= 0x20)
        ++d;
    while (f > d && s.at(f - 1).unicode() <= 0x20)
        --f;
    return s.mid(d, f - d);
}

// The entry texts read so far, by kind (forms, punctuations, key types, key contents: each its
// range of entry numbers), in an open-addressing table of entry numbers plus one.
class TextesVus {
public:
    // The size is a power of two, so that a mask replaces the modulo, and at least twice the
    // number of entries: 5 entries give 10, rounded up to 16 cells. With no more than nbart
    // entries added, half the cells stay empty, which is what ends the probing in ajoute. A cell
    // of 0 is empty.
    TextesVus(int32_t nbart, std::array<int32_t, 3> debuts)
        : m_cases(std::bit_ceil(size_t(std::max(nbart, 1)) * 2), 0), m_debuts(debuts)
    {
    }
    // False when an entry of e's kind already has e's text. The line-feed entry, the last
    // punctuation, is written as a pilcrow, which a pilcrow of the text may be too.
    bool ajoute(const std::vector<QString>& textes, int32_t e)
    {
        const QString& t = textes[size_t(e)];
        const int g = genre(e);
        // This entry is accepted without being stored. As it is the last of its kind, no later
        // punctuation needs to be compared with it. The test on g matters when a base has no
        // punctuation: the entry before m_debuts[1] is then a form.
        if (e == m_debuts[1] - 1 && g == 1 && t == QStringView(u"\u00B6"))
            return true;
        const size_t masque = m_cases.size() - 1;
        // The kind is mixed into the hash because the same text is allowed in two kinds; such
        // twins then tend to start from different cells.
        for (size_t i = (qHash(t) ^ size_t(g) * 0x9E3779B97F4A7C15ull) & masque;; i = (i + 1) & masque) {
            // An empty cell gives -1 here, and reaching one proves that the text is new to its
            // kind.
            const int32_t vu = m_cases[i] - 1;
            if (vu < 0) {
                m_cases[i] = e + 1;
                return true;
            }
            if (genre(vu) == g && textes[size_t(vu)] == t)
                return false;
        }
    }

private:
    // The kind is the number of range starts that e has reached. With starts 100, 110 and 112,
    // entry 99 gives 0, 105 gives 1, 111 gives 2 and 112 gives 3. An empty kind has its start
    // equal to the next one and is passed over.
    int genre(int32_t e) const { return (e >= m_debuts[0]) + (e >= m_debuts[1]) + (e >= m_debuts[2]); }

    std::vector<int32_t> m_cases;
    std::array<int32_t, 3> m_debuts;
};

}  // namespace

baseQuorix14::baseQuorix14()
    : m_travailContextes(std::make_unique<quorix::TravailContextes>()),
      m_travailSegments(std::make_unique<quorix::TravailSegments>())
{
}
// Defined here and not in the header, which only forward-declares the two work area types:
// unique_ptr needs them complete to destroy them.
baseQuorix14::~baseQuorix14() = default;

// Brings the base back to empty, leaving the path, the short name and the reason of refusal as
// they are. The attached segments are only let go, since the base does not own them. The work
// areas are replaced, so a pointer obtained earlier from TravailSegRep is no longer valid.
void baseQuorix14::vide()
{
    m_nbform = m_nbitem = m_nbart = m_fmax = m_nhap = m_nbocc = 0;
    m_nbFormSup = m_nbTotEntites = m_nbponct = m_nbcle = m_nbctnu = 0;
    m_titre.clear();
    m_delimFormes.clear();
    m_delimSections.clear();
    m_segRep = nullptr;
    m_dico.clear();
    m_tnum.clear();
    m_textes.clear();
    m_travailContextes = std::make_unique<quorix::TravailContextes>();
    m_travailSegments = std::make_unique<quorix::TravailSegments>();
}

int32_t baseQuorix14::ChargeBase(const QString& cheminPar, const std::function<void(int32_t)>& avance)
{
    vide();
    const qsizetype point = cheminPar.lastIndexOf(u'.');
    // The prefix keeps its dot, so that an extension can be appended directly: "/d/corpus.par"
    // gives the prefix "/d/corpus." and the short name "corpus".
    m_prefixe = point < 0 ? QString() : cheminPar.left(point + 1);
    m_nomCourt = m_prefixe.left(m_prefixe.size() - 1);
    m_nomCourt = m_nomCourt.mid(m_nomCourt.lastIndexOf(u'/') + 1);

    // Whatever a damaged file holds, the caller gets the code of the file and an empty base.
    int32_t code = 1;
    // Set beforehand for the case of an exception, such as a failed allocation, which reaches the
    // handler without any call to refuse().
    m_refus = Refus::Malforme;
    m_dossierEnCause.clear();
    m_detailEnCause.clear();
    try {
        // This object must outlive the three reads, which take their descriptors from it through
        // m_fichiers.
        quorix::FichiersBase fichiers;
        switch (fichiers.ouvre(QFileInfo(cheminPar).absolutePath() + u'/', m_nomCourt)) {
        case quorix::EtatBase::Entiere:
            m_fichiers = &fichiers;
            m_avance = avance ? &avance : nullptr;
            if (LecParam()) {
                // The code is raised before each read, so that a failure or an exception in it
                // leaves the number of the file concerned.
                code = 2;
                if (LecDicNum()) {
                    code = 3;
                    // The .dic is a small fraction of a base's bytes: the .num is what takes time.
                    if (avance)
                        avance(50);
                    if (LecTextNum())
                        code = 0;
                }
            }
            break;
        case quorix::EtatBase::Inacheve: m_refus = Refus::Inacheve; break;
        case quorix::EtatBase::Occupee: m_refus = Refus::Occupee; break;
        case quorix::EtatBase::SansVerrou: m_refus = Refus::SansVerrou; break;
        case quorix::EtatBase::DossierIllisible: m_refus = Refus::DossierIllisible; break;
        case quorix::EtatBase::Etranger: m_refus = Refus::Etranger; break;
        case quorix::EtatBase::AutreUtilisateur: m_refus = Refus::AutreUtilisateur; break;
        // A run's reasons alone.
        case quorix::EtatBase::SansDeplacement:
        case quorix::EtatBase::BaseAutreUtilisateur:
        case quorix::EtatBase::Depossedee: m_refus = Refus::Inacheve; break;
        }
        // Copied now, since `fichiers` ends with this block.
        m_dossierEnCause = fichiers.dossierEnCause();
        m_detailEnCause = fichiers.detail();
    } catch (const std::exception&) {
    }
    // Reached after an exception too. Both pointers refer to objects that last no longer than this
    // call; with m_fichiers null, ouvreFichier goes back to opening by name.
    m_fichiers = nullptr;
    m_avance = nullptr;
    if (code == 0) {
        m_refus = Refus::Aucun;
        if (avance)
            avance(1000);
    }
    // A read may have failed halfway, with counts, entries or numbers already stored: none of them
    // may stay visible. m_refus is kept for MotifRefus.
    if (code != 0) {
        const QString prefixe = m_prefixe, court = m_nomCourt;
        vide();
        m_prefixe = prefixe;
        m_nomCourt = court;
    }
    return code;
}

int baseQuorix14::ouvreFichier(const char* extension) const
{
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    if (!m_fichiers)
        return ::open(QFile::encodeName(m_prefixe + QLatin1String(extension)).constData(),
                      O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    const int fd = m_fichiers->descripteur(extension);
    // The caller gets a duplicate that it can close without closing the one held by m_fichiers.
    // Duplicates share one file offset, so a reader cannot assume that it starts at 0.
    return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

bool baseQuorix14::LecParam()
{
    // Lines 3 and 4 are the delimiters: a file that stops before them is cut.
    QStringList lignes;
    {
        quorix::LecteurTexte lecteur;
        if (!lecteur.ouvre(ouvreFichier("par")))
            return refuse(Refus::Absent);
        QString ligne;
        while (lignes.size() < 4 && lecteur.litLigne(ligne))
            lignes.push_back(ligne);
    }
    if (lignes.size() < 4)
        return refuse(Refus::Malforme);
    m_titre = lignes[0];

    std::vector<int32_t> nombres;
    const QString& l2 = lignes[1];
    qsizetype debut = 0;
    // A number is taken only when a space follows it, so the ninth needs one after it as well. A
    // tenth, if there is one, must convert but is not used.
    for (qsizetype i = 0; i < l2.size() && nombres.size() < 10; ++i) {
        if (l2.at(i) != u' ')
            continue;
        int32_t v = 0;
        if (!quorix::ConvertitEntier(QStringView(l2).mid(debut, i - debut), v))
            return refuse(Refus::Malforme);
        nombres.push_back(v);
        debut = i + 1;
    }
    if (nombres.size() < 9 || std::any_of(nombres.begin(), nombres.begin() + 9, [](int32_t v) { return v < 0; }))
        return refuse(Refus::Malforme);
    // Summed in 64 bits, as four counts of 32 bits could overflow. The four kinds must make up all
    // the entries: 100 forms, 10 punctuations, 2 key types and 5 key contents require 117.
    // Likewise form occurrences cannot exceed items, the highest frequency cannot exceed the
    // occurrences, and hapaxes cannot exceed forms.
    const int64_t somme = int64_t(nombres[3]) + nombres[6] + nombres[7] + nombres[8];
    if (somme != nombres[1] || nombres[2] > nombres[0] || nombres[4] > nombres[2]
        || nombres[5] > nombres[3])
        return refuse(Refus::Comptes);
    m_nbitem = nombres[0];
    m_nbart = nombres[1];
    m_nbocc = nombres[2];
    m_nbform = nombres[3];
    m_fmax = nombres[4];
    m_nhap = nombres[5];
    m_nbponct = nombres[6];
    m_nbcle = nombres[7];
    m_nbctnu = nombres[8];
    // No segments are attached yet; AssigneSR adds their number to this total.
    m_nbTotEntites = m_nbart;

    m_delimFormes = rogne(lignes[2]);
    m_delimSections = rogne(lignes[3]);
    return true;
}

// Reads one entry per line, as frequency, TAB, rank, TAB, text; the line's place gives the entry
// its number. The checks on single entries are made during the reading, those on totals and on
// order once all the entries are there.
bool baseQuorix14::LecDicNum()
{
    m_dico.clear();
    m_textes.clear();
    const int fd = ouvreFichier("dic");
    struct stat etat {};
    const qint64 taille = fd >= 0 && ::fstat(fd, &etat) == 0 ? qint64(etat.st_size) : 0;
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(fd))
        return refuse(Refus::Absent);
    // Every line holds at least "0", TAB, "0", TAB and a line end: a count the file cannot hold
    // is refused before anything is allocated for it.
    if (m_nbart > taille / 4 + 1)
        return refuse(Refus::Comptes);
    m_dico.reserve(size_t(m_nbart));
    m_textes.reserve(size_t(m_nbart));
    // Marks the ranks already met. Since each must be within 0 to m_nbart - 1 and new, and the
    // number of lines must be m_nbart, the ranks end up being a permutation.
    std::vector<uint8_t> rangVu(size_t(m_nbart), 0);
    TextesVus vus(m_nbart, {m_nbform, m_nbform + m_nbponct, m_nbform + m_nbponct + m_nbcle});
    QString ligne;
    while (lecteur.litLigne(ligne)) {
        // Tested before the line is stored: a line too many would also break the bound on which
        // the size of `vus` rests.
        if (int64_t(m_dico.size()) >= m_nbart)
            return refuse(Refus::Comptes);
        const qsizetype t1 = ligne.indexOf(u'\t');
        const qsizetype t2 = t1 < 0 ? -1 : ligne.indexOf(u'\t', t1 + 1);
        if (t2 < 0)
            return refuse(Refus::Malforme);
        fdicoUStr r;
        if (!quorix::ConvertitEntier(QStringView(ligne).left(t1), r.frequence)
            || !quorix::ConvertitEntier(QStringView(ligne).mid(t1 + 1, t2 - t1 - 1), r.rang) || r.frequence < 0)
            return refuse(Refus::Malforme);
        // Ranks are the places of the entries in one alphabetical order.
        if (r.rang < 0 || r.rang >= m_nbart || rangVu[size_t(r.rang)])
            return refuse(Refus::Rangs);
        rangVu[size_t(r.rang)] = 1;
        r.indexTexte = int32_t(m_dico.size());
        m_dico.push_back(r);
        // All that follows the second tab is the text, further tabs included.
        m_textes.push_back(ligne.mid(t2 + 1));
        // Must come after the push_back, because ajoute reads the text at this index.
        if (!vus.ajoute(m_textes, r.indexTexte))
            return refuse(Refus::Doublon);
    }
    if (int64_t(m_dico.size()) != m_nbart)
        return refuse(Refus::Comptes);

    // The counts of forms that the .par states, and the order of the forms that every count by
    // a frequency threshold relies on: decreasing frequency.
    int64_t occurrences = 0, items = 0;
    int32_t fmax = 0, hapax = 0;
    for (int32_t e = 0; e < m_nbart; ++e) {
        // `items` counts entries of all kinds, `occurrences` forms alone. Forms of frequencies 3,
        // 1 and 1 with one punctuation of frequency 4 give 9 items, 5 occurrences, a highest
        // frequency of 3 and 2 hapaxes.
        const int32_t f = m_dico[size_t(e)].frequence;
        items += f;
        if (e < m_nbform) {
            if (e > 0 && f > m_dico[size_t(e) - 1].frequence)
                return refuse(Refus::Ordre);
            occurrences += f;
            fmax = std::max(fmax, f);
            hapax += f == 1;
        }
    }
    // refuse() returns false, so the right-hand side both records the reason and gives the result.
    return (items == m_nbitem && occurrences == m_nbocc && fmax == m_fmax && hapax == m_nhap) || refuse(Refus::Comptes);
}

bool baseQuorix14::LecTextNum()
{
    m_tnum.clear();
    // The frequencies of the .dic are checked against the text.
    if (int64_t(m_dico.size()) != m_nbart)
        return refuse(Refus::Comptes);
    QFile f;
    const int fd = ouvreFichier("num");
    struct stat etat {};
    // The seek is needed because the descriptor may be a duplicate whose offset was moved
    // elsewhere. Once f.open succeeds, f closes the descriptor; before that, it is closed by hand
    // below.
    if (fd < 0 || ::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || ::lseek(fd, 0, SEEK_SET) != 0
        || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return refuse(Refus::Absent);
    }
    // A line holds at least one digit and its line end.
    if (m_nbitem > f.size() / 2 + 1)
        return refuse(Refus::Malforme);
    m_tnum.reserve(size_t(m_nbitem));

    QByteArray contenu;
    // A null map, whether the file is empty, not on a listed file system or refused by map(),
    // leads to the plain read below. `octets` only points into the map or into `contenu`, so f and
    // `contenu` must both last until the numbers are read.
    const uchar* carte = f.size() > 0 && carteSure(fd) ? f.map(0, f.size()) : nullptr;
    std::string_view octets;
    if (carte) {
        octets = std::string_view(reinterpret_cast<const char*>(carte), size_t(f.size()));
    } else {
        contenu = f.readAll();
        octets = std::string_view(contenu.constData(), size_t(contenu.size()));
    }
    if (octets.size() >= 2 && ((octets[0] == '\xFF' && octets[1] == '\xFE')
                               || (octets[0] == '\xFE' && octets[1] == '\xFF'))) {
        // A UTF-16 .num: decode it as text; the digits are then the same bytes again.
        QStringList lignes;
        quorix::LecteurTexte lecteur;
        if (!lecteur.ouvre(::fcntl(f.handle(), F_DUPFD_CLOEXEC, 0)))
            return refuse(Refus::Absent);
        for (QString ligne; lecteur.litLigne(ligne);)
            lignes.push_back(ligne);
        // This assignment replaces the bytes that `octets` may have been viewing, so the view has
        // to be set again right after it.
        contenu = lignes.join(u'\n').toLatin1();
        octets = std::string_view(contenu.constData(), size_t(contenu.size()));
    } else if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF") {
        // The UTF-8 byte order mark is not part of the first number.
        octets.remove_prefix(3);
    }

    std::vector<int32_t> frequences;
    std::function<void(double)> avance;
    if (m_avance)
        avance = [f = m_avance](double part) { (*f)(50 + int32_t(part * 940)); };
    if (!quorix::LitNombresNum(octets, m_nbart, m_nbitem, m_tnum, frequences, int64_t(4) << 20, avance))
        return refuse(Refus::Malforme);
    // The two files must agree entry by entry; equal totals would not show that two entries had
    // their frequencies exchanged.
    for (int32_t e = 0; e < m_nbart; ++e)
        if (frequences[size_t(e)] != m_dico[size_t(e)].frequence)
            return refuse(Refus::Comptes);
    return true;
}

// ------------------------------------------------------------------ lookups

QString baseQuorix14::RetourneGraphie(int32_t num, bool formesEtPonctSeules) const
{
    // The restriction to forms and punctuations hides keys but not segments: a number above
    // m_nbart is still looked up among them.
    const int32_t limite = formesEtPonctSeules ? m_nbform + m_nbponct : m_nbart;
    if (num < 0)
        return {};
    if (num < limite)
        return num < int32_t(m_textes.size()) ? m_textes[size_t(num)] : QString();
    if (num <= m_nbart || !m_segRep)
        return {};
    // m_nbart itself is neither an entry nor a segment, hence the further 1: with 117 entries, 118
    // is segment 0.
    const int32_t k = num - m_nbart - 1;
    if (k >= m_segRep->nbSR())
        return {};
    QString texte;
    // Each form is followed by a space, the last one too, so a segment's text ends with a space.
    for (int32_t forme : m_segRep->FormesSegment(k)) {
        texte += RetourneGraphie(forme, false);
        texte += u' ';
    }
    return texte;
}

QString baseQuorix14::RetourneGraphieAtPos(int32_t pos, bool formesEtPonctSeules) const
{
    const int32_t e = Tnum(pos);
    const int32_t limite = formesEtPonctSeules ? m_nbform + m_nbponct : m_nbart;
    if (e < 0 || e >= limite)
        return {};
    return RetourneGraphie(e, formesEtPonctSeules);
}

QString baseQuorix14::retourneGraphieU(uint32_t num) const
{
    // As num is unsigned, a negative number converted by the caller becomes very large and is
    // turned away here. Segments are not looked up.
    if (num >= m_dico.size())
        return {};
    const int32_t idx = m_dico[num].indexTexte;
    return (idx >= 0 && idx < int32_t(m_textes.size())) ? m_textes[size_t(idx)] : QString();
}

fdicoUStr baseQuorix14::RetourneLexm(int32_t num) const
{
    // A number out of range gives a record of zeros, which looks like rank 0 and frequency 0;
    // RetourneFrq and Lexg return -1 instead.
    if (num < 0 || num >= m_nbart || num >= int32_t(m_dico.size()))
        return {};
    return m_dico[size_t(num)];
}

fdicoUStr baseQuorix14::RetourneLexmAtPos(int32_t pos) const
{
    return RetourneLexm(Tnum(pos));
}

int32_t baseQuorix14::RetourneFrq(int32_t num) const
{
    if (num < 0 || num >= m_nbart || num >= int32_t(m_dico.size()))
        return -1;
    return m_dico[size_t(num)].frequence;
}

int32_t baseQuorix14::RetourneFrqAtPos(int32_t pos) const
{
    return RetourneFrq(Tnum(pos));
}

int32_t baseQuorix14::Lexg(int32_t num) const
{
    if (num < 0 || num >= m_nbart || num >= int32_t(m_dico.size()))
        return -1;
    return m_dico[size_t(num)].rang;
}

int32_t baseQuorix14::RetourneNbFormesSupEgalFqMin(int32_t fqMin) const
{
    // Stopping at the first form below the threshold is right only because LecDicNum refuses forms
    // that are not by decreasing frequency. Frequencies 9, 4, 4, 1 with a threshold of 4 give 3,
    // which is also the number of the first form left out.
    int32_t n = 0;
    const int32_t borne = std::min<int32_t>(m_nbform, int32_t(m_dico.size()));
    while (n < borne && m_dico[size_t(n)].frequence >= fqMin)
        ++n;
    return n;
}

namespace {

// Walks the entries from debut up to, but not including, fin, and returns the entry number of the
// first match, or -1. Equality is the collator's and not that of QString, so an index by exact
// text could not simply take its place.
int32_t cherche(const std::vector<QString>& textes, int32_t debut, int32_t fin, const QString& texte)
{
    quorix::Collateur& c = quorix::Collateur::instance();
    fin = std::min<int32_t>(fin, int32_t(textes.size()));
    for (int32_t i = std::max(debut, 0); i < fin; ++i)
        if (c.egalLocale(textes[size_t(i)], texte))
            return i;
    return -1;
}

}  // namespace

int32_t baseQuorix14::LocFormDic(const QString& texte, bool formesEtPonctSeules) const
{
    return cherche(m_textes, 0, formesEtPonctSeules ? m_nbform + m_nbponct : m_nbart, texte);
}

int32_t baseQuorix14::getNumCle(const QString& nomCle) const
{
    return cherche(m_textes, m_nbform + m_nbponct, m_nbart, nomCle);
}

int32_t baseQuorix14::getNumCtnu(const QString& contenu) const
{
    // The result is a number among all the entries, not a place among the contents.
    return cherche(m_textes, m_nbform + m_nbponct + m_nbcle, m_nbart, contenu);
}

std::vector<int32_t> baseQuorix14::LocOccFor(int32_t num) const
{
    std::vector<int32_t> positions;
    if (num >= 0 && num < m_nbart) {
        // The frequency was checked against the text on loading, so it is the exact number of
        // positions to come. The walk goes forward, which leaves them in increasing order.
        positions.reserve(size_t(std::max(RetourneFrq(num), 0)));
        const int32_t n = int32_t(m_tnum.size());
        const int32_t* t = m_tnum.data();
        for (int32_t p = 0; p < n; ++p)
            if (t[p] == num)
                positions.push_back(p);
    } else if (num > m_nbart && m_segRep) {
        const int32_t k = num - m_nbart - 1;
        if (k < m_segRep->nbSR())
            positions = m_segRep->LocOccSeg(k);
    }
    return positions;
}

std::vector<int32_t> baseQuorix14::LocOccFor(const int32_t* nums, int32_t nb) const
{
    std::vector<int32_t> positions;
    if (!nums || nb <= 0)
        return positions;
    // One flag per entry lets a single walk of the text serve any number of entries, and an entry
    // named twice in nums still gives each position once.
    std::vector<uint8_t> membre(size_t(std::max(m_nbart, 0)), 0);
    bool unMembre = false;
    for (int32_t i = 0; i < nb; ++i)
        if (nums[i] >= 0 && nums[i] < m_nbart) {
            membre[size_t(nums[i])] = 1;
            unMembre = true;
        }
    if (unMembre) {
        const int32_t n = int32_t(m_tnum.size());
        const int32_t* t = m_tnum.data();
        // Indexing by t[p] requires every number of the text to lie within 0 to m_nbart - 1.
        for (int32_t p = 0; p < n; ++p)
            if (membre[size_t(t[p])])
                positions.push_back(p);
    }
    if (m_segRep) {
        const int32_t nbSR = m_segRep->nbSR();
        for (int32_t i = 0; i < nb; ++i) {
            const int32_t k = nums[i] - m_nbart - 1;
            if (nums[i] > m_nbart && k < nbSR) {
                // A segment's positions are added as they come, without comparison with those
                // already there, so a position shared by two of the numbers asked for appears
                // twice.
                const std::vector<int32_t> seg = m_segRep->LocOccSeg(k);
                positions.insert(positions.end(), seg.begin(), seg.end());
            }
        }
    }
    // The segments' positions were appended after those of the entries, so the whole has to be put
    // back in text order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// ----------------------------------------------------------------- contexts

namespace {

quorix::TablesContexte tablesContexte(const std::vector<int32_t>& tnum, const std::vector<fdicoUStr>& dico,
                                      int32_t nbart, int32_t numMax, const std::set<int32_t>& autres)
{
    quorix::TablesContexte t;
    // Borrowed, not copied: the tables are valid only while the base's text stays unchanged.
    t.tnum = tnum.data();
    t.nbitem = int32_t(tnum.size());
    t.rang.assign(size_t(std::max(nbart, 0)), -1);
    t.saute.assign(size_t(std::max(nbart, 0)), 0);
    for (int32_t e = 0; e < nbart; ++e) {
        if (e < int32_t(dico.size()))
            t.rang[size_t(e)] = dico[size_t(e)].rang;
        // An entry is skipped in the contexts when its number is above numMax and not listed in
        // `autres`. With numMax 99 and `autres` holding 105, entries 0 to 99 and 105 count, while
        // 100 is passed over.
        t.saute[size_t(e)] = e > numMax && autres.find(e) == autres.end();
    }
    return t;
}

}  // namespace

bool baseQuorix14::Compar(int32_t a, int32_t b, int32_t sens, int32_t numMaxOrdinaire,
                          const std::set<int32_t>& autres) const
{
    // The tables are rebuilt at every call, at a cost that grows with the number of entries; to
    // sort many positions, TriCont builds them once.
    return tablesContexte(m_tnum, m_dico, m_nbart, numMaxOrdinaire, autres).compar(a, b, sens);
}

void baseQuorix14::TriCont(int32_t* positions, int32_t n, int32_t sens, int32_t numMaxOrdinaire,
                           const std::set<int32_t>& autres, const std::function<void(int32_t)>& avance) const
{
    if (sens == 0 || n < 2 || !positions)
        return;
    // The work area belongs to the base and is written to although this method is const, so two
    // sorts of one base must not run at the same time.
    quorix::TriContextes(tablesContexte(m_tnum, m_dico, m_nbart, numMaxOrdinaire, autres), positions, n, sens,
                         avance, m_travailContextes.get());
}

void baseQuorix14::AssigneSR(InterfaceSegRep* segments)
{
    // The segments must outlive their attachment, as only the pointer is kept; null detaches them.
    // Their number is read once, here, for the two totals, whereas the lookups ask nbSR() each
    // time.
    m_segRep = segments;
    m_nbFormSup = segments ? segments->nbSR() : 0;
    m_nbTotEntites = m_nbform + m_nbponct + m_nbcle + m_nbctnu + m_nbFormSup;
}

// Turns the rank of a form occurrence, counted from 1, into its text position, by counting only
// numbers below m_nbform. With 100 forms and the text 3, 101, 7, the second occurrence is at
// position 2. When the text has fewer than k occurrences the result is m_nbitem, one past the last
// position.
int32_t baseQuorix14::numOcc2numItem(int32_t k) const
{
    int32_t compte = 0;
    const int32_t n = int32_t(m_tnum.size());
    for (int32_t p = 0; p < n; ++p) {
        if (m_tnum[size_t(p)] < m_nbform)
            ++compte;
        if (compte == k)
            return p;
    }
    return m_nbitem;
}
