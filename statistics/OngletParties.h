#pragma once
// The parts page of the partition window: the principal characteristics grid, the parts the
// user selects in it, the drag of the partition, and the hidden permutation command (Ctrl and a
// click on the title band) that writes the parts' texts in the order of permutation.txt.

#include "OngletStatPart.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class InterfaceMessages;
class ModelePCLC;
class Partition;
class QLabel;
class QPushButton;
class TQuorixDragObject;
class HoteStatPart;

class OngletParties : public OngletStatPart {
    Q_OBJECT
public:
    // The host outlives the page.
    OngletParties(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                  QWidget* parent = nullptr);

    QTableView* Grille() const { return m_grille; }
    ModelePCLC* Modele() const { return m_modele; }
    QPushButton* BoutonPermutation() const { return m_permutation; }
    // The title band and its left pad, coloured as the window.
    void ColoreBandeau(TCouleur couleur);

    const std::set<int32_t>& Selection() const { return m_selection; }

    // The column widths of the grid, the bar column taking the rest.
    void AjusteColonnes();
    // In grid rows (0 the header, then the parts, then the totals).
    void Clic(int32_t colonne, int32_t ligne);
    // Space on a cell: on the first column what a click does; on another the part alone selected,
    // or with Ctrl added to the selection or taken out of it, as a click does.
    void Espace(int32_t colonne, int32_t ligne, bool ajoute);
    // A right click on columns 3 to 6 charts that measure in the bar column.
    void ChoisitMesure(int32_t colonne);
    // The part of a grid row; -1 for the header and totals rows.
    int32_t PartieLigne(int32_t ligne) const;
    std::shared_ptr<TQuorixDragObject> DebutGlisser();
    static bool AccepteGlisser(const TQuorixDragObject& source);
    // Redraws the grid after the partition's flags changed.
    void Rafraichit();

    void BandeauClic(Qt::KeyboardModifiers touches);
    void Permute();

signals:
    // A press on the grid (ligne -1 off the rows), a drop the grid accepted, the part menu asked
    // for at `global`.
    void Pression(int32_t colonne, int32_t ligne, Qt::MouseButton bouton);
    void Depot(TQuorixDragObject& source);
    void MenuPartie(QPoint global);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void signale(const QString& texte) const;

    Partition* m_partition;
    const InterfaceMessages* m_messages;
    HoteStatPart& m_hote;
    QWidget* m_bandeau = nullptr;
    QWidget* m_marge = nullptr;
    QLabel* m_titre = nullptr;
    QPushButton* m_permutation = nullptr;
    QTableView* m_grille = nullptr;
    ModelePCLC* m_modele = nullptr;
    std::set<int32_t> m_selection;
    // What the texts of each column need, measured once.
    std::vector<int32_t> m_largeurs;
};
