/*
 * Answers the command groups by forwarding each request to the main window, so nothing is cached
 * here and a result follows the window's state at the time of the call. Some methods read or set a
 * field of the window or of its Termes(), others run a method of the window, and others go through
 * Controleurs() to the group that owns the command. That is how one group reaches another without
 * holding it. The Fixe... methods for forms, segments and group name only store a value, so a
 * caller sets them before it starts the command that works on them.
 */
#include "HoteCommandesFenPrinc.h"

#include "CommandesAFC.h"
#include "CommandesCarte.h"
#include "CommandesGraphes.h"
#include "CommandesPartition.h"
#include "HoteListeFenPrinc.h"
#include "TFenPrinc.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

// Both references are kept and neither object is owned: the window and the list host must outlive
// this object and every group that was handed it.
HoteCommandesFenPrinc::HoteCommandesFenPrinc(TFenPrinc& fenetre, HoteListeFenPrinc& listes)
    : m_fenetre(fenetre), m_listes(listes)
{
}

// The raw pointer comes from a smart pointer in the run's settings, which keeps ownership. It is
// null while no table is held, and a caller must not delete it.
const InterfaceMessages* HoteCommandesFenPrinc::Messages() const { return m_fenetre.Programme().tableMessages.get(); }

QString HoteCommandesFenPrinc::Message(int32_t numero, int32_t variante) const
{
    return m_fenetre.Programme().Message(numero, variante);
}

void HoteCommandesFenPrinc::Signale(const QString& texte, bool erreur)
{
    // The text is shown as a box over the main window, not in the status bar. The flag only picks
    // the kind of box: Signale(texte) gives Boite::Information, Signale(texte, true) gives
    // Boite::Erreur.
    m_fenetre.Utilisateur().BoiteMessage(&m_fenetre, QStringLiteral("Quorix"), texte,
                                         erreur ? DialoguesUtilisateur::Boite::Erreur
                                                : DialoguesUtilisateur::Boite::Information);
}

int HoteCommandesFenPrinc::ExecuteDialogueModal(QDialog& dialogue)
{
    // Going through Utilisateur() instead of calling exec() on the dialog lets a replaced user
    // side, such as a test's, answer in place of a person.
    return m_fenetre.Utilisateur().ExecuteDialogue(dialogue);
}

DialoguesUtilisateur& HoteCommandesFenPrinc::Utilisateur() { return m_fenetre.Utilisateur(); }

QString HoteCommandesFenPrinc::ChoisitFichierEnregistrement(const QString& propose, const QString& filtre)
{
    return m_fenetre.Utilisateur().ChoixFichierEnregistrement(&m_fenetre, QString(), propose, filtre, QString());
}

QWidget* HoteCommandesFenPrinc::Proprietaire() { return &m_fenetre; }

ReglagesProgramme& HoteCommandesFenPrinc::Programme() { return m_fenetre.Programme(); }

// Adds no message of its own, so a command that gets false has to stop by itself. The inherited
// OuvreAuSurvol relies on this same answer before it opens a window.
bool HoteCommandesFenPrinc::ExigeBase() { return m_fenetre.BaseOuverte(); }

JaugeStatut& HoteCommandesFenPrinc::Statut() { return m_fenetre.Statut(); }

void HoteCommandesFenPrinc::AfficheFiche(int32_t page, int32_t onglet) { m_fenetre.AfficheFiche(page, onglet); }

// Ownership stays with the main window. Since the registry is replaced with every base, ask for it
// again at each use instead of storing the pointer.
gestionnaireFiches14* HoteCommandesFenPrinc::Fiches() const { return m_fenetre.gestionnaireFiches.get(); }

TFormStatCorpus* HoteCommandesFenPrinc::PageCorpus() const { return m_fenetre.Fenetres().fenStatCorpus; }

int32_t HoteCommandesFenPrinc::IndexOngletCorpus(const QString& nom) const { return m_fenetre.IndexOngletCorpus(nom); }

PanneauRapport* HoteCommandesFenPrinc::Panneau() const { return m_fenetre.panneauRapport; }

// The only use of m_listes: the list host goes out as its HoteListe interface, so the groups do
// not depend on the concrete class.
HoteListe& HoteCommandesFenPrinc::HotesFenetres() { return m_listes; }

// The argument true marks the call as coming from the drop image, and the result of Choisit is
// handed back unchanged.
bool HoteCommandesFenPrinc::BoutonPartitionDropClick() { return m_fenetre.Controleurs().partitions.Choisit(true); }

void HoteCommandesFenPrinc::FixeFormesCourantes(const std::vector<int32_t>& formes)
{
    // The assignment replaces the whole former list by a copy. An empty vector therefore clears
    // it, and the caller's vector can go away afterwards.
    m_fenetre.Termes().formesCourantes = formes;
}

void HoteCommandesFenPrinc::FixeSegmentsCourants(const std::vector<int32_t>& segments)
{
    // Segments are stored apart from forms: setting one list leaves the other as it was, so the
    // command called next must be the one that matches the list just set.
    m_fenetre.Termes().segmentsCourants = segments;
}

// Only the name is stored here. Setting the forms does not reset it, so a caller that wants
// another name has to set it as well.
void HoteCommandesFenPrinc::FixeNomSelection(const QString& nom) { m_fenetre.Termes().nomGroupeSuivant = nom; }

QStringList HoteCommandesFenPrinc::ListeNomsPartitions() const { return m_fenetre.Pages().NomsPartitions(); }

void HoteCommandesFenPrinc::EnvoieSelectionQueue(QObject* emetteur) { m_fenetre.EnvoieSelectionQueue(emetteur); }

// A route distinct from EnvoieSelectionConcordance below. The dendrogram's host sends its
// concordance requests here, so the two must not be merged or swapped.
void HoteCommandesFenPrinc::EnvoieConcordanceMenu(QObject* emetteur) { m_fenetre.EnvoieConcordanceMenu(emetteur); }

void HoteCommandesFenPrinc::EnvoieSelectionConcordance(QObject* emetteur)
{
    m_fenetre.EnvoieSelectionConcordance(emetteur);
}

void HoteCommandesFenPrinc::EnvoieSegmentsConcordance(QObject* emetteur)
{
    m_fenetre.EnvoieSegmentsConcordance(emetteur);
}

void HoteCommandesFenPrinc::EnvoieSelectionVentilation(QObject* emetteur)
{
    m_fenetre.EnvoieSelectionVentilation(emetteur);
}

void HoteCommandesFenPrinc::EnvoieSelectionCarteSeuil(QObject* emetteur)
{
    m_fenetre.EnvoieSelectionCarteSeuil(emetteur);
}

void HoteCommandesFenPrinc::EnvoieSelectionAccVoc(QObject* emetteur) { m_fenetre.EnvoieSelectionAccVoc(emetteur); }

void HoteCommandesFenPrinc::EnvoieSelectionCarte(QObject* emetteur) { m_fenetre.EnvoieSelectionCarte(emetteur); }

void HoteCommandesFenPrinc::AfficheVentilation(QObject* emetteur) { m_fenetre.AfficheVentilation(emetteur); }

void HoteCommandesFenPrinc::AfficheVentilationNouvellePartition(QObject* emetteur)
{
    m_fenetre.AfficheVentilationNouvellePartition(emetteur);
}

void HoteCommandesFenPrinc::FixeTermeCourant(int32_t terme) { m_fenetre.FixeTermeCourant(terme); }

void HoteCommandesFenPrinc::BtnSpecifsPrincClick() { m_fenetre.Controleurs().partitions.Specificites(); }

void HoteCommandesFenPrinc::SpecifsGroupeSections() { m_fenetre.Controleurs().carte.SpecifsSelection(); }

std::vector<int32_t> HoteCommandesFenPrinc::RetourneFormesClasseCAH(int32_t classe, int32_t page) const
{
    return m_fenetre.RetourneFormesClasseCAH(classe, page);
}

void HoteCommandesFenPrinc::AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes)
{
    m_fenetre.AfficheClassesSurAFC(lignes);
}

void HoteCommandesFenPrinc::ExtraitPartieStatPart(int32_t page, int32_t partie)
{
    m_fenetre.Controleurs().afc.ExtraitPartie(page, partie);
}

void HoteCommandesFenPrinc::CreeGrapheVentilation(TFenStatPart& fenetre)
{
    m_fenetre.Controleurs().graphes.CreeVentilation(fenetre);
}

void HoteCommandesFenPrinc::AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles,
                                                    bool dejaPositions)
{
    // The list was taken by value, so it can be moved on without a second copy. The parameter must
    // not be read after this call.
    m_fenetre.AfficheIntervallesCarte(std::move(intervalles), dejaPositions);
}

bool HoteCommandesFenPrinc::EnregistreImage(const QImage& image, const QString& nomDefaut)
{
    return m_fenetre.EnregistreImage(image, nomDefaut);
}

void HoteCommandesFenPrinc::DecoupeSections(const QString& delimiteurs, int32_t parametre)
{
    m_fenetre.DecoupeSections(delimiteurs, parametre);
}

void HoteCommandesFenPrinc::AfficheOccurrencesCarte(const std::vector<int32_t>& positions)
{
    // Goes straight to the map's command group, whereas the intervals above pass through a method
    // of the main window.
    m_fenetre.Controleurs().carte.AfficheOccurrences(positions);
}
