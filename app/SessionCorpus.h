#pragma once
// What the main window's commands share of the work under way: the current base and its cutting
// into sections, the registry of the partitions and cuttings built on it, the partition the last
// partition or analysis command worked on, the report the windows add to, the current text and
// what the commands leave for the next one on this base. The commands and the windows they make
// are handed these; none of them is a global.

#include "Corpus.h"
#include "HoteRapportCourant.h"
#include "TexteCourant.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class OuvertureBase;
class PanneauRapport;
class Partition;
class Rapport;
class SegRep;
class baseQuorix14;
class decoupageEnSections14;

class SessionCorpus : public HoteRapportCourant {
public:
    SessionCorpus();
    ~SessionCorpus() override;
    SessionCorpus(const SessionCorpus&) = delete;
    SessionCorpus& operator=(const SessionCorpus&) = delete;

    // Null before the first base; an empty base while the set-up page stands in its place.
    baseQuorix14* Base() const { return m_base.get(); }
    void FixeBase(std::unique_ptr<baseQuorix14> base);
    // The current cutting; null until the opening has cut the base.
    decoupageEnSections14* Decoupage() const { return m_decoupage.get(); }
    Corpus& Registre() { return m_registre; }
    const Corpus& Registre() const { return m_registre; }
    // Not owned: the registry owns the partitions. Null before the first partition command.
    Partition* PartitionCourante() const { return m_partition; }
    void FixePartitionCourante(Partition* partition) { m_partition = partition; }

    // The report of the report panel; null before a base is opened.
    Rapport* RapportCourant() const override;
    void FixePanneauRapport(PanneauRapport* panneau);

    // Loads, installs and withdraws bases on the members above.
    OuvertureBase& Ouverture();

    // The open base's folder (ending with "/") and its name without ".par"; "" before the first.
    QString dossierBase, nomCourtBase;
    TexteCourant texteCourant;  // the current text and its last segmentation
    // The delimiters of the current text's forms and of the current cutting's sections.
    QString delimiteursFormes, delimiteursSections;
    bool erreurCles = false;              // the last segmentation check met malformed keys
    bool partitionPremierOnglet = false;  // a partition page shows its first tab
    int32_t pageCourante = -1;            // the page the last partition or analysis command worked on
    int32_t numCleChoisie = 0;            // the key last chosen; 0 or less: none
    int32_t minFreqSpec = 0;              // the minimum frequency the last specificity run asked for
    int32_t limiteSpec = -50;             // the bound of the last specificity run
    std::unique_ptr<SegRep> segRepCourant;  // attached to the current base while its list shows

private:
    std::unique_ptr<baseQuorix14> m_base;
    std::unique_ptr<decoupageEnSections14> m_decoupage;
    Corpus m_registre;
    Partition* m_partition = nullptr;
    QPointer<PanneauRapport> m_panneauRapport;
    std::unique_ptr<OuvertureBase> m_ouverture;
};
