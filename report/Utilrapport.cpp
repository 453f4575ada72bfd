/*
 * Builds short text fragments: parameter elements, capped specificity values and labels for a span
 * of parts. ParamXML escapes the value, then hands over to ParamXMLBrut, which passes name and
 * value through TexteXMLPermis.
 */
#include "Utilrapport.h"

#include "Partition.h"
#include "baseQuorix14.h"

QString ParamXML(const QString& nom, const QString& valeur)
{
    QString v = valeur;
    // An entity already in the value is escaped again: "&lt;" becomes "&amp;lt;".
    v.replace(u'&', QStringLiteral("&amp;"));
    return ParamXMLBrut(nom, v);
}

QString ParamXMLBrut(const QString& nom, const QString& valeur)
{
    return QStringLiteral("<par>") + TexteXMLPermis(nom) + u'=' + TexteXMLPermis(valeur) + QStringLiteral("</par>");
}

QString TexteSpecif(int32_t s)
{
    // Beyond the bound the stars keep the sign: an over-use and an under-use never read alike.
    if (s > 50)
        return QStringLiteral("+***");
    if (s < -50)
        return QStringLiteral("-***");
    return QString::number(s);
}

QString LibellePeriode(int32_t premierePartie, int32_t dernierePartie, const Partition& partition)
{
    const std::vector<int32_t>& contenus = partition.ContenusParties;
    // A part out of range, or a partition without a base, gives an empty name rather than an
    // error.
    auto nom = [&](int32_t partie) {
        return partition.Base && partie >= 0 && size_t(partie) < contenus.size()
                   ? partition.Base->RetourneGraphie(contenus[size_t(partie)], false)
                   : QString();
    };
    QString libelle = nom(premierePartie);
    if (dernierePartie != premierePartie)
        libelle += QStringLiteral(" - ") + nom(dernierePartie);
    return libelle;
}
