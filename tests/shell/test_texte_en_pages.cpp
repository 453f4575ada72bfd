// A long text handed to its widget a page at a time: where a plain text is cut, and the bar that
// turns the pages from its buttons and from the keyboard.

#include "AppEssai.h"

#include "TexteEnPages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Positions and lengths are in UTF-16 units, as QString counts them; taille is the most a page may
// hold, and debuts lists where each page must start.
struct CasCoupe {
    const char* nom;
    QString texte;
    qsizetype taille;
    std::vector<qsizetype> debuts;
};

TEST(DebutsPages, CutAfterALineFeedElseABlankElseAtTheLength)
{
    const QString rire = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    // With 6 units, "aaaa\nb" is cut after its line feed, at 5, then "bbbb\nc" at 10. In
    // "a\nbcdefghij" the line feed would leave a page of 2, so the cut falls at 6. The pair takes
    // units 3 and 4: a cut at 4 would split it, so the page ends at 3. An empty text still has one
    // page.
    const std::vector<CasCoupe> cas = {
        {"empty text", QString(), 4, {0}},
        {"fits", QStringLiteral("abc"), 3, {0}},
        {"line feeds", QStringLiteral("aaaa\nbbbb\ncc"), 6, {0, 5, 10}},
        {"blanks", QStringLiteral("aaa bbb ccc ddd"), 8, {0, 8}},
        {"a line feed in the first half is too early", QStringLiteral("a\nbcdefghij"), 6, {0, 6}},
        {"no break", QStringLiteral("abcdefghij"), 4, {0, 4, 8}},
        {"a pair is not split", QStringLiteral("abc") + rire + QStringLiteral("defg"), 4, {0, 3, 7}},
    };
    for (const CasCoupe& c : cas) {
        const std::vector<qsizetype> debuts = DebutsPages(c.texte, c.taille);
        EXPECT_EQ(debuts, c.debuts) << c.nom;
        // Every page fits, and the pages put together are the text.
        QString ensemble;
        for (size_t k = 0; k < debuts.size(); ++k) {
            const qsizetype fin = k + 1 < debuts.size() ? debuts[k + 1] : c.texte.size();
            EXPECT_LE(fin - debuts[k], c.taille) << c.nom;
            ensemble += c.texte.mid(debuts[k], fin - debuts[k]);
        }
        EXPECT_EQ(ensemble, c.texte) << c.nom;
    }
}

class BarrePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenetre.resize(400, 300);
        auto* l = new QVBoxLayout(&fenetre);
        vue = new QPlainTextEdit(&fenetre);
        // The bar does not fill the view itself: it hands the text of the page to this function.
        pages = new TexteEnPages(&fenetre, vue, [this](const QString& t) { vue->setPlainText(t); });
        l->addWidget(pages);
        l->addWidget(vue);
        fenetre.show();
        fenetre.activateWindow();
        // Key presses and focus depend on an active window; if it does not become active, the test
        // ends here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }

    // Members are built in order, and a QWidget made before the QApplication aborts the program.
    QApplication& app = essai::AppEssai();  // before the window
    QWidget fenetre;
    // Both widgets belong to fenetre, their parent, which deletes them.
    QPlainTextEdit* vue = nullptr;
    TexteEnPages* pages = nullptr;
};

TEST_F(BarrePages, ATextThatFitsShowsNoBar)
{
    pages->FixeTexte(QStringLiteral("court"));
    EXPECT_EQ(vue->toPlainText(), "court");
    EXPECT_EQ(pages->NbPages(), 1);
    // The window itself is shown, so it is the bar that hides when there is a single page.
    EXPECT_FALSE(pages->isVisible());
}

TEST_F(BarrePages, ButtonsAndKeysTurnThePages)
{
    // 300 numbered lines in pages of at most 100 characters.
    QString texte;
    for (int i = 0; i < 300; ++i)
        texte += QStringLiteral("ligne %1\n").arg(i, 3, 10, QLatin1Char('0'));
    pages->FixeTexte(texte, 100);
    // "ligne 000\n" is ten characters: ten lines a page.
    ASSERT_EQ(pages->NbPages(), 30);
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->LbPage->text(), "1 / 30");
    EXPECT_TRUE(vue->toPlainText().startsWith("ligne 000\n"));
    // QTextDocument counts its closing paragraph mark too: 100 characters and one more.
    EXPECT_LE(vue->document()->characterCount(), 101);
    EXPECT_FALSE(pages->BtnPagePrec->isEnabled());

    QTest::mouseClick(pages->BtnPageSuiv, Qt::LeftButton);
    EXPECT_EQ(pages->LbPage->text(), "2 / 30");
    EXPECT_TRUE(vue->toPlainText().startsWith("ligne 010\n"));
    vue->setFocus();
    // The key goes to the view, not the bar: pages must turn while the reader's focus is in the
    // text. PageCourante counts from 0, so 2 is the page labelled 3.
    QTest::keyClick(vue, Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(pages->PageCourante(), 2);
    EXPECT_TRUE(vue->toPlainText().startsWith("ligne 020\n"));
    QTest::keyClick(vue, Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(pages->PageCourante(), 1);
    // Space and Enter on the focused button, as on every button.
    pages->BtnPageSuiv->setFocus();
    QTest::keyClick(pages->BtnPageSuiv, Qt::Key_Return);
    EXPECT_EQ(pages->PageCourante(), 2);
    pages->BtnPagePrec->setFocus();
    QTest::keyClick(pages->BtnPagePrec, Qt::Key_Space);
    EXPECT_EQ(pages->PageCourante(), 1);
    // Qt tells the keypad's Enter from the main Return key, so each is tried.
    QTest::keyClick(pages->BtnPagePrec, Qt::Key_Enter);
    EXPECT_EQ(pages->PageCourante(), 0);
    EXPECT_FALSE(pages->BtnPagePrec->isEnabled());

    pages->AffichePage(29);
    EXPECT_TRUE(vue->toPlainText().startsWith("ligne 290\n"));
    EXPECT_FALSE(pages->BtnPageSuiv->isEnabled());
    // On the last page, going forward changes nothing; it does not wrap round to the first.
    pages->PageSuivante();
    EXPECT_EQ(pages->PageCourante(), 29);
}

TEST_F(BarrePages, BackFromTheNextPageTheViewShowsTheEnd)
{
    QString texte;
    for (int i = 0; i < 400; ++i)
        texte += QStringLiteral("ligne %1\n").arg(i);
    // The lines total 3890 characters, so there are two pages; the first holds 211 lines, far more
    // than a 300-pixel window shows, which gives the scroll bar a range.
    pages->FixeTexte(texte, 2000);
    ASSERT_GT(pages->NbPages(), 1);
    pages->PageSuivante();
    EXPECT_EQ(vue->verticalScrollBar()->value(), 0);
    pages->PagePrecedente();
    // Without this, the next check would also pass on a page with nothing to scroll, where value
    // and maximum are both 0.
    EXPECT_GT(vue->verticalScrollBar()->value(), 0);
    EXPECT_EQ(vue->verticalScrollBar()->value(), vue->verticalScrollBar()->maximum());
}

TEST_F(BarrePages, PagesMadeOnDemand)
{
    std::vector<int32_t> demandees;
    // The arguments are the number of pages, the function that makes one, and the page to show
    // first.
    pages->FixePages(5, [&](int32_t k) {
        demandees.push_back(k);
        return QStringLiteral("page %1").arg(k);
    }, 3);
    EXPECT_EQ(vue->toPlainText(), "page 3");
    // A second call replaces the first set. Page 7 does not exist among two, so the view falls
    // back to page 0, not to the last one.
    pages->FixePages(2, [&](int32_t k) {
        demandees.push_back(k);
        return QStringLiteral("autre %1").arg(k);
    }, 7);
    EXPECT_EQ(vue->toPlainText(), "autre 0");
    // Only the pages shown were made.
    EXPECT_EQ(demandees, std::vector<int32_t>({3, 0}));
}

}  // namespace
