#pragma once
// What the dendrogram of forms asks of the rest of the program: the base and folders of the
// clustering it shows, the chart background, the report and its numbers, the commands a class's
// forms are handed to, and the user's side of its colour dialog and of its form lists. The main
// window implements it; every call has a default that does nothing (the standard user's side),
// so that a test gives only those it watches.

#include "DialoguesUtilisateur.h"
#include "HoteRapportCourant.h"
#include "TCouleur.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class QObject;
class Rapport;
class baseQuorix14;

class HoteCAHformes : public HoteRapportCourant {
public:

    // The current base and the messages; null when there are none. Not owned.
    virtual const baseQuorix14* Base() const { return nullptr; }
    virtual const InterfaceMessages* Messages() const { return nullptr; }
    // The tools folder and the workspace's bin/ folder, each ending with "/".
    virtual QString RepUtils() const { return QString(); }
    virtual QString RepBin() const { return QString(); }
    virtual int32_t TaillePoliceResultats() const { return 10; }
    virtual TCouleur CouleurFondGraphiques() const { return 0x00FFFFFF; }
    virtual void FixeCouleurFondGraphiques(TCouleur) {}
    // The report the dendrogram's picture goes to, and its number, shared by every dendrogram;
    // null when no report is open.
    Rapport* RapportCourant() const override { return nullptr; }

    virtual void FixeFormesCourantes(const std::vector<int32_t>&) {}
    virtual void FixeNomSelection(const QString&) {}
    virtual QStringList ListeNomsPartitions() const { return {}; }
    // The menu handlers of the main window; each takes the item clicked.
    virtual void EnvoieSelectionQueue(QObject*) {}
    virtual void EnvoieSelectionConcordance(QObject*) {}
    virtual void EnvoieSelectionVentilation(QObject*) {}
    virtual void EnvoieSelectionCarte(QObject*) {}
    virtual void EnvoieSelectionAccVoc(QObject*) {}
    // One row of counts per part for each class, projected on the AFC map of the current page.
    virtual void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>&) {}
    virtual void BoiteMessage(const QString& /*texte*/, bool /*erreur*/) {}
    virtual DialoguesUtilisateur& Utilisateur() = 0;
};
