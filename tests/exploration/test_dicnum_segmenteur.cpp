// The dictionary window on a base written by the segmenter: forms in the user's collation
// order, the punctuation rows after them, and the search on real entries.

#include "../base/segmenter_outils.h"
#include "FenPrincSimulee.h"

#include "Collateur.h"
#include "Corpus.h"
#include "ModeleDicNum.h"
#include "OuvertureBase.h"
#include "TFenDicNum.h"
#include "decoupageEnSections14.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Builds a real base by running the segmenter on a short accented text, opens it and checks the
// dictionary window's model against the base itself. The rows are first compared one by one in
// base order, then after a click on the form column, and last through the search field. Opening
// the base must come before cutting it into sections, and both before the window is built on it.
class DicNumSegmenteur : public segtest::SegmenterTest {};

TEST_F(DicNumSegmenteur, RowsOfASegmentedBaseInBothOrders)
{
    essai::FenPrincSimulee principale;
    essai::MessagesEssai messages;
    const QString dossier = segtest::segmente(
        m_dir, "ecole.txt",
        QStringLiteral("<t=a> Le chat va à l'école. L'été, le chat dort ! § <t=b> Été chaud, école fermée. §")
            .toUtf8());
    ASSERT_FALSE(dossier.isEmpty());
    const QStringList pars = QDir(dossier).entryList({QStringLiteral("*.par")});
    ASSERT_EQ(pars.size(), 1);

    Corpus corpus;
    // Both pointers start empty and are filled through the opener, which is given them at
    // construction. The window declared further down takes a raw pointer to the base, and being
    // declared later it is destroyed first.
    std::unique_ptr<baseQuorix14> base;
    std::unique_ptr<decoupageEnSections14> decoupage;
    OuvertureBase ouverture(corpus, base, decoupage);
    ASSERT_EQ(ouverture.OuvreBase(dossier + pars[0]), 0);
    ASSERT_NE(ouverture.DecoupeSections(ouverture.delimiteursSections, -1), nullptr);
    EXPECT_EQ(decoupage->NbSections, 3);

    TFenDicNum fen(nullptr, &messages, base.get(), principale);
    const ModeleDicNum& m = *fen.Modele;
    const int32_t nbFormes = base->Nbform();
    ASSERT_EQ(m.rowCount(), nbFormes + base->Nbponct());

    // Base order: the entries themselves, with their frequencies.
    for (int32_t r = 0; r < m.rowCount(); ++r) {
        // In base order row r is entry r, for forms and punctuation alike.
        EXPECT_EQ(m.index(r, 0).data().toString(), base->RetourneGraphie(r));
        EXPECT_EQ(m.index(r, 1).data().toString(), QString::number(base->RetourneFrq(r)));
    }

    fen.ListeFormesColumnClick(0);
    std::vector<QString> formes;
    for (int32_t e = 0; e < nbFormes; ++e)
        formes.push_back(base->RetourneGraphie(e));
    // The expected order is worked out apart from the model, with the same collator. Only the
    // first nbFormes entries are sorted, because the punctuation that follows them must not mix
    // with the forms.
    std::sort(formes.begin(), formes.end(),
              [](const QString& x, const QString& y) { return quorix::Collateur::instance().compare(x, y) < 0; });
    for (int32_t r = 0; r < nbFormes; ++r)
        EXPECT_EQ(m.index(r, 0).data().toString(), formes[size_t(r)]) << r;
    for (int32_t r = nbFormes; r < m.rowCount(); ++r)
        EXPECT_EQ(m.Entree(r), r) << "punctuation keeps its row";

    // The search is case-sensitive on the real entries, in the order shown.
    fen.EdRech->setText(QStringLiteral("é"));
    const int32_t ligne = fen.EdRechKeyUp(Qt::Key_Return);
    ASSERT_GE(ligne, 0);
    // Several forms start with this letter, such as "école" and "été", so only the prefix is
    // checked.
    EXPECT_TRUE(m.index(ligne, 0).data().toString().startsWith(QStringLiteral("é")));
    fen.EdRech->setText(QStringLiteral("Été"));
    const int32_t majuscule = fen.EdRechKeyUp(Qt::Key_Return);
    ASSERT_GE(majuscule, 0);
    // The text also holds "été" in lower case; landing on that row would mean the search ignores
    // case.
    EXPECT_EQ(m.index(majuscule, 0).data().toString(), "Été");
}

}  // namespace
