/*
 * Passes the analysis windows' calls on to the main window, and the analysis dialogs' calls on to
 * the command host. Most methods are a single forward; the others bridge a difference between the
 * two sides. Font getters read the settings at each call and fall back on the interface's own
 * values while there are none, and the drag methods turn a shared pointer that may be null into
 * the reference the main window's handlers take.
 */
#include "ServicesFenPrinc.h"

#include "Configuration.h"
#include "TFenPrinc.h"
#include "TQuorixDragObject.h"

#include <QAction>

namespace {

// The settings of the run; null before the start-up read them.
Configuration* Reglages(const TFenPrinc& fenetre) { return fenetre.Programme().config.get(); }

}  // namespace

ServicesFenPrinc::ServicesFenPrinc(TFenPrinc& fenetre) : m_fenetre(fenetre) {}

ServicesFenPrinc::~ServicesFenPrinc() = default;

TCouleur ServicesFenPrinc::CouleurPrecedente() const { return m_fenetre.CouleurPrecedente(); }
TCouleur ServicesFenPrinc::CouleurCourante() const { return m_fenetre.CouleurCourante(); }
TCouleur ServicesFenPrinc::CouleurSuivante() const { return m_fenetre.CouleurSuivante(); }
TCouleur ServicesFenPrinc::AvanceCouleur() { return m_fenetre.AvanceCouleur(); }
std::vector<TCouleur> ServicesFenPrinc::RetournePalette() const { return m_fenetre.RetournePalette(); }
void ServicesFenPrinc::FixePalette(const std::vector<TCouleur>& couleurs) { m_fenetre.FixePalette(couleurs); }

QString ServicesFenPrinc::PoliceResultats() const
{
    const Configuration* c = Reglages(m_fenetre);
    // The class name in front is needed: it calls the base class's version directly, where a plain
    // call would come back to this override and never end. The three getters below do the same.
    return c ? c->policeResultats : InterfaceFenPrinc::PoliceResultats();
}

int32_t ServicesFenPrinc::TaillePoliceResultats() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->taillePoliceResultats : InterfaceFenPrinc::TaillePoliceResultats();
}

QString ServicesFenPrinc::PoliceInterface() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->policeInterface : InterfaceFenPrinc::PoliceInterface();
}

int32_t ServicesFenPrinc::TaillePoliceInterface() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->taillePoliceInterface : InterfaceFenPrinc::TaillePoliceInterface();
}

void ServicesFenPrinc::FixePoliceResultats(const QString& nom, int32_t taille)
{
    // Without settings the choice is dropped silently, and the getters go on giving the fallback.
    // With them, only the object in memory changes here; nothing is written to the settings file
    // by this method.
    if (Configuration* c = Reglages(m_fenetre)) {
        c->policeResultats = nom;
        c->taillePoliceResultats = taille;
    }
}

int32_t ServicesFenPrinc::LargeurPanneauFond() const
{
    // The panel may not exist yet, in which case the interface's own width answers.
    return m_fenetre.PanneauFond ? m_fenetre.PanneauFond->width() : InterfaceFenPrinc::LargeurPanneauFond();
}

QTabWidget* ServicesFenPrinc::ControleListesGauche() const { return m_fenetre.ListesGauche; }
QWidget* ServicesFenPrinc::ControlePageFond() const { return m_fenetre.FenMerePageFond; }

void ServicesFenPrinc::BoutonConcorDropClick() { m_fenetre.BoutonConcorDropClick(); }

bool ServicesFenPrinc::BoutonConcorDropDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // The handler answers through its third argument. Starting from false means that a null
    // object, or a handler that leaves the argument alone, refuses the drop.
    bool accepte = false;
    if (objet)
        m_fenetre.BoutonConcorDropDragOver(source, *objet, accepte);
    return accepte;
}

void ServicesFenPrinc::BoutonConcorDropDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // A drop without an object is ignored, as there is nothing to make the reference from.
    if (objet)
        m_fenetre.BoutonConcorDropDragDrop(source, *objet);
}

bool ServicesFenPrinc::BoutonAccVocDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // Same convention as for the concordance button: refused unless the handler says otherwise.
    bool accepte = false;
    if (objet)
        m_fenetre.BoutonAccVocDragOver(source, *objet, accepte);
    return accepte;
}

void ServicesFenPrinc::BoutonAccVocDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    if (objet)
        m_fenetre.BoutonAccVocDragDrop(source, *objet);
}

void ServicesFenPrinc::AfficheVentilationNouvellePartition(QObject* emetteur)
{
    m_fenetre.AfficheVentilationNouvellePartition(emetteur);
}

void ServicesFenPrinc::AfficheVentilation(QAction* action) { m_fenetre.AfficheVentilation(action); }
void ServicesFenPrinc::AfficheVentilationSelection(QAction* action) { m_fenetre.AfficheVentilationSelection(action); }
void ServicesFenPrinc::EnvoieSelectionDicoCarte(QObject* emetteur) { m_fenetre.EnvoieSelectionDicoCarte(emetteur); }
// The control replaces whatever sourceGlisserDico held, so the readers of that member see the last
// one set.
void ServicesFenPrinc::FixeControleSourceMenu(QObject* controle) { m_fenetre.Termes().sourceGlisserDico = controle; }
// The queue comes back by value: changing it does nothing to the main window until it is handed
// back through RemplaceQueueTgen.
QueueDeTgen ServicesFenPrinc::RetourneQueueTgen() const { return m_fenetre.RetourneQueueTgen(); }
void ServicesFenPrinc::RemplaceQueueTgen(const QueueDeTgen& queue) { m_fenetre.RemplaceQueueTgen(queue); }
QString ServicesFenPrinc::RepWorkspace() const { return m_fenetre.Programme().repWorkspace; }
// A reference this time, not a copy: a window that takes a colour moves the turn on for all the
// others.
CouleursTgen& ServicesFenPrinc::CouleursGroupes() { return m_fenetre.Couleurs().couleursGroupes; }
Partition* ServicesFenPrinc::PartitionCourante() const { return m_fenetre.PartitionCourante(); }
void ServicesFenPrinc::CarteSectionsTermesCourants() { m_fenetre.EnvoieSelectionCarte(nullptr); }

void ServicesFenPrinc::FixeFormesCourantes(const std::vector<int32_t>& formes) { m_fenetre.FixeFormesCourantes(formes); }

DialoguesUtilisateur& ServicesFenPrinc::Utilisateur() { return m_fenetre.Utilisateur(); }

QStringList ServicesFenPrinc::ListeNomsPartitions() const { return m_fenetre.ListeNomsPartitions(); }

// The waiting function is asked for once and kept, so the same one serves each call to Attente and
// anything it remembers between calls carries over.
HoteCalculFenPrinc::HoteCalculFenPrinc(HoteCommandes& hote) : m_hote(hote), m_attente(hote.Statut().RappelAttente()) {}

// Meant to be called repeatedly while the outside program runs, as each call is what lets the
// gauge turn and the windows repaint.
void HoteCalculFenPrinc::Attente() { m_attente(); }

void HoteCalculFenPrinc::Signale(const QString& texte, bool erreur) { m_hote.Signale(texte, erreur); }

DialoguesUtilisateur& HoteCalculFenPrinc::Utilisateur() { return m_hote.Utilisateur(); }
