/*
 * Keeps one record per central page in a vector indexed by page number. The per-page getters go
 * through Page, and the setters through its writable twin, so an index out of range becomes null
 * in one place. Widgets are held by QPointer and read as null once destroyed, but the partition
 * pointer is a plain one and is given out only while the statistics window lives.
 */
#include "PagesCentrales.h"

#include "Partition.h"
#include "TFenStatPart.h"

#include <algorithm>

void PagesCentrales::Reinitialise()
{
    m_pages.assign(2, PageCentrale());
    // A fresh record's kind is Partition, so both fixed pages must have theirs set.
    m_pages[0].genre = GenrePage::Preparation;
    m_pages[1].genre = GenrePage::Corpus;
}

void PagesCentrales::AjoutePartition(int32_t page, QWidget* onglet, TFenStatPart* statistiques, Partition* partition)
{
    // Cuts or pads the list so that the new record lands exactly at `page`: with 5 records and
    // page 3, records 3 and 4 go and the new one becomes 3.
    m_pages.resize(size_t(std::max(page, 0)));
    PageCentrale p;
    p.genre = GenrePage::Partition;
    p.onglet = onglet;
    p.statistiques = statistiques;
    p.partition = partition;
    m_pages.push_back(std::move(p));
}

const PageCentrale* PagesCentrales::Page(int32_t page) const
{
    return page >= 0 && size_t(page) < m_pages.size() ? &m_pages[size_t(page)] : nullptr;
}

PageCentrale* PagesCentrales::page(int32_t page)
{
    return page >= 0 && size_t(page) < m_pages.size() ? &m_pages[size_t(page)] : nullptr;
}

QWidget* PagesCentrales::Onglet(int32_t page) const
{
    const PageCentrale* p = Page(page);
    return p ? p->onglet.data() : nullptr;
}

TFenStatPart* PagesCentrales::Statistiques(int32_t page) const
{
    const PageCentrale* p = Page(page);
    return p && p->genre == GenrePage::Partition ? p->statistiques.data() : nullptr;
}

QWidget* PagesCentrales::CarteAFC(int32_t page) const
{
    const PageCentrale* p = Page(page);
    return p ? p->carteAFC.data() : nullptr;
}

QWidget* PagesCentrales::Dendrogramme(int32_t page) const
{
    const PageCentrale* p = Page(page);
    return p ? p->dendrogramme.data() : nullptr;
}

Partition* PagesCentrales::PartitionDe(int32_t page) const
{
    const PageCentrale* p = Page(page);
    return p && p->statistiques ? p->partition : nullptr;
}

void PagesCentrales::FixeCarteAFC(int32_t numero, QWidget* carte)
{
    if (PageCentrale* p = page(numero))
        p->carteAFC = carte;
}

void PagesCentrales::FixeDendrogramme(int32_t numero, QWidget* dendrogramme)
{
    if (PageCentrale* p = page(numero))
        p->dendrogramme = dendrogramme;
}

QStringList PagesCentrales::NomsPartitions() const
{
    QStringList noms;
    // Pages 0 and 1 never hold a partition.
    for (int32_t page = 2; page < Nombre(); ++page)
        if (const Partition* p = PartitionDe(page))
            noms << p->Nom;
    return noms;
}
