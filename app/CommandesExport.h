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
    // dossierBase: the main window's folder of the current base, where the save dialog starts;
    // partitionPremierOnglet: whether a partition page shows its first tab; carte: its slot of
    // the section map.
    CommandesExport(HoteCommandes& hote, SessionCorpus& session, const QString& dossierBase,
                    const bool& partitionPremierOnglet, QPointer<QWidget>& carte);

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
