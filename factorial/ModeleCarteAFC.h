#pragma once
// The state of one correspondence-analysis map apart from its window: the analysis read from its
// folder, the labels of the parts, of the forms and groups dropped on it and of the clustering's
// classes, the factors and the view shown, and the layout of those labels for a paint box with
// the grids that find the label under a pixel. Every operation that changes a label leaves the
// layout to be made again before the next pointing; the window paints and forwards its events.

#include "CalculAFC.h"
#include "CarteAFC.h"
#include "TCouleur.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class Configuration;
class InterfaceMessages;
class Partition;
class QPainter;
class TTgenDragObject;
struct StyleElementAFC;

// What a press on the map points at, each -1 when nothing: a term, a class, a part in the label
// list laid at the parts' coordinates, a part's drawn label. Parts are pointed on the map only.
struct PointageAFC {
    int32_t terme = -1, classe = -1, partie = -1, fiche = -1;
};

class ModeleCarteAFC {
public:
    // The map of the parts, or the tree that a clustering of the parts left in Arbre14.txt.
    enum class Vue { Carte, Arbre };

    // dossierResultats ends with "/" and holds coor_co.txt and vp15.txt; reglages gives the
    // colours and fonts (the defaults of ReglagesCarteAFC when null). Neither pointer is owned.
    ModeleCarteAFC(const InterfaceMessages* messages, Partition* partition, QString dossierResultats,
                   const Configuration* reglages);

    const ResultatsAFC& Resultats() const { return m_resultats; }
    // Why the files could not be read; Aucune when they were. A table that does not describe the
    // partition leaves no part on the map.
    const ErreurLecture& Erreur() const { return m_erreur; }
    Partition* partition() const { return m_partition; }
    const ReglagesCarteAFC& Reglages() const { return m_reglages; }

    // Reads the colours, fonts and axis width again from the settings.
    void LitReglages();
    // The parts' labels anew at their coordinates on the factors shown.
    void ConstruitParties();
    // The name of part p as its label shows it; "" for no such part.
    QString NomPartie(int32_t p) const;

    Vue TypeVue() const { return m_typeVue; }
    void FixeTypeVue(Vue v) { m_typeVue = v; }

    // 0-based factors on the horizontal and vertical axes.
    int32_t AxeX() const { return m_axeX; }
    int32_t AxeY() const { return m_axeY; }
    // Factor k on one axis; the other axis's factor or a negative k keeps the factor shown.
    // Either way the parts are laid anew, the terms go and the classes are placed again; the
    // labels of the classes that found no place are returned.
    QStringList ChangeAxe(bool vertical, int32_t k);

    // The data bounds of the factors shown (the right one 0.02 beyond the last part), and the
    // view fitted over them and the labels at the last layout.
    const CadreAFC& Bornes() const { return m_bornes; }
    const CadreAFC& Cadre() const { return m_cadre; }

    // How each kind of label shows: 0 labelled, 1 hidden (kept), 2 removed.
    int32_t ModeParties() const { return m_modeParties; }
    int32_t ModeTermes() const { return m_modeTermes; }
    int32_t ModeClasses() const { return m_modeClasses; }
    void AppliqueModes(int32_t parties, int32_t termes, int32_t classes);

    const std::vector<ficheBitmapAFC>& FichesParties() const { return m_fiches; }
    const std::vector<bitmapTgen>& Termes() const { return m_termes; }
    const std::vector<bitmapTgen>& Classes() const { return m_classes; }

    // The dropped group as one term (its entries' counts summed), or only its first entry when
    // controle; a term of the same label is replaced. The label is returned when it found no
    // place on the map, "" otherwise.
    QString AjouteTerme(const TTgenDragObject& source, bool controle);
    void RetireTerme(const QString& libelle);
    // Term t stays but shows no label.
    void MasqueTerme(int32_t t);
    // One class a row of counts a part, in place of the earlier ones; the labels of the classes
    // that found no place are returned.
    QStringList PlaceClasses(const std::vector<std::vector<int32_t>>& lignes);
    // Terms take the term colour of the settings read last.
    void RecoloreTermes();
    void ModifieStylePartie(int32_t p, const StyleElementAFC& style);

    // Lays the map out for a paint box of that size; DisposeSiPerimee only when its labels or the
    // size changed since (the tree keeps the boxes it drew).
    void Dispose(QSize taille);
    void DisposeSiPerimee(QSize taille);
    RepereCarte Repere(QSize taille) const { return RepereCarte(m_cadre, taille.width(), taille.height()); }

    // What is under a pixel of a paint box of that size.
    int32_t TermeSous(QSize taille, double x, double y);
    int32_t ClasseSous(QSize taille, double x, double y);
    int32_t PartieSous(QSize taille, double x, double y);
    int32_t FicheSous(QSize taille, double x, double y);
    // The part whose label the layout left out and whose point is under the pointer, its label
    // then drawn over the map; true when that part changed. The map drawn last, its parts' labels:
    // where they went, and the part hovered (-1 for none).
    bool Survole(QSize taille, QPoint pos);
    bool FinSurvol() { return std::exchange(m_survol, -1) >= 0; }
    const std::vector<EtiquettePlacee>& EtiquettesParties() const { return m_etiquettesParties; }
    // The terms' and classes' label boxes at the last layout, and which of them it drew.
    const std::vector<BoiteEtiquette>& BoitesTermes() const { return m_boitesTermes; }
    const std::vector<BoiteEtiquette>& BoitesClasses() const { return m_boitesClasses; }
    const std::vector<uint8_t>& TermesDessines() const { return m_termesDessines; }
    const std::vector<uint8_t>& ClassesDessinees() const { return m_classesDessinees; }
    int32_t PartieSurvolee() const { return m_survol; }
    PointageAFC Pointe(QSize taille, QPoint pos);
    // Moves what was pointed by (dx, dy) data units (dy up the screen); false when no term, class
    // or drawn part was pointed.
    bool DeplaceEtiquette(const PointageAFC& pointe, double dx, double dy);

    // Part p selected (with the earlier ones when controle); an inactive part is never selected.
    void SelectionnePartie(int32_t p, bool controle);
    // The parts whose labels meet the rectangle, selected and made active (with the earlier ones
    // when controle).
    void SelectionneRectangle(const QRect& rectangle, bool controle);

    // The map as its last layout left it, or the tree; bande is the selection band being pulled;
    // without avecSurvol the hovered label is left out (a picture for the report).
    void Dessine(QPainter& p, int32_t largeur, int32_t hauteur, const QColor& fond, std::optional<QRect> bande,
                 bool avecSurvol = true);

    // Up to this many terms or classes, all are drawn; beyond, overlapping ones are left out. Up to
    // this many parts, their labels search the whole map around their point for a free place.
    static constexpr size_t kSeuilEtiquettes = 400;
    // How near a point the pointer shows its hidden label, in pixels.
    static constexpr int32_t kRayonSurvol = 4;

private:
    void perime() { m_dispositionAJour = false; }
    QString message(int32_t numero, int32_t variante = 0) const;
    QSize tailleEtiquetteTexte(const QString& texte, int32_t genre) const;
    // A supplementary row's label at its projection (genre and mode as for terms or classes);
    // false when the row has no place on the map.
    bool placeEtiquette(const std::vector<double>& comptes, const QString& libelle, int32_t genre, int32_t mode,
                        bitmapTgen& etiquette) const;
    // Class `ligne` of the rows kept; its label when it found no place, "" otherwise.
    QString ajouteClasse(size_t ligne);
    // Whether the parts' labels were last placed from the same labels, obstacles and size.
    bool MemePlacement(const std::vector<EtiquetteAPlacer>& aPlacer, const std::vector<BoiteEtiquette>& obstacles,
                       QSize taille) const;

    const InterfaceMessages* m_messages;
    Partition* m_partition;
    QString m_dossierResultats;
    const Configuration* m_source;
    ResultatsAFC m_resultats;
    ErreurLecture m_erreur;
    ReglagesCarteAFC m_reglages;

    Vue m_typeVue = Vue::Carte;
    int32_t m_modeParties = 0, m_modeTermes = 0, m_modeClasses = 0;
    CadreAFC m_bornes, m_cadre;
    int32_t m_axeX = 0, m_axeY = 1;
    bool m_afficherNoms = true;
    std::vector<std::pair<int32_t, int32_t>> m_feuillesArbre;
    std::vector<std::vector<double>> m_lignesClasses;  // kept to place the classes again
    std::vector<ficheBitmapAFC> m_fiches;
    std::vector<bitmapTgen> m_termes, m_classes;

    // The last layout of those labels: label boxes of the label list (A), of the terms and
    // classes, the labels each kind drew (0 left out on a crowded map), the grids over them and
    // over the drawn parts' labels (B) and the points of the others; and whether it is still that
    // of the labels and the paint box.
    std::vector<BoiteEtiquette> m_boitesListe, m_boitesTermes, m_boitesClasses;
    std::vector<uint8_t> m_termesDessines, m_classesDessinees;
    IndexBoites m_indexListe, m_indexFiches, m_indexTermes, m_indexClasses, m_indexPointsCaches;
    // The parts' labels as placed, and what they were placed from (a paint places them again only
    // when that changed).
    std::vector<EtiquettePlacee> m_etiquettesParties;
    std::vector<EtiquetteAPlacer> m_aPlacer;
    std::vector<BoiteEtiquette> m_obstacles;
    QSize m_taillePlacement;
    int32_t m_survol = -1;
    bool m_dispositionAJour = false;
    QSize m_tailleDisposee;
    std::vector<int32_t> m_largeurTexteListe, m_hauteurTexteListe;
    QString m_cleTaillesListe;
};
