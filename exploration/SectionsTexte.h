#pragma once
// The texts of one section of a cutting: its HTML page under the section map, its XML element
// in the report and in the section exports, and its lines in the text exports. Corpus text is
// escaped wherever it goes into HTML or XML. A key takes the item after it as its content, even
// when that item opens the next section.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Tgen;
class baseQuorix14;
class decoupageEnSections14;

// The CSS rule of a group's words: "" without a group.
QString StyleTgenHTML(const Tgen* groupe, const QString& classe);
// <span class="classe">mot</span> and a blank; mot is written as given.
QString SpanHTML(const QString& classe, const QString& mot);
bool ContientPosition(const Tgen* groupe, int32_t position);

// The page of the section (numbered from 0): the first group's words in class "tgen1sel", the
// supplementary group's in "tgensupsel", the keys in blue. With `page` not negative, only the items
// of that page of the section (PagesSection with `taillePage`); a page out of range has none.
constexpr int32_t kItemsPageSection = 10'000;  // a page's HTML lays out in a few tens of milliseconds
QString EcritSectionHTML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                         const Tgen* groupe1, const Tgen* groupeSup, bool entete, int32_t taillePolice,
                         int32_t page = -1, int32_t taillePage = kItemsPageSection);

// The positions at which the pages of a section start, then the section's end: a page holds
// `taille` items, one more where its last is a key, whose content stays beside it. A section
// without items has one empty page; a section out of range, none.
std::vector<int32_t> PagesSection(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                                  int32_t taille = kItemsPageSection);

// <contenu>, paragraphe (the export's data paragraph, or ""), the section's title and text with
// the groups' occurrences as <tgen> and the keys as <partie>, </contenu>. With `page` not
// negative, the text of that page of the section only, as the map shows it.
QString SectionXML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                   const Tgen* groupe1, const Tgen* groupeSup, const QString& paragraphe = QString(),
                   int32_t page = -1);
// The data paragraph naming the text file of export pair n.
QString ParagrapheDonneesExport(int32_t n);
// The items of the section as the export's text file writes them: each followed by a blank, the
// line-break mark as CR LF, a key as <key=content> and CR LF.
QString SectionTexteExport(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section);
// The section as one line of the plain-text export: the items each followed by a blank, the
// keys as <key=content>, the line-break mark as a line feed.
QString SectionTexteSimple(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section);
