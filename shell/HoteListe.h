#pragma once
// What the list windows (dictionary, segment lists, group windows, specificity lists, selection
// manager) call of the rest of the program: one host, HoteListe. Every operation
// but the user's side has a harmless default, so that a test gives only those it watches.

#include "DialoguesUtilisateur.h"
#include "HoteRapportCourant.h"
#include "TCouleur.h"
#include "Tgen.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Partition;
class QAction;
class QObject;
class QTabWidget;
class QWidget;
class TQuorixDragObject;

// The group queue: most recent first, at most 20 groups with distinct labels. The groups are
// shared with the windows that received them.
using QueueDeTgen = std::deque<std::shared_ptr<Tgen>>;

// The host a list window is handed, in parts, and the report its elements go to (none by default).
class HoteListe : public HoteRapportCourant {
public:
    Rapport* RapportCourant() const override { return nullptr; }

    // The palette of new groups: ten colours and a cyclic current index, and the frozen-colour flag
    // (also read by the distribution chart).
    virtual TCouleur CouleurPrecedente() const { return 0; }
    virtual TCouleur CouleurCourante() const { return 0; }
    virtual TCouleur CouleurSuivante() const { return 0; }
    virtual TCouleur AvanceCouleur() { return 0; }
    virtual std::vector<TCouleur> RetournePalette() const { return {}; }
    virtual void FixePalette(const std::vector<TCouleur>&) {}
    virtual void FixeCouleurFigee(bool) {}

    // The fonts of the result lists and of the interface.
    virtual QString PoliceResultats() const { return QStringLiteral("Arial Unicode MS"); }
    virtual int32_t TaillePoliceResultats() const { return 10; }
    virtual void FixePoliceResultats(const QString&, int32_t) {}
    virtual QString PoliceInterface() const { return QStringLiteral("Arial Unicode MS"); }
    virtual int32_t TaillePoliceInterface() const { return 12; }

    // The main window's panels: the left panel's width, the left page control the lists dock into,
    // the central page control dialogs are placed from.
    virtual int32_t LargeurPanneauFond() const { return 250; }
    virtual QTabWidget* ControleListesGauche() const { return nullptr; }
    virtual QWidget* ControlePageFond() const { return nullptr; }

    // What a list of terms reaches with its drags and popup commands.
    // Concordance and vocabulary-growth commands and their drop targets.
    virtual void BoutonConcorDropClick() {}
    virtual bool BoutonConcorDropDragOver(QObject*, const std::shared_ptr<TQuorixDragObject>&) { return false; }
    virtual void BoutonConcorDropDragDrop(QObject*, const std::shared_ptr<TQuorixDragObject>&) {}
    virtual bool BoutonAccVocDragOver(QObject*, const std::shared_ptr<TQuorixDragObject>&) { return false; }
    virtual void BoutonAccVocDragDrop(QObject*, const std::shared_ptr<TQuorixDragObject>&) {}
    // The group passed over and dropped on the concordance command, or on the vocabulary-growth
    // command, as the mouse would.
    void DeposeGroupe(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet, bool concordance)
    {
        if (concordance) {
            BoutonConcorDropDragOver(source, objet);
            BoutonConcorDropDragDrop(source, objet);
        } else {
            BoutonAccVocDragOver(source, objet);
            BoutonAccVocDragDrop(source, objet);
        }
    }

    // A list's concordance and vocabulary-growth menu commands: what `glisse` would drag from
    // `source`, dropped on the concordance command (opened first) or the growth command. Nothing
    // selected drops nothing.
    void EnvoieSelection(QObject* source, bool concordance,
                         const std::function<void(QObject*, std::shared_ptr<TQuorixDragObject>&)>& glisse)
    {
        if (concordance)
            BoutonConcorDropClick();
        std::shared_ptr<TQuorixDragObject> objet;
        glisse(source, objet);
        if (objet)
            DeposeGroupe(source, objet, concordance);
    }

    // Commands on the current forms, and the list whose selection the popup commands use.
    virtual void AfficheVentilationNouvellePartition(QObject*) {}
    virtual void AfficheVentilation(QAction*) {}
    virtual void CarteSectionsTermesCourants() {}
    virtual void FixeFormesCourantes(const std::vector<int32_t>&) {}
    virtual QStringList ListeNomsPartitions() const { return {}; }
    virtual void FixeControleSourceMenu(QObject*) {}
    // The distribution chart, in the partition the item names, and the section map of the
    // terms selected in the popup's source list.
    virtual void AfficheVentilationSelection(QAction*) {}
    virtual void EnvoieSelectionDicoCarte(QObject*) {}
    // The partition of the last partition command; null before.
    virtual Partition* PartitionCourante() const { return nullptr; }

    // The group queue, read by position (the selection manager's import replaces it whole), and the
    // workspace folder it is saved in.
    virtual QueueDeTgen RetourneQueueTgen() const { return {}; }
    virtual void RemplaceQueueTgen(const QueueDeTgen&) {}
    // Ending with "/"; "" when there is none.
    virtual QString RepWorkspace() const { return {}; }
    // The colours the groups read back from a file take in turn.
    virtual CouleursTgen& CouleursGroupes() { return m_couleursGroupes; }

    // The user's side of the boxes and dialogs of the windows.
    virtual DialoguesUtilisateur& Utilisateur() = 0;

private:
    CouleursTgen m_couleursGroupes;
};
