#pragma once
// What the main window keeps of the road from a text file to a base: the current text, the
// flags the set-up dialog sets on the way, and the result of the last segmentation.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class InterfaceMessages;
class pivotext15d;

// Delimiter sets and folders a segmentation runs with.
struct ParametresSegmentation {
    QString repUtils;  // the tools folder, ending with "/"
    QString repBases;
    QString separateurs;  // delimsFixes2
    QString delimsFixes;  // delimsFixes1
    QString delimsFormes;
    QString delimsSections;
};

class TexteCourant {
public:
    TexteCourant();
    ~TexteCourant();
    TexteCourant(const TexteCourant&) = delete;
    TexteCourant& operator=(const TexteCourant&) = delete;

    // Path, folder (ending with "/", also the preparation window's folder) and name.
    void FixeChemin(const QString& chemin);

    // Segments the text into a base under repBases. False when the path is empty or "0", when
    // an outside segmentation program in the tools folder makes it decline, or when the
    // segmenter could not read the text or write the base; the base folder is then empty.
    // messages: the status texts; avertir shows a message to the user.
    bool Segmente(const QString& cheminTexte, const ParametresSegmentation& parametres,
                  const InterfaceMessages* messages, const std::function<void(int32_t)>& jauge,
                  const std::function<void(const QString&)>& statut,
                  const std::function<void(const QString&)>& avertir);

    // What the user is told of a segmentation that failed on this thread: the segmenter's
    // reason when it gave one (a text of no word, a file and its cause), else the base's.
    QString TexteEchecSegmentation(const InterfaceMessages& messages) const;
    // hh:mm:ss, hours in full past 99; never "00:00:00".
    static QString FormateDuree(int64_t secondes);
    // The name of the base a text becomes: its file name without its last extension.
    static QString NomCourt(const QString& chemin);

    QString cheminTexte;
    QString repTexte;         // with its final "/"
    QString repPreparation;   // the same folder, as the preparation window uses it
    QString nomTexte;
    QString nomTexteUtf8;     // name of the UTF-8 copy of a transcoded text
    QString cheminTexteUtf8;  // where the UTF-8 version of the text lies (itself when not transcoded)
    QStringList copiesUtf8;   // the UTF-8 copies of transcoded texts this run wrote in txtrecod/
    bool texteTranscode = false;
    QString ligneAvis;        // first line of msgattention.txt
    // How many times a text was chosen (FixeChemin) or segmented: the same file chosen or
    // segmented again is a new start for whoever works on a copy of it.
    int64_t choix = 0;

    // The last segmentation.
    QString repBaseSegmentee;  // ending with "/"; empty when the last call declined or failed
    QString nomCourtBase;
    int32_t dureeSegmentation = 0;
    QString dureeTexte;
    // The text held bytes that are not UTF-8 or NULs: how many and where (message 390); "" otherwise.
    QString avertissementTexte;
    std::unique_ptr<pivotext15d> segmenteur;
};
