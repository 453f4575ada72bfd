#pragma once
// What the partition window and its pages ask of the rest of the program: the main window's
// commands on parts and terms, its folders, settings and dialogs, and the open report. The main
// window implements it; a test can give a small host of its own.

#include "HoteListe.h"
#include "TCouleur.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class DialoguesUtilisateur;
class Partition;
class Rapport;
class baseQuorix14;

class HoteStatPart {
public:
    virtual ~HoteStatPart() = default;

    // The font of the specificity grids.
    virtual QString PoliceResultats() const = 0;
    virtual int32_t TaillePoliceResultats() const = 0;
    // The sheet of tab `onglet` of central page `page` is the one shown.
    virtual void AfficheFiche(int32_t page, int32_t onglet) = 0;
    // The main window's specificity command on the partition's current selection.
    virtual void Specificites() = 0;
    // The text runs (first and last position) to show on the section map.
    virtual void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) = 0;
    // The distribution of the current terms in the partition of the current page.
    virtual void AfficheVentilation() = 0;
    virtual void FixeFormesCourantes(const std::vector<int32_t>& formes) = 0;
    virtual void FixeSegmentsCourants(const std::vector<int32_t>& segments) = 0;
    virtual void ConcordanceFormes() = 0;
    virtual void ConcordanceSegments() = 0;
    virtual QStringList ListeNomsPartitions() const = 0;
    // The distribution, in the partition of that name, of the forms selected in the dictionary.
    virtual void VentilationSelectionDictionnaire(const QString& partition) = 0;
    virtual void CarteSectionsTermesCourants() = 0;
    // The extract of a part's text.
    virtual void ExtraitPartie(int32_t partie) = 0;
    // Folders, each ending with "/": the workspace's txtrecod/ folder and the tools folder.
    virtual QString DossierTxtRecod() const = 0;
    virtual QString DossierOutils() const = 0;
    // The save dialog of the term lists: the chosen path, "" when cancelled.
    virtual QString ChoixFichierListe(const QString& filtre) = 0;
    virtual void Signale(const QString& texte, bool erreur) = 0;
    // The braid colour of the chronological specificities, and what follows a newly chosen one.
    virtual TCouleur CouleurTresse() const = 0;
    virtual void FixeCouleurTresse(TCouleur couleur) = 0;
    // The main gauge while a long report element is written: n > 0 advances it (on its 300
    // steps), 0 resets it.
    virtual void AvanceJauge(int32_t n) = 0;
    // The partition of the last partition command, which the clustering classes open their
    // form groups on; null before.
    virtual Partition* PartitionCourante() const = 0;
    // The base the corpus registry holds first, and the host of the windows of the groups made
    // from those forms.
    virtual baseQuorix14* BaseCorpus() const = 0;
    virtual HoteListe& HotesGroupe() const = 0;
    // The report elements are added to; null when there is none.
    virtual Rapport* RapportOuvert() const = 0;
    // The number the next report element of any partition window takes in its file names, and
    // the taking of it: a second element of a kind never rewrites the first's files.
    virtual int32_t CompteurRapport() const = 0;
    virtual int32_t PrendNumeroRapport() = 0;
    // The user's side of the boxes and dialogs of the window and its pages.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
};
