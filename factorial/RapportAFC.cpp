/*
 * Builds the report's elements for a correspondence analysis: the map, the eigenvalue histogram
 * and the factor list. Each Ajoute function writes its files into the report's folder, fills an
 * information record, makes an HTML page and hands them to the report. The two pictures must be on
 * disk before their element is added, whereas the factor list is added whether or not its table
 * could be written. Nothing is kept between calls; the source structure carries the analysis.
 */
#include "RapportAFC.h"

#include "CarteAFC.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "Rapport.h"
#include "TListePoints.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QDateTime>
#include <QLocale>

QString PageRapportAFC(const QString& titre, int32_t compte, const EnteteRapportAFC& entete)
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QString date = QLocale().toString(maintenant.date(), QLocale::LongFormat) + QStringLiteral(" - ")
                         + maintenant.toString(QStringLiteral("hh:mm"));
    // Title, corpus, key, date and caption are escaped before entering the HTML, so a corpus
    // called "A&B" cannot break the markup; the count is plain digits and needs no escaping.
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
    // Folder and file name are simply joined, so dossierTravail must end with its separator. A
    // failure at opening or at closing gives the empty string by which callers know that there is
    // no usable file.
    if (!f.ouvre(dossierTravail + fichier))
        return QString();
    f.ecrit(TexteCoordonnees(points, noms, partie, masse, distance));
    if (!f.ferme())
        return QString();
    // The path given back is not the one written to: it is relative, as the report's data names
    // the file.
    return QStringLiteral(".\\data\\") + fichier;
}

QString TexteCleAFC(const Partition* partition)
{
    return partition && partition->Base ? partition->Base->RetourneGraphie(partition->Cle) : QString();
}

QString FichierDonneesRapportAFC(const Partition& partition, int32_t numero)
{
    // For key 12 and number 3 the name is "data-afc-123.csv".
    return QStringLiteral("data-afc-") + QString::number(partition.Cle) + QString::number(numero)
           + QStringLiteral(".csv");
}

namespace {

QString message(const SourceRapportAFC& source, int32_t numero, int32_t variante = 0)
{
    return source.messages ? source.messages->RetourneMessage(numero, variante) : QString();
}

QString page(const SourceRapportAFC& source, const QString& titre)
{
    const Partition& partition = *source.partition;
    const QString base = partition.Base ? partition.Base->NomBase() : QString();
    return PageRapportAFC(titre, source.points->n, {base, TexteCleAFC(&partition), message(source, 185)});
}

// The element's picture as "<prefixe><key number><numero>.jpg" in the report folder; its name, or
// "" when it cannot be written.
QString ecritImage(const Rapport& rapport, const QString& prefixe, const Partition& partition, int32_t numero,
                   const QImage& image)
{
    const QString nom = prefixe + QString::number(partition.Cle) + QString::number(numero) + QStringLiteral(".jpg");
    return SauverImageJPEG(image, rapport.getDossierTravail() + nom, 100) ? nom : QString();
}

}  // namespace

QString ExporteCoordonneesRapportAFC(const Rapport& rapport, const QString& fichier, const SourceRapportAFC& source)
{
    return EcritCoordonneesRapportAFC(rapport.getDossierTravail(), fichier, *source.points, source.noms,
                                      message(source, 274), message(source, 275), message(source, 276));
}

bool AjouteCarteRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero, const QString& titreFenetre,
                           const QImage& image)
{
    const QString nomImage = ecritImage(rapport, QStringLiteral("img-afc-"), *source.partition, numero, image);
    if (nomImage.isEmpty())
        return false;
    // The number goes into the element's title only: "Carte" with number 3 gives "Carte(3)", while
    // the page keeps the bare window title.
    const QString titre = titreFenetre + u'(' + QString::number(numero) + u')';
    auto info = CreeInfoDeRapport(QStringLiteral("graphique"), QStringLiteral("AFC"), titre);
    info->setParametre(message(source, 98), TexteCleAFC(source.partition));
    info->setParametre(message(source, 185), QString::number(source.points->n));
    // A table that cannot be written leaves this parameter empty; the map is still added and the
    // result is still true.
    info->setParametre(QStringLiteral("Data"),
                       ExporteCoordonneesRapportAFC(rapport, FichierDonneesRapportAFC(*source.partition, numero), source));
    rapport.AjouteElement(titre, nomImage, page(source, titreFenetre), std::move(info));
    return true;
}

bool AjouteValeursPropresRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero,
                                    const QImage& histogramme)
{
    // The histogram has no data file: its record holds just the key and the number of parts.
    const QString nomImage =
        ecritImage(rapport, QStringLiteral("img-afc-vp-"), *source.partition, numero, histogramme);
    if (nomImage.isEmpty())
        return false;
    const QString titre = message(source, 199) + u'(' + QString::number(numero) + u')';
    auto info = CreeInfoDeRapport(message(source, 200), message(source, 199), titre);
    info->setParametre(message(source, 98), TexteCleAFC(source.partition));
    info->setParametre(message(source, 185), QString::number(source.points->n));
    rapport.AjouteElement(titre, nomImage, page(source, message(source, 199)), std::move(info));
    return true;
}

bool AjouteFacteursRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero)
{
    const QString fichier = FichierDonneesRapportAFC(*source.partition, numero);
    const QString titre = message(source, 210, 1) + QStringLiteral(" (") + QString::number(numero) + u')';
    auto info = CreeInfoDeRapport(message(source, 200), message(source, 42), titre);
    info->setParametre(message(source, 98), TexteCleAFC(source.partition));
    info->setParametre(message(source, 185), QString::number(source.partition->NbParties));
    // The table is written before the element is added, but its failure is only reported at the
    // end. The file name takes the place a picture's name has in the other two elements.
    const QString donnees = ExporteCoordonneesRapportAFC(rapport, fichier, source);
    info->setParametre(QStringLiteral("Data"), donnees);
    rapport.AjouteElement(titre, fichier, page(source, message(source, 199)), std::move(info));
    return !donnees.isEmpty();
}
