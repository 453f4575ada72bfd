#pragma once
// The correspondence analysis: the partition page it works on (the partition command first when
// no partition page is current), the parameter dialog that runs the analysis program, each page's
// map on its AFC tab, and the part-text extract the partition windows ask for.

#include "StyleElementAFC.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class HoteCommandes;
class HoteGrapheAFC;
class PagesCentrales;
class SessionCorpus;

class CommandesAFC {
public:
    // The references are the main window's: its central pages, its slot of the last parameter
    // dialog, and the program folder.
    CommandesAFC(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages, QPointer<QDialog>& dialogue,
                 const QString& repProgramme);

    void Clic();
    // What the map of page p asks of the rest of the program; its classes are those of that page.
    std::unique_ptr<HoteGrapheAFC> HoteCarte(int32_t page);
    // The extract of a part's text asked by the partition window of page p.
    void ExtraitPartie(int32_t page, int32_t partie);

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    PagesCentrales& m_pages;
    int32_t& m_pageCourante;
    QPointer<QDialog>& m_dialogue;
    StyleElementAFC m_style;  // left by the map's element style dialog, for the next map
    const QString& m_repProgramme;
};
