#pragma once
// Shared by the segmenter tests: run the segmenter on a text and read back what it wrote.

#include "BaseEssai.h"
#include "InterfaceMessages.h"
#include "TexteUtf8.h"
#include "pivotext15d.h"
#include "../FichiersEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace segtest {

// "M<number>" for every message, so that tests see which message was used.
class MessagesFixes : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t numero, int32_t variante) const override
    {
        return QStringLiteral("M%1").arg(numero) + (variante ? QStringLiteral("b") : QString());
    }
};

struct Delimiteurs {
    QString separateurs = QStringLiteral(" \t\r");
    QString fixes = QString::fromUtf8("<&>\n¶");
    QString formes = QStringLiteral(".,:;!?/_-\"'()[]{}$");
    QString sections = QString::fromUtf8("§");
};

using essai::ecritOctets;
using essai::litOctets;

// Runs a segmenter on `texte` saved as `nomTexte` in racine + "/textes"; the bases go under
// racine + "/bases". Returns the base folder.
inline QString segmente(const QString& racine, const QString& nomTexte, const QByteArray& texte,
                        const Delimiteurs& d = {}, pivotext15d* seg = nullptr)
{
    const QString chemin = racine + "/textes/" + nomTexte;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    ecritOctets(chemin, texte);
    pivotext15d local;
    pivotext15d& s = seg ? *seg : local;
    s.PrepareSegmentation(chemin, racine + "/bases/", d.separateurs, d.fixes, d.formes, d.sections, false);
    return s.Segmente();
}

inline QString segmente(const QTemporaryDir& dir, const QString& nomTexte, const QByteArray& texte,
                        const Delimiteurs& d = {}, pivotext15d* seg = nullptr)
{
    return segmente(dir.path(), nomTexte, texte, d, seg);
}

class SegmenterTest : public essai::TestFrancais {
protected:
    QTemporaryDir m_dir;
};

}  // namespace segtest
