/*
 * Tests the launching of the external tools, first with small shell scripts under a tool's name,
 * then with the real executables. The exchange goes through files in the tools folder: the
 * launcher writes a param file, the tool runs in that folder and leaves a result file or an error
 * file, and the launcher answers from what it finds there. DossierOutils gives each test a private
 * folder for this, and encode() makes the input bytes. The real tools are held to exact results,
 * to a stated reason when they refuse an input, and to leaving no partial file.
 */
#include "../FichiersEssai.h"
#include "../OutilsEssai.h"
#include "EncodagesConnus.h"
#include "OutilsExternes.h"
#include "TexteUtf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/stat.h>

#include <tuple>

#include <string>

namespace {

using essai::ecritOctets;
using essai::litOctets;

// A tools folder of its own for each test, so that parallel runs never share exchange files.
class DossierOutils {
public:
    // rep ends with a slash because file names are appended to it directly. It is built from dir,
    // which must stay declared before it, as members are initialised in the order of their
    // declaration.
    DossierOutils() : rep(dir.path() + "/") {}
    // Puts a shell script under the name of a tool, with the execute permission needed to start
    // it, so that a test decides which exchange files the tool leaves.
    void script(const QString& nom, const QByteArray& corps)
    {
        ecritOctets(rep + nom, "#!/bin/sh\n" + corps + "\n");
        QFile::setPermissions(rep + nom, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void copieVrai(const QString& nom) { essai::CopieOutil(nom, rep); }
    QTemporaryDir dir;
    QString rep;
};

// Returns empty bytes when iconv does not know the encoding or when the encoding lacks a character
// of the text. A caller must choose text that fits, or it would test an empty file instead.
// UTF-16LE and UTF-16BE add no byte order mark, so the tests put it in front themselves.
QByteArray encode(const std::string& utf8, const char* encodage)
{
    iconv_t cd = iconv_open(encodage, "UTF-8");
    if (cd == iconv_t(-1))
        return {};
    std::string entree = utf8;
    // Four output bytes for each input byte cover the widest case, ASCII in a four-byte encoding.
    // iconv counts ns down, so the size minus ns is the length written.
    std::string sortie(entree.size() * 4 + 16, '\0');
    char* e = entree.data();
    char* s = sortie.data();
    size_t ne = entree.size(), ns = sortie.size();
    const size_t r = iconv(cd, &e, &ne, &s, &ns);
    iconv_close(cd);
    if (r == size_t(-1))
        return {};
    return QByteArray(sortie.data(), qsizetype(sortie.size() - ns));
}

}  // namespace

TEST(LanceurOutils, ExchangeFilesDecideTheAnswer)
{
    struct Cas { const char* nom; QByteArray script; bool perime; const char* attendu; };
    // Each script shows one rule. Only the first line counts, without its CR; an error file
    // overrides an answer; the answer of a killed tool is not used although its file is there. The
    // last script copies the param file, so the path comes back with its accent, and with "; rm
    // -rf x" as plain characters of the name.
    const Cas cas[] = {
        {"answer", "printf 'ISO-8859-1\\r\\nignored\\r\\n' > encodetecte.txt", false, "ISO-8859-1"},
        {"error wins", "echo X > encodetecte.txt; echo e > detectenco-erreur.txt", false, ""},
        {"stale answer deleted first", "exit 0", true, ""},
        {"empty first line", "printf '\\r\\nUTF-8\\r\\n' > encodetecte.txt", false, ""},
        {"abnormal exit", "echo UTF-8 > encodetecte.txt; kill -9 $$", false, ""},
        {"runs in the tools folder, path as data", "cat param-detectenco.txt > encodetecte.txt", false,
         "/a dir/été; rm -rf x"},
    };
    for (const Cas& c : cas) {
        DossierOutils d;
        d.script("detect-encoding-quorix", c.script);
        if (c.perime)
            ecritOctets(d.rep + "encodetecte.txt", "UTF-8\r\n");
        EXPECT_EQ(quorix::RetourneEncodageDetecte(d.rep, QString::fromUtf8("/a dir/été; rm -rf x")),
                  QString::fromUtf8(c.attendu))
            << c.nom;
        // This param file holds the path alone, in UTF-8 and without a line end, unlike the two
        // lines that the transcoder gets.
        EXPECT_EQ(litOctets(d.rep + "param-detectenco.txt"), QByteArray("/a dir/\xC3\xA9t\xC3\xA9; rm -rf x")) << c.nom;
    }
    // Even when the tool cannot be started, an answer left in the folder must not be taken for a
    // new one.
    DossierOutils vide;
    ecritOctets(vide.rep + "encodetecte.txt", "UTF-8\r\n");
    EXPECT_EQ(quorix::RetourneEncodageDetecte(vide.rep, "/x.txt"), "");  // the tool is missing
    EXPECT_FALSE(quorix::LanceOutil(vide.rep + "detect-encoding-quorix", vide.rep));
}

TEST(LanceurOutils, TranscoderRunnerRemovesStaleFiles)
{
    DossierOutils d;
    d.script("recodeur", "exit 0");  // a tool that writes nothing
    ecritOctets(d.rep + "in.txt", "stale");
    ecritOctets(d.rep + "erreur-recodeur-utf8.txt", "old");
    // The tool ends with code 0, yet the launch counts as failed, since no in.txt came out of it.
    // If the old in.txt were left there, the failure would pass for a success.
    EXPECT_FALSE(quorix::LanceRecodeur(d.rep, "/src.txt", "WINDOWS-1252"));
    EXPECT_FALSE(QFile::exists(d.rep + "in.txt"));
    EXPECT_FALSE(QFile::exists(d.rep + "erreur-recodeur-utf8.txt"));
    EXPECT_EQ(litOctets(d.rep + "param-recodeur-utf8.txt"), QByteArray("/src.txt\r\nWINDOWS-1252\r\n"));
}

TEST(OutilsReels, DetectorNamesSamples)
{
    DossierOutils d;
    d.copieVrai("detect-encoding-quorix");
    const std::string francais =
        "Le cœur a ses raisons que la raison ne connaît point ; on le sait en mille choses. "
        "C'est le cœur qui sent Dieu, et non la raison. Voilà ce que c'est que la foi : Dieu "
        "sensible au cœur, non à la raison. L'été dernier, à Paris, les élèves étaient très fiers.";
    // ISO-8859-1 has no œ, so encode() would return nothing for the original text. The loop ends
    // because "oe" contains no œ.
    std::string latin1 = francais;
    for (size_t p; (p = latin1.find("œ")) != std::string::npos;)
        latin1.replace(p, std::string("œ").size(), "oe");
    struct Cas { const char* nom; QByteArray octets; std::vector<QString> attendus; };
    // Several names are accepted where the bytes mean the same text in each: é is E9 in
    // ISO-8859-1, WINDOWS-1252 and ISO-8859-15. The euro sign and the dash of the cp1252 case lie
    // between 80 and 9F, where ISO-8859-1 has control codes, so a single name is right there.
    const Cas cas[] = {
        {"utf8", QByteArray::fromStdString(francais), {"UTF-8"}},
        {"utf8 bom", "\xEF\xBB\xBF" + QByteArray::fromStdString(francais), {"UTF-8"}},
        {"ascii", "plain ascii text\r\n", {"UTF-8"}},
        {"empty", "", {"UTF-8"}},
        {"latin1", encode(latin1, "ISO-8859-1"), {"ISO-8859-1", "WINDOWS-1252", "ISO-8859-15"}},
        {"cp1252", encode(francais + " Prix : 10 € — « guillemets ».", "WINDOWS-1252"), {"WINDOWS-1252"}},
        {"utf16le", "\xFF\xFE" + encode(francais, "UTF-16LE"), {"UTF-16LE"}},
        {"utf16be", "\xFE\xFF" + encode(francais, "UTF-16BE"), {"UTF-16BE"}},
        // Without a mark, by the zero bytes of its Latin letters.
        {"utf16le no mark", encode(francais, "UTF-16LE"), {"UTF-16LE"}},
        {"utf16be no mark", encode(francais, "UTF-16BE"), {"UTF-16BE"}},
        // Short Western texts that uchardet alone calls WINDOWS-1250 or MAC-CENTRALEUROPE.
        {"short latin1", encode("L'été à Paris", "ISO-8859-1"), {"ISO-8859-1", "WINDOWS-1252"}},
        {"shorter latin1", encode("Ny, já!", "ISO-8859-1"), {"ISO-8859-1", "WINDOWS-1252"}},
        {"short spanish", encode("¿Qué año?", "ISO-8859-1"), {"ISO-8859-1", "WINDOWS-1252"}},
        // Texts of other Latin languages and other scripts keep their own encoding.
        {"czech", encode("Příliš žluťoučký kůň úpěl ďábelské ódy.", "ISO-8859-2"), {"ISO-8859-2"}},
        {"polish", encode("Zażółć gęślą jaźń, mówił pan Łukasz.", "WINDOWS-1250"), {"WINDOWS-1250"}},
        {"turkish", encode("Türkçe öğrenmek için şimdi başlayın, İstanbul güzel.", "WINDOWS-1254"),
         {"ISO-8859-9", "WINDOWS-1254"}},
        {"russian", encode("Съешь же ещё этих мягких французских булок", "WINDOWS-1251"), {"WINDOWS-1251"}},
        {"japanese", encode("日本語のテキストです。漢字とかなが混ざっています。", "SHIFT_JIS"), {"SHIFT_JIS"}},
    };
    for (const Cas& c : cas) {
        const QString f = d.rep + c.nom + ".txt";
        ecritOctets(f, c.octets);
        const QString nom = quorix::RetourneEncodageDetecte(d.rep, f);
        EXPECT_NE(std::find(c.attendus.begin(), c.attendus.end(), nom), c.attendus.end())
            << c.nom << " -> " << nom.toStdString();
        const bool connu = std::any_of(quorix::kEncodagesConnus.begin(), quorix::kEncodagesConnus.end(),
                                       [&](std::string_view e) { return nom.toStdString() == e; });
        EXPECT_TRUE(connu) << c.nom;
    }
    EXPECT_EQ(quorix::RetourneEncodageDetecte(d.rep, d.rep + "absent.txt"), "");
    EXPECT_TRUE(QFile::exists(d.rep + "detectenco-erreur.txt"));
}

TEST(OutilsReels, TranscoderRoundTripsEveryKnownEncoding)
{
    DossierOutils d;
    d.copieVrai("recodeur");
    // ASCII characters only, so that the same text can be written in each known encoding. The mix
    // of CR LF and LF shows that line ends pass unchanged.
    const std::string texte = "Quorix 5.10\r\nline two\n";
    for (std::string_view nom : quorix::kEncodagesConnus) {
        const QByteArray octets = encode(texte, std::string(nom).c_str());
        // Empty bytes mean that iconv could not encode the text; stopping here keeps that apart
        // from a failure of the tool.
        ASSERT_FALSE(octets.isEmpty()) << nom;
        const QString source = d.rep + "source é.TXT";
        ecritOctets(source, octets);
        ASSERT_TRUE(quorix::LanceRecodeur(d.rep, source, QString::fromLatin1(nom.data(), qsizetype(nom.size()))))
            << nom;
        EXPECT_EQ(litOctets(d.rep + "in.txt"), "\xEF\xBB\xBF" + QByteArray::fromStdString(texte)) << nom;
    }
    // A French text through Latin-1 and through UTF-16 with its own mark.
    const std::string francais = "Voilà l'été, déjà !";
    // The mark of the input must be consumed: if it were converted like a character, the output
    // would start with EF BB BF twice.
    for (const char* nom : {"ISO-8859-1", "UTF-16LE"}) {
        QByteArray octets = encode(francais, nom);
        if (std::string(nom) == "UTF-16LE")
            octets.prepend("\xFF\xFE");
        ecritOctets(d.rep + "fr.txt", octets);
        ASSERT_TRUE(quorix::LanceRecodeur(d.rep, d.rep + "fr.txt", nom)) << nom;
        EXPECT_EQ(litOctets(d.rep + "in.txt"), "\xEF\xBB\xBF" + QByteArray::fromStdString(francais)) << nom;
    }
}

TEST(OutilsReels, TranscoderFailsWithoutPartialCopy)
{
    DossierOutils d;
    d.copieVrai("recodeur");
    // The valid start matters: the tool already has something to write when it meets the fault, so
    // a partial copy could be left behind.
    ecritOctets(d.rep + "bad.txt", "ok then \xC3 broken \xFF");
    struct Cas { const char* nom; QString source; const char* encodage; };
    const Cas cas[] = {
        {"invalid input", d.rep + "bad.txt", "UTF-8"},
        {"unknown encoding", d.rep + "bad.txt", "NO-SUCH-ENCODING"},
        {"unreadable file", d.rep + "absent.txt", "ISO-8859-1"},
    };
    // The cases share one folder. The launcher deletes the old error file before it runs the tool,
    // so the one found here belongs to this case.
    for (const Cas& c : cas) {
        EXPECT_FALSE(quorix::LanceRecodeur(d.rep, c.source, c.encodage)) << c.nom;
        EXPECT_TRUE(QFile::exists(d.rep + "erreur-recodeur-utf8.txt")) << c.nom;
        EXPECT_FALSE(QFile::exists(d.rep + "in.txt")) << c.nom;
        EXPECT_FALSE(QFile::exists(d.rep + "in.txt.part")) << c.nom;
    }
}

// From UTF-8 the transcoder copies only UTF-8: every form the standard excludes is refused with
// exit code 1 and the error file, as a sequence cut by the end is; the limits on either side of
// each excluded range are copied as they stand.
TEST(OutilsReels, TranscoderFromUtf8RefusesWhatIsNotUtf8)
{
    DossierOutils d;
    d.copieVrai("recodeur");
    struct Cas { const char* nom; QByteArray octets; bool copie; };
    // F4 90 80 80 would be U+110000, one past the last code point, and F0 8F BF BF is U+FFFF on
    // four bytes where three are enough. ED A0 80 is D800 and ED BF BF is DFFF, the ends of the
    // surrogate range, whose neighbours U+D7FF and U+E000 are copied.
    const Cas cas[] = {
        {"past U+10FFFF", "a \xF4\x90\x80\x80 b", false},
        {"lead byte F5", "a \xF5\x80\x80\x80 b", false},
        {"five-byte form", "a \xF8\x88\x80\x80\x80 b", false},
        {"six-byte form", "a \xFC\x84\x80\x80\x80\x80 b", false},
        {"overlong two bytes", "a \xC0\x80 b", false},
        {"overlong two bytes, C1", "a \xC1\xBF b", false},
        {"overlong three bytes", "a \xE0\x80\xAF b", false},
        {"overlong four bytes", "a \xF0\x8F\xBF\xBF b", false},
        {"high surrogate", "a \xED\xA0\x80 b", false},
        {"low surrogate", "a \xED\xBF\xBF b", false},
        {"surrogate pair in six bytes", "a \xED\xA0\xBD\xED\xB8\x80 b", false},
        {"lone continuation byte", "a \x80 b", false},
        {"cut sequence at the end", "a \xE2\x82", false},
        {"U+10FFFF", "a \xF4\x8F\xBF\xBF b", true},
        {"U+10000", "a \xF0\x90\x80\x80 b", true},
        {"U+D7FF", "a \xED\x9F\xBF b", true},
        {"U+E000", "a \xEE\x80\x80 b", true},
        {"U+0800", "a \xE0\xA0\x80 b", true},
        {"U+0080", "a \xC2\x80 b", true},
        {"U+FFFF", "a \xEF\xBF\xBF b", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecritOctets(d.rep + "t.txt", c.octets);
        EXPECT_EQ(quorix::LanceRecodeur(d.rep, d.rep + "t.txt", "UTF-8"), c.copie);
        EXPECT_EQ(QFile::exists(d.rep + "erreur-recodeur-utf8.txt"), !c.copie);
        EXPECT_EQ(litOctets(d.rep + "in.txt"), c.copie ? "\xEF\xBB\xBF" + c.octets : QByteArray());
        EXPECT_FALSE(QFile::exists(d.rep + "in.txt.part"));
        // LanceRecodeur tells only success or failure, so the tool is run once more, on the param
        // file still in the folder, for its exit code. The starting value -1 matches neither
        // expected code.
        int32_t code = -1;
        ASSERT_TRUE(quorix::LanceOutil(d.rep + "recodeur", d.rep, &code));
        EXPECT_EQ(code, c.copie ? 0 : 1);
    }
}

TEST(OutilsReels, DetectorNamesUtf8OnlyForValidUtf8AndReadsABoundedSample)
{
    DossierOutils d;
    d.copieVrai("detect-encoding-quorix");
    const auto detecte = [&](const QString& nom, const QByteArray& octets) {
        ecritOctets(d.rep + nom, octets);
        return quorix::RetourneEncodageDetecte(d.rep, d.rep + nom);
    };
    // UTF-8 with one broken sequence: not UTF-8, and the error file says where.
    const QByteArray presque = QByteArray::fromStdString("Voilà l'été, déjà ! Les élèves sont là. ") + "\xC3(" +
                               QByteArray::fromStdString(" Après quoi ça va.");
    // C3 needs a continuation byte from 80 to BF after it but gets the parenthesis, 28. No other
    // encoding is guessed for such a text: the answer is empty.
    EXPECT_EQ(detecte("presque.txt", presque), "");
    EXPECT_TRUE(litOctets(d.rep + "detectenco-erreur.txt").contains("not valid UTF-8")) << litOctets(d.rep + "detectenco-erreur.txt").toStdString();

    // Three megabytes of ASCII, then a Latin-1 text: the start alone would pass for UTF-8.
    QByteArray gros(3 << 20, 'a');
    for (qsizetype i = 79; i < gros.size(); i += 80)
        gros[i] = '\n';
    gros += encode("\nLe cœur a ses raisons que la raison ne connaît point. L'été, à Paris, les élèves.", "WINDOWS-1252");
    const QString nom = detecte("gros.txt", gros);
    EXPECT_TRUE(nom == "WINDOWS-1252" || nom == "ISO-8859-1") << nom.toStdString();
}

// What is not a plain file, named where a file is expected (the examined text, or a tool's input
// in the tools folder): every tool ends at once with the reason, and writes no result. A pipe
// would make it wait for a writer for ever, a device would never end.
TEST(OutilsReels, WhatIsNotAPlainFileIsRefusedWithTheReason)
{
    struct Cas { const char* nom; const char* raison; };
    const Cas cas[] = {
        {"folder", "is a folder, not a file"},
        {"pipe", "is not a plain file"},
        {"device", "is not a plain file"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierOutils d;
        for (const char* outil : {"detect-encoding-quorix", "recodeur", "dendrix", "typocount"})
            d.copieVrai(outil);
        // Creates the odd object under the given name: a folder, a pipe, or a symbolic link to
        // /dev/zero, which gives zero bytes without end. A failed ASSERT in here leaves the lambda
        // only, not the test.
        const auto place = [&](const QString& chemin) {
            const QByteArray local = QFile::encodeName(chemin);
            if (c.nom == std::string("folder"))
                ASSERT_TRUE(QDir().mkdir(chemin));
            else if (c.nom == std::string("pipe"))
                ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
            else
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), chemin));
        };
        place(d.rep + "etrange");
        // The device is examined twice, through the link and by its own path.
        QStringList examines = {d.rep + "etrange"};
        if (c.nom == std::string("device"))
            examines << QStringLiteral("/dev/zero");
        for (const QString& examine : examines) {
            EXPECT_EQ(quorix::RetourneEncodageDetecte(d.rep, examine), "");
            EXPECT_TRUE(litOctets(d.rep + "detectenco-erreur.txt").contains(c.raison))
                << litOctets(d.rep + "detectenco-erreur.txt").toStdString();
            EXPECT_FALSE(QFile::exists(d.rep + "encodetecte.txt"));

            EXPECT_FALSE(quorix::LanceRecodeur(d.rep, examine, "ISO-8859-1"));
            EXPECT_TRUE(litOctets(d.rep + "erreur-recodeur-utf8.txt").contains(c.raison));
            EXPECT_FALSE(QFile::exists(d.rep + "in.txt"));
        }

        // The tools that read a fixed name in the tools folder.
        for (const auto& [outil, entree, sorties] :
             {std::tuple{"dendrix", "data_cah.txt", QStringList{"cah_sor.txt", "Arbre14formes.txt"}},
              std::tuple{"typocount", "typocount-entree.txt", QStringList{"InventOut1.txt"}}}) {
            place(d.rep + entree);
            // Starts at 0 so that the expected 1 has to come from the tool. LanceOutil returns
            // true for a tool that ran to its end, even with an error code, so the code is checked
            // separately.
            int32_t code = 0;
            EXPECT_TRUE(quorix::LanceOutil(d.rep + outil, d.rep, &code)) << outil;
            EXPECT_EQ(code, 1) << outil;
            for (const QString& sortie : sorties)
                EXPECT_FALSE(QFile::exists(d.rep + sortie)) << outil;
        }
    }
}

TEST(OutilsReels, TranscoderTakesOnlyPlainEncodingNames)
{
    DossierOutils d;
    d.copieVrai("recodeur");
    // 81 is a valid byte in ISO-8859-1, so the last call succeeds and shows that the refusals come
    // from the names, not from the file. Read as UTF-8 the text is invalid, and //IGNORE would ask
    // iconv to drop such bytes instead of failing.
    ecritOctets(d.rep + "fr.txt", encode("Voilà l'été", "ISO-8859-1") + "\x81");
    for (const char* nom : {"UTF-8//IGNORE", "ISO-8859-1//TRANSLIT", "ISO-8859-1 ", "-ISO-8859-1", "ISO 8859-1"}) {
        EXPECT_FALSE(quorix::LanceRecodeur(d.rep, d.rep + "fr.txt", nom)) << nom;
        EXPECT_TRUE(litOctets(d.rep + "erreur-recodeur-utf8.txt").contains("is not an encoding name")) << nom;
        EXPECT_FALSE(QFile::exists(d.rep + "in.txt")) << nom;
    }
    EXPECT_TRUE(quorix::LanceRecodeur(d.rep, d.rep + "fr.txt", "ISO-8859-1"));
}

// A text long enough to be checked in several slices on threads, of one-, two-, three- and
// four-byte characters so that a slice may be cut inside any of them: valid, it is UTF-8; with
// a fault placed anywhere, the error names the byte where the test put it.
TEST(OutilsReels, DetectorFindsTheFirstFaultOfALargeFileWhereverItLies)
{
    DossierOutils d;
    d.copieVrai("detect-encoding-quorix");
    const QByteArray motif = QByteArray::fromStdString("aé€\U0001D11E ");  // 1 + 2 + 3 + 4 + 1 bytes
    ASSERT_EQ(motif.size(), 11);
    QByteArray valide;
    valide.reserve(27 << 20);
    // Stops at the first multiple of 11 that reaches 26 << 20, which is 27262983 bytes, so the
    // file ends on a whole motif.
    while (valide.size() < (26 << 20))
        valide += motif;
    const qsizetype n = valide.size();
    // At the start of a motif (offset k * 11) near the wanted place.
    const auto motifPres = [](qsizetype place) { return place / 11 * 11; };
    // The faulty bytes overwrite as many bytes at position + decalage, and that is also the byte
    // the error must name. With coupe set the file is shortened instead.
    struct Cas { const char* nom; qsizetype position; QByteArray faute; qsizetype decalage; bool coupe; };
    // In a motif é starts at offset 1 and € at 3. The second case turns é, C3 A9, into A9 A9,
    // whose first byte has no lead; the fourth puts E2 and two letters over the three bytes of €.
    // The literals are split before the letters because a and b would otherwise be read as further
    // hex digits.
    const Cas cas[] = {
        {"lone lead byte early", motifPres(55), "\xC3", 0, false},
        {"stray continuation byte near a third", motifPres(n / 3) + 1, "\xA9\xA9", 0, false},
        {"overlong form near two thirds", motifPres(2 * n / 3 - 5), "\xC0\xAF" "a", 0, false},
        {"three-byte lead without its continuation in the last slice", motifPres(n - 4000), "\xE2" "ab", 3, false},
        {"file cut inside its last character", n - 5, {}, 0, true},
    };
    EXPECT_EQ([&] {
        ecritOctets(d.rep + "grand.txt", valide);
        return quorix::RetourneEncodageDetecte(d.rep, d.rep + "grand.txt");
    }(), "UTF-8");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = valide;
        const qsizetype ou = c.position + c.decalage;
        // The last motif starts at n - 11 and its four-byte character at n - 5. The error must
        // name that start, not the end of the shortened file.
        if (c.coupe)
            octets.truncate(n - 3);  // the four-byte character of the last motif loses two bytes
        else
            octets.replace(ou, c.faute.size(), c.faute);
        ecritOctets(d.rep + "grand.txt", octets);
        EXPECT_NE(quorix::RetourneEncodageDetecte(d.rep, d.rep + "grand.txt"), "UTF-8");
        const QByteArray erreur = litOctets(d.rep + "detectenco-erreur.txt");
        EXPECT_TRUE(erreur.contains("not valid UTF-8: an invalid sequence at byte " + QByteArray::number(ou)))
            << erreur.toStdString();
    }
}
