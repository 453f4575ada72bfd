#pragma once
// The section map without its widgets: one box per section of a cutting, the two groups shown
// with their presence and specificity in every section, the selected and marked sections, the
// layout of the boxes (by section number, or by the sections of a partition) and their drawing
// on any QPainter, so that the screen, the report picture and the tests draw the same map.

#include "TCouleur.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Partition;
class QPainter;
class Tgen;
class TableLnFact;
class baseQuorix14;
class decoupageEnSections14;

class ModeleCarteSections {
public:
    // The base and the cutting are not owned; the cutting must not be null.
    ModeleCarteSections(baseQuorix14* base, decoupageEnSections14* decoupage, int32_t tailleBoite,
                        int32_t nbBoitesLigne);
    ~ModeleCarteSections();
    ModeleCarteSections(const ModeleCarteSections&) = delete;
    ModeleCarteSections& operator=(const ModeleCarteSections&) = delete;

    // Another cutting, drawn from the next InitSections on; a partition chosen on the map is
    // associated with it at once, so that its sections never point into a freed cutting.
    void FixePartition(decoupageEnSections14* nouveau);
    // One record per section of the cutting, each with its form count read again and the rest
    // cleared: no box laid out, no group found in it, nothing marked, section 0 alone selected and
    // current. Kept: the groups shown (RetrouveGroupes finds them in the new sections), the grouping
    // partition, the box size, the row length, the shading, its shades and thresholds.
    void InitSections();
    // InitSections, no group shown.
    void Reinitialise();

    // The groups are shared with whoever gave them; the map keeps them while it shows them.
    // The first group clears the selected and marked flags of every section.
    void AfficheTgen(std::shared_ptr<Tgen> groupe);
    void AfficheTgenSup(std::shared_ptr<Tgen> groupe);
    // The groups shown, found again in the sections of the cutting (after InitSections), the
    // selected and marked flags left as they are.
    void RetrouveGroupes();
    // Selects and marks every section that overlaps one of the (first, last) item intervals, both
    // ends included: first <= its last item and last >= its first item.
    void SelectionneIntervalles(const std::vector<std::pair<int32_t, int32_t>>& intervalles);
    void FixePartitionGroupement(Partition* partition);

    // Rounded specificity of a group in section s (threshold 0.05, floor 10^-50).
    int32_t SpecifSection(const Tgen& groupe, int32_t s, int32_t frequenceDansSection) const;

    // A click on box i with the modifier keys; false when it changed nothing (Shift on the
    // current section).
    bool Clic(int32_t i, bool shift, bool ctrl, bool alt);
    // The nearest section before (after) the current one that holds the first group; -1 when none.
    int32_t OccurrencePrecedente() const;
    int32_t OccurrenceSuivante() const;

    // Positions of every box, level codes, group counts and the texts of the layout; basCarte.
    void Dispose();
    // The paint box of the layout: int(boxes per row x side x 1.35 + 125) wide, or wider when the
    // texts at the rows' ends (the parts' names) reach further; 2 x side + basCarte high.
    QSize TaillePaintBox() const;
    // The width the layout would take with boxes of that side: its rows, the texts at their ends.
    int32_t LargeurPourBoites(int32_t taille) const;
    // The sections whose box holds (x, y) at the last layout, in increasing order: none, one, or
    // several where boxes touch. Found by arithmetic: the row from a table of pixel rows, the
    // column from x.
    std::vector<int32_t> SectionsEn(int32_t x, int32_t y) const;
    // Draws what of the map lies in zone (the whole map for a null zone), white behind.
    void Dessine(QPainter& peintre, const QRect& zone = QRect()) const;

    int32_t Pas() const { return int32_t(tailleBoite * 1.3); }
    // Counts of the export dialog.
    int32_t NbSectionsAvecGroupe() const;
    int32_t NbSectionsDeuxGroupes() const;
    int32_t NbSectionsMarquees() const;
    int32_t NbSectionsSelectionnees() const;
    // The sections an export by groups takes: those in one group, in two, in none, as chosen.
    std::vector<uint8_t> SectionsSelonGroupes(bool unGroupe, bool deuxGroupes, bool aucunGroupe) const;
    // The sections a text export takes, in order: the selected ones, those of the first group,
    // those in neither, as chosen.
    std::vector<int32_t> SectionsAExporter(bool selectionnees, bool avecPremierGroupe, bool niUnNiAutre) const;
    // The export pair numbered `numero` in `dossier` (ending with "/"), named NomPaireExport:
    // ".txt" holds each chosen section's text under "<s=" its number ">", ".xml" each one's XML,
    // the first carrying the export's data paragraph. The XML file's name; "" when a file could
    // not be opened or written, or without a base or cutting.
    QString EcritPaire(const QString& dossier, int32_t numero, const std::vector<uint8_t>& choisies) const;
    static QString NomPaireExport(int32_t numero);
    // The plain text of `sections`, a line each. False when the file could not be opened (then
    // `ouvert` is false) or written, or without a base or cutting (nothing opened).
    bool EcritSectionsTexte(const QString& fichier, const std::vector<int32_t>& sections, bool& ouvert) const;
    // The page of the map's element in the report, under `titre`: the groups shown, the corpus,
    // the date and the grouping partition.
    QString PageRapport(const QString& titre) const;

    // A text the layout writes: a row's last section number or a partition's key and part.
    struct TexteCarte {
        int32_t x = 0, y = 0;  // top-left corner of the text
        QString texte;
        bool partition = false;  // red, size 8; else black, size 6
    };
    const std::vector<TexteCarte>& Textes() const { return m_textes; }

    // What the map holds of one section.
    struct EtatSection {
        int32_t x = 0, y = 0;  // top-left corner of its box at the last layout
        bool selectionnee = false, marquee = false;
        bool avecTgen1 = false, avecTgenSup = false;  // the group occurs in the section
        int32_t specifTgen1 = 0, specifTgenSup = 0;   // rounded; 0 where the group is absent
        // At the last layout: the groups drawn in it (a first group without a colour of its own
        // not counted), and 10 x the first group's level + the supplementary group's (0 for none).
        int32_t nbGroupes = 0, codeNiveaux = 0;
        int32_t formes = 0;  // form occurrences
    };
    int32_t NbSections() const { return int32_t(m_sections.size()); }
    // 0 <= s < NbSections().
    const EtatSection& Section(int32_t s) const { return m_sections[size_t(s)]; }
    // Sections out of range are left alone.
    void Selectionne(int32_t s, bool selectionnee);
    void Marque(int32_t s, bool marquee);
    // A flag per section: 1 for the selected (marked) ones.
    std::vector<uint8_t> Selectionnees() const;
    std::vector<uint8_t> Marquees() const;

    baseQuorix14* base;
    decoupageEnSections14* decoupage;
    std::shared_ptr<Tgen> tgen1, tgenSup;
    Partition* partitionGroupement = nullptr;  // not owned
    bool positionAbsolue = true;
    bool seuilActif = true;  // shading by specificity (ChkSeuil)
    int32_t tailleBoite;
    int32_t nbBoitesLigne;
    int32_t sectionCourante = 0;
    int32_t basCarte = 0;
    std::array<TCouleur, 3> teintesTgen1{}, teintesTgenSup{};  // full, medium, light
    std::array<int32_t, 2> seuilsTeinte{5, 2};

private:
    struct Rangee {  // boxes of consecutive sections at one height
        int32_t y = 0;
        int32_t premiere = 0;
        int32_t nb = 0;
    };
    struct Trait {
        int32_t x1 = 0, x2 = 0, y = 0;
    };

    // The presence and specificity of a group in every section, into the two members given.
    void presences(const Tgen& groupe, bool EtatSection::*presence, int32_t EtatSection::*specif);
    int32_t niveau(int32_t specif) const;
    void indexeRangees();
    void finTextes();
    int32_t disposeSuite(int32_t premiere, int32_t derniere, int32_t x, int32_t y, bool aligne);
    void dessineBoite(QPainter& peintre, int32_t i) const;
    // The first row of boxes whose top is at y or below.
    std::vector<Rangee>::const_iterator rangeeDepuis(int32_t y) const;
    // The first and last box of a row that may lie between x1 and x2.
    std::pair<int32_t, int32_t> colonnes(const Rangee& r, int32_t x1, int32_t x2) const;

    std::vector<EtatSection> m_sections;
    std::vector<Rangee> m_rangees;          // by increasing y
    std::vector<int32_t> m_rangeeDepuisY;   // per pixel row y: the first row of boxes at y or below
    std::vector<TexteCarte> m_textes;
    int32_t m_finTextes = 0;  // the right end of the texts of the last layout
    std::vector<Trait> m_traits;
    std::shared_ptr<TableLnFact> m_lnFact;
    QFont m_policeNumeros, m_policePartition;
};
