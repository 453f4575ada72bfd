#include "RapportStatPart.h"

#include "CalcSpecTot.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "PrimSpecChr.h"
#include "SegRep.h"
#include "Utilrapport.h"
#include "Rapport.h"
#include "baseQuorix14.h"

#include <QFile>

namespace {

const QString kCelluleDroite = QStringLiteral("<td align=\"right\">");

QString message(const InterfaceMessages* m, int32_t numero)
{
    return m ? m->RetourneMessage(numero) : QString();
}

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

QString TexteSpecifRapport(int32_t s)
{
    if (s > 50 || s < -50)
        return QStringLiteral("***");
    return s > 0 ? u'+' + QString::number(s) : QString::number(s);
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
        for (const std::vector<int32_t>* v : {&p.TaillesParties, &p.NbFormesParties, &p.NbHapaxParties, &p.FmaxParties})
            html += kCelluleDroite + QString::number(valeur(*v, j));
        html += QStringLiteral("<td>") + (p.Base ? EchappeXML(p.Base->RetourneGraphie(valeur(p.FormeFmaxParties, j))) : QString());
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
        for (const std::vector<int32_t>* v : {&p.TaillesParties, &p.NbFormesParties, &p.NbHapaxParties, &p.FmaxParties})
            xml += QStringLiteral("<c>") + QString::number(valeur(*v, j)) + QStringLiteral("</c>");
        xml += QStringLiteral("<c><![CDATA[")
               + (p.Base ? EchappeCDATA(p.Base->RetourneGraphie(valeur(p.FormeFmaxParties, j))) : QString())
               + QStringLiteral("]]></c></f>\n");
    }
    return xml + QStringLiteral("</contenu>\n");
}

QString PageSpecTot(const Partition& p, const CalcSpecTot& calcul, const std::vector<int32_t>& termes,
                    const QString& legende, const InterfaceMessages* m)
{
    const QString titre = EchappeXML(legende);
    const QString tableau = message(m, 244);
    QString html = QStringLiteral("<html>\n<head><title>") + titre + QStringLiteral(" + ") + tableau
                   + QStringLiteral("</title></head>\n<body bgcolor=#ffffff>\n") + titre + tableau
                   + QStringLiteral("<br>\n<table border=1><font size=-2>\n<tr><td>Formes");
    if (p.Base && p.Base->SegmentsAttaches())
        html += QStringLiteral("/SR");
    const std::vector<int32_t>& parties = calcul.PartiesReference;
    // Millions of cells: room for them all at once, and each piece appended in place.
    html.reserve(html.size() + qsizetype(termes.size()) * qsizetype(parties.size() * 48 + 48));
    for (int32_t partie : parties)
        html += QStringLiteral("<td colspan=2>") + EchappeXML(nomPartie(p, partie));
    for (int32_t t : termes) {
        html += QStringLiteral("\n<tr><td>");
        if (p.Base)
            html += EchappeXML(p.Base->RetourneGraphie(t));
        for (size_t j = 0; j < parties.size(); ++j) {
            const int32_t s = calcul.SpecFormePartie(t, int32_t(j));
            html += kCelluleDroite;
            html += QString::number(frequenceEntiteDansPartie(&p, t, parties[j]));
            html += kCelluleDroite;
            html += s == 0 ? QStringLiteral("&nbsp;") : TexteSpecifRapport(s);
        }
    }
    return html + kPiedHtml;
}

QString ContenuSpecTot(const Partition& p, const CalcSpecTot& calcul, const std::vector<int32_t>& termes,
                       const InterfaceMessages* m)
{
    QString xml = QStringLiteral("<contenu>\n<para>") + paraPartition(p, m) + QStringLiteral("</para>\n<tgsp><t>")
                  + message(m, 14) + QStringLiteral("</t>");
    const std::vector<int32_t>& parties = calcul.PartiesReference;
    for (int32_t partie : parties)
        xml += QStringLiteral("<c f=\"") + EchappeXML(nomPartie(p, partie)) + QStringLiteral("\"></c>");
    xml += QStringLiteral("</tgsp>\n");
    xml.reserve(xml.size() + qsizetype(termes.size()) * qsizetype(parties.size() * 32 + 48));
    for (int32_t t : termes) {
        xml += QStringLiteral("<tgsp><t><![CDATA[");
        if (p.Base)
            xml += EchappeCDATA(p.Base->RetourneGraphie(t));
        xml += QStringLiteral("]]></t>");
        for (size_t j = 0; j < parties.size(); ++j) {
            const int32_t s = calcul.SpecFormePartie(t, int32_t(j));
            xml += QStringLiteral("<c f=\"");
            xml += QString::number(frequenceEntiteDansPartie(&p, t, parties[j]));
            xml += u'"';
            if (s != 0) {
                xml += QStringLiteral(" spf=\"");
                xml += TexteSpecifRapport(s);
                xml += u'"';
            }
            xml += QStringLiteral("/>");
        }
        xml += QStringLiteral("</tgsp>\n");
    }
    return xml + QStringLiteral("</contenu>\n");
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
    auto* segments = base ? dynamic_cast<const SegRep*>(base->SegmentsAttaches()) : nullptr;
    for (const StructSpecChr& e : r.Resultats) {
        int32_t F = 0;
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

bool EcritFichierRapport(const QString& fichier, const QString& texte, QString& chemin)
{
    chemin = RapportCourant ? RapportCourant->getDossierTravail() + fichier : fichier;
    QFile f(chemin);
    const QByteArray octets = texte.toUtf8();
    return RapportCourant && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size()
           && f.flush();
}
