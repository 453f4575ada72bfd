/*
 * Declares the adapter that lets command groups work against the HoteCommandes interface while the
 * main window does the work. It overrides every pure virtual method of that interface, so an
 * object can be made, and inherits OuvreAuSurvol, which calls back into ExigeBase. Its only state
 * is two references, to the window and to the list host. A method added to the interface as pure
 * virtual needs an override here too.
 */
#pragma once
// The command groups' host over the main window: its messages and boxes, its gauge and status
// bar, its sheets, the corpus page and the report panel, and the main window's commands the
// windows of the groups send terms to.

#include "HoteCommandes.h"

// Forward declarations are enough because the header only holds references to these classes. The
// .cpp includes their full definitions, which keeps the main window's header away from those who
// include this one.
class HoteListeFenPrinc;
class TFenPrinc;

class HoteCommandesFenPrinc : public HoteCommandes {
public:
    HoteCommandesFenPrinc(TFenPrinc& fenetre, HoteListeFenPrinc& listes);
    // Copying is ruled out so that the groups share one host. Assignment could not be generated
    // anyway, since references cannot be bound again.
    HoteCommandesFenPrinc(const HoteCommandesFenPrinc&) = delete;
    HoteCommandesFenPrinc& operator=(const HoteCommandesFenPrinc&) = delete;

    const InterfaceMessages* Messages() const override;
    // Default arguments follow the static type of the call, not the object. The defaults here and
    // in Signale must stay equal to those of HoteCommandes, or the same call would differ between
    // the two types.
    QString Message(int32_t numero, int32_t variante = 0) const override;
    void Signale(const QString& texte, bool erreur = false) override;
    int ExecuteDialogueModal(QDialog& dialogue) override;
    DialoguesUtilisateur& Utilisateur() override;
    QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) override;
    QWidget* Proprietaire() override;
    ReglagesProgramme& Programme() override;
    bool ExigeBase() override;
    JaugeStatut& Statut() override;

    void AfficheFiche(int32_t page, int32_t onglet) override;
    gestionnaireFiches14* Fiches() const override;
    TFormStatCorpus* PageCorpus() const override;
    int32_t IndexOngletCorpus(const QString& nom) const override;
    PanneauRapport* Panneau() const override;
    HoteListe& HotesFenetres() override;

    bool BoutonPartitionDropClick() override;
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override;
    void FixeSegmentsCourants(const std::vector<int32_t>& segments) override;
    void FixeNomSelection(const QString& nom) override;
    QStringList ListeNomsPartitions() const override;
    void EnvoieSelectionQueue(QObject* emetteur) override;
    void EnvoieConcordanceMenu(QObject* emetteur) override;
    void EnvoieSelectionConcordance(QObject* emetteur) override;
    void EnvoieSegmentsConcordance(QObject* emetteur) override;
    void EnvoieSelectionVentilation(QObject* emetteur) override;
    void EnvoieSelectionCarteSeuil(QObject* emetteur) override;
    void EnvoieSelectionAccVoc(QObject* emetteur) override;
    void EnvoieSelectionCarte(QObject* emetteur) override;
    void AfficheVentilation(QObject* emetteur) override;
    void AfficheVentilationNouvellePartition(QObject* emetteur) override;
    void FixeTermeCourant(int32_t terme) override;
    void BtnSpecifsPrincClick() override;
    void SpecifsGroupeSections() override;
    std::vector<int32_t> RetourneFormesClasseCAH(int32_t classe, int32_t page) const override;
    void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes) override;
    void ExtraitPartieStatPart(int32_t page, int32_t partie) override;
    void CreeGrapheVentilation(TFenStatPart& fenetre) override;
    // The vector is passed by value, as in the interface, so the implementation can move it
    // onward.
    void AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles, bool dejaPositions) override;
    bool EnregistreImage(const QImage& image, const QString& nomDefaut) override;
    void DecoupeSections(const QString& delimiteurs, int32_t parametre) override;
    void AfficheOccurrencesCarte(const std::vector<int32_t>& positions) override;

private:
    // Not owned. Const methods can still reach non-const members of the window through it, because
    // constness does not extend through a reference.
    TFenPrinc& m_fenetre;
    HoteListeFenPrinc& m_listes;
};
