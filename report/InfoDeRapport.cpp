/*
 * Makes a description from a title and two type words, type1 first; the caller owns it.
 */
#include "InfoDeRapport.h"

std::unique_ptr<InfoDeRapport> CreeInfoDeRapport(const QString& type1, const QString& type2,
                                                 const QString& titre)
{
    auto info = std::make_unique<InfoDeRapport>();
    info->setTitre(titre);
    info->getTypes() << type1 << type2;
    return info;
}
