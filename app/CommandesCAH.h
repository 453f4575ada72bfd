#pragma once
// The clustering of forms: the partition page it works on (the partition command first when no
// partition page is current), the parameter dialog that runs the clustering program, and the
// dendrogram on the page's clustering tab.

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>

class HoteCAHformes;
class HoteCommandes;
class PagesCentrales;
class SessionCorpus;

class CommandesCAH {
public:
    // The references are the main window's: its central pages and its slot of the last clustering
    // dialog.
    CommandesCAH(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages, QPointer<QDialog>& dialogue);

    // The command, on the analysis its page shows: the dialog, then, when it made classes, the
    // page's new dendrogram.
    void Clic();
    // The partition page current in the registry (after the partition command when none is),
    // whose partition becomes the current partition; false when there is none, or, with message
    // 201, when it has fewer than three parts.
    bool PartitionAAnalyser();
    // Whether the row table in the tools folder is that of the map on that page: message 530
    // when the page shows no analysis, 650 when the table is another run's or was used already.
    bool AnalyseDeLaPage();
    // What a dendrogram made now asks of the rest of the program.
    std::unique_ptr<HoteCAHformes> HoteDendrogramme();

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    PagesCentrales& m_pages;
    int32_t& m_pageCourante;
    QPointer<QDialog>& m_dialogue;
};
