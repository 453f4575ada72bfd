// The segmenter cuts the text into parts that threads tokenize apart, each with a dictionary of
// its own, and merges them. Whatever the parts and threads, the files must be those that a
// plain tokenizer over the whole decoded text gives: this one, written apart, with a map for
// a dictionary and pairwise collation for the ranks.

#include "segmenter_outils.h"

#include "Collateur.h"

#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <random>
#include <utility>

using namespace segtest;

namespace {

struct Attendu {
    std::vector<QString> items;  // kind character, then text
    bool cleMalFormee = false;
};

// The whole file decoded as a reader would: its mark dropped, UTF-8 without one.
QString decode(const QByteArray& octets)
{
    QStringConverter::Encoding encodage = QStringConverter::Utf8;
    qsizetype saut = 0;
    if (octets.startsWith("\xFF\xFE")) {
        encodage = QStringConverter::Utf16LE;
        saut = 2;
    } else if (octets.startsWith("\xFE\xFF")) {
        encodage = QStringConverter::Utf16BE;
        saut = 2;
    } else if (octets.startsWith("\xEF\xBB\xBF")) {
        saut = 3;
    }
    QStringDecoder d(encodage, QStringConverter::Flag::ConvertInitialBom);
    QString texte = d.decode(octets.mid(saut));
    texte += d.decode(QByteArrayView());
    // Qt's decoder keeps a last byte alone to itself; the reader gives it as U+FFFD.
    if (encodage != QStringConverter::Utf8 && (octets.size() - saut) % 2 != 0)
        texte += QChar(QChar::ReplacementCharacter);
    return texte;
}

class Tokeniseur {
public:
    Tokeniseur(const QString& texte, const Delimiteurs& d)
        : m_t(texte), m_sep(d.separateurs.toUcs4()), m_fixes(d.fixes.toUcs4()),
          m_ponct((d.formes + d.sections).toUcs4())
    {
    }

    Attendu tokenise()
    {
        while (m_i < m_t.size()) {
            const char32_t c = lit();
            if (c == u'<') {
                cle();
            } else if (dans(m_sep, c)) {
            } else if (dans(m_fixes, c) || dans(m_ponct, c)) {
                if (c == u'\n')
                    m_r.items.push_back("2 ");
                else if (c != u'\r')
                    m_r.items.push_back(u'1' + texteDe(c));
            } else if (c >= 0x21) {
                mot(c);
            }
        }
        return m_r;
    }

private:
    static bool dans(const QList<uint>& ensemble, char32_t c) { return ensemble.contains(uint(c)); }
    static QString texteDe(char32_t c)
    {
        if (c <= 0xFFFF)
            return QString(QChar(char16_t(c)));
        const QChar paire[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
        return QString(paire, 2);
    }
    // The next character: a surrogate pair as one, an unpaired surrogate as U+FFFD (UTF-8 has
    // no place for it).
    char32_t suivant(qsizetype& unites) const
    {
        const QChar u = m_t.at(m_i);
        if (u.isHighSurrogate() && m_i + 1 < m_t.size() && m_t.at(m_i + 1).isLowSurrogate()) {
            unites = 2;
            return QChar::surrogateToUcs4(u, m_t.at(m_i + 1));
        }
        unites = 1;
        return u.isSurrogate() ? char32_t(0xFFFD) : u.unicode();
    }
    char32_t lit()
    {
        qsizetype n = 0;
        const char32_t c = suivant(n);
        m_i += n;
        return c;
    }
    bool finDeMot(char32_t c) const
    {
        return c == u'\n' || c == u'\r' || dans(m_sep, c) || dans(m_fixes, c) || dans(m_ponct, c);
    }

    // Words longer than 299 units go on in a new token; a pair is never split.
    void mot(char32_t premier)
    {
        QString m = u'0' + texteDe(premier);
        while (m_i < m_t.size()) {
            qsizetype n = 0;
            const char32_t c = suivant(n);
            if (finDeMot(c))
                break;
            if (m.size() + n > 300) {
                m_r.items.push_back(m);
                m = QStringLiteral("0");
            }
            m += texteDe(c);
            m_i += n;
        }
        m_r.items.push_back(m);
    }

    enum class Arret { Attendu, FinLigne, Limite, FinTexte };
    // Up to `attendu`, a TAB or a line end (none of them kept), or 60 units (the 60th not kept).
    Arret partie(char16_t attendu, QString& texte, bool& lu)
    {
        lu = false;
        qsizetype unites = 0;
        while (m_i < m_t.size()) {
            const qsizetype avant = m_i;
            const char32_t c = lit();
            lu = true;
            if (c == attendu)
                return Arret::Attendu;
            if (c == u'\t' || c == u'\n' || c == u'\r')
                return Arret::FinLigne;
            unites += m_i - avant;
            if (unites >= 60)
                return Arret::Limite;
            texte += texteDe(c);
        }
        return Arret::FinTexte;
    }
    void cle()
    {
        QString type, contenu;
        bool lu = false;
        const Arret a = partie(u'=', type, lu);
        m_r.items.push_back(u'3' + type);
        m_r.cleMalFormee |= a != Arret::Attendu;
        if (a == Arret::FinLigne || a == Arret::FinTexte)
            return;
        const Arret b = partie(u'>', contenu, lu);
        if (lu)
            m_r.items.push_back(u'4' + contenu);
        m_r.cleMalFormee |= b != Arret::Attendu;
    }

    const QString m_t;
    const QList<uint> m_sep, m_fixes, m_ponct;
    qsizetype m_i = 0;
    Attendu m_r;
};

struct Fichiers {
    QByteArray dic, num, compteurs;
};

// The .dic, the .num and the counts line of the .par those items make.
Fichiers fichiersDe(const Attendu& a)
{
    std::map<QString, int32_t> freq;
    for (const QString& t : a.items)
        ++freq[t];
    std::vector<QString> rangs;
    for (const auto& [t, f] : freq)
        rangs.push_back(t);
    quorix::Collateur& coll = quorix::Collateur::instance();
    std::sort(rangs.begin(), rangs.end(), [&](const QString& x, const QString& y) { return coll.compare(x, y) < 0; });
    std::stable_sort(rangs.begin(), rangs.end(), [](const QString& x, const QString& y) { return x[0] < y[0]; });
    std::map<QString, int32_t> rang;
    for (size_t r = 0; r < rangs.size(); ++r)
        rang[rangs[r]] = int32_t(r);

    std::vector<QString> entrees = rangs;
    const auto finFormes = std::partition_point(entrees.begin(), entrees.end(), [](const QString& t) { return t[0] == u'0'; });
    std::sort(entrees.begin(), finFormes, [&](const QString& x, const QString& y) {
        return freq[x] != freq[y] ? freq[x] > freq[y] : rang[x] < rang[y];
    });
    std::map<QString, int32_t> numero;
    Fichiers f;
    f.dic = "\xEF\xBB\xBF";
    bool correct = !a.cleMalFormee;
    int32_t nbFormes = 0, fmax = 0, hapax = 0, ponct = 0, cles = 0, contenus = 0, mots = 0;
    for (size_t e = 0; e < entrees.size(); ++e) {
        const QString& t = entrees[e];
        numero[t] = int32_t(e);
        const QString graphie = t[0] == u'2' ? QString::fromUtf8("¶") : t.mid(1);
        f.dic += (QString::number(freq[t]) + u'\t' + QString::number(rang[t]) + u'\t' + graphie).toUtf8() + "\r\n";
        correct = correct && !t.contains(u'>') && t.size() <= 60;
        switch (t[0].unicode()) {
        case u'0':
            ++nbFormes;
            mots += freq[t];
            fmax = std::max(fmax, freq[t]);
            hapax += freq[t] == 1;
            break;
        case u'1': case u'2': ++ponct; break;
        case u'3': ++cles; break;
        default: ++contenus; break;
        }
    }
    f.num = "\xEF\xBB\xBF";
    for (const QString& t : a.items)
        f.num += QByteArray::number(numero[t]) + "\r\n";
    for (const int32_t v : {int32_t(a.items.size()), int32_t(freq.size()), mots, nbFormes, fmax, hapax, ponct, cles, contenus})
        f.compteurs += QByteArray::number(v) + ' ';
    f.compteurs += correct ? "1 " : "0 ";
    return f;
}

template <size_t N>
QByteArray octets(const char (&s)[N])
{
    return QByteArray(s, qsizetype(N - 1));
}

QByteArray utf16le(const QString& texte)
{
    QByteArray o("\xFF\xFE", 2);
    for (const QChar c : texte) {
        o += char(c.unicode() & 0xFF);
        o += char(c.unicode() >> 8);
    }
    return o;
}

// A few thousand tokens of every kind on lines of every length, LF and CR LF.
QByteArray texteMele()
{
    const char* const morceaux[] = {"le", "chat", "Été", "été", "œuvre", "мир", "a𝄞b", "x1", ".", ",", "§",
                                    "¶", "'", "<auteur=Zola>", "<date=1890>", "<lieu=Paris", "\t", "  "};
    uint32_t graine = 2718;
    QByteArray t;
    for (int i = 0; i < 4000; ++i) {
        graine = graine * 1103515245u + 12345u;
        const uint32_t x = graine >> 8;
        t += morceaux[x % std::size(morceaux)];
        t += (x >> 8) % 9 == 0 ? ((x >> 12) % 2 ? "\r\n" : "\n") : " ";
    }
    return t;
}

// The static settings of the segmenter, put back after each case.
struct Reglages {
    ~Reglages()
    {
        pivotext15d::TailleMorceau = taille;
        pivotext15d::NbFils = 0;
    }
    const qint64 taille = pivotext15d::TailleMorceau;
};

}  // namespace

TEST_F(SegmenterTest, AnyPartsAndThreadsGiveThePlainTokenizersFiles)
{
    const QString a299 = QString(299, u'a');
    QByteArray lignes16;  // past the reader's 1 MB chunks, a pair across each boundary
    {
        QString t;
        while (t.size() < 700000)
            t += QString::fromUtf8("ligne 𝄞 <n=") + QString::number(t.size() % 97) + QStringLiteral(">\r\n");
        lignes16 = utf16le(t);
    }
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool lourd = false;  // one setting only
    };
    const Cas cas[] = {
        {"prose", "\xEF\xBB\xBF<auteur=Zola><date=1890>\r\nLe chat, l'été ; le chat !\r\n§\r\nÉté ¶ été.\nLe"},
        {"keys", "<date>\nx <a=b\tc> <" + QByteArray(61, 'k') + "=v> <k=" + QByteArray(70, 'v') + ">\n<=>\n>a<ab"},
        {"outside the BMP", "a𝄞b 𝄞 c " + QString(200, QChar(0x2603)).toUtf8() + "𝄞" + QByteArray(250, 'z') + "𝄞𝄞 fin\n"},
        {"ill-formed bytes", octets("ok \xFF mot\n\xC3( x\n\xE0x\xC3\x80 y\nA\0B \0\n\xED\xA0\x80 fin \xE2\x82")},
        {"over-long words", (a299 + ' ' + QString(300, u'b') + '\n' + QString(301, u'c') + ' ' + QString(650, u'd') +
                             '\n' + QString(400, QChar(0xE9)) + '.')
                                .toUtf8()},
        {"line ends", "a\rb\nc\r\nd\n\re\r\r\nf"},
        {"marks", "\xEF\xBB\xBF" "début \xEF\xBB\xBF milieu\n"},
        {"UTF-16", utf16le(QString::fromUtf8("Le 𝄞 chat\r\nl'été <a=b>\n") + QChar(0xD834) + u'x' + QChar(0xDD1E) + u'\n')},
        {"UTF-16 over several reads", lignes16, true},
        {"UTF-16 of an odd number of bytes", utf16le(QStringLiteral("un deux\r\ntrois")) + "x"},
        {"mixed", texteMele()},
        {"one-byte tokens of every kind", QByteArray("a , <a=a> <,=,> a.\n<a=,>\n,\n").repeated(40)},
        {"no line end", "un deux trois"},
        {"empty", ""},
    };
    const Delimiteurs d;
    Reglages reglages;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Fichiers attendu = fichiersDe(Tokeniseur(decode(c.octets), d).tokenise());
        // What is not text, as the reader of the whole text counts it.
        QTemporaryDir ici;
        ecritOctets(ici.filePath("t.txt"), c.octets);
        quorix::LecteurTexte lecteur(ici.filePath("t.txt"));
        for (QString ligne; lecteur.litLigne(ligne);) {
        }
        const quorix::ControleTexte& controle = lecteur.controle();
        std::vector<std::pair<qint64, int>> reglagesCas = {{1, 1}, {5, 3}, {64, 8}, {1 << 20, 2}};
        if (c.lourd)
            reglagesCas = {{1 << 20, 3}};
        for (const auto& [taille, fils] : reglagesCas) {
            SCOPED_TRACE(QStringLiteral("parts of %1 bytes, %2 threads").arg(taille).arg(fils).toStdString());
            pivotext15d::TailleMorceau = taille;
            pivotext15d::NbFils = fils;
            QTemporaryDir dir;
            pivotext15d seg;
            const QString rep = segmente(dir, "t.txt", c.octets, d, &seg);
            ASSERT_FALSE(rep.isEmpty());
            EXPECT_EQ(litOctets(rep + "t.dic"), attendu.dic);
            EXPECT_EQ(litOctets(rep + "t.num"), attendu.num);
            QStringList par;
            ASSERT_TRUE(quorix::LitPremieresLignes(rep + "t.par", 2, par));
            EXPECT_EQ(par.value(1).toUtf8(), attendu.compteurs);
            EXPECT_EQ(seg.NbSequencesInvalides(), controle.nbInvalides());
            EXPECT_EQ(seg.NbNuls(), controle.nbNuls());
            EXPECT_EQ(seg.PremiereLigneFautive(), controle.premiereLigne());
        }
    }
}

// A line far longer than a part, which its part takes whole, with an ill-formed byte near its
// end so that it takes the long way, and a character of four bytes across each of its MiB; prose
// after it for the other threads. Its numbers and its lines of .num are more than one buffer holds.
TEST_F(SegmenterTest, ALineLongerThanThePartsGivesThePlainTokenizersFiles)
{
    const QByteArray mots[] = {"le ", "chat ", "noir, ", "\xC3\xA9t\xC3\xA9 ", "a "};
    QByteArray t;
    for (size_t i = 0; t.size() < (qsizetype(17) << 18); ++i) {
        const qsizetype mio = t.size() >> 20;
        if (((t.size() + 8) >> 20) > mio) {
            t += QByteArray((mio + 1) * (1 << 20) - 2 - t.size(), ' ');
            t += "\xF0\x9D\x84\x9E";
        }
        t += mots[i % std::size(mots)];
    }
    t.insert(t.size() - 100, '\xFF');
    t += '\n';
    while (t.size() < (qsizetype(9) << 19))
        t += "une ligne de prose\n";
    const Delimiteurs d;
    Reglages reglages;
    const Fichiers attendu = fichiersDe(Tokeniseur(decode(t), d).tokenise());
    pivotext15d::TailleMorceau = 64 << 10;
    pivotext15d::NbFils = 3;
    QTemporaryDir dir;
    pivotext15d seg;
    const QString rep = segmente(dir, "t.txt", t, d, &seg);
    ASSERT_FALSE(rep.isEmpty());
    EXPECT_EQ(litOctets(rep + "t.dic"), attendu.dic);
    EXPECT_EQ(litOctets(rep + "t.num"), attendu.num);
    EXPECT_EQ(seg.NbSequencesInvalides(), 1);
    EXPECT_EQ(seg.PremiereLigneFautive(), 1);
}

// Words run through ASCII bytes one at a time and through two-byte characters two at a time:
// random mixes of those, of the characters that stop that run (longer ones, two-byte ones whose
// lead byte some delimiter shares, ill-formed bytes) and of delimiters, cut anywhere.
TEST_F(SegmenterTest, RandomMixesOfByteRunsGiveThePlainTokenizersFiles)
{
    const char* const morceaux[] = {"a",  "Zb", "7",  "é",  "жЖ", "Ω",    "¢",  "§", "¶",  "€", "𝄞",   "\xC3",
                                    "\x80", "\xD0", "\xE2\x82", " ", "\n", "\r\n", ",", "'", "<k=v>", "<", "\t"};
    const Delimiteurs d;
    Reglages reglages;
    std::mt19937 alea(5402);
    std::uniform_int_distribution<size_t> morceau(0, std::size(morceaux) - 1);
    std::uniform_int_distribution<int> longueur(1, 400);
    for (int essai = 0; essai < 100; ++essai) {
        QByteArray t;
        for (int n = longueur(alea); n > 0; --n)
            t += morceaux[morceau(alea)];
        SCOPED_TRACE(t.toPercentEncoding().toStdString());
        const Fichiers attendu = fichiersDe(Tokeniseur(decode(t), d).tokenise());
        for (const auto& [taille, fils] : {std::pair<qint64, int>{1 << 20, 1}, {7, 2}}) {
            pivotext15d::TailleMorceau = taille;
            pivotext15d::NbFils = fils;
            QTemporaryDir dir;
            const QString rep = segmente(dir, "t.txt", t, d);
            ASSERT_FALSE(rep.isEmpty());
            ASSERT_EQ(litOctets(rep + "t.dic"), attendu.dic) << taille << " bytes a part, " << fils << " threads";
            ASSERT_EQ(litOctets(rep + "t.num"), attendu.num) << taille << " bytes a part, " << fils << " threads";
        }
    }
}

// More distinct forms than 65 535, each met again later in the text, in other parts and on other
// threads: the numbers of the late ones are as large as the dictionary, the early ones small, and
// the forms of a thread's first part that the first thread did not meet change size in the merge.
TEST_F(SegmenterTest, MoreFormsThanSixteenBitsNumberGiveThePlainTokenizersFiles)
{
    constexpr int kFormes = 66'000;
    QByteArray t;
    for (int i = 0; i < kFormes; ++i)
        t += "f" + QByteArray::number(i) + (i % 20 == 19 ? "\n" : " ");
    for (int i = 0; i < 6'000; ++i)
        t += "g" + QByteArray::number(i) + (i % 20 == 19 ? "\n" : " ");
    for (int i = kFormes - 1; i >= 0; i -= 6)
        t += "f" + QByteArray::number(i) + (i % 7 == 0 ? ",\n" : " le ");
    const Delimiteurs d;
    Reglages reglages;
    const Fichiers attendu = fichiersDe(Tokeniseur(decode(t), d).tokenise());
    for (const auto& [taille, fils] : {std::pair<qint64, int>{256 << 10, 3}, {64 << 10, 4}, {64 << 10, 1}}) {
        SCOPED_TRACE(QStringLiteral("parts of %1 bytes, %2 threads").arg(taille).arg(fils).toStdString());
        pivotext15d::TailleMorceau = taille;
        pivotext15d::NbFils = fils;
        QTemporaryDir dir;
        const QString rep = segmente(dir, "t.txt", t, d);
        ASSERT_FALSE(rep.isEmpty());
        EXPECT_EQ(litOctets(rep + "t.dic"), attendu.dic);
        EXPECT_EQ(litOctets(rep + "t.num"), attendu.num);
    }
}
