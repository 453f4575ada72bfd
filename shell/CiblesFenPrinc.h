#pragma once
// What the main window's routing asks of windows that other commands build: a window
// implements the part that concerns it, and the main window finds it through its per-page
// lists, doing nothing while the window does not exist.

#include <cstdint>
#include <vector>

class QObject;
class TQuorixDragObject;

// A drop target reached without a mouse (the distribution chart of a partition page).
class CibleGlisser {
public:
    virtual ~CibleGlisser() = default;
    virtual bool GlisserDessus(QObject* emetteur, TQuorixDragObject& objet) = 0;
    virtual void Deposer(QObject* emetteur, TQuorixDragObject& objet) = 0;
};

// The clustering of forms of a partition page.
class ClassesCAH {
public:
    virtual ~ClassesCAH() = default;
    // The forms of one class; empty past the last class.
    virtual std::vector<int32_t> formesDeLaClasse(int32_t classe) const = 0;
};

// The correspondence-analysis map of a partition page.
class PointsSupplementairesAFC {
public:
    virtual ~PointsSupplementairesAFC() = default;
    // One row of counts per part for each supplementary point.
    virtual void ajouterLignesSupplementaires(const std::vector<std::vector<int32_t>>& lignes) = 0;
};
