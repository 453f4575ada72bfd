/*
 * Filters and escapes UTF-16 text for XML output, with one test that judges each code unit by its
 * value and, for surrogates, its neighbour. One path only filters, another also writes entities,
 * and the CDATA path calls the first before it splits the section terminator. Nothing is kept
 * between calls.
 */
#include "TexteXML.h"

namespace {

bool estInterditRare(const QString& texte, qsizetype i);

// The usual characters are settled inline: nothing to look at around them.
inline bool estInterdit(const QString& texte, qsizetype i)
{
    const char16_t c = texte.at(i).unicode();
    // Units 0x20 to 0xD7FF pass here: U+00E9 skips the slow test, while U+FFFD goes through it and
    // is accepted.
    return !(c >= 0x20 && c < 0xD800) && estInterditRare(texte, i);
}

bool estInterditRare(const QString& texte, qsizetype i)
{
    const char16_t c = texte.at(i).unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    // Each half of a pair is judged alone, a high one by the unit after it, a low one by the unit
    // before. In high, high, low only the first is forbidden.
    if (QChar::isHighSurrogate(c))
        return i + 1 >= texte.size() || !QChar::isLowSurrogate(texte.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c))
        return i == 0 || !QChar::isHighSurrogate(texte.at(i - 1).unicode());
    return false;
}

// A page break or a vertical tab separates words: it becomes a blank, not nothing.
bool separeLesMots(QChar c)
{
    return c == u'\f' || c == u'\v';
}

}  // namespace

QString TexteXMLPermis(const QString& texte)
{
    qsizetype i = 0;
    while (i < texte.size() && !estInterdit(texte, i))
        ++i;
    if (i == texte.size())
        return texte;
    QString r = texte.left(i);
    for (; i < texte.size(); ++i) {
        if (!estInterdit(texte, i))
            r += texte.at(i);
        else if (separeLesMots(texte.at(i)))
            r += u' ';
    }
    return r;
}

QString EchappeXML(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (estInterdit(texte, i)) {
            if (separeLesMots(c))
                r += u' ';
            continue;
        }
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'\'': r += QStringLiteral("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

QString EchappeCDATA(const QString& texte)
{
    // One look over the text: most contexts hold nothing to change and are returned shared.
    const auto* d = reinterpret_cast<const char16_t*>(texte.utf16());
    qsizetype i = 0;
    for (; i < texte.size(); ++i) {
        const char16_t c = d[i];
        if ((c < 0x20 || c >= 0xD800 || c == u'>') && (estInterdit(texte, i) || (c == u'>' && i >= 2 && d[i - 1] == u']' && d[i - 2] == u']')))
            break;
    }
    if (i == texte.size())
        return texte;
    // Filtering must come before the split: "]", U+0001, "]>" holds no terminator until the
    // control is dropped, which leaves "]]>".
    QString r = TexteXMLPermis(texte);
    // The cut falls between "]]" and ">", so neither section holds the whole terminator.
    r.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return r;
}
