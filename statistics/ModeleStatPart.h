#pragma once
// The two grids of the partition statistics window as models a test drives without a widget:
// the principal characteristics of the parts, and the total specificities with their sort
// orders. Both keep the window's grid numbering in their public calls (row 0 is the header
// row); the views show row 0 as their horizontal header, so model row r is grid row r + 1.

#include "TCouleur.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class CalcSpecTot;
class InterfaceMessages;
class Partition;

// Roles the grids' delegates read besides the display text.
enum RoleGrille : int {
    RoleBarre = Qt::UserRole + 1,  // principal characteristics: bar percentage, -1 for none
    RoleCouleurBarre,               // and its colour (TCouleur)
    RoleSpecif,                     // total specificities: the specificity text ("" for 0)
    RoleCouleurSpecif,              // and its colour (TCouleur)
    RoleActive,                     // principal characteristics, column 0: the part is active
};

// --- Principal characteristics -------------------------------------------------------------------

// The percentage charted for a part by bar measure 3 (size), 4 (distinct forms), 5 (hapaxes) or
// 6 (highest frequency), truncated; -1 (no bar) for another measure, a part out of range, or a
// divisor of 0. Sizes and forms are scaled on the largest part, hapaxes and frequency on the
// part's own size.
int32_t PourcentageBarre(const Partition& partition, int32_t mesure, int32_t partie, int32_t tailleMax);
TCouleur CouleurBarre(int32_t mesure);
// The bar's length in a column of that width.
int32_t LongueurBarre(int32_t pourcentage, int32_t largeurColonne);
// The width of the bar column: the rest of the grid after the other eight, never below a
// usable minimum.
int32_t LargeurColonneBarre(int32_t largeurGrille);
int32_t TaillePartieMax(const Partition& partition);

// A click on a cell of the grid: column 0 toggles the part's active flag (an inactive part loses
// its selection), another column toggles the selection of an active part; the header and totals
// rows change nothing. The selected set follows; ReinitListe runs when it is not empty. Whether
// anything changed.
bool BasculePartie(Partition& partition, std::set<int32_t>& selection, int32_t colonne, int32_t ligne);
// The part of grid row `ligne` becomes the only one selected, as long as it is active; the
// selected set follows. Whether anything changed.
bool ChoisitSeulePartie(Partition& partition, std::set<int32_t>& selection, int32_t ligne);

class ModelePCLC : public QAbstractTableModel {
public:
    static constexpr int kNbColonnes = 9;
    static constexpr int kLargeurs[8] = {30, 30, 200, 100, 100, 100, 100, 80};

    ModelePCLC(const Partition* partition, const InterfaceMessages* messages, QObject* parent = nullptr);

    // Rows of the grid: header, the parts, totals.
    int32_t NbLignesGrille() const;
    QString TexteCellule(int32_t colonne, int32_t ligne) const;
    Qt::Alignment AlignementCellule(int32_t colonne, int32_t ligne) const;
    // The part of a grid row, -1 on the header and totals rows.
    int32_t PartieLigne(int32_t ligne) const;

    int32_t MesureBarre() const { return m_mesure; }
    void FixeMesureBarre(int32_t mesure);
    int32_t TailleMax() const { return m_tailleMax; }
    // The flags of the partition changed: every row repaints.
    void Rafraichit();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString message(int32_t numero) const;

    const Partition* m_partition;
    const InterfaceMessages* m_messages;
    int32_t m_tailleMax = 0;
    int32_t m_mesure = 3;
};

// --- Total specificities -------------------------------------------------------------------------

// The grid's specificity text: nothing for 0, "+" and the number above 0, the number with its
// sign below, "***" beyond +-50.
QString TexteSpecifGrille(int32_t s);

class ModeleSpecTot : public QAbstractTableModel {
public:
    // The sort states: none yet, alphabetical up/down, frequency in the current part up/down,
    // specificity down/up (terms of specificity 0 last in both).
    enum Etat : int32_t {
        AucunTri = -1, AlphaCroissant = 0, AlphaDecroissant = 1, FreqCroissante = 2,
        FreqDecroissante = 3, SpecDecroissante = 4, SpecCroissante = 5
    };

    ModeleSpecTot(const InterfaceMessages* messages, QObject* parent = nullptr);

    // The rows: forms 0 to nbFormes - 1, then every repeated segment when asked and the base has
    // some. The sort state and the current part are kept.
    void Remplit(const Partition* partition, const CalcSpecTot* calcul, int32_t nbFormes, bool avecSegments);
    // No rows and no calculator (before the calculator the grid reads is freed).
    void Vide();

    const std::vector<int32_t>& Termes() const { return m_termes; }
    // The term's frequency and specificity in a part of the calculator.
    int32_t Frequence(int32_t terme, int32_t partie) const;
    int32_t Specificite(int32_t terme, int32_t partie) const;
    int32_t NbParties() const;
    // A bound of the frequencies of a part's column: its most frequent form's (a segment is never
    // more frequent than its forms).
    int32_t FrequenceMaxPartie(int32_t partie) const;

    int32_t EtatTri() const { return m_etat; }
    int32_t PartieCourante() const { return m_partieCourante; }
    // A click on header cell `colonne`; triFrequence: the frequency radio button is selected.
    void ClicEntete(int32_t colonne, bool triFrequence);
    // The sort of the current part (nothing without one).
    void TriPartie(bool triFrequence);
    void ChoisitTriFrequence();
    void ChoisitTriSpecificite();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    TCouleur CouleurPositive = CouleurRGB(0, 0, 255);
    TCouleur CouleurNegative = CouleurRGB(255, 0, 0);

private:
    void trieCles(std::vector<int64_t> cles);
    void trieAlphabetique(bool croissant);
    void trieFrequence(bool decroissant);
    void trieSpecificite(bool decroissant);
    int32_t indexTerme(int32_t terme) const;

    const InterfaceMessages* m_messages;
    const Partition* m_partition = nullptr;
    const CalcSpecTot* m_calcul = nullptr;
    std::vector<int32_t> m_termes;
    int32_t m_nbart = 0;
    int32_t m_nbFormes = 0;
    // Per segment row (segment k), its frequency in each part, read once at filling.
    std::vector<int32_t> m_freqSegments;
    // The alphabetical place of each term (forms first by index, then segments), computed once.
    std::vector<int32_t> m_rangAlpha;
    int32_t m_etat = AucunTri;
    int32_t m_partieCourante = -1;
};

// --- Delegates -------------------------------------------------------------------------------------

// The cells of the parts grid: the check mark of an active part, the bar column, texts set in
// by 5 pixels from the edge they align to.
class DelegatePCLC : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The cells of the total specificities: the frequency on the left, the signed specificity in
// its colour against the right edge.
class DelegateSpecTot : public QStyledItemDelegate {
public:
    // The frequency starts 2 pixels in and the specificity ends 1 pixel before the edge; the two
    // keep at least kEcart apart.
    static constexpr int kMarges = 3;
    static constexpr int kEcart = 6;

    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
