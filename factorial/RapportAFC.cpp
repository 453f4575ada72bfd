#include "RapportAFC.h"

#include "CarteAFC.h"
#include "TexteUtf8.h"

#include <QDateTime>
#include <QLocale>

QString PageRapportAFC(const QString& titre, int32_t compte, const EnteteRapportAFC& entete)
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QString date = QLocale().toString(maintenant.date(), QLocale::LongFormat) + QStringLiteral(" - ")
                         + maintenant.toString(QStringLiteral("hh:mm"));
    return QStringLiteral("<CENTER><H3>") + titre.toHtmlEscaped() + QStringLiteral("</H3></CENTER><br>")
           + QStringLiteral("<TABLE WIDTH=100% ALIGN=CENTER BORDER=1><TD>Corpus : ") + entete.corpus.toHtmlEscaped()
           + QStringLiteral("</TD>\n<TD>Date : ") + date.toHtmlEscaped() + QStringLiteral("</TD>\n<TD>Partition = ")
           + entete.cle.toHtmlEscaped() + QStringLiteral("</TD>\n</TABLE>") + entete.libelleCompte.toHtmlEscaped()
           + QString::number(compte) + QStringLiteral("<br>\n<br>\n");
}

QString EcritCoordonneesRapportAFC(const QString& dossierTravail, const QString& fichier, const TListePoints& points,
                                   const std::vector<QString>& noms, const QString& partie, const QString& masse,
                                   const QString& distance)
{
    quorix::EcrivainTexte f;
    if (!f.ouvre(dossierTravail + fichier))
        return QString();
    f.ecrit(TexteCoordonnees(points, noms, partie, masse, distance));
    if (!f.ferme())
        return QString();
    return QStringLiteral(".\\data\\") + fichier;
}
