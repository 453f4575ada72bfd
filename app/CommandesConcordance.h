#pragma once
// The concordance command: the concordance window on the corpus page's tab, made at the first
// click or drag over the command, and the terms dropped on it.

#include <QPointer>
#include <QWidget>

class HoteCommandes;
class Palette;
class QObject;
class SessionCorpus;
class TQuorixDragObject;

class CommandesConcordance {
public:
    // fenetre: the main window's slot of the concordance window, which other commands route
    // terms to; ouvrirAuSurvol: whether the next drag over the command opens the window.
    CommandesConcordance(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs, QPointer<QWidget>& fenetre,
                         bool& ouvrirAuSurvol);

    void Clic();
    void Survol(QObject* emetteur, TQuorixDragObject& source, bool& accepte);
    void Depot(QObject* emetteur, TQuorixDragObject& source);

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    Palette& m_couleurs;
    QPointer<QWidget>& m_fenetre;
    bool& m_ouvrirAuSurvol;
};
