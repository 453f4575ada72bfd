/*
 * Writes one section of a cutting as HTML, as XML or as plain text by walking its item positions
 * in the base. etendue turns a section number into a clamped range of positions, etenduePage
 * narrows it to a page, and parcourtEntre hands each position with its entry number to a writer.
 * The writer returns how many further items it has used, which is how a key and its content are
 * written together. The two text exports walk the whole section; the HTML and XML can be limited
 * to a page whose bounds come from PagesSection.
 */
#include "SectionsTexte.h"

#include "Tgen.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <algorithm>

namespace {

// Entries are numbered forms first, then punctuation, then keys: with 1000 forms, 20 punctuation
// marks and 5 keys, the keys are 1020 to 1024.
bool estCle(const baseQuorix14& base, int32_t e)
{
    const int32_t premiere = base.Nbform() + base.Nbponct();
    return e >= premiere && e < premiere + base.Nbcle();
}

// The section's first position and its end; false for a section out of range.
bool etendue(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section, int32_t& debut,
             int32_t& fin)
{
    if (section < 0 || section >= decoupage.NbSections || size_t(section) + 1 >= decoupage.Bornes.size())
        return false;
    debut = std::max(decoupage.Bornes[size_t(section)], 0);
    // The end is held within the base's items and not before the start, so bounds that cross or
    // run past the corpus give an empty range instead of a negative one.
    fin = std::max(std::min(decoupage.Bornes[size_t(section) + 1], base.Nbitem()), debut);
    return true;
}

// Calls f(position, entry) for every item from debut to fin in text order; f returns how many
// items it consumed beyond its own (1 for a key and its content).
template <class F>
void parcourtEntre(const baseQuorix14& base, int32_t debut, int32_t fin, F f)
{
    // A return of 1 adds to the loop's own step: a key at position 7 makes the next call fall on
    // 9, its content at 8 being already written.
    for (int32_t q = debut; q < fin; ++q)
        q += f(q, base.Tnum(q));
}

// The same over every item of the section.
template <class F>
void parcourt(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section, F f)
{
    int32_t debut = 0, fin = 0;
    if (etendue(base, decoupage, section, debut, fin))
        parcourtEntre(base, debut, fin, f);
}

}  // namespace

QString StyleTgenHTML(const Tgen* groupe, const QString& classe)
{
    if (!groupe)
        return QString();
    return u'.' + classe + QStringLiteral(" {font-weight: bold;\ncolor: ") + CouleurHTMLForme(*groupe)
           + QStringLiteral(";}\n");
}

QString SpanHTML(const QString& classe, const QString& mot)
{
    return QStringLiteral("<span class=\"") + classe + QStringLiteral("\">") + mot + QStringLiteral("</span> ");
}

bool ContientPosition(const Tgen* groupe, int32_t position)
{
    return groupe && groupe->ContientPosition(position);
}

std::vector<int32_t> PagesSection(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                                  int32_t taille)
{
    int32_t debut = 0, fin = 0;
    if (!etendue(base, decoupage, section, debut, fin))
        return {};
    // With a size of 0 the loop below might not advance, and a negative one would move it
    // backwards.
    taille = std::max(taille, 2);
    std::vector<int32_t> bornes{debut};
    // For positions 0 to 25 and a size of 10 the bounds are 0, 10, 20, 25. If item 9 is a key, the
    // first page takes its content too and they become 0, 11, 21, 25. The loop ends once what is
    // left fits in one page.
    for (int32_t q = debut; fin - q > taille;) {
        q += taille;
        if (estCle(base, base.Tnum(q - 1)))
            ++q;
        // Taking in a key's content can reach the end of the section; another bound here would add
        // an empty last page.
        if (q >= fin)
            break;
        bornes.push_back(q);
    }
    bornes.push_back(fin);
    return bornes;
}

namespace {

// The items of page `page` of the section, or all of them for a negative page; none for a page or
// a section out of range.
std::pair<int32_t, int32_t> etenduePage(const baseQuorix14& base, const decoupageEnSections14& decoupage,
                                        int32_t section, int32_t page, int32_t taillePage)
{
    int32_t debut = 0, fin = 0;
    if (!etendue(base, decoupage, section, debut, fin))
        return {0, 0};
    if (page < 0)
        return {debut, fin};
    const std::vector<int32_t> bornes = PagesSection(base, decoupage, section, taillePage);
    // There is one bound more than there are pages: three pages give four bounds, so page 2 is the
    // last valid one and page 3 yields an empty range.
    if (size_t(page) + 1 >= bornes.size())
        return {debut, debut};
    return {bornes[size_t(page)], bornes[size_t(page) + 1]};
}

}  // namespace

QString EcritSectionHTML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                         const Tgen* groupe1, const Tgen* groupeSup, bool entete, int32_t taillePolice, int32_t page,
                         int32_t taillePage)
{
    const QString numero = QString::number(section);
    QString html = QStringLiteral("<html>\n<head>")
                   + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" />")
                   + QStringLiteral("<title>Section ") + numero
                   + QStringLiteral("</title><style type=\"text/css\">\n") + StyleTgenHTML(groupe1, QStringLiteral("tgen1sel"))
                   + StyleTgenHTML(groupeSup, QStringLiteral("tgensupsel"))
                   + QStringLiteral("</style></head>\n<body bgcolor=\"#ffffff\" ") + QStringLiteral("dir=\"")
                   + QStringLiteral("\">\n");
    if (entete)
        html += QStringLiteral("<h2>Section ") + numero + QStringLiteral("</h2><br>\n");
    html += QStringLiteral("<font size=") + QString::number(taillePolice) + QStringLiteral(">\n");
    const auto [debut, fin] = etenduePage(base, decoupage, section, page, taillePage);
    parcourtEntre(base, debut, fin, [&](int32_t q, int32_t e) {
        if (e >= base.Nbart())
            return 0;
        const QString mot = base.RetourneGraphieAtPos(q, false).toHtmlEscaped();
        // Where both groups hold a position, the first group's colour wins.
        if (ContientPosition(groupe1, q)) {
            html += SpanHTML(QStringLiteral("tgen1sel"), mot);
        } else if (ContientPosition(groupeSup, q)) {
            html += SpanHTML(QStringLiteral("tgensupsel"), mot);
        } else if (estCle(base, e)) {
            html += QStringLiteral("<font color=\"#0000FF\">&lt;") + mot + u'='
                    + base.RetourneGraphieAtPos(q + 1, false).toHtmlEscaped() + QStringLiteral("&gt;</font>");
            // The content at q + 1 is already in the tag and must not be written again as a word.
            return 1;
        } else {
            html += mot + u' ';
        }
        return 0;
    });
    return html + QStringLiteral("</font>\n</body>\n</html>");
}

QString SectionXML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                   const Tgen* groupe1, const Tgen* groupeSup, const QString& paragraphe, int32_t page)
{
    QString xml = QStringLiteral("<contenu>") + paragraphe + QStringLiteral("<section>Section ")
                  + QString::number(section) + QStringLiteral("</section><texte>");
    const auto elementTgen = [](const QString& type, const QString& mot) {
        return QStringLiteral("<tgen type=\"") + type + QStringLiteral("\">") + mot + QStringLiteral("</tgen> ");
    };
    // The page size is the default one of EcritSectionHTML, so a page number taken from the map
    // cuts the same items here.
    const auto [debut, fin] = etenduePage(base, decoupage, section, page, kItemsPageSection);
    parcourtEntre(base, debut, fin, [&](int32_t q, int32_t e) {
        if (e >= base.Nbart())
            return 0;
        // The escaped text goes into attribute values as well as element content, hence before the
        // cases are told apart.
        const QString mot = EchappeXML(base.RetourneGraphieAtPos(q, false));
        if (ContientPosition(groupe1, q)) {
            xml += elementTgen(QStringLiteral("tgen1"), mot);
        } else if (ContientPosition(groupeSup, q)) {
            xml += elementTgen(QStringLiteral("tgen2"), mot);
        } else if (estCle(base, e)) {
            xml += QStringLiteral("<partie codecle=\"") + mot + QStringLiteral("\" contenucle=\"")
                   + EchappeXML(base.RetourneGraphieAtPos(q + 1, false)) + QStringLiteral("\" />");
            return 1;
        } else {
            xml += mot + u' ';
        }
        return 0;
    });
    return xml + QStringLiteral("</texte></contenu>");
}

QString ParagrapheDonneesExport(int32_t n)
{
    return QStringLiteral("<para><data>data/exportSection") + QString::number(n)
           + QStringLiteral(".txt</data></para>");
}

QString SectionTexteExport(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section)
{
    QString texte;
    const int32_t finPonct = base.Nbform() + base.Nbponct();
    parcourt(base, decoupage, section, [&](int32_t q, int32_t e) {
        // The last punctuation entry serves as the line-break mark: with 1000 forms and 20
        // punctuation marks it is entry 1019. It is replaced by the break, not written as text.
        if (e == finPonct - 1) {
            texte += QStringLiteral("\r\n ");
        } else if (e >= finPonct) {
            texte += u'<' + base.RetourneGraphieAtPos(q, false) + u'=' + base.RetourneGraphieAtPos(q + 1, false)
                     + QStringLiteral(">\r\n ");
            return 1;
        } else {
            texte += base.RetourneGraphieAtPos(q, false) + u' ';
        }
        return 0;
    });
    return texte;
}

QString SectionTexteSimple(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section)
{
    QString texte;
    const int32_t finPonct = base.Nbform() + base.Nbponct();
    parcourt(base, decoupage, section, [&](int32_t q, int32_t e) {
        // Keys come first because they use two items; what remains is either the line-break mark,
        // entry finPonct - 1, or an item written as it stands.
        if (estCle(base, e)) {
            texte += u'<' + base.RetourneGraphieAtPos(q, false) + u'=' + base.RetourneGraphieAtPos(q + 1, false)
                     + QStringLiteral("> ");
            return 1;
        }
        texte += e == finPonct - 1 ? QStringLiteral("\n ") : base.RetourneGraphieAtPos(q, false) + u' ';
        return 0;
    });
    return texte;
}
