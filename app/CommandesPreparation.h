#pragma once
// The corpus preparation on central page 0: the preparation window on its tab, made at the first
// text and brought up to date with each later one, and its work files at a clean exit.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class HoteCommandes;
class HotePreparationCorpus;
class QTabWidget;
class SessionCorpus;
class TexteCourant;

class CommandesPreparation {
public:
    // session: its current text and key-error flag; fenetre: the main window's slot of the
    // preparation window; onglet and pages: the tab sheet it goes on and the central page
    // control, made with the main window's form after this.
    CommandesPreparation(HoteCommandes& hote, std::unique_ptr<HotePreparationCorpus> hoteFenetre,
                         const SessionCorpus& session, QPointer<QWidget>& fenetre, QPointer<QWidget>& onglet,
                         QTabWidget*& pages);
    ~CommandesPreparation();

    // Shows the tab and makes it the current page.
    void Installe();
    // The text the preparation window copies: the UTF-8 version of a transcoded text.
    QString TexteAPreparer() const;
    void Traduit();
    void NettoieFichiers();

private:
    HoteCommandes& m_hote;
    std::unique_ptr<HotePreparationCorpus> m_hoteFenetre;
    const TexteCourant& m_texte;
    const bool& m_erreurCles;
    QPointer<QWidget>& m_fenetre;
    QPointer<QWidget>& m_onglet;
    QTabWidget*& m_pages;
};
