#pragma once
// A half-open interval [debut, fin) of text positions.

#include <QString>

#include <cstdint>

class IntervalleSelection {
public:
    IntervalleSelection() = default;
    IntervalleSelection(int32_t debut, int32_t fin) : m_debut(debut), m_fin(fin) {}

    int32_t getDebut() const { return m_debut; }
    void setDebut(int32_t debut) { m_debut = debut; }
    int32_t getFin() const { return m_fin; }
    void setFin(int32_t fin) { m_fin = fin; }
    bool Contient(int32_t position) const { return m_debut <= position && position < m_fin; }

private:
    int32_t m_debut = 0;
    int32_t m_fin = 0;    // excluded
    QString m_texte;      // kept for the file layout; nothing reads it
};
