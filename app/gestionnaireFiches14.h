#pragma once
// The registry of the analysis sheets shown on the main window's pages: descriptions only (the
// windows belong to the main window), display numbers in order of first display, the current
// sheet and a navigation history with previous and next moves that wrap around.

#include <QString>

#include <cstdint>
#include <vector>

struct descriptionFiche {
    QString type;
    QString nomPartition;  // "CORPUS", "PREPCORPUS" or the partition's name
    QString titre;
    int32_t id = 0;        // order of registration, also the index in the registry
    int32_t numero = -1;   // display number, -1 until first shown
    int32_t page = 0;
    int32_t onglet = 0;
    int32_t extra = 0;
};

struct PositionFiche {
    int32_t page = 0;
    int32_t onglet = 0;
    bool operator==(const PositionFiche&) const = default;
};

class gestionnaireFiches14 {
public:
    gestionnaireFiches14();

    void ReinitialiseFiches();
    void AjouteFiche(const QString& type, const QString& nomPartition, const QString& titre,
                     int32_t page, int32_t onglet, int32_t extra, bool montrer);
    void MontreFiche(int32_t page, int32_t onglet);
    void FixeFicheCourante(int32_t page, int32_t onglet);

    // A pair without a sheet is not recorded.
    void AjouteHistorique(int32_t page, int32_t onglet);
    void InsereHistorique(int32_t page, int32_t onglet);
    PositionFiche FichePrecedente();
    PositionFiche FicheSuivante();

    int32_t RetourneIdFiche(int32_t page, int32_t onglet) const;
    // Lookups by display number: a negative number names no sheet.
    PositionFiche RetournePositionFiche(int32_t numero) const;
    int32_t RetourneIdNumero(int32_t numero) const;
    int32_t RetourneNumeroFiche(int32_t id) const;
    QString RetourneTypeFiche(int32_t numero) const;
    QString RetourneTitreFiche(int32_t numero) const;  // -1: the current title
    bool EstAffichee(int32_t page, int32_t onglet) const;
    int32_t RetourneIdCourant() const { return m_idCourant; }
    int32_t RetournePageCourante() const;
    int32_t RetournePagePartition(const QString& nomPartition) const;
    QString RetournePartitionCourante() const { return m_partitionCourante; }
    int32_t RetourneNbFichesAffichees() const { return m_numeroSuivant; }

    const std::vector<descriptionFiche>& Fiches() const { return m_fiches; }
    const std::vector<int32_t>& Historique() const { return m_historique; }
    int32_t PositionHistorique() const { return m_positionHistorique; }
    PositionFiche PaireCourante() const { return m_paireCourante; }

private:
    const descriptionFiche* FicheA(int32_t page, int32_t onglet) const;
    const descriptionFiche* FicheNumero(int32_t numero) const;
    PositionFiche PositionHistoriqueCourante() const;
    // Keeps one of each run of equal entries; the position follows the entry it was on.
    void RetireDoublonsAdjacents();

    std::vector<descriptionFiche> m_fiches;
    std::vector<int32_t> m_historique;
    int32_t m_idSuivant = 0;
    int32_t m_numeroSuivant = 0;
    PositionFiche m_paireCourante;
    int32_t m_idCourant = 0;
    QString m_titreCourant;
    QString m_partitionCourante;
    int32_t m_positionHistorique = -1;
};
