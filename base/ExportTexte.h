#pragma once
// The base written back out as a corpus text: the whole numbered text, or the sections of the
// parts named in a list, in the list's order. Keys come back as "<type=content>", forms and
// punctuation are each followed by a blank. UTF-8 with a byte-order mark, line feeds for line
// ends; an existing file is replaced.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Partition;
class baseQuorix14;

namespace quorix {

// The whole text; the line-break entry "¶" ends a line. False when the file cannot be written.
bool ExporteCorpusTexte(const baseQuorix14& base, const QString& chemin);

// The sections of key type `cle` whose content entry is listed, content after content: a line
// break and the header "<type=content>", then the items up to the next occurrence of the key
// followed by another content (or the end of the text). Sections of one content that follow each
// other go on under the first header. A content that is not one (-1), or a key below 0, writes
// nothing; "¶" is written as a blank. The text is read once, whatever the number of contents.
// False when the file cannot be written.
bool ExporteSections(const baseQuorix14& base, int32_t cle, const std::vector<int32_t>& contenus,
                     const QString& chemin);

// The content entries of the names (-1 for a name that is no key content), in order.
std::vector<int32_t> ContenusNommes(const baseQuorix14& base, const QStringList& noms);
// The content entries of the parts whose first flag is set (the reference parts), in part order.
std::vector<int32_t> ContenusPartiesActives(const Partition& partition);

// An order file: line 1 the key type, every further line the name of one part, in the order of
// output; lines are trimmed and empty ones skipped.
struct FichierOrdre {
    QString typeCle;
    QStringList parties;
};
// False when the file cannot be read; `ordre` is then empty.
bool LitFichierOrdre(const QString& chemin, FichierOrdre& ordre);

}  // namespace quorix
