#pragma once
// The analysis dialogs' host: the main window's gauge while their program runs, its boxes and
// its user's side.

#include "HoteCalculExterne.h"

#include <functional>

class HoteCommandes;

class HoteCalculFenPrinc : public HoteCalculExterne {
public:
    explicit HoteCalculFenPrinc(HoteCommandes& hote);
    void Attente() override;
    void Signale(const QString& texte, bool erreur) override;
    DialoguesUtilisateur& Utilisateur() override;

private:
    HoteCommandes& m_hote;
    std::function<void()> m_attente;
};
