#pragma once
// A selection of text positions named by two texts.

#include "MemoRapport.h"

#include <QString>

#include <cstdint>

class TSelec {
public:
    virtual QString RetourneTexte1() const = 0;
    virtual QString RetourneTexte2() const = 0;
    virtual MemoRapport RetourneMemo() const = 0;
    virtual int32_t RetourneNbElements() const = 0;
    virtual bool ContientPosition(int32_t position) const = 0;

protected:
    // Owners delete the concrete selection through its own type.
    ~TSelec() = default;
};
