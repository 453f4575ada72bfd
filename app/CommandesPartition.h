#pragma once
// The partitions: the partition command and its key dialog, the page of a new partition with its
// statistics window and registered sheets, the one host of every partition window, and the
// specificity command on the current partition page.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class HoteCommandes;
class HoteStatPart;
class PagesCentrales;
class Palette;
class PrimSpec;
class QTabWidget;
class SessionCorpus;
class TFenChoixPart;
class TFenSpecGrp;
class TFenStatPart;

class CommandesPartition {
public:
    // The references are the main window's: its central pages and palette, its slot of the one
    // specificities list, and its central page control (made with its form after this).
    CommandesPartition(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages, Palette& couleurs,
                       QPointer<TFenSpecGrp>& specifs, QTabWidget*& pagesFond);
    ~CommandesPartition();

    // The command: the key dialog, then the page of the partition on the chosen key, or the page
    // it already has. False without a base or a key, or, from a drop (depot), when the dialog was
    // cancelled.
    bool Choisit(bool depot);
    // True when a partition on the key was made and registered; false when one was there already
    // (it becomes the current one) or when the key opens no part (said to the user).
    bool Cree(int32_t cle);
    // The page of the current partition, with its sheets and report entries.
    void ConstruitPage(int32_t cle);
    // The specificity command: on the corpus page those of the sections selected on the map, on a
    // partition page those its dialog asks for.
    void Specificites();

private:
    void SpecifsPartition();
    void SpecifsParParties();
    void SpecifsDiachroniques();
    void SpecifsChronologiques();
    void SpecifsTotales();
    // The statistics window of the registry's current page, which becomes the current page; null
    // without a window or a partition there.
    TFenStatPart* FenetreCourante();
    // Shows a tab of the current page's window as a sheet, recorded in the history.
    void MontreOnglet(const TFenStatPart& fenetre, const QString& nom);
    // A specificity computation with the progress gauge and the hourglass.
    void Calcule(PrimSpec& calcul);

    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    PagesCentrales& m_pages;
    Palette& m_couleurs;
    int32_t& m_pageCourante;
    int32_t& m_cleChoisie;
    int32_t& m_minFreqSpec;
    int32_t& m_limiteSpec;
    const QString& m_delimiteursSections;
    QPointer<TFenSpecGrp>& m_specifs;  // owns the per-part result it lists
    QTabWidget*& m_pagesFond;
    QPointer<TFenChoixPart> m_choixPart;  // the last key dialog; each run makes a new one
    int32_t m_seuilSpec = 0;
    bool m_inclureSegmentsSpec = false;
    std::unique_ptr<HoteStatPart> m_hoteStatPart;  // of every partition window
};
