/*
 * Puts the main window behind the HoteListe interface, so a list window can act on it without
 * knowing its class. The report and the numbering of report elements come from the
 * RapportDeSession base and the session it refers to; the overrides declared here concern the
 * window. The one piece of state held here is the frozen-colour flag, which HoteListe callers set
 * and a chart reads back. HotesFenPrinc builds this host first and hands it to the command host.
 */
#pragma once
// The list windows' host over the main window: its palette, fonts, panels, commands on terms,
// group queue, user's side, and the session's report.

#include "HoteListe.h"
#include "HoteSurCommandes.h"

class TFenPrinc;

class HoteListeFenPrinc : public RapportDeSession<HoteListe> {
public:
    // RapportDeSession has no default constructor, so the definition must bind a SessionCorpus
    // here; that session and the window both have to outlive the host.
    explicit HoteListeFenPrinc(TFenPrinc& fenetre);
    ~HoteListeFenPrinc() override;
    // A copy would carry its own couleurFigee, and a flag set through one host would go unseen by
    // readers of the other.
    HoteListeFenPrinc(const HoteListeFenPrinc&) = delete;
    HoteListeFenPrinc& operator=(const HoteListeFenPrinc&) = delete;

    TCouleur CouleurPrecedente() const override;
    TCouleur CouleurCourante() const override;
    TCouleur CouleurSuivante() const override;
    TCouleur AvanceCouleur() override;
    // The vector is the caller's own copy: changing it leaves the palette as it was until it is
    // passed to FixePalette.
    std::vector<TCouleur> RetournePalette() const override;
    void FixePalette(const std::vector<TCouleur>& couleurs) override;
    // Just stores the flag; nothing is redrawn, so a chart takes it into account when it next
    // reads it.
    void FixeCouleurFigee(bool figee) override { couleurFigee = figee; }

    QString PoliceResultats() const override;
    int32_t TaillePoliceResultats() const override;
    void FixePoliceResultats(const QString& nom, int32_t taille) override;
    QString PoliceInterface() const override;
    int32_t TaillePoliceInterface() const override;

    int32_t LargeurPanneauFond() const override;
    QTabWidget* ControleListesGauche() const override;
    QWidget* ControlePageFond() const override;

    void BoutonConcorDropClick() override;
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
    // Returned by reference, unlike the palette and the group queue, so what the caller changes is
    // the object itself and needs no call to put it back.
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
