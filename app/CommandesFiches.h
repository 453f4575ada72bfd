#pragma once
// The sheet commands: the list of the sheets shown (its menu, each item showing its sheet) and
// the moves to the previous and next sheet of the history. Each does nothing before the first
// base made the sheet registry.

#include <cstdint>

class HoteCommandes;
class QMenu;
class QWidget;

class CommandesFiches {
public:
    // liste: the main window's member that holds the list's menu, made with its form after this.
    CommandesFiches(HoteCommandes& hote, QMenu*& liste);

    // The menu lists the sheets again, the current one marked.
    void RemplitListe();
    // The menu, filled, under the command's image.
    void MontreListe(QWidget* image);
    // Shows sheet `numero` of the list, and puts it in the history.
    void AfficheFicheListe(int32_t numero);
    void Precedente();
    void Suivante();

private:
    HoteCommandes& m_hote;
    QMenu*& m_liste;
};
