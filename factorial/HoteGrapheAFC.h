#pragma once
// What the correspondence map asks of the rest of the program: the settings it draws with, the
// report its items go to and their numbers, the commands its menus hand a class, a term or a part
// over to, and the user's side of its dialogs.
// The main window implements it for each map; every call has a default that does nothing, so
// that a test gives only those it watches. The QObject passed on is the menu item that asked,
// as the main window's routing expects.

#include "DialoguesUtilisateur.h"
#include "HoteRapportCourant.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class Configuration;
class QObject;
class Rapport;
struct StyleElementAFC;

class HoteGrapheAFC : public HoteRapportCourant {
public:

    // Display settings and chart background; null: the map's own defaults. Not owned.
    virtual Configuration* Reglages() const { return nullptr; }
    // What the element style dialog leaves; null: a part's style cannot be changed. Not owned.
    virtual StyleElementAFC* StyleElement() const { return nullptr; }
    // The font and direction of the part-text extract.
    virtual QString PoliceResultats() const { return QStringLiteral("Arial Unicode MS"); }
    virtual int32_t TaillePoliceResultats() const { return 12; }
    virtual QString DirectionTexte() const { return QStringLiteral("GD"); }
    // The report the map's items go to, and their numbers, shared by every map; null when no
    // report is open.
    Rapport* RapportCourant() const override { return nullptr; }

    virtual void FixeNomSelection(const QString&) {}
    virtual void FixeFormesCourantes(const std::vector<int32_t>&) {}
    virtual void FixeTermeCourant(int32_t) {}
    // The forms of a class of the clustering shown on the map.
    virtual std::vector<int32_t> FormesClasse(int32_t) const { return {}; }
    // Whether ListeFormesClasse lists anything: the class menu's list item is disabled otherwise.
    virtual bool ListeFormesClasses() const { return false; }
    virtual void ListeFormesClasse(int32_t /*classe*/, const QString& /*nom*/) {}
    virtual QStringList ListeNomsPartitions() const { return {}; }
    virtual void Concordance(QObject*) {}
    virtual void VentilationNouvellePartition(QObject*) {}
    // The current term, or the current forms, in the item's partition.
    virtual void Ventilation(QObject*) {}
    virtual void VentilationSelection(QObject*) {}
    virtual void CarteSections(QObject*) {}
    virtual void Accroissement(QObject*) {}
    virtual void Queue(QObject*) {}
    virtual void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>&) {}
    // The specificities of the partition's selected parts.
    virtual void Specificites() {}
    virtual bool EnregistreImage(const QImage&, const QString& /*nomDefaut*/) { return false; }
    virtual void AfficheStatut(const QString&) {}
    // The modal runs and colour choices of the map and of the dialogs it opens.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
};
