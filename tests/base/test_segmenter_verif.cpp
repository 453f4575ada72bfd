/*
 * Runs VerifSegmentation on a .par file and compares the lines it returns: a title with the file's
 * base name, four counts, and a last line that is empty when the check passes and a warning
 * otherwise. The first two tests get their .par file by segmenting a small text; the third writes
 * the bytes itself, to control the exact layout of the header.
 */
#include "VerifSegmentation.h"
#include "segmenter_outils.h"

using namespace segtest;

TEST_F(SegmenterTest, CheckOfACleanBase)
{
    MessagesFixes messages;
    // The 8 forms are c a b c c a b c: 3 distinct ones, none met just once, and c the most
    // frequent with 4. The punctuation and the key add nothing to these counts.
    const QString rep = segmente(m_dir, "corpus.txt", "c a b c. c a, b c\n<date=1990>\n");
    ASSERT_FALSE(rep.isEmpty());
    const VerifSegmentation verif(rep + "corpus.par", &messages);
    EXPECT_EQ(verif.RetourneLignes(),
              (QStringList{"M142:\tcorpus", "M108:\t8", "M109:\t\t3", "M110:\t\t0", "M156:\t4",
                           ""}));
    EXPECT_EQ(verif.DelimiteursSections(), QString::fromUtf8("§"));
}

TEST_F(SegmenterTest, CheckFlagsMalformedKeys)
{
    MessagesFixes messages;
    // The last: a key type of exactly 60 characters, which loses its 60th.
    const QByteArray textes[] = {"<date>\nmot\n", "<date=1990\n", "x <a=b", "a > b",
                                 "<cle\tvaleur>", "<" + QByteArray(60, 'k') + "=x>"};
    for (const QByteArray& texte : textes) {
        SCOPED_TRACE(texte.toStdString());
        // A new folder for each text, so that the k.par of an earlier round cannot be read in its
        // place.
        QTemporaryDir dir;
        const QString rep = segmente(dir, "k.txt", texte);
        ASSERT_FALSE(rep.isEmpty());
        const QStringList lignes = VerifSegmentation(rep + "k.par", &messages).RetourneLignes();
        ASSERT_EQ(lignes.size(), 6);
        EXPECT_EQ(lignes.last(), "\n\nCheck tokenization!");
    }
}

TEST_F(SegmenterTest, CheckOfOddParFiles)
{
    MessagesFixes messages;
    struct Cas { const char* nom; QByteArray octets; QStringList lignes; };
    // The count lines take the 3rd, 4th, 6th and 5th values of the second line, here 7, 6, 4 and
    // 5; the 10th value is the flag.
    const Cas cas[] = {
        // The last value has no blank after it: it is not read, and the flag is missing.
        {"flag without blank", "Q5.10 x\r\n9 8 7 6 5 4 3 2 1 1\r\n.\r\n\r\n",
         {"M142:\tb", "M108:\t7", "M109:\t\t6", "M110:\t\t4", "M156:\t5",
          "\n\nCheck tokenization!"}},
        {"nine counts", "Q5.10 x\r\n9 8 7 6 5 4 3 2 1 \r\n",
         {"M142:\tb", "M108:\t7", "M109:\t\t6", "M110:\t\t4", "M156:\t5",
          "\n\nCheck tokenization!"}},
        {"LF line ends, no mark", "Q5.10 x\n9 8 7 6 5 4 3 2 1 1 \n.\n\n",
         {"M142:\tb", "M108:\t7", "M109:\t\t6", "M110:\t\t4", "M156:\t5", ""}},
        {"not a number", "Q5.10 x\r\n9 8 z 6 5 4 3 2 1 1 \r\n",
         {"M142:\tb", "M108:\t0", "M109:\t\t0", "M110:\t\t0", "M156:\t0",
          "\n\nCheck tokenization!"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecritOctets(m_dir.filePath("b.par"), c.octets);
        EXPECT_EQ(VerifSegmentation(m_dir.filePath("b.par"), &messages).RetourneLignes(), c.lignes);
    }
    // A file that cannot be read vouches for nothing.
    EXPECT_EQ(VerifSegmentation(m_dir.filePath("absent.par"), &messages).RetourneLignes(),
              (QStringList{"M142:\tabsent", "M108:\t0", "M109:\t\t0", "M110:\t\t0", "M156:\t0",
                           "\n\nCheck tokenization!"}));
}
