#pragma once
// The total specificities page of the partition window: the grid of the result the specificity
// command hands over (the page keeps it), its two sort orders, and the exports of its banal or
// specific forms as a term list.

#include "OngletStatPart.h"

#include <cstdint>
#include <memory>
#include <vector>

class CalcSpecTot;
class GrilleColonneFigee;
class InterfaceMessages;
class ModeleSpecTot;
class Partition;
class QLineEdit;
class QRadioButton;
class HoteStatPart;

class OngletSpecTot : public OngletStatPart {
    Q_OBJECT
public:
    // The host outlives the page.
    OngletSpecTot(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                  QWidget* parent = nullptr);
    ~OngletSpecTot() override;

    // The terms stay in view on the left of the grid while its parts scroll.
    GrilleColonneFigee* Grille() const { return m_grille; }
    ModeleSpecTot* Modele() const { return m_modele; }
    QRadioButton* BoutonTriSpecificite() const { return m_triSpec; }
    QLineEdit* Seuil() const { return m_seuil; }
    // The top panel, coloured as the window.
    void ColoreMenu(TCouleur couleur);

    void Libere();
    void Fixe(std::unique_ptr<CalcSpecTot> calcul);
    const CalcSpecTot* Calcul() const { return m_calcul.get(); }
    // Shows the result on `nbFormes` forms, and the segments after them when asked.
    void Remplit(int32_t nbFormes, bool avecSegments);
    // The terms in grid order.
    const std::vector<int32_t>& Termes() const;
    // Before the repeated segments are computed again: a result that names a segment (a term above
    // `nbart`) goes.
    void OublieSegments(int32_t nbart);
    int32_t TermeLigne(int32_t ligne) const override;

    void ClicEntete(int32_t colonne);
    void TriFrequence();
    void TriSpecificite();
    // The export buttons: the list of banal forms, or of forms whose specificity reaches the
    // typed threshold, in a file the host asks the user for.
    void ExporteBanales();
    void ExporteSpecifiques();
    // The list export itself: false when nothing was written.
    bool ExporteListe(const QString& chemin, bool banales, int32_t seuil) const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Each column as wide and each row as high as its texts need in the grid's font.
    void ajusteLargeurs();
    void exporteListe(bool banales);
    void signale(const QString& texte) const;

    Partition* m_partition;
    const InterfaceMessages* m_messages;
    HoteStatPart& m_hote;
    QWidget* m_menu = nullptr;
    QRadioButton* m_triSpec = nullptr;
    QRadioButton* m_triFrq = nullptr;
    QLineEdit* m_seuil = nullptr;
    GrilleColonneFigee* m_grille = nullptr;
    ModeleSpecTot* m_modele = nullptr;
    std::unique_ptr<CalcSpecTot> m_calcul;
    bool m_remplissage = false;  // Remplit sets the font, then the widths
};
