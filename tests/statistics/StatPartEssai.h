#pragma once
// What the partition window's tests share: the application, messages that name themselves, a
// base of tokens with its partition on key k, and a window on it whose host records calls.

#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"

#include "InterfaceMessages.h"
#include "Partition.h"
#include "TFenStatPart.h"

#include <gtest/gtest.h>

#include <memory>

namespace essai {

// Message n in variant v reads "[n/v]".
class MessagesNommes : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t n, int32_t v) const override { return QStringLiteral("[%1/%2]").arg(n).arg(v); }
};

class StatPartTest : public TestFrancais {
protected:
    void SetUp() override
    {
        AppEssai();
        TestFrancais::SetUp();
    }
    void TearDown() override
    {
        fen.reset();
        partition.reset();
        base.reset();
        TestFrancais::TearDown();
    }

    Partition& Partitionne(const QString& tokens)
    {
        base = std::make_unique<BaseEssai>(tokens);
        partition = std::make_unique<Partition>(base->base.get(), base->num(QStringLiteral("@k")));
        return *partition;
    }

    // A window on the partition; its host keeps the boxes it shows and the calls it gets.
    TFenStatPart& Ouvre(const QString& tokens, HoteStatPart hote = {})
    {
        Partitionne(tokens);
        hote.boiteMessage = [this](const QString& t, bool erreur) { boites << (erreur ? u'!' + t : t); };
        fen = std::make_unique<TFenStatPart>(nullptr, QStringLiteral("Arial"), 2, CouleurRGB(200, 220, 240), &messages,
                                             partition.get(), std::move(hote));
        fen->resize(1000, 600);
        return *fen;
    }

    MessagesNommes messages;
    std::unique_ptr<BaseEssai> base;
    std::unique_ptr<Partition> partition;
    std::unique_ptr<TFenStatPart> fen;
    QStringList boites;
};

}  // namespace essai
