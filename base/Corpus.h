#pragma once
// The registry of the opened bases and of the partitions and cuttings built on them.

#include "Partition.h"
#include "decoupageEnSections14.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class baseQuorix14;
class QTreeWidgetItem;

struct InfoPartition {
    std::unique_ptr<Partition> partition;
    std::vector<QPointer<QObject>> fenetres; // the windows opened on it, owned by the main window
    QTreeWidgetItem* noeud = nullptr;        // its node in the tree of sheets, not owned
};

struct InfoSection {
    std::unique_ptr<decoupageEnSections14> decoupage;
    std::vector<QPointer<QObject>> fenetres;
    QTreeWidgetItem* noeud = nullptr;
};

class Corpus {
public:
    Corpus() = default;
    ~Corpus() = default;
    Corpus(const Corpus&) = delete;
    Corpus& operator=(const Corpus&) = delete;

    bool AjouteBase(baseQuorix14* base);
    // Takes the partition unless one on the same key is registered; a refused partition stays
    // with the caller.
    bool AjoutePartition(std::unique_ptr<Partition>& partition);
    // Index of the registered partition on the same key, -1 when none.
    int32_t IndexPartition(const Partition* partition) const;
    // Withdraws a base about to be deleted and frees everything built on it.
    void RetireBase(baseQuorix14* base);

    std::vector<baseQuorix14*> Bases; // not owned, in the order of opening
    std::vector<std::unique_ptr<InfoPartition>> Partitions;
    std::vector<std::unique_ptr<InfoSection>> Decoupages;
};
