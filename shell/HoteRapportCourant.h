#pragma once
// The report a window adds its elements to, and the numbers its elements take. The main
// window's session implements it (its report changes with each base); a test gives a small host
// of its own.

#include <QString>

#include <cstdint>
#include <map>

class Rapport;

class HoteRapportCourant {
public:
    virtual ~HoteRapportCourant() = default;
    // Null while there is no report.
    virtual Rapport* RapportCourant() const = 0;

    // The number of the next element of a kind of window (0 first), counted over every window
    // of the kind while the host lives: a new report does not restart it, so that no element
    // takes the file name of another.
    virtual int32_t PrendNumero(const QString& genre) { return m_numeros[genre]++; }
    // How many numbers the kind has taken.
    virtual int32_t NumerosPris(const QString& genre) const
    {
        const auto i = m_numeros.find(genre);
        return i == m_numeros.end() ? 0 : i->second;
    }

private:
    std::map<QString, int32_t> m_numeros;
};
