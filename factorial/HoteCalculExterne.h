#pragma once
// What a dialog that runs an outside program (the engine, the clustering program) asks of the
// main window: a call while the program runs, which moves the gauge, a box that tells what
// went wrong with a run, and the user's side of the dialog's own run and boxes. Each does nothing
// (or is the standard side) by default, so that a dialog runs without a main window.

#include "DialoguesUtilisateur.h"

#include <QString>

class HoteCalculExterne {
public:
    virtual ~HoteCalculExterne() = default;
    // Called about every 30 ms while the program runs.
    virtual void Attente() {}
    virtual void Signale(const QString& /*texte*/, bool /*erreur*/) {}
    virtual DialoguesUtilisateur& Utilisateur() = 0;
};
