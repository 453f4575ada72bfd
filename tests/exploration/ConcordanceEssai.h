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

// What the main window answers the concordance, as a test sets it; read when the window asks.
struct ReponsesConcordance {
    QString direction = QStringLiteral("GD");
    TCouleur couleur = 0;
    std::function<void(int32_t)> jauge;
    std::function<void(const QString&)> erreur;
    std::function<void(const std::vector<int32_t>&)> carte;
    const Corpus* registre = nullptr;
    Rapport* rapport = nullptr;
};

class HoteConcordanceEssai : public HoteConcordance {
public:
    explicit HoteConcordanceEssai(const ReponsesConcordance& r) : m_r(r) {}
    QString DirectionTexte() const override { return m_r.direction; }
    TCouleur CouleurCourante() const override { return m_r.couleur; }
    std::function<void(int32_t)> Jauge() const override { return m_r.jauge; }
    void SignaleErreur(const QString& texte) override
    {
        if (m_r.erreur)
            m_r.erreur(texte);
    }
    void AfficheOccurrencesCarte(const std::vector<int32_t>& positions) override
    {
        if (m_r.carte)
            m_r.carte(positions);
    }
    const Corpus* Registre() const override { return m_r.registre; }
    Rapport* RapportCourant() const override { return m_r.rapport; }

private:
    const ReponsesConcordance& m_r;
};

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
    // The window answers to `hote`, which the test may set before.
    TFenConcor& Ouvre(const QString& tokens)
    {
        base = std::make_unique<BaseEssai>(tokens);
        if (!hote.carte)
            hote.carte = [this](const std::vector<int32_t>& p) { carte = p; };
        fen = std::make_unique<TFenConcor>(nullptr, &messages, base->base.get(),
                                           std::make_unique<HoteConcordanceEssai>(hote));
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
    ReponsesConcordance hote;
    std::unique_ptr<BaseEssai> base;
    std::unique_ptr<TFenConcor> fen;
    std::vector<int32_t> carte{-1};
};

}  // namespace essai
