#pragma once
// A group of terms as the group windows build it: entry numbers (forms below Nbart, segment k
// as Nbart + 1 + k) in insertion order, each at most once. Whether a term is already there is
// answered in constant time, so that adding a long list stays linear.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

class baseQuorix14;

class ListeTermes {
public:
    // False when the term is already in the group.
    bool Ajoute(int32_t terme);
    bool Contient(int32_t terme) const { return m_presents.count(terme) != 0; }
    void Vide();
    // Keeps the terms for which garde(term) is true, in their order.
    template <typename Predicat>
    void Garde(Predicat garde)
    {
        std::vector<int32_t> restants;
        restants.reserve(m_termes.size());
        for (int32_t t : m_termes)
            if (garde(t))
                restants.push_back(t);
        Remplace(restants);
    }
    // Removes the terms of the given rows (any order; rows outside the list are ignored).
    void RetireLignes(const std::vector<int32_t>& lignes);
    // The same terms in the order of the permutation (row i becomes row ordre[i]'s term).
    void Reordonne(const std::vector<int32_t>& ordre);
    void Remplace(const std::vector<int32_t>& termes);

    int32_t Taille() const { return int32_t(m_termes.size()); }
    bool EstVide() const { return m_termes.empty(); }
    // The term of row i; -1 outside the rows.
    int32_t Terme(int32_t i) const { return i >= 0 && i < Taille() ? m_termes[size_t(i)] : -1; }
    const std::vector<int32_t>& Termes() const { return m_termes; }

private:
    std::vector<int32_t> m_termes;
    std::unordered_set<int32_t> m_presents;
};

enum class ModeRecherche : int32_t { Exact = 0, Debut = 1, Fin = 2, Contient = 3 };

// Adds to the group the terms the pattern finds, every character literal. Exact: the form or
// punctuation entry of that text. The other modes: the forms (ascending) whose text begins
// with it, ends with it (the user's locale comparison) or contains it; then every repeated
// segment whose text contains it, whatever the mode.
void ChercheTermes(const baseQuorix14& base, const QString& motif, ModeRecherche mode, ListeTermes& termes);
