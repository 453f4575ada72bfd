#include "SectionsTexte.h"

#include "Tgen.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <algorithm>

namespace {

bool estCle(const baseQuorix14& base, int32_t e)
{
    const int32_t premiere = base.Nbform() + base.Nbponct();
    return e >= premiere && e < premiere + base.Nbcle();
}

// Calls f(position, entry) for every item of the section in text order; f returns how many
// items it consumed beyond its own (1 for a key and its content).
template <class F>
void parcourt(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section, F f)
{
    if (section < 0 || section >= decoupage.NbSections || size_t(section) + 1 >= decoupage.Bornes.size())
        return;
    const int32_t fin = std::min(decoupage.Bornes[size_t(section) + 1], base.Nbitem());
    for (int32_t q = std::max(decoupage.Bornes[size_t(section)], 0); q < fin; ++q)
        q += f(q, base.Tnum(q));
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

QString EcritSectionHTML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                         const Tgen* groupe1, const Tgen* groupeSup, bool entete, int32_t taillePolice)
{
    const QString numero = QString::number(section);
    QString page = QStringLiteral("<html>\n<head>")
                   + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" />")
                   + QStringLiteral("<title>Section ") + numero
                   + QStringLiteral("</title><style type=\"text/css\">\n") + StyleTgenHTML(groupe1, QStringLiteral("tgen1sel"))
                   + StyleTgenHTML(groupeSup, QStringLiteral("tgensupsel"))
                   + QStringLiteral("</style></head>\n<body bgcolor=\"#ffffff\" ") + QStringLiteral("dir=\"")
                   + QStringLiteral("\">\n");
    if (entete)
        page += QStringLiteral("<h2>Section ") + numero + QStringLiteral("</h2><br>\n");
    page += QStringLiteral("<font size=") + QString::number(taillePolice) + QStringLiteral(">\n");
    parcourt(base, decoupage, section, [&](int32_t q, int32_t e) {
        if (e >= base.Nbart())
            return 0;
        const QString mot = base.RetourneGraphieAtPos(q, false).toHtmlEscaped();
        if (ContientPosition(groupe1, q)) {
            page += SpanHTML(QStringLiteral("tgen1sel"), mot);
        } else if (ContientPosition(groupeSup, q)) {
            page += SpanHTML(QStringLiteral("tgensupsel"), mot);
        } else if (estCle(base, e)) {
            page += QStringLiteral("<font color=\"#0000FF\">&lt;") + mot + u'='
                    + base.RetourneGraphieAtPos(q + 1, false).toHtmlEscaped() + QStringLiteral("&gt;</font>");
            return 1;
        } else {
            page += mot + u' ';
        }
        return 0;
    });
    return page + QStringLiteral("</font>\n</body>\n</html>");
}

QString SectionXML(const baseQuorix14& base, const decoupageEnSections14& decoupage, int32_t section,
                   const Tgen* groupe1, const Tgen* groupeSup, const QString& paragraphe)
{
    QString xml = QStringLiteral("<contenu>") + paragraphe + QStringLiteral("<section>Section ")
                  + QString::number(section) + QStringLiteral("</section><texte>");
    const auto elementTgen = [](const QString& type, const QString& mot) {
        return QStringLiteral("<tgen type=\"") + type + QStringLiteral("\">") + mot + QStringLiteral("</tgen> ");
    };
    parcourt(base, decoupage, section, [&](int32_t q, int32_t e) {
        if (e >= base.Nbart())
            return 0;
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
