#pragma once
// The chronological and diachronic specificity pages of the partition window. Each keeps the
// result the command hands over and shows it in a grid whose header click sorts only after a
// press on that grid while it kept the focus (grid rows: 0 is the header row).

#include "ModeleSpecChrono.h"
#include "OngletStatPart.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "TFenOptionsAffTresseChrono.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class Partition;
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

// A page that keeps one calculator's result and shows its rows: `Toutes` holds every record of the
// result, `Montrees` the records the grid shows, in its order. The result goes when the repeated
// segments it names are replaced; a grid row names the term of its shown record.
template <typename R, typename M, auto Toutes, auto Montrees>
class OngletResultatSpec : public OngletGrilleSpec {
public:
    M* Modele() const { return m_modele; }
    const R* Resultat() const { return m_resultat.get(); }
    // Segments are the terms past `nbart`.
    void OublieSegments(int32_t nbart)
    {
        if (!m_resultat)
            return;
        const auto& toutes = (*m_resultat).*Toutes;
        if (std::any_of(toutes.begin(), toutes.end(), [nbart](const auto& r) { return r.num > nbart; })) {
            m_modele->Remplit(m_partition, nullptr);
            m_resultat.reset();
        }
    }
    int32_t TermeLigne(int32_t ligne) const override
    {
        if (!m_resultat || ligne < 1)
            return -1;
        const auto& montrees = (*m_resultat).*Montrees;
        const size_t i = size_t(ligne - 1);
        return i < montrees.size() ? montrees[i].num : -1;
    }

protected:
    using OngletGrilleSpec::OngletGrilleSpec;

    M* m_modele = nullptr;
    std::unique_ptr<R> m_resultat;
};

using OngletResultatChrono =
    OngletResultatSpec<PrimSpecChr, ModeleSpecChrono, &PrimSpecChr::Resultats, &PrimSpecChr::ResultatsFiltres>;
using OngletResultatDiachro = OngletResultatSpec<PrimSpec, ModeleSpecDiachro, &PrimSpec::ListeSpec, &PrimSpec::ListeSpec>;

class OngletSpecChrono : public OngletResultatChrono {
    Q_OBJECT
public:
    OngletSpecChrono(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                     QWidget* parent = nullptr);
    ~OngletSpecChrono() override;

    void Charge(std::unique_ptr<PrimSpecChr> resultat);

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

    ReglagesTresse m_reglages;
    DelegateSpecChrono::Tresse m_tresse;
    // What the five columns before the braid need for their rows and headers, and the widths
    // they would take with room enough.
    std::vector<int32_t> m_besoins, m_voulues;
    QPointer<TFenOptionsAffTresseChrono> m_options;
};

class OngletSpecDiachro : public OngletResultatDiachro {
    Q_OBJECT
public:
    OngletSpecDiachro(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                      QWidget* parent = nullptr);
    ~OngletSpecDiachro() override;

    void Charge(std::unique_ptr<PrimSpec> resultat);
    // The top panel, coloured as the window.
    void ColoreMenu(TCouleur couleur);

protected:
    void trie(int32_t colonne) override;

private:
    QWidget* m_menu = nullptr;
};
