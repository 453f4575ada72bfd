#pragma once
// The frame of the main window's corpus page: four tabs that host the corpus-wide windows
// (section map, concordances, vocabulary growth, Pareto); changing tab runs their command.

#include "TCouleur.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QTabWidget;
class KVXE2userlang;
class baseQuorix14;

// What the corpus page asks when the user chooses one of its tabs: the command that fills the
// tab (unless its sheet shows already), then the sheet.
class HotePageCorpus {
public:
    virtual ~HotePageCorpus() = default;
    virtual void BoutonConcorDropClick() = 0;
    virtual void SpeedButtonAccVocClick() = 0;
    virtual void SpeedButtonParetoClick() = 0;
    virtual bool EstFicheAffichee(int32_t page, int32_t onglet) const = 0;
    virtual void AfficheFiche(int32_t page, int32_t onglet) = 0;
};

class TFormStatCorpus : public QWidget {
    Q_OBJECT
public:
    // couleur: the window colour as the decimal text of a colour value; hote may be null (the
    // tabs then run nothing).
    TFormStatCorpus(QWidget* owner, HotePageCorpus* hote, const QString& couleur, const KVXE2userlang* messages,
                    const baseQuorix14* base);

    // The one-line summary of the base; nothing shows it.
    QString AfficheStatCorpus() const;

    void PageControlStatCorpusChange(int index);

    TCouleur CouleurFenetre() const { return m_couleur; }

    QTabWidget* PageControlStatCorpus = nullptr;
    QWidget* TabCarteSections = nullptr;
    QWidget* TabConcordances = nullptr;
    QWidget* TabAccVoc = nullptr;
    QWidget* TabPareto = nullptr;

private:
    HotePageCorpus* m_hote;
    const KVXE2userlang* m_messages;
    const baseQuorix14* m_base;
    TCouleur m_couleur = CouleurRGB(255, 250, 240);
};
