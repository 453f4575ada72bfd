#pragma once
// A generalised type: a group of entries (forms or repeated segments) taken together, with
// all their occurrence positions, a label and a colour.

#include "Selection.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class baseQuorix14;

// The colours that groups made without one take in turn from Tgen's table. Whoever makes such
// groups keeps one: the main window keeps one for all its windows, so that they take turns.
class CouleursTgen {
public:
    // The colour after the last one given.
    int32_t Suivante();
    // The colour at the index, which then moves on.
    int32_t Prend();
    int32_t Index() const { return m_index; }

private:
    int32_t m_index = 0;
};

class Tgen : public Selection {
public:
    // The entries' positions come from the base (segments merged in). An empty label gives
    // the text of the first entry, followed by "+" when there are several; colour -1 gives
    // colour 0 of the table.
    Tgen(baseQuorix14* base, const int32_t* entites, int32_t nbEntites, const QString& libelle,
         int32_t couleur);
    // A group of text positions alone, without base nor entries; labelled libelle + "...", it
    // takes the next colour of couleurs.
    Tgen(const std::vector<int32_t>& positions, const QString& libelle, CouleursTgen& couleurs);
    // A group read back from a saved selection: positions of the base, no entries, the colour
    // couleurs takes.
    Tgen(baseQuorix14* base, const QString& libelle, const std::vector<int32_t>& positions, CouleursTgen& couleurs);
    virtual ~Tgen() = default;
    Tgen(const Tgen&) = default;
    Tgen& operator=(const Tgen&) = default;

    void AffecteOccurrences(const std::vector<int32_t>& positions);

    // Empty for a group without base.
    std::vector<uint8_t> RetourneMasque() const override;
    bool EstTgen() const override { return true; }
    QString RetourneLibelle() const override { return Libelle; }
    QString RetourneDescription() const override { return QStringLiteral("Ceci est un tgen"); }
    int32_t RetourneCouleur() const override { return Couleur; }

    // Whether the text position is one of the group's occurrences.
    bool ContientPosition(int32_t position) const;
    // The occurrence positions in ascending order, duplicates kept, whatever a window did
    // to Occurrences since; what the part and unit counters read.
    const std::vector<int32_t>& OccurrencesTriees() const { return m_occTriees; }

    // Ten colours 0x00BBGGRR, which a CouleursTgen hands out in turn.
    static constexpr std::array<int32_t, 10> TableCouleurs = {
        0xFF0000, 0x0000FF, 0x008000, 0xC000C0, 0x808000,
        0x00008C, 0x00C0C0, 0x0064FA, 0xFF80FF, 0x000000};

    std::vector<int32_t> ListeOcc;    // the positions as received
    std::vector<int32_t> Entites;     // entry or segment numbers
    std::vector<int32_t> Occurrences; // the positions as received; windows may reorder it
    std::vector<int32_t> EnsembleOcc; // the positions ascending, without duplicates
    QString Libelle;
    int32_t NbOcc = 0;
    int32_t NbEntites = 0;
    int32_t Couleur = TableCouleurs[0];
    baseQuorix14* Base = nullptr; // not owned; null for a group of positions alone

private:
    std::vector<int32_t> m_occTriees;
};
