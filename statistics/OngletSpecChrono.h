#pragma once
// The chronological and diachronic specificity pages of the partition window. Each keeps the
// result the command hands over and shows it in a grid whose header click sorts only after a
// press on that grid while it kept the focus (grid rows: 0 is the header row).

#include "ModeleSpecChrono.h"
#include "OngletStatPart.h"
#include "TFenOptionsAffTresseChrono.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class Partition;
class PrimSpec;
class PrimSpecChr;
class HoteStatPart;

// What the two pages share: the grid, its press state and the results' font.
class OngletGrilleSpec : public OngletStatPart {
    Q_OBJECT
public:
    QTableView* Grille() const { return m_grille; }

    void Pression();
    void Sortie();
    // A release of the left button on the grid, in grid rows; sorts on a header press.
    void Relachement(int32_t colonne, int32_t ligne);

protected:
    // The host outlives the page.
    OngletGrilleSpec(const QString& nom, Partition* partition, HoteStatPart& hote, QWidget* parent);
    // The grid reads the result its page holds: a page lets it go before the result goes.
    void LacheGrille();
    // Presses, releases, focus and size of the grid; the events go on.
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    virtual void trie(int32_t colonne) = 0;
    virtual void redimensionne() {}
    // The results' font and the rows' height.
    void fixePolice();
    // The columns at their own widths (`largeurs`), widened to what they show.
    void fixeLargeurs(const ModeleGrilleSpec& modele, const std::vector<int32_t>& largeurs);

    Partition* m_partition;
    HoteStatPart& m_hote;
    QTableView* m_grille = nullptr;

private:
    bool m_souris = false;
};

class OngletSpecChrono : public OngletGrilleSpec {
    Q_OBJECT
public:
    OngletSpecChrono(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                     QWidget* parent = nullptr);
    ~OngletSpecChrono() override;

    ModeleSpecChrono* Modele() const { return m_modele; }
    void Charge(std::unique_ptr<PrimSpecChr> resultat);
    const PrimSpecChr* Resultat() const { return m_resultat.get(); }
    void OublieSegments(int32_t nbart);
    int32_t TermeLigne(int32_t ligne) const override;

    // The braid options dialog of the braid column's header; the rows are filtered again
    // whatever it returns.
    void OuvreOptionsTresse();
    ReglagesTresse& Reglages() { return m_reglages; }
    const DelegateSpecChrono::Tresse& Tresse() const { return m_tresse; }

protected:
    void trie(int32_t colonne) override;
    void redimensionne() override;

private:
    void recharge();

    ModeleSpecChrono* m_modele = nullptr;
    std::unique_ptr<PrimSpecChr> m_resultat;
    ReglagesTresse m_reglages;
    DelegateSpecChrono::Tresse m_tresse;
    QPointer<TFenOptionsAffTresseChrono> m_options;
};

class OngletSpecDiachro : public OngletGrilleSpec {
    Q_OBJECT
public:
    OngletSpecDiachro(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                      QWidget* parent = nullptr);
    ~OngletSpecDiachro() override;

    ModeleSpecDiachro* Modele() const { return m_modele; }
    void Charge(std::unique_ptr<PrimSpec> resultat);
    const PrimSpec* Resultat() const { return m_resultat.get(); }
    void OublieSegments(int32_t nbart);
    int32_t TermeLigne(int32_t ligne) const override;
    // The top panel, coloured as the window.
    void ColoreMenu(TCouleur couleur);

protected:
    void trie(int32_t colonne) override;

private:
    QWidget* m_menu = nullptr;
    ModeleSpecDiachro* m_modele = nullptr;
    std::unique_ptr<PrimSpec> m_resultat;
};
