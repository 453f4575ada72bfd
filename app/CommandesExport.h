#pragma once
// The base export command: its dialog, then the corpus as plain text, the sections of the
// section map, or the selected parts of the current partition (the permutation the dialog
// writes itself).

#include <QPointer>
#include <QString>
#include <QWidget>

class HoteCommandes;
class SessionCorpus;

class CommandesExport {
public:
    // carte: the main window's slot of the section map. The save dialog starts in the session's
    // folder of the current base.
    CommandesExport(HoteCommandes& hote, SessionCorpus& session, QPointer<QWidget>& carte);

    void Exporte();
    // Each false, and said, when the file cannot be written; false without a base (or without a
    // current partition).
    bool ExporteCorpusTexte(const QString& chemin);
    bool ExportePartiesSelectionnees(const QString& chemin);

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    const QString& m_dossierBase;
    const bool& m_partitionPremierOnglet;
    QPointer<QWidget>& m_carte;
};
