#pragma once
// The frame of the main window's corpus page: four tabs that host the corpus-wide windows
// (section map, concordances, vocabulary growth, Pareto); changing tab runs their command.

#include "TCouleur.h"

#include <QString>
#include <QWidget>

class QTabWidget;
class TFenPrinc;
class KVXE2userlang;
class baseQuorix14;

class TFormStatCorpus : public QWidget {
    Q_OBJECT
public:
    // couleur: the window colour as the decimal text of a colour value.
    TFormStatCorpus(TFenPrinc* owner, const QString& couleur, const KVXE2userlang* messages,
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
    TFenPrinc* m_fenPrinc;
    const KVXE2userlang* m_messages;
    const baseQuorix14* m_base;
    TCouleur m_couleur = CouleurRGB(255, 250, 240);
};
