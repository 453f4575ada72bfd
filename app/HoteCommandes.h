#pragma once
// What the main window's command groups ask of it: its messages, boxes and modal dialogs (the
// ones a test set, when it did), its status bar and gauge, the sheets of its central pages, the
// corpus page and the report panel. HoteCommandesFenPrinc implements it over the main window,
// which hands it to each group beside the session and the central pages; a group holds no
// pointer to the main window itself.

#include "HoteListe.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class DialoguesUtilisateur;
class InterfaceMessages;
class JaugeStatut;
class PanneauRapport;
class QDialog;
class QImage;
class QObject;
class TFenStatPart;
class TFormStatCorpus;
class gestionnaireFiches14;
struct ReglagesProgramme;

class HoteCommandes {
public:
    virtual ~HoteCommandes() = default;

    virtual const InterfaceMessages* Messages() const = 0;
    // The message of that number in the interface language; "" without a message table.
    virtual QString Message(int32_t numero, int32_t variante = 0) const = 0;
    virtual void Signale(const QString& texte, bool erreur = false) = 0;
    virtual int ExecuteDialogueModal(QDialog& dialogue) = 0;
    // The user's side handed to the dialogs and windows the commands make.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
    virtual QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) = 0;
    // The parent of the commands' dialogs and windows.
    virtual QWidget* Proprietaire() = 0;
    // The run's folders, settings and message table.
    virtual ReglagesProgramme& Programme() = 0;

    // Whether a base is open: the commands that need one do nothing before.
    virtual bool ExigeBase() = 0;
    // The first drag over a command opens its window, and so does a drag while the window is
    // gone (a new base took it away). False before any base.
    bool OuvreAuSurvol(bool& drapeau, const QPointer<QWidget>& fenetre, const std::function<void()>& ouvre)
    {
        if (!ExigeBase())
            return false;
        if (drapeau || !fenetre) {
            ouvre();
            drapeau = false;
        }
        return true;
    }

    // The progress gauge and the status bar.
    virtual JaugeStatut& Statut() = 0;

    // Shows tab `onglet` of central page `page`.
    virtual void AfficheFiche(int32_t page, int32_t onglet) = 0;
    // The sheet registry, made again with every base; null before the first.
    virtual gestionnaireFiches14* Fiches() const = 0;
    // The corpus page's window; null before the first base.
    virtual TFormStatCorpus* PageCorpus() const = 0;
    // The index of the corpus page's tab of that component name; 0 when there is none.
    virtual int32_t IndexOngletCorpus(const QString& nom) const = 0;
    virtual PanneauRapport* Panneau() const = 0;
    // The host of the list windows and the selection manager.
    virtual HoteListe& HotesFenetres() = 0;

    // The partition command as its drop image runs it; false when it made no partition page.
    virtual bool BoutonPartitionDropClick() = 0;
    // The routes of a list's menu commands: the forms named current (and the name of the group
    // they make) go to the command of the item clicked.
    virtual void FixeFormesCourantes(const std::vector<int32_t>& formes) = 0;
    virtual void FixeSegmentsCourants(const std::vector<int32_t>& segments) = 0;
    virtual void FixeNomSelection(const QString& nom) = 0;
    virtual QStringList ListeNomsPartitions() const = 0;
    virtual void EnvoieSelectionQueue(QObject* emetteur) = 0;
    virtual void EnvoieConcordanceMenu(QObject* emetteur) = 0;
    // The concordance of the current forms, and of the current segments.
    virtual void EnvoieSelectionConcordance(QObject* emetteur) = 0;
    virtual void EnvoieSegmentsConcordance(QObject* emetteur) = 0;
    virtual void EnvoieSelectionVentilation(QObject* emetteur) = 0;
    virtual void EnvoieSelectionCarteSeuil(QObject* emetteur) = 0;
    virtual void EnvoieSelectionAccVoc(QObject* emetteur) = 0;
    virtual void EnvoieSelectionCarte(QObject* emetteur) = 0;
    virtual void AfficheVentilation(QObject* emetteur) = 0;
    virtual void AfficheVentilationNouvellePartition(QObject* emetteur) = 0;
    virtual void FixeTermeCourant(int32_t terme) = 0;
    // The specificities command, and its part on the corpus page: the sections selected on the map.
    virtual void BtnSpecifsPrincClick() = 0;
    virtual void SpecifsGroupeSections() = 0;
    // The forms of a class of the dendrogram of page p; empty past the last class or without one.
    virtual std::vector<int32_t> RetourneFormesClasseCAH(int32_t classe, int32_t page) const = 0;
    // One row of counts per part for each class, on the correspondence map of the current page.
    virtual void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes) = 0;
    // The extract of a part's text asked by the partition window of page p.
    virtual void ExtraitPartieStatPart(int32_t page, int32_t partie) = 0;
    // The distribution chart of a new partition window.
    virtual void CreeGrapheVentilation(TFenStatPart& fenetre) = 0;
    // Pairs of first and last item positions, or of occurrence numbers when dejaPositions is
    // false, drawn on the section map.
    virtual void AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles, bool dejaPositions) = 0;
    // The save dialog of a picture, nomDefaut its proposed name; false when nothing was written.
    virtual bool EnregistreImage(const QImage& image, const QString& nomDefaut) = 0;

    // Cuts the current base anew (parametre: the key of a partition, -1 for none); the section
    // map takes the new cutting.
    virtual void DecoupeSections(const QString& delimiteurs, int32_t parametre) = 0;
    // The occurrences at these item positions drawn on the section map, which opens when needed.
    virtual void AfficheOccurrencesCarte(const std::vector<int32_t>& positions) = 0;
};
