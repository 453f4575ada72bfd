#include "formats.h"
#include "outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace facalc;

TEST(Format, WritesFieldsLinesAndReversion)
{
    struct Cas {
        const char* format;
        std::vector<Valeur> items;
        std::string attendu;
    };
    const Cas cas[] = {
        // Fields touch each other; overflow fills the field with asterisks.
        {"(I3,I3)", {12LL, 1234LL}, " 12***\r\n"},
        {"(I4,F16.8,F6.2)", {1LL, 0.5, 100.0}, "   1      0.50000000100.00\r\n"},
        {"(F9.5,F9.5)", {100.0, -10.0}, "100.00000-10.00000\r\n"},
        {"(F9.5)", {1000.0}, "*********\r\n"},
        // The zero before the point goes when the field is just too narrow for it.
        {"(F5.3,1X,F5.3)", {0.351, -0.5}, "0.351 -.500\r\n"},
        {"(F6.2)", {-0.001}, " -0.00\r\n"},
        // A text is right-aligned in a wider field and cut in a narrower one.
        {"(A6,A2,A)", {std::string("ab"), std::string("xyz"), std::string("free")}, "    abxyfree\r\n"},
        // "/" ends the line; the end of the layout ends the last one.
        {"(' ',/,/,5X,'t=',A4,/)", {std::string("abcd")}, " \r\n\r\n     t=abcd\r\n\r\n"},
        {"(/)", {}, "\r\n\r\n"},
        // Out of items: stop at the first descriptor that needs one.
        {"(' ',F8.3,2X,30A4)", {1.5}, "    1.500  \r\n"},
        {"(' ','a',I2,'b',I2,'c')", {7LL}, " a 7b\r\n"},
        // Exhausted layout: a new line, again from the last opening parenthesis.
        {"(' ',3I2)", {1LL, 2LL, 3LL, 4LL}, "  1 2 3\r\n  4\r\n"},
        {"(' ',2X,2(I1,'.'))", {1LL, 2LL, 3LL}, "   1.2.\r\n3.\r\n"},
        {"(2(I1),1X,3(I2))", {1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 7LL}, "12  3 4 5\r\n 6 7\r\n"},
        {"(' ',130('-'))", {}, " " + std::string(130, '-') + "\r\n"},
        {"('it''s')", {}, "it's\r\n"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Format(c.format).ecrit(c.items), c.attendu) << c.format;
    }
}

TEST(Format, AResultValueTooWideKeepsItsColumnsWithFewerDecimals)
{
    const struct {
        double x;
        const char* attendu;
    } cas[] = {
        {0.5, "  0.50000"},          // a value that fits is written as under the listing's rule
        {100.0, "100.00000"},
        {-150.123456, "-150.1235"},  // one decimal less
        {26135.3622, "26135.362"},
        {99999.999996, "100000.00"},  // rounding carries into a further digit
        {12345678.4, "12345678."},
        {-12345678.4, "-1.23E+07"},  // past every decimal: an exponent
        {1.5e10, "1.500E+10"},
        {-2.5e12, "-2.50E+12"},
        {3.0e38, "3.000E+38"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(champReelAjuste(c.x, 9, 5), c.attendu) << c.x;
        EXPECT_EQ(Format("(F9.5)", Debordement::Ajuste).ecrit({c.x}), std::string(c.attendu) + "\r\n");
        // A reader by column takes the value back within half a unit of its last digit.
        const std::string t = c.attendu;
        const size_t e = t.find('E'), point = t.find('.');
        const int decimales = int((e == std::string::npos ? t.size() : e) - point - 1);
        const int exposant = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
        EXPECT_LE(std::fabs(std::stod(t) - c.x), 0.5 * std::pow(10.0, exposant - decimales) * (1 + 1e-12)) << t;
    }
    // The listing's layouts keep their asterisks; a field too narrow for any form keeps them too.
    EXPECT_EQ(Format("(F9.5)").ecrit({-150.0}), "*********\r\n");
    EXPECT_EQ(champReelAjuste(-1.5e10, 4, 1), "****");
}

TEST(Format, RejectsMalformedAndUnboundedLayouts)
{
    const char* mauvais[] = {
        "I5",  "(I5",   "(Q5)",  "(F5)",  "(I0)",   "('abc)",
        "(((((((((((I1)))))))))))",  // nested too deep
        "(100001I1)",                // repeat count too large
        "(F1001.0)",                 // field too wide
    };
    for (const char* f : mauvais) {
        EXPECT_THROW(Format{f}, ErreurMoteur) << f;
    }
    EXPECT_NO_THROW(Format{"((((((((((I1))))))))))"});
    EXPECT_NO_THROW(Format{"(6x,5a4,10f5.0) anything after"});
}

namespace {

struct LigneLue {
    std::vector<std::string> mots;
    std::vector<float> valeurs;
};

LigneLue litSous(const std::string& format, const std::string& texte, size_t nmots, size_t nvaleurs,
                 long* lignesLues = nullptr)
{
    essai::Dossier d;
    essai::ecrit(d / "t.txt", texte);
    LecteurLignes l(d / "t.txt");
    LigneLue r{std::vector<std::string>(nmots), std::vector<float>(nvaleurs)};
    FormatLigne(format).lit(l, r.mots, r.valeurs);
    if (lignesLues != nullptr) {
        *lignesLues = l.numeroLigne();
    }
    return r;
}

}  // namespace

TEST(FormatLigne, ReadsRowsTheWayTheDialogWritesThem)
{
    const LigneLue r = litSous("(6x,5A4,3F5.0)", "    7 7                      12    0  345\r\n", 5, 3);
    EXPECT_EQ(r.mots, (std::vector<std::string>{"7   ", "    ", "    ", "    ", "    "}));
    EXPECT_EQ(r.valeurs, (std::vector<float>{12, 0, 345}));

    struct Cas {
        const char* format;
        const char* ligne;
        std::vector<float> attendu;
    };
    const Cas cas[] = {
        {"(3F5.0)", "    1         3", {1, 0, 3}},       // blank field and short line read as 0
        {"(2F5.0)", " 1 2 3  4 ", {12, 34}},               // blanks inside a number are ignored
        {"(2F5.2)", "  125 1.5 ", {1.25f, 1.5f}},         // no point: d implied decimals
        {"(2f4.0)", "-2.5+1e1", {-2.5f, 10}},             // lower case, sign, exponent
        {"(F6.0,I3)", "1.5D+2 42", {150, 42}},            // D exponent, integer field
        {"(1X,2(F2.0,1X))", " 1  2 ", {1, 2}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(litSous(c.format, c.ligne, 0, c.attendu.size()).valeurs, c.attendu) << c.format << " / " << c.ligne;
    }
}

TEST(FormatLigne, ContinuesOnTheNextLineWithReversion)
{
    long lues = 0;
    const LigneLue r = litSous("(A4,1X,2(F2.0))", "abcd  1 2\r\n 3 4\r\n 5\r\nnext\r\n", 1, 5, &lues);
    EXPECT_EQ(r.mots[0], "abcd");
    EXPECT_EQ(r.valeurs, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(lues, 3);
    // A4 wider and narrower than the word.
    EXPECT_EQ(litSous("(A6,A2)", "abcdefgh", 2, 0).mots, (std::vector<std::string>{"cdef", "gh  "}));
}

// A line that ends inside or before a value field would read the lost digits as blanks.
TEST(FormatLigne, ACutOrShortLineIsAnError)
{
    struct Cas {
        const char* format;
        const char* texte;
        size_t nmots, nvaleurs;
    };
    const Cas cas[] = {
        {"(6x,5A4,3F5.0)", "    7 7                      12    0  34", 5, 3},   // cut inside the last value
        {"(6x,5A4,3F5.0)", "    7 7                      12    0", 5, 3},      // a value missing
        {"(6x,5A4,3F5.0)", "    7 7", 5, 3},                                   // identifiers only
        {"(2(F2.0))", " 1 2\r\n 3", 0, 4},                                   // the continuation line too
    };
    for (const Cas& c : cas) {
        try {
            litSous(c.format, c.texte, c.nmots, c.nvaleurs);
            ADD_FAILURE() << c.texte;
        } catch (const ErreurMoteur& e) {
            EXPECT_NE(std::string(e.what()).find("ends before value"), std::string::npos) << e.what();
        }
    }
    // Blank fields within the line still read as 0.
    EXPECT_EQ(litSous("(3F5.0)", "    1         3", 0, 3).valeurs, (std::vector<float>{1, 0, 3}));
}

TEST(FormatLigne, NestedRepeatsAreBoundedAndTheScanStopsOnceEveryValueIsRead)
{
    EXPECT_THROW(Format{"(99999(99999(9X)))"}, ErreurMoteur);
    EXPECT_THROW(Format{"(6x,5A4,1000(1001F5.0))"}, ErreurMoteur);
    EXPECT_NO_THROW(Format{"(6x,5A4,1000(999F5.0))"});
    // The rest of a long layout is never walked: 2 values, then nearly a million blanks and a
    // line end that would need a line the input does not have.
    long lues = 0;
    const LigneLue r = litSous("(2F3.0,999(1000(1X)),/)", "  1  2\r\n", 0, 2, &lues);
    EXPECT_EQ(r.valeurs, (std::vector<float>{1, 2}));
    EXPECT_EQ(lues, 1);
}

TEST(FormatLigne, ReportsValuesThatDoNotConvert)
{
    struct Cas {
        const char* format;
        const char* texte;
        size_t nmots;
    };
    const Cas cas[] = {
        {"(2F5.0)", "   1x    2", 0},  // letter in a number
        {"(F5.0)", "1.2.3", 0},        // two points
        {"(I3)", "1.5", 0},            // point in an integer
        {"(F5.0)", "   - ", 0},        // sign without digits
        {"(3X)", "abc", 0},            // no field for the value
        {"(F5.0)", "abcd", 1},         // a real field where a word is expected
        {"('x',F5.0)", "    1", 0},    // a quoted text cannot be read
        {"(F5.0)", "1e39 ", 0},        // beyond single precision, either sign
        {"(F6.0)", "-1e39 ", 0},
        {"(F5.2)", "4e40 ", 0},        // also once its implied decimals are applied
    };
    for (const Cas& c : cas) {
        EXPECT_THROW(litSous(c.format, c.texte, c.nmots, 1), ErreurMoteur) << c.format << " / " << c.texte;
    }
}

TEST(LecteurLignes, ListDirectedWordsAndDigits)
{
    essai::Dossier d;
    essai::ecrit(d / "t.txt", "\xEF\xBB\xBF  3, 4\r\n-5\rrest\n 7 8 9 dropped\nabcdefgh\nij\n1 2\n");
    LecteurLignes l(d / "t.txt");
    EXPECT_EQ(l.entiersListe(3), (std::vector<long long>{3, 4, -5}));
    EXPECT_EQ(l.ligne(), "rest");
    EXPECT_EQ(l.entiersListe(3), (std::vector<long long>{7, 8, 9}));
    // Three words, two to a line: the second line is padded.
    EXPECT_EQ(l.mots(3, 2), (std::vector<std::string>{"abcd", "efgh", "ij  "}));
    EXPECT_EQ(l.chiffres(4, 10), (std::vector<int>{1, 0, 2, 0}));
    EXPECT_THROW(l.ligne(), ErreurMoteur);

    essai::ecrit(d / "u.txt", "1 2x\n12\n9\n");
    LecteurLignes u(d / "u.txt");
    EXPECT_THROW(u.entiersListe(2), ErreurMoteur);
    EXPECT_EQ(u.chiffres(3, 2), (std::vector<int>{1, 2, 9}));  // two to a line, then the next
    EXPECT_THROW(u.chiffres(1, 1), ErreurMoteur);             // end of file

    essai::ecrit(d / "v.txt", "1x\n99999999999\n");
    LecteurLignes v(d / "v.txt");
    EXPECT_THROW(v.chiffres(2, 5), ErreurMoteur);
    EXPECT_THROW(v.entiersListe(1), ErreurMoteur);  // beyond 32 bits
}
