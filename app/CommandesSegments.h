#pragma once
// The repeated-segments command (its parameters, the computation and the segment list on a left
// page) and the group command (the form-group window, or the selection manager in the extended
// mode), with what must forget the segments when they go.

#include <QPointer>
#include <QWidget>

#include <memory>

class HoteCommandes;
class PagesCentrales;
class QTabWidget;
class SegRep;
class SessionCorpus;
class TFenSpecGrp;
class TfrmSR;

class CommandesSegments {
public:
    // The references are the main window's: its slots of the segment list, of the group window,
    // of the specificities list and of the section map, and its left panel and central page
    // control (made with its form after this). The segments attached to the base while their
    // list shows are the session's.
    CommandesSegments(HoteCommandes& hote, SessionCorpus& session, const PagesCentrales& pages,
                      QPointer<QWidget>& liste, QPointer<QWidget>& groupes,
                      QPointer<TFenSpecGrp>& specifs, QPointer<QWidget>& carte, QTabWidget*& listesGauche,
                      QTabWidget*& pagesFond);

    void CalculeSegments();
    // Detaches and frees the segments and their list.
    void RetireSegments();
    TfrmSR* ListeSegments() const;
    void OuvreGroupes();
    // The selection manager, when open, lists the queue as it now stands.
    void QueueChangee();

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    const PagesCentrales& m_pages;
    std::unique_ptr<SegRep>& m_segments;
    QPointer<QWidget>& m_liste;
    QPointer<QWidget>& m_groupes;
    QPointer<TFenSpecGrp>& m_specifs;
    QPointer<QWidget>& m_carte;
    QTabWidget*& m_listesGauche;
    QTabWidget*& m_pagesFond;
};
