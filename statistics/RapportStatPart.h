#pragma once
// The texts of the partition window's report elements: the principal characteristics and the
// total specificities as an HTML page and an XML element file, the chronological specificities
// as an XML element file. Corpus texts are escaped; term texts stay in CDATA sections.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CalcSpecTot;
class FluxUtf8;
class InterfaceMessages;
class Partition;
class PasJauge;
class PrimSpecChr;
class Rapport;

// Writes the UTF-8 text as that file of the report's work folder. False, and the path it could
// not write in `chemin`, when it fails or there is no report.
bool EcritFichierRapport(const Rapport* rapport, const QString& fichier, const QString& texte, QString& chemin);
// The same for a text that ecrit writes piece by piece.
bool EcritFichierRapport(const Rapport* rapport, const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit,
                         QString& chemin);

// The number with "+" above 0 (0 itself is "0"); beyond +-50, "+***" or "-***".
QString TexteSpecifRapport(int32_t s);

QString PagePCLC(const Partition& partition, const QString& legende, const InterfaceMessages* messages);
QString ContenuPCLC(const Partition& partition, const InterfaceMessages* messages);

// The total specificities, a million cells and more: written straight into the file, the gauge
// (when given) stepped once a row. termes: the grid's rows in their current order.
void EcritPageSpecTot(FluxUtf8& flux, const Partition& partition, const CalcSpecTot& calcul,
                      const std::vector<int32_t>& termes, const QString& legende, const InterfaceMessages* messages,
                      PasJauge* jauge = nullptr);
void EcritContenuSpecTot(FluxUtf8& flux, const Partition& partition, const CalcSpecTot& calcul,
                         const std::vector<int32_t>& termes, const InterfaceMessages* messages,
                         PasJauge* jauge = nullptr);

// Every record of the result, in its stored order.
QString ContenuSpecChrono(const Partition& partition, const PrimSpecChr& resultat, const InterfaceMessages* messages);
