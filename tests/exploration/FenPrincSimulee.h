/*
 * Answers the exploration windows from plain public fields, so a test sets a field before the
 * window asks and reads one after it acts. Colour queries and advances go to one Palette held
 * here, so successive calls share its state. Setters and drop handlers only store or count what
 * they were given. Nothing is reset between calls: counters add up, and the other records keep the
 * latest value.
 */
#pragma once
// A stand-in for the main window as the exploration windows see it: a real palette, a left
// page control, drop targets that keep what they receive, the report a test gives it, and the
// user's side a test answers.

#include "../DialoguesEssai.h"
#include "../shell/AppEssai.h"
#include "HoteRapportCourant.h"
#include "HoteListe.h"
#include "InterfaceMessages.h"
#include "Palette.h"
#include "TQuorixDragObject.h"

#include <QTabWidget>

#include <memory>

namespace essai {

// Message n in variant v reads "[n/v]".
class MessagesEssai : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t n, int32_t v) const override
    {
        // Both numbers always appear, even a zero variant: message 65 in variant 0 gives "[65/0]".
        return QStringLiteral("[%1/%2]").arg(n).arg(v);
    }
};

class FenPrincSimulee : public HoteListe {
public:
    TCouleur CouleurPrecedente() const override { return palette.CouleurPrecedente(); }
    TCouleur CouleurCourante() const override { return palette.CouleurCourante(); }
    TCouleur CouleurSuivante() const override { return palette.CouleurSuivante(); }
    TCouleur AvanceCouleur() override { return palette.AvanceCouleur(); }
    std::vector<TCouleur> RetournePalette() const override { return palette.RetournePalette(); }
    void FixePalette(const std::vector<TCouleur>& c) override
    {
        // The colours are kept apart from `palette`, so RetournePalette does not return them
        // afterwards.
        ++nbFixePalette;
        paletteRecue = c;
    }
    void FixeCouleurFigee(bool f) override { figee = f; }
    void FixePoliceResultats(const QString& nom, int32_t taille) override
    {
        police = nom;
        taillePolice = taille;
    }
    QTabWidget* ControleListesGauche() const override { return gauche.get(); }

    void BoutonConcorDropClick() override { ++nbOuvertures; }
    bool BoutonConcorDropDragOver(QObject*, const std::shared_ptr<TQuorixDragObject>& o) override
    {
        // The cast also yields null for an empty pointer, so that is refused like any other kind
        // of object.
        return std::dynamic_pointer_cast<TTgenDragObject>(o) != nullptr;
    }
    void BoutonConcorDropDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& o) override
    {
        sourceConcor = source;
        // Sharing ownership keeps the group readable after the drag ends. An object of another
        // type stores null, replacing an earlier drop.
        deposeConcor = std::dynamic_pointer_cast<TTgenDragObject>(o);
    }
    void BoutonAccVocDragDrop(QObject*, const std::shared_ptr<TQuorixDragObject>& o) override
    {
        deposeAccVoc = std::dynamic_pointer_cast<TTgenDragObject>(o);
    }
    QStringList ListeNomsPartitions() const override { return partitions; }
    void FixeControleSourceMenu(QObject* c) override { sourceMenu = c; }
    // The caller gets a copy; changes to it reach `queue` only through RemplaceQueueTgen.
    QueueDeTgen RetourneQueueTgen() const override { return queue; }
    void RemplaceQueueTgen(const QueueDeTgen& q) override { queue = q; }
    QString RepWorkspace() const override { return repWorkspace; }
    Partition* PartitionCourante() const override { return partition; }
    Rapport* RapportCourant() const override { return rapport; }
    DialoguesUtilisateur& Utilisateur() override { return utilisateur; }

    // Members are initialised in declaration order, and Qt needs the application before a
    // QTabWidget is built, so this must stay above `gauche`.
    QApplication& app = AppEssai();  // before any widget member
    DialoguesEssai utilisateur;
    Palette palette;
    std::unique_ptr<QTabWidget> gauche = std::make_unique<QTabWidget>();
    std::vector<TCouleur> paletteRecue;
    int nbFixePalette = 0;
    bool figee = false;
    QString police;
    int32_t taillePolice = 0;
    int nbOuvertures = 0;
    QObject* sourceConcor = nullptr;
    QObject* sourceMenu = nullptr;
    std::shared_ptr<TTgenDragObject> deposeConcor, deposeAccVoc;
    QStringList partitions;
    QueueDeTgen queue;
    QString repWorkspace;
    // Neither this partition nor the report below is owned here: the test keeps them alive while a
    // window may ask for them.
    Partition* partition = nullptr;
    Rapport* rapport = nullptr;
};

}  // namespace essai
