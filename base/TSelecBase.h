#pragma once
// The two texts and the memo shared by every concrete selection.

#include "TSelec.h"

class TSelecBase : public TSelec {
public:
    QString RetourneTexte1() const override { return m_texte1; }
    QString RetourneTexte2() const override { return m_texte2; }
    MemoRapport RetourneMemo() const override { return m_memo; }
    virtual void AffecteTexte1(const QString& texte) { m_texte1 = texte; }
    virtual void AffecteTexte2(const QString& texte) { m_texte2 = texte; }

protected:
    ~TSelecBase() = default;

    QString m_texte1;
    QString m_texte2;
    MemoRapport m_memo;
};
