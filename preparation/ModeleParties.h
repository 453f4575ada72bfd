#pragma once
// The parts tab's grid: one row per part of the working copy cut at a key type (its check mark,
// number, name, occurrences, forms, hapaxes, highest frequency and its form, a bar of its
// occurrences), then a row of the base's totals. A part whose mark is cleared is drawn on red.

#include "GrillePreparation.h"
#include "PreparationTexte.h"

#include <QString>

#include <cstdint>
#include <vector>

class baseQuorix14;

class ModeleParties : public ModeleEntetes {
    Q_OBJECT
public:
    enum Colonne { Marque, N, Nom, Occurrences, Formes, Hapax, Fmax, Forme, Barre, NbColonnes };

    explicit ModeleParties(QObject* parent = nullptr) : ModeleEntetes(NbColonnes, parent) {}

    // The parts of the base at entry `cle` (-1: none), every mark set. The base is not owned and
    // must outlive the parts (until the next Decoupe or Vide).
    int32_t Decoupe(const baseQuorix14* base, int32_t cle);
    void Vide();
    int32_t NbParties() const { return int32_t(m_parties.size()); }
    const std::vector<quorix::PartiePreparation>& Parties() const { return m_parties; }
    bool Marquee(int32_t partie) const { return m_marques[size_t(partie)] != 0; }
    // A click on data row r (from 0): rows of parts invert their mark, the totals row does nothing.
    void Clic(int r);
    // Reserved for drawing; reset with the parts.
    int32_t Echelle = 0;
    // The caption of the totals row.
    QString TitreTotal;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString cellule(int r, int c) const;

    const baseQuorix14* m_base = nullptr;
    std::vector<quorix::PartiePreparation> m_parties;
    std::vector<char> m_marques;
    int32_t m_maxOccurrences = 0;
};
