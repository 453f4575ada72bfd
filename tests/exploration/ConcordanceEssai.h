#pragma once
// What the concordance tests share: the application, a message table of fixed texts and a
// window built on a small base.

#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"

#include "InterfaceMessages.h"
#include "TFenConcor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace essai {

class MessagesConcordance : public InterfaceMessages {
public:
    // "m" (or another language's prefix) and the number.
    QString RetourneMessage(int32_t numero, int32_t variante = 0) const override
    {
        return prefixe + QStringLiteral("%1%2").arg(numero).arg(variante ? "b" : "");
    }
    QString prefixe = QStringLiteral("m");
};

class ConcordanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppEssai();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        fen.reset();
        QLocale::setDefault(QLocale::c());
    }

    // A window on a base of the given tokens (see BaseEssai).
    TFenConcor& Ouvre(const QString& tokens, HoteConcordance hote = {})
    {
        base = std::make_unique<BaseEssai>(tokens);
        hote.dossierOutils = [] { return QString(); };
        if (!hote.afficheOccurrencesCarte)
            hote.afficheOccurrencesCarte = [this](const std::vector<int32_t>& p) { carte = p; };
        fen = std::make_unique<TFenConcor>(nullptr, &messages, base->base.get(), std::move(hote));
        fen->setAttribute(Qt::WA_DeleteOnClose, false);
        fen->resize(900, 400);
        return *fen;
    }

    // The form typed in the form box and Enter.
    void Tape(const QString& forme)
    {
        fen->EdForme->setText(forme);
        fen->EdFormeKeyPress(QChar(13));
    }

    void ChoisitTri(int index)
    {
        fen->ComboTri->setCurrentIndex(index);
        fen->ComboTriChange();
    }

    std::vector<ligneConc> Lignes() const
    {
        std::vector<ligneConc> l;
        for (int32_t i = 0; i < fen->Modele().NbLignes(); ++i)
            l.push_back(fen->Modele().Ligne(i));
        return l;
    }

    std::vector<QString> Positions() const
    {
        std::vector<QString> p;
        for (const ligneConc& l : Lignes())
            p.push_back(l.position);
        return p;
    }

    MessagesConcordance messages;
    std::unique_ptr<BaseEssai> base;
    std::unique_ptr<TFenConcor> fen;
    std::vector<int32_t> carte{-1};
};

}  // namespace essai
