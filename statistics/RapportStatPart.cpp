/*
 * Turns the figures of a partition into report text, as an HTML table or an XML element. The
 * smaller tables are built whole in a QString, while the two writers for total specificities send
 * their rows through Octets into an open FluxUtf8 and stop early once it fails.
 * EcritFichierRapport serves both ways: it opens the file, runs the writing function and takes its
 * result from the closing. Part names and figures come from helpers that give an empty text or 0
 * when the base or the index is missing.
 */
#include "RapportStatPart.h"

#include "CalcSpecTot.h"
#include "FluxUtf8.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "SegRep.h"
#include "Utilrapport.h"
#include "Rapport.h"
#include "baseQuorix14.h"


#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The HTML pages leave cells and rows unclosed, as HTML permits, so a figure's cell is just this
// opening and the value.
const QString kCelluleDroite = QStringLiteral("<td align=\"right\">");

// Without a message table the labels come out empty and the structure of the output stays the
// same.
QString message(const InterfaceMessages* m, int32_t numero)
{
    return m ? m->RetourneMessage(numero) : QString();
}

// ContenusParties holds the number of the entry that names each part, so the name takes two steps:
// part index to entry, then entry to text.
QString nomPartie(const Partition& p, int32_t partie)
{
    return p.Base && partie >= 0 && size_t(partie) < p.ContenusParties.size()
               ? p.Base->RetourneGraphie(p.ContenusParties[size_t(partie)])
               : QString();
}

QString texteCle(const Partition& p)
{
    return p.Base ? p.Base->RetourneGraphie(p.Cle) : QString();
}

// A vector shorter than the number of parts counts as 0 for the rest, so each row keeps its full
// set of columns.
int32_t valeur(const std::vector<int32_t>& v, int32_t i)
{
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0;
}

QString paraPartition(const Partition& p, const InterfaceMessages* m)
{
    return ParamXMLBrut(message(m, 98), EchappeXML(texteCle(p)));
}

const QString kPiedHtml = QStringLiteral("</font></table>\n</body>\n</html>");

}  // namespace

namespace {

// The specificity's text written at sortie (room for 12 characters); its end.
char* texteSpecif(char* sortie, int32_t s)
{
    // The bounds themselves are still printed as numbers: 50 gives +50 and -50 gives -50, while 51
    // gives +***.
    if (s > 50 || s < -50) {
        *sortie++ = s > 0 ? '+' : '-';
        return std::copy_n("***", 3, sortie);
    }
    if (s > 0)
        *sortie++ = '+';
    // to_chars writes a minus by itself but never a plus, hence the sign added above. Once that
    // plus has moved sortie by one, sortie + 11 is exactly the end of a 12-character buffer.
    return std::to_chars(sortie, sortie + 11, s).ptr;
}

}  // namespace

QString TexteSpecifRapport(int32_t s)
{
    char texte[12];
    // The text has no terminating zero; its length is the distance from the buffer to the returned
    // end.
    return QString::fromLatin1(texte, texteSpecif(texte, s) - texte);
}

QString PagePCLC(const Partition& p, const QString& legende, const InterfaceMessages* m)
{
    const QString titre = EchappeXML(legende);
    QString html = QStringLiteral("<html>\n<head><title>") + titre
                   + QStringLiteral("</title></head>\n<body bgcolor=#ffffff>\n") + titre
                   + QStringLiteral("<br>\n<table border=1><font size=-2>\n<tr><td>") + message(m, 207);
    for (int numero : {108, 109, 110, 156})
        html += QStringLiteral("<td>") + message(m, numero);
    html += QStringLiteral("<td>Forme");
    for (int32_t j = 0; j < p.NbParties; ++j) {
        html += QStringLiteral("\n<tr><td>") + EchappeXML(nomPartie(p, j));
        // The four vectors must stay in the order of the headings 108, 109, 110 and 156, as
        // position alone ties a figure to its column.
        for (const std::vector<int32_t>* v : {&p.TaillesParties, &p.NbFormesParties, &p.NbHapaxParties, &p.FmaxParties})
            html += kCelluleDroite + QString::number(valeur(*v, j));
        html += QStringLiteral("<td>") + EchappeXML(TexteFormeFmaxPartie(p, j));
    }
    return html + kPiedHtml;
}

QString ContenuPCLC(const Partition& p, const InterfaceMessages* m)
{
    QString xml = QStringLiteral("<contenu>\n<para>") + paraPartition(p, m) + QStringLiteral("</para>\n<pc>");
    for (int numero : {207, 112, 113, 114, 115, 116})
        xml += QStringLiteral("<c>") + message(m, numero) + QStringLiteral("</c>");
    xml += QStringLiteral("</pc>\n");
    for (int32_t j = 0; j < p.NbParties; ++j) {
        xml += QStringLiteral("<f><c>") + EchappeXML(nomPartie(p, j)) + QStringLiteral("</c>");
        // Same rule as in the page: the order of the vectors has to match headings 112 to 115.
        for (const std::vector<int32_t>* v : {&p.TaillesParties, &p.NbFormesParties, &p.NbHapaxParties, &p.FmaxParties})
            xml += QStringLiteral("<c>") + QString::number(valeur(*v, j)) + QStringLiteral("</c>");
        // Entities are not decoded inside a CDATA section, so the text goes through EchappeCDATA
        // and not EchappeXML.
        xml += QStringLiteral("<c><![CDATA[")
               + EchappeCDATA(TexteFormeFmaxPartie(p, j))
               + QStringLiteral("]]></c></f>\n");
    }
    return xml + QStringLiteral("</contenu>\n");
}

namespace {

// The pieces of a row written into the file: the cells are ASCII and go in without a QString
// in between.
class Octets {
public:
    explicit Octets(FluxUtf8& flux) : m_flux(flux) {}

    // Passes the bytes on without conversion, so it suits only ASCII or text that is already
    // UTF-8.
    Octets& operator<<(std::string_view ascii)
    {
        m_flux.ecritOctets(QByteArrayView(ascii.data(), qsizetype(ascii.size())));
        return *this;
    }
    Octets& operator<<(QStringView texte)
    {
        m_flux << texte;
        return *this;
    }
    Octets& operator<<(int32_t n)
    {
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and its error code needs no test.
        char chiffres[16];
        const auto r = std::to_chars(chiffres, chiffres + sizeof chiffres, n);
        return *this << std::string_view(chiffres, size_t(r.ptr - chiffres));
    }
    void specificite(int32_t s)
    {
        char texte[12];
        *this << std::string_view(texte, size_t(texteSpecif(texte, s) - texte));
    }
    // Once a row; false when the file can no longer be written.
    bool finLigne(PasJauge* jauge)
    {
        if (jauge)
            jauge->avance();
        return m_flux.ok();
    }

private:
    FluxUtf8& m_flux;
};

QString graphie(const Partition& p, int32_t terme)
{
    return p.Base ? p.Base->RetourneGraphie(terme) : QString();
}

}  // namespace

// Writes the heading, then one row per term with two cells for each reference part, frequency and
// specificity. Both are found by the position j in PartiesReference, not by the part number: if
// that list is 4, 2, then j = 0 reads the figures of part 4. Changing the order for one of them
// alone would put figures under the wrong part.
void EcritPageSpecTot(FluxUtf8& flux, const Partition& p, const CalcSpecTot& calcul, const std::vector<int32_t>& termes,
                      const QString& legende, const InterfaceMessages* m, PasJauge* jauge)
{
    const QString titre = EchappeXML(legende);
    const QString tableau = message(m, 244);
    QString entete = QStringLiteral("<html>\n<head><title>") + titre + QStringLiteral(" + ") + tableau
                     + QStringLiteral("</title></head>\n<body bgcolor=#ffffff>\n") + titre + tableau
                     + QStringLiteral("<br>\n<table border=1><font size=-2>\n<tr><td>Formes");
    if (p.Base && p.Base->SegmentsAttaches())
        entete += QStringLiteral("/SR");
    const std::vector<int32_t>& parties = calcul.PartiesReference;
    for (int32_t partie : parties)
        entete += QStringLiteral("<td colspan=2>") + EchappeXML(nomPartie(p, partie));
    Octets o(flux);
    o << entete;
    // Declared outside the loop so that its memory can serve again from row to row.
    std::vector<int32_t> frequences;
    constexpr std::string_view cellule = "<td align=\"right\">";
    for (int32_t t : termes) {
        o << "\n<tr><td>" << EchappeXML(graphie(p, t));
        frequencesEntiteDansParties(&p, t, parties, frequences);
        for (size_t j = 0; j < parties.size(); ++j) {
            o << cellule << frequences[j] << cellule;
            // A zero specificity is shown here as a blank cell, while the XML writer leaves its
            // attribute out.
            if (const int32_t s = calcul.SpecFormePartie(t, int32_t(j)); s == 0)
                o << "&nbsp;";
            else
                o.specificite(s);
        }
        // After a failed write the function returns without the closing tags; it gives no result
        // of its own, so the caller has to ask the stream.
        if (!o.finLigne(jauge))
            return;
    }
    o << kPiedHtml;
}

// Takes the same course as the HTML page. The attribute f holds the part's name in the heading
// element but the frequency in the term rows. A frequency of 12 with specificity 5 gives f as 12
// and spf as +5; with specificity 0 the cell has f alone.
void EcritContenuSpecTot(FluxUtf8& flux, const Partition& p, const CalcSpecTot& calcul,
                         const std::vector<int32_t>& termes, const InterfaceMessages* m, PasJauge* jauge)
{
    QString entete = QStringLiteral("<contenu>\n<para>") + paraPartition(p, m) + QStringLiteral("</para>\n<tgsp><t>")
                     + message(m, 14) + QStringLiteral("</t>");
    const std::vector<int32_t>& parties = calcul.PartiesReference;
    for (int32_t partie : parties)
        entete += QStringLiteral("<c f=\"") + EchappeXML(nomPartie(p, partie)) + QStringLiteral("\"></c>");
    entete += QStringLiteral("</tgsp>\n");
    Octets o(flux);
    o << entete;
    std::vector<int32_t> frequences;
    for (int32_t t : termes) {
        o << "<tgsp><t><![CDATA[" << EchappeCDATA(graphie(p, t)) << "]]></t>";
        frequencesEntiteDansParties(&p, t, parties, frequences);
        for (size_t j = 0; j < parties.size(); ++j) {
            o << "<c f=\"" << frequences[j] << "\"";
            if (const int32_t s = calcul.SpecFormePartie(t, int32_t(j)); s != 0) {
                o << " spf=\"";
                o.specificite(s);
                o << "\"";
            }
            o << "/>";
        }
        o << "</tgsp>\n";
        if (!o.finLigne(jauge))
            return;
    }
    o << "</contenu>\n";
}

QString ContenuSpecChrono(const Partition& p, const PrimSpecChr& r, const InterfaceMessages* m)
{
    QString xml = QStringLiteral("<contenu>\n<para>") + paraPartition(p, m)
                  + ParamXML(message(m, 259), QString::number(r.Seuil))
                  + ParamXML(message(m, 121), QString::number(r.FqMin)) + QStringLiteral("</para>\n<sp>");
    for (int numero : {116, 260, 18, 261, 262})
        xml += QStringLiteral("<c>") + message(m, numero) + QStringLiteral("</c>");
    xml += QStringLiteral("</sp>\n");
    const baseQuorix14* base = p.Base;
    // When the base has no segments attached, or an object of another type, this is null and a
    // segment's frequency stays 0.
    auto* segments = base ? dynamic_cast<const SegRep*>(base->SegmentsAttaches()) : nullptr;
    for (const StructSpecChr& e : r.Resultats) {
        int32_t F = 0;
        // Base entries and segments share one numbering: numbers up to Nbart() are entries, those
        // above it segments. With Nbart() at 1000, number 1001 is segment 1001 - 1000 - 1 = 0. The
        // segment branch is reached only above Nbart(), so the subtraction cannot go negative
        // before the cast to size_t.
        if (base && e.num <= base->Nbart())
            F = base->RetourneFrq(e.num);
        else if (segments && base && size_t(e.num - base->Nbart() - 1) < segments->Segments().size())
            F = segments->Segments()[size_t(e.num - base->Nbart() - 1)].frequence;
        xml += QStringLiteral("<lsp><c><![CDATA[") + (base ? EchappeCDATA(base->RetourneGraphie(e.num)) : QString())
               + QStringLiteral("]]></c><c>") + QString::number(F) + QStringLiteral("</c><c>")
               + QString::number(e.sousFreq) + QStringLiteral("</c><c>") + TexteSpecif(e.specif)
               + QStringLiteral("</c><c>") + EchappeXML(LibellePeriode(e.premiere, e.derniere, p))
               + QStringLiteral("</c></lsp>\n");
    }
    return xml + QStringLiteral("</contenu>\n");
}

bool EcritFichierRapport(const Rapport* rapport, const QString& fichier, const QString& texte, QString& chemin)
{
    // Uses the overload that writes piece by piece, so that opening, closing and failure are
    // handled in one place.
    return EcritFichierRapport(rapport, fichier, [&texte](FluxUtf8& flux) { flux << texte; }, chemin);
}

bool EcritFichierRapport(const Rapport* rapport, const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit,
                         QString& chemin)
{
    // Set before the test, so the caller can name the file even when there is no report; it is
    // then the bare file name. Folder and name are joined without a separator, so the folder must
    // end with one.
    chemin = rapport ? rapport->getDossierTravail() + fichier : fichier;
    if (!rapport)
        return false;
    FluxUtf8 flux(chemin);
    if (flux.ok())
        ecrit(flux);
    // Also reached when the opening failed, in which case ecrit has not run.
    return flux.ferme();
}
