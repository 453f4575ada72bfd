#pragma once
// What the partition window and its pages ask of the main window. The main window fills it when
// it makes the window; an empty function does nothing.

#include "TCouleur.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct HoteStatPart {
    QString policeResultats = QStringLiteral("Arial Unicode MS");
    int32_t taillePoliceResultats = 12;
    std::function<void(int32_t page, int32_t onglet)> afficheFiche;
    // The main window's specificity command on the partition's current selection.
    std::function<void()> specificites;
    // The text runs (first and last position) to show on the section map.
    std::function<void(const std::vector<std::pair<int32_t, int32_t>>&)> afficheIntervallesCarte;
    // The distribution of the current terms in the partition of the current page.
    std::function<void()> afficheVentilation;
    std::function<void(const std::vector<int32_t>&)> fixeFormesCourantes;
    std::function<void(const std::vector<int32_t>&)> fixeSegmentsCourants;
    std::function<void()> concordanceFormes;
    std::function<void()> concordanceSegments;
    std::function<QStringList()> listeNomsPartitions;
    // The distribution, in the partition of that name, of the forms selected in the dictionary.
    std::function<void(const QString& partition)> ventilationSelectionDictionnaire;
    std::function<void()> carteSectionsTermesCourants;
    // The extract of a part's text.
    std::function<void(int32_t partie)> extraitPartie;
    // The workspace's txtrecod/ folder, ending with "/".
    std::function<QString()> dossierTxtRecod;
    // The tools folder, ending with "/".
    std::function<QString()> dossierOutils;
    // The save dialog of the term lists: the chosen path, "" when cancelled.
    std::function<QString(const QString& filtre)> choixFichierListe;
    std::function<void(const QString& texte, bool erreur)> boiteMessage;
    // The braid colour of the chronological specificities, and what the main window does with
    // a newly chosen one.
    TCouleur couleurTresse = CouleurRGB(0, 0, 255);
    std::function<void(TCouleur)> fixeCouleurTresse;
    // The main gauge while a long report element is written: n > 0 advances it (on its 300
    // steps), 0 resets it.
    std::function<void(int32_t)> avanceJauge;
};
