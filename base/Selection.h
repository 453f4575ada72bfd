#pragma once
// What the windows ask of any selection of the text: a partition or a generalised type.

#include <QString>

#include <cstdint>
#include <vector>

class Selection {
public:
    // One byte per text item (Nbitem of the base): 1 for the items of the selection.
    // The caller owns the array.
    virtual std::vector<uint8_t> RetourneMasque() const = 0;
    virtual bool EstTgen() const = 0;
    virtual QString RetourneLibelle() const = 0;
    virtual QString RetourneDescription() const = 0;
    // Colour value 0x00BBGGRR.
    virtual int32_t RetourneCouleur() const = 0;

protected:
    // Owners delete a Partition or a Tgen through its own type, never through Selection.
    Selection() = default;
    Selection(const Selection&) = default;
    Selection& operator=(const Selection&) = default;
    ~Selection() = default;
};
