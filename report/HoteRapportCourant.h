#pragma once
// The report a window adds its elements to. The main window's session implements it (its report
// changes with each base); a test gives a small host of its own.

class Rapport;

class HoteRapportCourant {
public:
    virtual ~HoteRapportCourant() = default;
    // Null while there is no report.
    virtual Rapport* RapportCourant() const = 0;
};
