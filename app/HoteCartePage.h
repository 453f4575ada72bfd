/*
 * Serves a correspondence map by supplying its display settings, passing its menu actions to the
 * main window's commands and showing the forms of a class. The page number is fixed at
 * construction and selects the classes consulted. The text direction is copied at that moment like
 * the font, while the configuration, the style and the session are reached live.
 */
#pragma once
// The correspondence map's host, one for the map of each central page. The results font is the
// one of the moment the map was made.

#include "Configuration.h"
#include "HoteCommandes.h"
#include "HoteSurCommandes.h"
#include "HoteGrapheAFC.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "StyleElementAFC.h"
#include "TFenGrapheCAHListeFormes.h"

class HoteCartePage : public HoteSurCommandes<HoteGrapheAFC> {
public:
    // The configuration must already exist, since three values are copied from it here. The style
    // is kept by reference and must outlive the host.
    HoteCartePage(HoteCommandes& hote, SessionCorpus& session, StyleElementAFC& style, int32_t page)
        : HoteSurCommandes(hote, session),
          m_style(style),
          m_page(page),
          m_police(hote.Programme().config->policeResultats),
          m_taillePolice(hote.Programme().config->taillePoliceResultats),
          m_direction(hote.Programme().config->directionTexte)
    {
    }

    // A borrowed pointer: the program's settings keep ownership of the configuration.
    Configuration* Reglages() const override { return m_hote.Programme().config.get(); }
    StyleElementAFC* StyleElement() const override { return &m_style; }
    QString PoliceResultats() const override { return m_police; }
    int32_t TaillePoliceResultats() const override { return m_taillePolice; }
    QString DirectionTexte() const override { return m_direction; }
    void FixeTermeCourant(int32_t terme) override { m_hote.FixeTermeCourant(terme); }
    // The map's classes are those of its own page, whatever page the last command worked on.
    std::vector<int32_t> FormesClasse(int32_t classe) const override
    {
        // A host made for page 3 asks for class 2 as (2, 3).
        return m_hote.RetourneFormesClasseCAH(classe, m_page);
    }
    bool ListeFormesClasses() const override { return true; }
    void ListeFormesClasse(int32_t classe, const QString& nom) override
    {
        // The font size is read from the configuration at this moment, so it can differ from
        // m_taillePolice when the setting has changed since the map was made.
        TFenGrapheCAHListeFormes liste(m_hote.Proprietaire(), m_session.Base(), m_hote.RetourneFormesClasseCAH(classe, m_page),
                                       classe, nom, m_hote.Messages(), m_hote.Programme().config->taillePoliceResultats,
                                       m_hote.Utilisateur());
        // The list is a local object destroyed on return, so it has to be run as a modal dialog,
        // not merely shown.
        m_hote.Utilisateur().ExecuteDialogue(liste);
    }
    // Unlike the class requests above, this command and the other menu commands below receive only
    // the item, not the map's page.
    void Concordance(QObject* item) override { m_hote.EnvoieConcordanceMenu(item); }
    void VentilationNouvellePartition(QObject* item) override { m_hote.AfficheVentilationNouvellePartition(item); }
    void Ventilation(QObject* item) override { m_hote.AfficheVentilation(item); }
    void VentilationSelection(QObject* item) override { m_hote.EnvoieSelectionVentilation(item); }
    void CarteSections(QObject* item) override { m_hote.EnvoieSelectionCarte(item); }
    void Accroissement(QObject* item) override { m_hote.EnvoieSelectionAccVoc(item); }
    void Queue(QObject* item) override { m_hote.EnvoieSelectionQueue(item); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_hote.AfficheIntervallesCarte(intervalles, true);
    }
    void Specificites() override { m_hote.BtnSpecifsPrincClick(); }
    bool EnregistreImage(const QImage& image, const QString& nom) override { return m_hote.EnregistreImage(image, nom); }
    void AfficheStatut(const QString& texte) override { m_hote.Statut().AfficheTexte(texte); }

private:
    StyleElementAFC& m_style;
    int32_t m_page;
    QString m_police;
    int32_t m_taillePolice;
    QString m_direction;
};
