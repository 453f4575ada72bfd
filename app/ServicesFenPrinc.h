/*
 * Declares two adapters that let analysis code reach the main window through narrow interfaces
 * instead of its full class. One serves the analysis windows over TFenPrinc, the other the dialogs
 * that run an outside program over HoteCommandes. Both keep a plain reference to what they forward
 * to, so that object must outlive them.
 */
#pragma once
// The main window as the analysis windows reach it (InterfaceFenPrinc), forwarding to TFenPrinc.

#include "HoteCalculExterne.h"
#include "InterfaceFenPrinc.h"

#include <functional>

// Declarations are enough here because both classes appear only as references; the full headers
// are needed in the .cpp alone.
class HoteCommandes;
class TFenPrinc;

class ServicesFenPrinc : public InterfaceFenPrinc {
public:
    explicit ServicesFenPrinc(TFenPrinc& fenetre);
    ~ServicesFenPrinc() override;
    // A copy would carry its own couleurFigee, and a change made through one would not be seen
    // through the other.
    ServicesFenPrinc(const ServicesFenPrinc&) = delete;
    ServicesFenPrinc& operator=(const ServicesFenPrinc&) = delete;

    TCouleur CouleurPrecedente() const override;
    TCouleur CouleurCourante() const override;
    TCouleur CouleurSuivante() const override;
    TCouleur AvanceCouleur() override;
    std::vector<TCouleur> RetournePalette() const override;
    void FixePalette(const std::vector<TCouleur>& couleurs) override;
    // The one setter that stops here: the flag is stored in this object and the main window is not
    // told.
    void FixeCouleurFigee(bool figee) override { couleurFigee = figee; }

    QString PoliceResultats() const override;
    int32_t TaillePoliceResultats() const override;
    // Only the results font can be changed through this interface; the interface font is
    // read-only.
    void FixePoliceResultats(const QString& nom, int32_t taille) override;
    QString PoliceInterface() const override;
    int32_t TaillePoliceInterface() const override;

    int32_t LargeurPanneauFond() const override;
    QTabWidget* ControleListesGauche() const override;
    QWidget* ControlePageFond() const override;

    void BoutonConcorDropClick() override;
    // `objet` may be null in the four drag methods: the DragOver pair then answers false and the
    // DragDrop pair does nothing.
    bool BoutonConcorDropDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet) override;
    void BoutonConcorDropDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet) override;
    bool BoutonAccVocDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet) override;
    void BoutonAccVocDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet) override;

    void AfficheVentilationNouvellePartition(QObject* emetteur) override;
    void AfficheVentilation(QAction* action) override;
    void AfficheVentilationSelection(QAction* action) override;
    void EnvoieSelectionDicoCarte(QObject* emetteur) override;
    QStringList ListeNomsPartitions() const override;
    void FixeControleSourceMenu(QObject* controle) override;
    QueueDeTgen RetourneQueueTgen() const override;
    void RemplaceQueueTgen(const QueueDeTgen& queue) override;
    QString RepWorkspace() const override;
    // Refers to the main window's own colour turn, so it must not be kept beyond that window's
    // life.
    CouleursTgen& CouleursGroupes() override;
    Partition* PartitionCourante() const override;
    void CarteSectionsTermesCourants() override;
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override;
    DialoguesUtilisateur& Utilisateur() override;

    // The frozen-colour flag of the dictionary, read by the distribution chart.
    bool couleurFigee = false;

private:
    TFenPrinc& m_fenetre;
};

// The analysis dialogs' host: the main window's gauge while their program runs, its boxes and its
// user's side.
class HoteCalculFenPrinc : public HoteCalculExterne {
public:
    // Calls hote.Statut() at once, so the host's status bar must exist before this object is
    // built.
    explicit HoteCalculFenPrinc(HoteCommandes& hote);
    void Attente() override;
    void Signale(const QString& texte, bool erreur) override;
    DialoguesUtilisateur& Utilisateur() override;

private:
    HoteCommandes& m_hote;
    // Set by the constructor and never replaced afterwards.
    std::function<void()> m_attente;
};
