#pragma once
// The charts: the vocabulary growth and the Zipf curve on the corpus page, with the drags that
// open and feed the growth, and the distribution chart of each partition page.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class HoteCommandes;
class HoteGraphe;
class Palette;
class HoteListeFenPrinc;
class SessionCorpus;
class TFenStatPart;
class TQuorixDragObject;

class CommandesGraphes {
public:
    // The references are the main window's: its palette and the services that hold the
    // dictionary's frozen-colour flag, its slots of the Zipf curve and of the vocabulary growth,
    // and its flag that the first drag opens the growth. The charts' specificity bound is the
    // session's.
    CommandesGraphes(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                     const std::unique_ptr<HoteListeFenPrinc>& services, QPointer<QWidget>& zipf, QPointer<QWidget>& accVoc, bool& ouvrirAccVocAuSurvol);
    ~CommandesGraphes();

    // The vocabulary growth made again on the current base, its curves computed or not.
    void OuvreAccVoc(bool calcule);
    void AccVocSurvol(QObject* emetteur, TQuorixDragObject& source, bool& accepte);
    void AccVocDepot(QObject* emetteur, TQuorixDragObject& source);
    void Zipf();
    // The partition window's distribution chart; the vocabulary growth hears of the new partition.
    void CreeVentilation(TFenStatPart& fenetre);
    // The host of every chart window.
    HoteGraphe& Hote();

private:
    void MontreOngletCorpus(const QString& nom);
    // The add-to-report command on a sheet of that kind runs the window's export.
    void InscritRapport(const QString& type, QPointer<QWidget>& fenetre, const char* exporte);

    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    QPointer<QWidget>& m_zipf;
    QPointer<QWidget>& m_accVoc;
    bool& m_ouvrirAccVocAuSurvol;
    std::unique_ptr<HoteGraphe> m_hoteGraphes;
};
