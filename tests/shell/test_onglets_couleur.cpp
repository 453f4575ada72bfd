#include "AppEssai.h"
#include "TOngletsCouleur.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

// The tabs' captions are painted by hand at an offset: a caption longer than the tab size
// must widen its tab, or the painter cuts it at the next tab.
TEST(OngletsCouleur, ALongCaptionWidensItsTabAndAShortOneKeepsTheSize)
{
    essai::AppEssai();
    TPagesCouleur pages(nullptr, QSize(176, 24), QPoint(20, 5), [](int) { return TCouleur(0); });
    pages.resize(1200, 300);
    pages.addTab(new QWidget, QStringLiteral("Principales"));
    pages.addTab(new QWidget, QStringLiteral("Chronologische Spezifitäten"));
    pages.addTab(new QWidget, QStringLiteral("Хронологические специфичности"));
    pages.show();

    QFont gras = pages.Onglets->font();
    gras.setPointSize(8);
    gras.setBold(true);
    const QFontMetrics m(gras);
    EXPECT_EQ(pages.Onglets->tabRect(0).size(), QSize(176, 24));
    for (int i = 1; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = pages.Onglets->tabRect(i);
        EXPECT_EQ(r.height(), 24);
        EXPECT_GE(r.width(), 20 + m.horizontalAdvance(pages.tabText(i)));
    }
}
