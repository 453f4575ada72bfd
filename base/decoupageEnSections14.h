#pragma once
// The cutting of the numbered text into units at a set of delimiter entries, following the
// key type of the current partition so that each unit knows the key content last seen.

#include <QString>

#include <cstdint>
#include <vector>

class baseQuorix14;
class Tgen;

// The record of the unit that a delimiter item ends.
struct section {
    int32_t debut = 0;     // first position of the unit
    int32_t borne = 0;     // position of the delimiter that ends it
    int32_t contenu = -1;  // key content after the last special entry met, -1 when none
    int32_t nbSpecial = 0; // earlier delimiter items that carried the special entry
    uint8_t marque1 = 0;   // marks of the section map
    uint8_t marque2 = 0;
    int32_t mot1 = 0;
    int32_t mot2 = 0;
};

class decoupageEnSections14 {
public:
    decoupageEnSections14(baseQuorix14* base, const int32_t* delimiteurs, int32_t nbDelimiteurs,
                          int32_t special);
    ~decoupageEnSections14() = default;
    decoupageEnSections14(const decoupageEnSections14&) = delete;
    decoupageEnSections14& operator=(const decoupageEnSections14&) = delete;

    void setNom(const QString& nom) { Nom = nom; }
    QString getNom() const { return Nom; }

    void Decoupe();

    // Counts in unit u; 0 for a unit number out of range.
    int32_t NbOccTgenSection(const Tgen* tgen, int32_t u) const;
    int32_t NbOccFormesSection(int32_t u) const;
    int32_t NbOccCodeSection(int32_t entree, int32_t u) const;
    // The group's occurrences in every unit, in one walk over its positions.
    std::vector<int32_t> NbOccTgenSections(const Tgen* tgen) const;

    baseQuorix14* Base = nullptr; // not owned
    int32_t Special = -1;
    QString Nom;
    int32_t NbDelimiteurs = 0;
    int32_t NbSections = 0;       // number of units
    std::vector<int32_t> Bornes;  // 0, every delimiter position, Nbitem
    std::vector<section> Sections; // one per delimiter item (the last unit has none)
    std::vector<int32_t> Delimiteurs;

private:
    bool uniteValide(int32_t u) const { return u >= 0 && u < NbSections; }
};
