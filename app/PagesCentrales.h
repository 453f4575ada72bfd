#pragma once
// The pages of the main window's central page control, one record each: page 0 the corpus
// preparation, page 1 the corpus, and from page 2 on one page per partition with its statistics
// window and the analyses made on it. The commands ask it for a page's window, partition and
// analyses; a page out of range, or an analysis not made yet, answers null.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class Partition;
class TFenStatPart;

enum class GenrePage { Preparation, Corpus, Partition };

struct PageCentrale {
    GenrePage genre = GenrePage::Partition;
    QPointer<QWidget> onglet;             // its tab sheet of the central page control
    QPointer<TFenStatPart> statistiques;  // a partition page's statistics window, on the sheet
    Partition* partition = nullptr;       // a partition page's partition, owned by the corpus registry
    QPointer<QWidget> carteAFC;           // the correspondence-analysis map, null until one is made
    QPointer<QWidget> dendrogramme;       // the dendrogram of forms, null until one is made
};

class PagesCentrales {
public:
    PagesCentrales() { Reinitialise(); }

    // Pages 0 and 1 with nothing on them yet; the partition pages' records go (not their windows).
    void Reinitialise();
    // The record of a new partition page, at index `page` (the central page control's count
    // before its tab was added).
    void AjoutePartition(int32_t page, QWidget* onglet, TFenStatPart* statistiques, Partition* partition);

    int32_t Nombre() const { return int32_t(m_pages.size()); }
    const PageCentrale* Page(int32_t page) const;
    QWidget* Onglet(int32_t page) const;
    // A partition page's statistics window; null on pages 0 and 1.
    TFenStatPart* Statistiques(int32_t page) const;
    QWidget* CarteAFC(int32_t page) const;
    QWidget* Dendrogramme(int32_t page) const;
    // A partition page's partition, while its statistics window lives.
    Partition* PartitionDe(int32_t page) const;
    // The page's analysis; nothing on a page out of range.
    void FixeCarteAFC(int32_t page, QWidget* carte);
    void FixeDendrogramme(int32_t page, QWidget* dendrogramme);
    // The names of the partitions whose page has a statistics window, in page order.
    QStringList NomsPartitions() const;
    // The map whose analysis left the row table (coor_li.txt) in the tools folder, the only one
    // a clustering may use; null once another run or a clustering took it, or the map is gone.
    QWidget* CarteDesLignes() const { return m_carteDesLignes.data(); }
    void FixeCarteDesLignes(QWidget* carte) { m_carteDesLignes = carte; }

    // The set-up page stands in place of the base's pages; Reinitialise leaves both flags.
    bool parametrageOuvert = true;
    // The text-file command's next run is the start-up's, which shows the set-up page without
    // its file dialog.
    bool premiereUtilisation = true;

private:
    PageCentrale* page(int32_t page);

    std::vector<PageCentrale> m_pages;
    QPointer<QWidget> m_carteDesLignes;
};
