#include "ListeTermes.h"

bool ListeTermes::Ajoute(int32_t terme)
{
    if (!m_presents.insert(terme).second)
        return false;
    m_termes.push_back(terme);
    return true;
}

void ListeTermes::Vide()
{
    m_termes.clear();
    m_presents.clear();
}

void ListeTermes::RetireLignes(const std::vector<int32_t>& lignes)
{
    std::vector<bool> retiree(m_termes.size(), false);
    for (int32_t l : lignes)
        if (l >= 0 && l < Taille())
            retiree[size_t(l)] = true;
    std::vector<int32_t> restants;
    for (size_t i = 0; i < m_termes.size(); ++i)
        if (!retiree[i])
            restants.push_back(m_termes[i]);
    Remplace(restants);
}

void ListeTermes::Reordonne(const std::vector<int32_t>& ordre)
{
    std::vector<int32_t> termes;
    termes.reserve(ordre.size());
    for (int32_t i : ordre)
        if (i >= 0 && i < Taille())
            termes.push_back(m_termes[size_t(i)]);
    Remplace(termes);
}

void ListeTermes::Remplace(const std::vector<int32_t>& termes)
{
    Vide();
    m_termes.reserve(termes.size());
    for (int32_t t : termes)
        Ajoute(t);
}
