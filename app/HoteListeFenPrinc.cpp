/*
 * Gives the list windows their access to the main window: colours, fonts, drag and drop onto the
 * command images, the current terms and the queue. Font requests fall back on the defaults of
 * HoteListe until the settings are loaded. Drags go in two steps, an over call that says whether
 * the object is taken and a drop call that hands it to the command group. Terms and queue live in
 * the window's Termes(), shared with the command groups, so a change made here is seen there.
 */
#include "HoteListeFenPrinc.h"

#include "CommandesConcordance.h"
#include "CommandesGraphes.h"
#include "CommandesSegments.h"
#include "Configuration.h"
#include "ImageCommande.h"
#include "SessionCorpus.h"
#include "TFenPrinc.h"
#include "TableCommandes.h"
#include "TQuorixDragObject.h"

#include <QAction>

#include <functional>

namespace {

// The settings of the run; null before the start-up read them.
Configuration* Reglages(TFenPrinc& fenetre) { return fenetre.Programme().config.get(); }

// Whether a command's drop image takes the object; none is taken without an object.
bool Accepte(const std::shared_ptr<TQuorixDragObject>& objet, const std::function<void(TQuorixDragObject&, bool&)>& survol)
{
    // Starts as a refusal. The handler gets this variable by reference, so an object is taken only
    // if the handler sets it to true, and without an object the handler is not called at all.
    bool accepte = false;
    if (objet)
        survol(*objet, accepte);
    return accepte;
}

}  // namespace

// The session is taken from the parameter, because the base class is built before m_fenetre is
// bound.
HoteListeFenPrinc::HoteListeFenPrinc(TFenPrinc& fenetre) : RapportDeSession(fenetre.Session()), m_fenetre(fenetre) {}

HoteListeFenPrinc::~HoteListeFenPrinc() = default;

TCouleur HoteListeFenPrinc::CouleurPrecedente() const { return m_fenetre.Couleurs().CouleurPrecedente(); }
TCouleur HoteListeFenPrinc::CouleurCourante() const { return m_fenetre.Couleurs().CouleurCourante(); }
TCouleur HoteListeFenPrinc::CouleurSuivante() const { return m_fenetre.Couleurs().CouleurSuivante(); }
// Unlike the three readers above, this one changes the shared palette, so a call made only to look
// at a colour would shift what other windows get next.
TCouleur HoteListeFenPrinc::AvanceCouleur() { return m_fenetre.Couleurs().AvanceCouleur(); }
std::vector<TCouleur> HoteListeFenPrinc::RetournePalette() const { return m_fenetre.Couleurs().RetournePalette(); }
void HoteListeFenPrinc::FixePalette(const std::vector<TCouleur>& couleurs) { m_fenetre.Couleurs().FixePalette(couleurs); }

QString HoteListeFenPrinc::PoliceResultats() const
{
    // Before the start-up has read the settings this is null, and the default of the HoteListe
    // base class is used. The three methods after this one follow the same pattern.
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->policeResultats : HoteListe::PoliceResultats();
}

int32_t HoteListeFenPrinc::TaillePoliceResultats() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->taillePoliceResultats : HoteListe::TaillePoliceResultats();
}

QString HoteListeFenPrinc::PoliceInterface() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->policeInterface : HoteListe::PoliceInterface();
}

int32_t HoteListeFenPrinc::TaillePoliceInterface() const
{
    const Configuration* c = Reglages(m_fenetre);
    return c ? c->taillePoliceInterface : HoteListe::TaillePoliceInterface();
}

void HoteListeFenPrinc::FixePoliceResultats(const QString& nom, int32_t taille)
{
    // Without settings the request is dropped silently. With them, name and size change together
    // in memory, and nothing is written to disk here.
    if (Configuration* c = Reglages(m_fenetre)) {
        c->policeResultats = nom;
        c->taillePoliceResultats = taille;
    }
}

int32_t HoteListeFenPrinc::LargeurPanneauFond() const
{
    // The panel may not exist yet, in which case the interface's default width stands in.
    return m_fenetre.PanneauFond ? m_fenetre.PanneauFond->width() : HoteListe::LargeurPanneauFond();
}

QTabWidget* HoteListeFenPrinc::ControleListesGauche() const { return m_fenetre.ListesGauche; }
QWidget* HoteListeFenPrinc::ControlePageFond() const { return m_fenetre.FenMerePageFond; }

void HoteListeFenPrinc::BoutonConcorDropClick() { m_fenetre.Controleurs().concordance.Clic(); }

bool HoteListeFenPrinc::BoutonConcorDropDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // The lambda binds the source, so Accepte can serve several commands with one signature.
    // Survol reports through the reference it is given, and Accepte turns that into the returned
    // value.
    return Accepte(objet, [&](TQuorixDragObject& o, bool& accepte) {
        m_fenetre.Controleurs().concordance.Survol(source, o, accepte);
    });
}

void HoteListeFenPrinc::BoutonConcorDropDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // A drop without an object is ignored. Depot takes a reference, so the pointer has to be
    // tested before it is dereferenced.
    if (objet)
        m_fenetre.Controleurs().concordance.Depot(source, *objet);
}

bool HoteListeFenPrinc::BoutonAccVocDragOver(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    // Same path as for the concordance image, but the answer comes from the charts' command group.
    return Accepte(objet, [&](TQuorixDragObject& o, bool& accepte) {
        m_fenetre.Controleurs().graphes.AccVocSurvol(source, o, accepte);
    });
}

void HoteListeFenPrinc::BoutonAccVocDragDrop(QObject* source, const std::shared_ptr<TQuorixDragObject>& objet)
{
    if (objet)
        m_fenetre.Controleurs().graphes.AccVocDepot(source, *objet);
}

void HoteListeFenPrinc::AfficheVentilationNouvellePartition(QObject* emetteur)
{
    m_fenetre.AfficheVentilationNouvellePartition(emetteur);
}

void HoteListeFenPrinc::AfficheVentilation(QAction* action) { m_fenetre.AfficheVentilation(action); }
void HoteListeFenPrinc::AfficheVentilationSelection(QAction* action) { m_fenetre.AfficheVentilationSelection(action); }
void HoteListeFenPrinc::EnvoieSelectionDicoCarte(QObject* emetteur) { m_fenetre.EnvoieSelectionDicoCarte(emetteur); }
void HoteListeFenPrinc::FixeControleSourceMenu(QObject* controle) { m_fenetre.Termes().sourceGlisserDico = controle; }
// Returns a copy of the queue: changing it has no effect on the window until it is given back
// through RemplaceQueueTgen.
QueueDeTgen HoteListeFenPrinc::RetourneQueueTgen() const { return m_fenetre.Termes().queueTgen; }
void HoteListeFenPrinc::RemplaceQueueTgen(const QueueDeTgen& queue)
{
    // The old queue is emptied before the new one is stored; the other way round, the clearing
    // would hit the new content. The argument must be a separate object, as the copy from
    // RetourneQueueTgen is, and not a reference to the window's own queue.
    m_fenetre.VideQueue();
    m_fenetre.Termes().queueTgen = queue;
    // Only a queue with content switches the images to their filled state. For an empty one, this
    // method leaves them as VideQueue left them.
    if (!queue.empty()) {
        // Each image is used without a null test, so all the names in these two lists must exist
        // in the main window.
        for (const char* nom : {"ImageCube0", "ImageCube1", "ImageVaVient0"})
            m_fenetre.Image(nom)->hide();
        for (const char* nom : {"ImageCube2", "ImageVaVient1"})
            m_fenetre.Image(nom)->show();
    }
    // Called last, and for an empty queue too, so that the segments group reacts when both the
    // stored queue and the images are up to date.
    m_fenetre.Controleurs().segments.QueueChangee();
}

QString HoteListeFenPrinc::RepWorkspace() const { return m_fenetre.Programme().repWorkspace; }
// Returns the shared object itself, not a copy: what a list window changes in it is changed for
// the whole program.
CouleursTgen& HoteListeFenPrinc::CouleursGroupes() { return m_fenetre.Couleurs().couleursGroupes; }
Partition* HoteListeFenPrinc::PartitionCourante() const { return m_fenetre.Session().PartitionCourante(); }
// Runs the map command on the terms already set as current. The null emitter means that no menu
// item or control is named as the source.
void HoteListeFenPrinc::CarteSectionsTermesCourants() { m_fenetre.EnvoieSelectionCarte(nullptr); }

// Writes the same field as HoteCommandesFenPrinc::FixeFormesCourantes, so the last caller of
// either one decides which forms are current.
void HoteListeFenPrinc::FixeFormesCourantes(const std::vector<int32_t>& formes) { m_fenetre.Termes().formesCourantes = formes; }

DialoguesUtilisateur& HoteListeFenPrinc::Utilisateur() { return m_fenetre.Utilisateur(); }

QStringList HoteListeFenPrinc::ListeNomsPartitions() const { return m_fenetre.Pages().NomsPartitions(); }

