#pragma once
// The corpus memo of the settings window: what it shows of the current base, and the memo made
// on it for its opener.

#include <QString>

#include <memory>

class HoteCommandes;
class PagesCentrales;
class QWidget;
class SessionCorpus;
class TFenMemoCorpusPar;
class TexteCourant;
struct InfosMemoCorpus;
struct ReglagesProgramme;

class CommandesMemoCorpus {
public:
    // The references are the main window's: the session (the current base's short name and
    // folder, the current text), its central pages (whether the base came through the set-up
    // page) and the settings of the run.
    CommandesMemoCorpus(HoteCommandes& hote, const SessionCorpus& session, const PagesCentrales& pages,
                        const ReglagesProgramme& reglages);

    InfosMemoCorpus Infos() const;
    // The memo on the current base, for its opener to show and free; null, once the user has
    // been told why, when the base's .par file cannot be read.
    std::unique_ptr<TFenMemoCorpusPar> Cree(QWidget* proprietaire);

private:
    HoteCommandes& m_hote;
    const QString& m_nomCourtBase;
    const QString& m_dossierBase;
    const bool& m_parametrageOuvert;
    const ReglagesProgramme& m_reglages;
    const TexteCourant& m_texte;
};
