#pragma once
// Whether a text is drawn with glyphs or with boxes: the fonts Qt resolves for a font (its family,
// then the fallbacks that fontconfig gives for each script) must hold a glyph for every character.
// The suites that ask it run under the fonts of a fresh machine alone (FONTCONFIG_FILE, see
// tests/CMakeLists.txt), so that a script no setup font covers is seen as a user would see it.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace essai {

// Characters that are not drawn as glyphs of their own: blanks, controls, direction marks and joiners.
inline bool SansDessin(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return QChar::isSpace(c) || k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Mark_NonSpacing
           || c == U'\u00AD';
}

// Whether the fonts resolved for `police` draw `c` with a glyph (glyph 0 is the box of a font
// that has none). Each character is asked once per font.
inline bool AUnGlyphe(char32_t c, const QFont& police)
{
    static std::map<std::pair<QString, char32_t>, bool> vus;
    const auto cle = std::make_pair(police.key(), c);
    if (const auto vu = vus.find(cle); vu != vus.end())
        return vu->second;
    QTextLayout mise(QString::fromUcs4(&c, 1), police);
    mise.beginLayout();
    while (mise.createLine().isValid()) {
    }
    mise.endLayout();
    bool glyphe = false;
    for (const QGlyphRun& run : mise.glyphRuns()) {
        const QList<quint32> glyphes = run.glyphIndexes();
        glyphe = !glyphes.isEmpty() && run.rawFont().isValid();
        for (quint32 g : glyphes)
            glyphe = glyphe && g != 0;
    }
    vus[cle] = glyphe;
    return glyphe;
}

// The characters of `texte` that need a glyph and for which `glyphe` says there is none, each
// once, in the order met.
template <typename F>
QString CaracteresSans(const QString& texte, F glyphe)
{
    QString manquants;
    QSet<char32_t> vus;
    for (char32_t c : texte.toUcs4()) {
        if (SansDessin(c) || vus.contains(c))
            continue;
        vus.insert(c);
        if (!glyphe(c))
            manquants += QString::fromUcs4(&c, 1);
    }
    return manquants;
}

// The characters of `texte` drawn as boxes in `police`.
inline QString SansGlyphe(const QString& texte, const QFont& police)
{
    return CaracteresSans(texte, [&police](char32_t c) { return AUnGlyphe(c, police); });
}

// The characters of `texte` that none of the families of a CSS font list (`"DejaVu Sans", Arial,
// sans-serif`) has a glyph for, each family resolved as fontconfig resolves it, without falling
// back on others: what the list itself names.
inline QString SansGlypheFamilles(const QString& texte, const QString& familles)
{
    std::vector<QRawFont> polices;
    for (QString famille : familles.split(u',')) {
        famille = famille.trimmed();
        if (famille.size() > 1 && (famille.startsWith(u'"') || famille.startsWith(u'\'')))
            famille = famille.mid(1, famille.size() - 2);
        QFont f(famille);
        f.setStyleStrategy(QFont::NoFontMerging);
        polices.push_back(QRawFont::fromFont(f));
    }
    return CaracteresSans(texte, [&polices](char32_t c) {
        return std::any_of(polices.begin(), polices.end(),
                           [c](const QRawFont& p) { return p.isValid() && p.supportsCharacter(c); });
    });
}

}  // namespace essai
