#pragma once
// Corpus texts, labels and file names made safe for the XML files the program writes: a corpus
// may hold any character, XML 1.0 forbids some.

#include <QString>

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
