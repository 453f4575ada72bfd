// The main window's side of the section map: its commands, run by the map's controller, and the
// forms, occurrences and intervals other windows send to the map.

#include "TFenPrinc.h"

#include "CommandesCarte.h"
#include "CommandesSegments.h"
#include "PrimSpec.h"
#include "TFenCarteParag.h"
#include "TFenDicNum.h"
#include "TQuorixDragObject.h"
#include "TfrmSR.h"
#include "baseQuorix14.h"

#include <QGuiApplication>

// Passes the map commands to m_carte and turns what other windows hold into drops on the map: the
// current terms through DeposeTermes, the source selection through the map's own drag handlers.
// The threshold and interval commands send the current terms first, then act on the map window if
// the controller has one. Those two and the dictionary command do nothing without an open base.
void TFenPrinc::boutonImageCarteSectionsClick() { m_carte->ChoisitDecoupage(); }

void TFenPrinc::AfficheCarteSections(decoupageEnSections14* decoupage) { m_carte->Affiche(decoupage); }

void TFenPrinc::AfficheOccurrencesCarte(const std::vector<int32_t>& positions)
{
    m_carte->AfficheOccurrences(positions);
}

void TFenPrinc::EnvoieSelectionCarte(QObject*)
{
    m_carte->DeposeTermes(
        [this] { return m_termes.ObjetTermesCourants(m_fenetres, m_segments->ListeSegments(), this); },
        QGuiApplication::keyboardModifiers());
}

void TFenPrinc::EnvoieSelectionCarteSeuil(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    m_termes.EtapeNomCAH(emetteur, m_fenetres);
    EnvoieSelectionCarte(emetteur);
    if (TFenCarteParag* carte = m_carte->Carte())
        carte->CocheSeuil();
}

void TFenPrinc::EnvoieSelectionDicoCarte(QObject*)
{
    if (!BaseOuverte())
        return;
    m_carte->MontreOnglet();
    TFenCarteParag* carte = m_carte->Carte();
    // Without a map no object is asked for, so the one null test below covers both cases.
    const std::shared_ptr<TQuorixDragObject> objet = carte ? m_termes.ObjetSelectionSource(m_fenetres, m_segments->ListeSegments()) : nullptr;
    if (!objet)
        return;
    const Qt::KeyboardModifiers touches = QGuiApplication::keyboardModifiers();
    // The drop follows a hover with the same object and the same reading of the keys, in the order
    // of a mouse drag.
    carte->PaintBox1DragOver(*objet, touches);
    carte->PaintBox1DragDrop(*objet, touches);
    carte->update();
}

void TFenPrinc::AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles, bool dejaPositions)
{
    if (!BaseOuverte())
        return;
    EnvoieSelectionCarte(this);
    // Bounds given as occurrence numbers become item numbers, both ends in place; the vector is
    // this call's own, so the caller's list is not rewritten.
    if (!dejaPositions)
        for (auto& [premier, dernier] : intervalles) {
            premier = m_session.Base()->numOcc2numItem(premier);
            dernier = m_session.Base()->numOcc2numItem(dernier);
        }
    if (TFenCarteParag* carte = m_carte->Carte())
        carte->SelectionneIntervalles(std::move(intervalles));
}
