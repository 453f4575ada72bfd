#pragma once
// A small corpus base written from a line of tokens and loaded, for the model tests.
// Tokens: "<k=x>" a key type and its content; "@k" a key type alone; "=x" a content alone;
// one of .,;:!?§ a punctuation entry; anything else a form.

#include "SegmentsEssai.h"
#include "baseQuorix14.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace essai {

// The three files of a base written at `prefixe` (a path ending with "."), and the base loaded
// from them as the program loads it.
inline std::unique_ptr<baseQuorix14> ChargeBaseEcrite(const QString& prefixe, const QByteArray& par,
                                                      const QByteArray& dic, const QByteArray& num)
{
    for (const auto& [extension, octets] : {std::pair{"par", &par}, std::pair{"dic", &dic}, std::pair{"num", &num}}) {
        QFile f(prefixe + QLatin1String(extension));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << extension;
        f.write(*octets);
    }
    auto base = std::make_unique<baseQuorix14>();
    EXPECT_EQ(base->ChargeBase(prefixe + QStringLiteral("par")), 0);
    return base;
}

// The model tests compare texts under a French locale.
class TestFrancais : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

class BaseEssai {
public:
    explicit BaseEssai(const QString& tokens)
    {
        const QString delims = QString::fromUtf8(".,;:!?§");
        std::vector<QString> items; // kind character + text
        for (const QString& t : tokens.split(u' ', Qt::SkipEmptyParts)) {
            if (t.startsWith(u'<') && t.endsWith(u'>') && t.contains(u'=')) {
                const qsizetype eq = t.indexOf(u'=');
                items.push_back(u'c' + t.mid(1, eq - 1));
                items.push_back(u'v' + t.mid(eq + 1, t.size() - eq - 2));
            } else if (t.startsWith(u'@')) {
                items.push_back(u'c' + t.mid(1));
            } else if (t.startsWith(u'=')) {
                items.push_back(u'v' + t.mid(1));
            } else if (t.size() == 1 && delims.contains(t)) {
                items.push_back(u'p' + t);
            } else {
                items.push_back(u'f' + t);
            }
        }
        std::map<QString, int32_t> freq;
        for (const QString& i : items)
            ++freq[i];
        std::vector<QString> ordre;
        for (const auto& [cle, f] : freq)
            ordre.push_back(cle);
        const QString genres = QStringLiteral("fpcv");
        std::stable_sort(ordre.begin(), ordre.end(), [&](const QString& a, const QString& b) {
            const qsizetype ga = genres.indexOf(a[0]), gb = genres.indexOf(b[0]);
            if (ga != gb)
                return ga < gb;
            return ga == 0 && freq[a] > freq[b];
        });
        int32_t nb[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < ordre.size(); ++i) {
            m_num[ordre[i]] = int32_t(i);
            ++nb[genres.indexOf(ordre[i][0])];
        }
        int32_t nbocc = 0, fmax = 0, nhap = 0;
        for (int32_t i = 0; i < nb[0]; ++i) {
            const int32_t f = freq[ordre[size_t(i)]];
            nbocc += f;
            fmax = std::max(fmax, f);
            nhap += f == 1;
        }
        // Ranked by kind, then by text, as the program ranks them: the forms' ranks are 0 to
        // their count - 1.
        std::vector<QString> parTexte = ordre;
        std::sort(parTexte.begin(), parTexte.end(), [&](const QString& a, const QString& b) {
            const qsizetype ga = genres.indexOf(a[0]), gb = genres.indexOf(b[0]);
            return ga != gb ? ga < gb : a.mid(1) < b.mid(1);
        });

        QString par = QStringLiteral("Q5.10 essai\r\n");
        for (int32_t v : {int32_t(items.size()), int32_t(ordre.size()), nbocc, nb[0], fmax, nhap,
                          nb[1], nb[2], nb[3], 1})
            par += QString::number(v) + u' ';
        par += QStringLiteral("\r\n") + delims + QStringLiteral("\r\n§\r\n");
        std::map<QString, int32_t> rangs;
        for (size_t r = 0; r < parTexte.size(); ++r)
            rangs[parTexte[r]] = int32_t(r);
        QString dic;
        for (const QString& e : ordre)
            dic += QString::number(freq[e]) + u'\t' + QString::number(rangs[e]) + u'\t' + e.mid(1) +
                   QStringLiteral("\r\n");
        QString num;
        for (const QString& i : items)
            num += QString::number(m_num[i]) + QStringLiteral("\r\n");
        const auto utf8 = [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); };
        base = ChargeBaseEcrite(m_dossier.path() + QStringLiteral("/essai."), utf8(par), utf8(dic), utf8(num));
    }

    // Entry number of a form or punctuation text, "@k" for a key type, "=x" for a content;
    // -1 when the base has none.
    int32_t num(const QString& t) const
    {
        const QString cle = t.startsWith(u'@')   ? u'c' + t.mid(1)
                            : t.startsWith(u'=') ? u'v' + t.mid(1)
                            : (t.size() == 1 && QString::fromUtf8(".,;:!?§").contains(t))
                                ? u'p' + t
                                : u'f' + t;
        const auto it = m_num.find(cle);
        return it == m_num.end() ? -1 : it->second;
    }

    std::unique_ptr<baseQuorix14> base;

private:
    QTemporaryDir m_dossier;
    std::map<QString, int32_t> m_num;
};

}  // namespace essai
