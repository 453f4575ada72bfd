#pragma once
// The report's side of a correspondence analysis apart from its window: the head every element's
// page has, and the parts' coordinate table that the map and the factors send with their element.

#include <QString>

#include <cstdint>
#include <vector>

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
