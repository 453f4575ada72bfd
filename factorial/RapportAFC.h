#pragma once
// The report's side of a correspondence analysis apart from its window: the head every element's
// page has, the parts' coordinate table that the map and the factors send with their element, and
// the three elements (the map, the eigenvalues, the factor list) with their files.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class Partition;
class Rapport;
class TListePoints;

// What the head of an element's page names, in the window's messages.
struct EnteteRapportAFC {
    QString corpus;         // the base's name
    QString cle;            // the partition's key
    QString libelleCompte;  // the caption before the number of parts
};

// The page titled `titre` of an analysis of `compte` parts: title, corpus, date, partition.
QString PageRapportAFC(const QString& titre, int32_t compte, const EnteteRapportAFC& entete);

// The coordinate table (rows named `noms`, captions `partie`, `masse`, `distance`) written as the
// report's file `fichier` in `dossierTravail`; the path the report's data names it by, or nothing
// when the file cannot be written.
QString EcritCoordonneesRapportAFC(const QString& dossierTravail, const QString& fichier, const TListePoints& points,
                                   const std::vector<QString>& noms, const QString& partie, const QString& masse,
                                   const QString& distance);

// What the elements read of the analysis.
struct SourceRapportAFC {
    const InterfaceMessages* messages = nullptr;  // null: empty texts
    const Partition* partition = nullptr;         // the analysed partition; not null
    const TListePoints* points = nullptr;         // its coordinate table; not null
    std::vector<QString> noms;                    // the rows' names as the factor list shows them
};

// The partition's key as the pages name it; "" without a partition or base.
QString TexteCleAFC(const Partition* partition);

// The data file of the element numbered `numero`: "data-afc-" key number, then numero, ".csv".
QString FichierDonneesRapportAFC(const Partition& partition, int32_t numero);

// The coordinate table written as the report's file `fichier`; the path the element names it by,
// or "" when it cannot be written.
QString ExporteCoordonneesRapportAFC(const Rapport& rapport, const QString& fichier, const SourceRapportAFC& source);

// The map as the element numbered `numero`, titled after the window: its picture, its page and its
// data file. False, with no element added, when the picture cannot be written.
bool AjouteCarteRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero, const QString& titreFenetre,
                           const QImage& image);
// The eigenvalue histogram as the element numbered `numero`; false, with no element, as above.
bool AjouteValeursPropresRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero,
                                    const QImage& histogramme);
// The factor list as the element numbered `numero`, its data file for content; the element is
// added even when that file cannot be written, and false says so.
bool AjouteFacteursRapportAFC(Rapport& rapport, const SourceRapportAFC& source, int32_t numero);
