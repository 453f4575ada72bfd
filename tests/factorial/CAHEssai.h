#pragma once
// What the clustering tests share: the clustering results written by hand for the window's own
// tests, a host that records what the windows ask of the main window, and the program started on
// a copy of the installed tree with a base, its partition page and the installed engine's row
// table of that partition.

#include "../base/BaseEssai.h"
#include "../engine/outils.h"
#include "../app/FenPrincEssai.h"

#include "Collateur.h"
#include "InterfaceMessages.h"
#include "ModeleCAHformes.h"
#include "OuvertureBase.h"
#include "Partition.h"
#include "TFenChoixPart.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamAFC.h"
#include "TFenPrinc.h"
#include "SurfaceClassesCAH.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace essai {

// cah_sor.txt as the clustering program lays it out: lines of its own, the heading, two lines,
// then one record a class.
inline QByteArray CahSor(const std::vector<std::vector<int32_t>>& classes, const char* fin = "\r\n")
{
    QByteArray t = QByteArray("lignes de tete\tlibres") + fin + "encore une" + fin + ModeleCAHformes::Entete + fin
                   + "-----" + fin + fin;
    for (size_t k = 0; k < classes.size(); ++k) {
        t += QByteArray::number(qulonglong(40 + k)) + " 0.125000 3 4 " + QByteArray::number(qulonglong(classes[k].size()));
        for (int32_t e : classes[k])
            t += QByteArray(fin) + QByteArray::number(e);
        t += fin;
    }
    return t;
}

// Arbre14formes.txt: a line, the count, then "%3d%9d" a class and its level.
inline QByteArray Arbre(const std::vector<std::pair<int32_t, int32_t>>& lignes)
{
    QByteArray t = "classe  niveau\r\n" + QByteArray::number(qsizetype(lignes.size())) + "\r\n";
    for (const auto& [c, v] : lignes)
        t += QString::asprintf("%3d%9d\r\n", c, v).toLatin1();
    return t;
}

// SciPy's ten Ward clusters of the active rows of an engine row table, read by column: the entry
// numbers of each.
inline std::set<std::vector<int32_t>> DixClassesScipy(const std::string& table)
{
    const Dossier d;
    ecrit(d / "coupe.py", "import sys, numpy\n"
                          "from scipy.cluster.hierarchy import linkage, fcluster\n"
                          "lignes = open(sys.argv[1]).read().splitlines()\n"
                          "nf = int(lignes[0][5:10])\n"
                          "noms, x = [], []\n"
                          "for l in lignes[2:]:\n"
                          "    if l[0:5].strip() == '1':\n"
                          "        noms.append(int(l[6:18]))\n"
                          "        x.append([float(l[40 + 9 * k:49 + 9 * k]) for k in range(nf)])\n"
                          "z = linkage(numpy.array(x), method='ward')\n"
                          "c = fcluster(z, 10, criterion='maxclust')\n"
                          "for k in sorted(set(c)):\n"
                          "    print(' '.join(str(noms[i]) for i in range(len(noms)) if c[i] == k))\n");
    std::set<std::vector<int32_t>> classes;
    std::FILE* p = ::popen(("/usr/bin/python3 " + (d / "coupe.py") + " '" + table + "'").c_str(), "r");
    if (!p)
        return classes;
    char ligne[65536];
    while (std::fgets(ligne, sizeof ligne, p)) {
        std::istringstream f(ligne);
        std::vector<int32_t> c;
        for (int32_t e; f >> e;)
            c.push_back(e);
        classes.insert(c);
    }
    EXPECT_EQ(::pclose(p), 0) << "python3-scipy is installed by scripts/setup";
    return classes;
}

// Message n in variant v reads "[n/v]".
class MessagesCAH : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t n, int32_t v) const override { return QStringLiteral("[%1/%2]").arg(n).arg(v); }
};

// What the dendrogram sent to the main window, in order, and the user's answers to its colour
// dialog and form lists.
struct AppelsCAH {
    std::vector<std::vector<int32_t>> formes;
    QStringList noms;
    // "queue", "concordance", "ventilation", "carte", "croissance", each with the item's name
    // and data after a colon.
    QStringList envois;
    std::vector<std::vector<std::vector<int32_t>>> classesAFC;
    QStringList boites;
    TCouleur fond = CouleurRGB(250, 250, 250);
    QStringList partitions;
    DialoguesEssai utilisateur;
};

// A host that records what the dendrogram sends in a.
class HoteEnregistreurCAH : public HoteCAHformes {
public:
    HoteEnregistreurCAH(AppelsCAH& a, const baseQuorix14* base, const InterfaceMessages* messages, QString repUtils)
        : m_a(a), m_base(base), m_messages(messages), m_repUtils(std::move(repUtils))
    {
    }
    const baseQuorix14* Base() const override { return m_base; }
    const InterfaceMessages* Messages() const override { return m_messages; }
    QString RepUtils() const override { return m_repUtils; }
    TCouleur CouleurFondGraphiques() const override { return m_a.fond; }
    void FixeCouleurFondGraphiques(TCouleur c) override { m_a.fond = c; }
    void FixeFormesCourantes(const std::vector<int32_t>& f) override { m_a.formes.push_back(f); }
    void FixeNomSelection(const QString& n) override { m_a.noms << n; }
    QStringList ListeNomsPartitions() const override { return m_a.partitions; }
    void EnvoieSelectionQueue(QObject* o) override { envoi("queue", o); }
    void EnvoieSelectionConcordance(QObject* o) override { envoi("concordance", o); }
    void EnvoieSelectionVentilation(QObject* o) override { envoi("ventilation", o); }
    void EnvoieSelectionCarte(QObject* o) override { envoi("carte", o); }
    void EnvoieSelectionAccVoc(QObject* o) override { envoi("croissance", o); }
    void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& l) override { m_a.classesAFC.push_back(l); }
    void BoiteMessage(const QString& t, bool) override { m_a.boites << t; }
    DialoguesUtilisateur& Utilisateur() override { return m_a.utilisateur; }

private:
    void envoi(const char* quoi, QObject* o)
    {
        const auto* action = qobject_cast<const QAction*>(o);
        m_a.envois << QString::fromLatin1(quoi) + u':' + (o ? o->objectName() : QString()) + u':'
                          + (action ? action->data().toString() + u'|' + action->text() : QString());
    }

    AppelsCAH& m_a;
    const baseQuorix14* m_base;
    const InterfaceMessages* m_messages;
    QString m_repUtils;
};

inline std::unique_ptr<HoteCAHformes> HoteEnregistreur(AppelsCAH& a, const baseQuorix14* base,
                                                       const InterfaceMessages* messages, const QString& repUtils)
{
    return std::make_unique<HoteEnregistreurCAH>(a, base, messages, repUtils);
}

// The program on a copy of the installed tree, with its message boxes recorded.
class ProgrammeCAH : public FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        programme = dossier.path() + QStringLiteral("/programme/");
        DemarreInstalle();
    }
    void TearDown() override
    {
        FenPrincEssai::TearDown();
    }

    // A base with its corpus page, as opening it leaves them, its sheets shown.
    void OuvreBase(const QString& tokens)
    {
        PoseBase(tokens);
        fen->MasqueFeuilles(false);
    }
    // The correspondence analysis of the current partition page's forms, every form kept, by the
    // main window's command and the installed engine: its map on the page, its row table in the
    // tools folder.
    void AnalyseMoteur()
    {
        LanceAFC();
        ASSERT_NE(fen->Pages().CarteAFC(fen->Session().pageCourante), nullptr) << boites.join(u'\n').toStdString();
        ASSERT_TRUE(QFileInfo::exists(fen->Programme().repUtils + QStringLiteral("coor_li.txt")));
    }
    // The command alone, whatever comes of it.
    void LanceAFC()
    {
        modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
            d.CSpinEdit1->setValue(1);
            d.BitBtnOKClick();
            return d.result();
        });
        fen->boutonImageAFCClick();
        modaux.Oublie<TFenParamAFC>();
    }
    TFenStatPart* Page(int32_t p) const { return fen->Pages().Statistiques(p); }

};

// Forty forms over four parts, with counts drawn at random once (no two forms alike, so that
// no tie decides the classes).
inline QString CorpusQuatreParties()
{
    std::mt19937 tirage(7);
    std::vector<std::array<uint32_t, 4>> comptes(40);
    for (auto& c : comptes)
        for (uint32_t& n : c)
            n = 1 + tirage() % 12;
    QString t;
    for (size_t partie = 0; partie < 4; ++partie) {
        t += QStringLiteral(" <k=p%1>").arg(partie);
        for (size_t f = 0; f < comptes.size(); ++f)
            for (uint32_t n = 0; n < comptes[f][partie]; ++n)
                t += QStringLiteral(" f%1").arg(f, 2, 10, QLatin1Char('0'));
    }
    return t;
}

}  // namespace essai
