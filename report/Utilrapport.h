#pragma once
// Text fragments shared by the report's content files and the windows' HTML pages.

#include "TexteXML.h"

#include <QString>

#include <cstdint>

class Partition;

// "<par>nom=valeur</par>" with every "&" of the value written "&amp;" (values may carry a
// CDATA section on purpose, so nothing else is touched).
QString ParamXML(const QString& nom, const QString& valeur);
// The same, unchanged.
QString ParamXMLBrut(const QString& nom, const QString& valeur);
// The decimal text of s, or "+***" above 50 and "-***" below -50.
QString TexteSpecif(int32_t s);
// The name of the first part of a span of a partition, then " - " and the name of the last one
// when they differ (a chronological record gives the two parts).
QString LibellePeriode(int32_t premierePartie, int32_t dernierePartie, const Partition& partition);
