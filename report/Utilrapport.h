#pragma once
// Text fragments shared by the report's content files and the windows' HTML pages.

#include <QString>

#include <cstdint>

class Partition;

// "<par>nom=valeur</par>" with every "&" of the value written "&amp;" (values may carry a
// CDATA section on purpose, so nothing else is touched).
QString ParamXML(const QString& nom, const QString& valeur);
// The same, unchanged.
QString ParamXMLBrut(const QString& nom, const QString& valeur);
// The decimal text of s, or "***" beyond +-50.
QString TexteSpecif(int32_t s);
// The name of the first part of a span of a partition, then " - " and the name of the last one
// when they differ (a chronological record gives the two parts).
QString LibellePeriode(int32_t premierePartie, int32_t dernierePartie, const Partition& partition);

// The text without the characters XML 1.0 forbids (controls below U+0020 but TAB, LF and CR;
// U+FFFE, U+FFFF; a surrogate without its pair): a corpus may hold any of them. A form feed or
// a vertical tab becomes a blank, the others are dropped.
QString TexteXMLPermis(const QString& texte);
// A text made safe for XML content and attribute values: forbidden characters dropped,
// & < > " ' as entities.
QString EchappeXML(const QString& texte);
// A text made safe inside a CDATA section: forbidden characters dropped, every "]]>" splits
// the section.
QString EchappeCDATA(const QString& texte);
