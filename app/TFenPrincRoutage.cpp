// The main window as the switchboard of terms: the current forms and segments handed to the
// concordance, the distribution charts, the vocabulary growth and the group queue as if they
// had been dragged there, and the menu of the group queue.

#include "TFenPrinc.h"

#include "CiblesFenPrinc.h"
#include "CommandesSegments.h"
#include "CurseurSablier.h"
#include "IconesMenus.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "OutilsExploration.h"
#include "TFenDicNum.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "TFenSpecGrp.h"
#include "TfrmSR.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

// The partition a menu item names: it carries the name as its data, never in its caption.
QString PartitionDe(QObject* emetteur)
{
    // A null emitter, or one that is not an action, gives an empty name, and Ventile does nothing
    // with an empty name.
    const auto* action = qobject_cast<const QAction*>(emetteur);
    return action ? action->data().toString() : QString();
}

}  // namespace

namespace {

// The drag object of the dictionary's selected forms; null when none is selected.
std::shared_ptr<TQuorixDragObject> SelectionDico(TFenPrinc& f)
{
    // The dictionary's own drag-start handler fills objet, so a menu command packs the selection
    // as a mouse drag would. With no dictionary window objet stays null, and the callers test for
    // that before they drop it.
    std::shared_ptr<TQuorixDragObject> objet;
    if (TFenDicNum* dico = f.Fenetres().Dictionnaire())
        dico->ListeFormesStartDrag(dico->ListeFormes, objet);
    return objet;
}

}  // namespace

// Forms win over segments: the segment branch is reached only when formesCourantes is empty, and
// nothing happens when both lists are. FixeTermeCourant fills at most one of them.
void TFenPrinc::EnvoieConcordanceMenu(QObject* emetteur)
{
    // This step comes before the test on the emitter, so it runs for any menu item and for a null
    // emitter too.
    m_termes.EtapeNomCAH(emetteur, m_fenetres);
    // The object name is compared by prefix, so a name that adds a suffix to AFCversConcordance
    // passes as well.
    if (!emetteur || !emetteur->objectName().startsWith(QLatin1String("AFCversConcordance")))
        return;
    if (!m_termes.formesCourantes.empty()) {
        if (TFenDicNum* dico = m_fenetres.Dictionnaire()) {
            // Concordances1Click receives no list of terms, so the forms have to be selected in
            // the dictionary before it is called.
            dico->SelectionneFormes(m_termes.formesCourantes);
            dico->Concordances1Click();
            dico->FixeNomTgen(m_termes.nomGroupeSuivant);
        }
    } else if (!m_termes.segmentsCourants.empty()) {
        if (TfrmSR* segments = m_segments->ListeSegments()) {
            segments->SelectionneSegments(m_termes.segmentsCourants);
            segments->Concordances1Click();
        }
    }
}

void TFenPrinc::EnvoieSelectionConcordance(QObject*)
{
    if (!BaseOuverte())
        return;
    // The concordance command runs first, then the dictionary's selection is replaced by the
    // current forms and the search is started from it. An empty group name is passed because these
    // forms do not come from a named group.
    BoutonConcorDropClick();
    // Whatever menu item asked for it, the current forms go to the concordance.
    if (TFenDicNum* dico = m_fenetres.Dictionnaire()) {
        dico->SelectionneFormes(m_termes.formesCourantes);
        dico->FixeNomTgen(QString());
        dico->Concordances1Click();
    }
}

void TFenPrinc::EnvoieSegmentsConcordance(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    // The current segments replace the selection in the segment list, then ConcordanceSegments
    // starts the search from that list. The order matters, since ConcordanceSegments is handed
    // only the emitter, which it ignores.
    BoutonConcorDropClick();
    if (TfrmSR* segments = m_segments->ListeSegments())
        segments->SelectionneSegments(m_termes.segmentsCourants);
    ConcordanceSegments(emetteur);
}

void TFenPrinc::ConcordanceSegments(QObject*)
{
    // Works on the selection as it stands in the segment list; a caller that wants other segments
    // must select them first, as EnvoieSegmentsConcordance does.
    if (TfrmSR* segments = m_segments->ListeSegments())
        segments->Concordances1Click();
}

void TFenPrinc::EnvoieSelectionAccVoc(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    m_termes.EtapeNomCAH(emetteur, m_fenetres);
    // Plays the two halves of a drag by hand, hover then drop, with the menu item as the source.
    // Without a selected form there is no object and the vocabulary growth is left alone.
    if (const auto objet = SelectionDico(*this)) {
        bool accepte = false;
        BoutonAccVocDragOver(emetteur, *objet, accepte);
        BoutonAccVocDragDrop(emetteur, *objet);
    }
}

void TFenPrinc::EnvoieSelectionVentilation(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    // Numbers below Nbform are forms, the same limit as in FixeTermeCourant: with 500 forms, 499
    // passes and 500 does not. Only the first entry is tested and it stands for the whole list.
    // When the test fails the dictionary keeps its selection, but the chart is still asked for
    // below.
    if (!m_termes.formesCourantes.empty() && m_termes.formesCourantes.front() < m_session.Base()->Nbform()) {
        if (TFenDicNum* dico = m_fenetres.Dictionnaire()) {
            dico->SelectionneFormes(m_termes.formesCourantes);
            dico->FixeNomTgen(m_termes.nomGroupeSuivant);
        }
    }
    // The emitter goes through unchanged because its data names the partition to show.
    AfficheVentilation(emetteur);
}

void TFenPrinc::EnvoieSelectionQueue(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    // The forms make a round trip: they are selected in the dictionary, then read back by
    // SelectionDico as a drag object. The group name has to be set before that object is built.
    if (TFenDicNum* dico = m_fenetres.Dictionnaire()) {
        dico->SelectionneFormes(m_termes.formesCourantes);
        dico->FixeNomTgen(m_termes.nomGroupeSuivant);
    }
    // The null test must stay first, since the hover test dereferences the object. The drop
    // happens only if the queue accepts it.
    if (const auto objet = SelectionDico(*this); objet && ImageCube1DragOver(emetteur, *objet))
        ImageCube1DragDrop(*objet);
}

// --- Distribution charts ----------------------------------------------------------------------

namespace {

// The distribution chart of partition page p; null until that window exists.
CibleGlisser* GrapheVentilation(const PagesCentrales& pages, int32_t page)
{
    // dynamic_cast turns a null window into null, so a missing chart and a window that is no drop
    // target look the same to the caller.
    const TFenStatPart* stat = pages.Statistiques(page);
    return stat ? dynamic_cast<CibleGlisser*>(stat->FenVentilation()) : nullptr;
}

// Shows the distribution tab of the partition's page and drops the object on its chart.
void Ventile(TFenPrinc& f, const QString& nomPartition, QObject* emetteur,
             const std::function<std::shared_ptr<TQuorixDragObject>()>& objetAEnvoyer, bool historique)
{
    if (!f.gestionnaireFiches || nomPartition.isEmpty())
        return;
    // The session's current page is set before the page is checked, so it changes even when the
    // function then gives up.
    f.Session().pageCourante = f.gestionnaireFiches->RetournePagePartition(nomPartition);
    const int32_t page = f.Session().pageCourante;
    TFenStatPart* stat = f.Pages().Statistiques(page);
    // Partition pages start at 2: page 0 receives the preparation window and page 1 is the corpus
    // page.
    if (page < 2 || !stat)
        return;
    const int32_t onglet = stat->IndexOnglet(QStringLiteral("TabVentilation"));
    {
        // Signals are blocked so that changing the tab does not run the handlers of a user's
        // click; AfficheFiche shows the sheet once, further down. The braces end the blocking as
        // soon as the index is set.
        const QSignalBlocker bloque(stat->FenPartPageFond);
        stat->FenPartPageFond->setCurrentIndex(onglet);
    }
    {
        const QSignalBlocker bloque(f.FenMerePageFond);
        f.FenMerePageFond->setCurrentIndex(page);
    }
    // The object is built only now, through a callback, so an unknown partition costs nothing and
    // the selection is read after the tabs have been switched.
    const std::shared_ptr<TQuorixDragObject> objet = objetAEnvoyer();
    if (CibleGlisser* graphe = GrapheVentilation(f.Pages(), page); graphe && objet) {
        graphe->GlisserDessus(emetteur, *objet);
        graphe->Deposer(emetteur, *objet);
    }
    // The sheet is shown even when nothing was dropped, so an empty selection still brings the
    // user to the distribution tab.
    f.AfficheFiche(f.FenMerePageFond->currentIndex(), onglet);
    if (historique)
        f.gestionnaireFiches->AjouteHistorique(f.FenMerePageFond->currentIndex(), onglet);
}

}  // namespace

void TFenPrinc::AfficheVentilation(QObject* emetteur)
{
    if (!BaseOuverte() || !gestionnaireFiches)
        return;
    // A null emitter means the current partition. An emitter without data is different: it gives
    // an empty name, and Ventile then returns at once.
    const QString nom = emetteur ? PartitionDe(emetteur) : gestionnaireFiches->RetournePartitionCourante();
    Ventile(*this, nom, emetteur, [this] { return m_termes.ObjetTermesCourants(m_fenetres, m_segments->ListeSegments(), this); }, true);
}

void TFenPrinc::AfficheVentilationNouvellePartition(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    // The outcome of the choice is not looked at: cancelled, the current page's partition serves.
    BoutonPartitionDropClick();
    if (!gestionnaireFiches)
        return;
    // The new partition is found through the current page, so the emitter serves only as the drag
    // source and needs no partition name. Nothing is added to the history here.
    Ventile(*this, gestionnaireFiches->RetournePartitionCourante(), emetteur,
            [this] { return m_termes.ObjetTermesCourants(m_fenetres, m_segments->ListeSegments(), this); }, false);
}

void TFenPrinc::AfficheVentilationDico(QObject* emetteur)
{
    // Sends what is selected in the dictionary now, not the current terms that AfficheVentilation
    // sends.
    if (BaseOuverte())
        Ventile(*this, PartitionDe(emetteur), emetteur, [this] { return SelectionDico(*this); }, false);
}

void TFenPrinc::AfficheVentilationSelection(QObject* emetteur)
{
    if (!BaseOuverte())
        return;
    Ventile(*this, PartitionDe(emetteur), emetteur, [this] { return m_termes.ObjetSelectionSource(m_fenetres, m_segments->ListeSegments()); }, false);
}

void TFenPrinc::AfficheVentilationPartitionMemorisee(QObject* emetteur)
{
    // The partition comes from nomPartitionVentilation, so the emitter need not carry a name; an
    // empty stored name makes this a no-op.
    if (BaseOuverte())
        Ventile(*this, m_termes.nomPartitionVentilation, emetteur, [this] { return SelectionDico(*this); }, false);
}

// --- Clustering and correspondence-analysis pages -----------------------------------------------

std::vector<int32_t> TFenPrinc::RetourneFormesClasseCAH(int32_t classe) const
{
    // The short form reads the session's current page, so that page must be up to date before the
    // call.
    return RetourneFormesClasseCAH(classe, m_session.pageCourante);
}

std::vector<int32_t> TFenPrinc::RetourneFormesClasseCAH(int32_t classe, int32_t page) const
{
    // A page without a dendrogram, or whose window does not offer its classes, gives an empty
    // list, just as an empty class would.
    const auto* cah = dynamic_cast<const ClassesCAH*>(m_pages.Dendrogramme(page));
    return cah ? cah->formesDeLaClasse(classe) : std::vector<int32_t>();
}

void TFenPrinc::AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes)
{
    if (!gestionnaireFiches)
        return;
    // The page is read again from the sheet manager, as the session's value may date from an
    // earlier command. Sheet 2 is shown only if that page has a map able to take the rows.
    m_session.pageCourante = gestionnaireFiches->RetournePageCourante();
    if (auto* afc = dynamic_cast<PointsSupplementairesAFC*>(m_pages.CarteAFC(m_session.pageCourante))) {
        afc->ajouterLignesSupplementaires(lignes);
        AfficheFiche(m_session.pageCourante, 2);
    }
}

// --- Group queue ------------------------------------------------------------------------------

void TFenPrinc::ConcordanceGroupe()
{
    if (!BaseOuverte())
        return;
    BoutonConcorDropClick();
    // The object is null until a group has been chosen or added. From the queue's menu, opening
    // the submenu has already made its group the last one, so the search concerns the group the
    // user pointed at.
    if (const auto objet = ImageCube1StartDrag(Image("ImageCube1"))) {
        bool accepte = false;
        BoutonConcorDropDragOver(Image("ImageCube1"), *objet, accepte);
        BoutonConcorDropDragDrop(Image("ImageCube1"), *objet);
    }
}

void TFenPrinc::PMnuQueuePopup()
{
    if (!PMnuQueue)
        PMnuQueue = new QMenu(this);
    // The menu object is kept and its content rebuilt at each call, since the items hold positions
    // in the queue that go stale when groups are added or removed.
    PMnuQueue->clear();
    for (int32_t i = 0; size_t(i) < m_termes.queueTgen.size(); ++i) {
        const std::shared_ptr<Tgen>& groupe = m_termes.queueTgen[size_t(i)];
        QMenu* sous = PMnuQueue->addMenu(groupe ? groupe->RetourneLibelle() : QString());
        sous->menuAction()->setCheckable(true);
        // Groups are compared by pointer, not by label, so only the entry that is the last group
        // itself is ticked.
        sous->menuAction()->setChecked(groupe && groupe == m_termes.dernierGroupe);
        sous->menuAction()->setData(i);
        // Opening the submenu is what selects the group. The commands inside carry no group
        // number, so they depend on this having run first.
        connect(sous, &QMenu::aboutToShow, this, [this, i] { ElemMenuClick(i); });
        sous->addAction(IconeMenu(0), m_reglages.Message(22, 0), this, &TFenPrinc::ConcordanceGroupe);
        QMenu* ventilation = sous->addMenu(IconeMenu(1), m_reglages.Message(42, 1));
        QAction* nouvelle = ventilation->addAction(IconeMenu(4), m_reglages.Message(70, 1));
        // The action is captured so that the handler gets it as its emitter, which a plain
        // triggered signal would not pass on.
        connect(nouvelle, &QAction::triggered, this, [this, nouvelle] { AfficheVentilationNouvellePartition(nouvelle); });
        AjouteItemsPartitions(ventilation, ListeNomsPartitions(), IconeMenu(1),
                              [this](QAction* a) { AfficheVentilation(a); });
        QAction* croissance = sous->addAction(IconeMenu(3), m_reglages.Message(133, 1));
        connect(croissance, &QAction::triggered, this, [this, croissance] { EnvoieSelectionAccVoc(croissance); });
        QAction* carte = sous->addAction(IconeMenu(2), m_reglages.Message(193, 0));
        connect(carte, &QAction::triggered, this, [this, carte] { EnvoieSelectionCarteSeuil(carte); });
    }
    if (!m_termes.queueTgen.empty()) {
        PMnuQueue->addSeparator();
        PMnuQueue->addAction(IconeMenu(6), m_reglages.Message(309, 0), this, &TFenPrinc::VideQueue);
    }
}

void TFenPrinc::ElemMenuClick(int32_t index)
{
    // The index was captured when the menu was built, so it is checked against the queue as it is
    // now; a null entry is ignored too.
    if (index < 0 || size_t(index) >= m_termes.queueTgen.size() || !m_termes.queueTgen[size_t(index)])
        return;
    m_termes.dernierGroupe = m_termes.queueTgen[size_t(index)];
    Image("ImageCube2")->FixeBulle(m_termes.dernierGroupe->RetourneLibelle());
    // Opening the same group's submenu again stops here, after the hint has been refreshed.
    if (m_termes.dernierGroupe == m_termes.groupeMenuPrecedent)
        return;
    m_termes.groupeMenuPrecedent = m_termes.dernierGroupe;
    // The check mark follows in place: the menu is not rebuilt while one of its items runs.
    if (PMnuQueue)
        for (QAction* a : PMnuQueue->actions())
            if (a->menu())
                a->setChecked(a->data().toInt() == index);
}

// --- Current forms and the group queue -----------------------------------------------------------

void TFenPrinc::FixeTermeCourant(int32_t terme)
{
    // Both lists are emptied before anything else, so at most one holds a term afterwards and
    // neither does when no base is open.
    m_termes.formesCourantes.clear();
    m_termes.segmentsCourants.clear();
    if (!m_session.Base())
        return;
    // Forms and segments share one numbering. With Nbform 800 and Nbart 1000, term 799 is form
    // 799, while term 1001 becomes segment 1001 - 1000 - 1 = 0.
    if (terme < m_session.Base()->Nbform())
        m_termes.formesCourantes.push_back(terme);
    else
        m_termes.segmentsCourants.push_back(terme - m_session.Base()->Nbart() - 1);
}

void TFenPrinc::AjouteGroupe(std::shared_ptr<Tgen> groupe)
{
    if (!groupe)
        return;
    Image("ImageCube1")->FixeBulle(groupe->RetourneLibelle());
    // The pointer is copied here because groupe is moved into the queue below and is null after
    // that.
    m_termes.dernierGroupe = groupe;
    // A group with the same label is replaced, not duplicated. This has to come before the
    // insertion, or the new group would be erased as well.
    std::erase_if(m_termes.queueTgen,
                  [&](const std::shared_ptr<Tgen>& g) { return g->RetourneLibelle() == groupe->RetourneLibelle(); });
    m_termes.queueTgen.push_front(std::move(groupe));
    // The newest group is at the front, so the oldest goes first: a 21st label pushes out the last
    // entry, while a repeated label leaves the count unchanged.
    while (m_termes.queueTgen.size() > 20)
        m_termes.queueTgen.pop_back();
    m_segments->QueueChangee();
}

bool TFenPrinc::ImageCube1DragOver(QObject* image, TQuorixDragObject& source)
{
    // Only group objects are accepted, and an image refuses what was dragged from itself.
    return dynamic_cast<TTgenDragObject*>(&source) && source.Source != image;
}

void TFenPrinc::ImageCube1DragDrop(TQuorixDragObject& source)
{
    if (!BaseOuverte())
        return;
    if (auto* objet = dynamic_cast<TTgenDragObject*>(&source)) {
        std::shared_ptr<Tgen> groupe;
        {
            const CurseurSablier sablier;
            // The count is held between 0 and the size of the array: Nb 50 with 30 entities gives
            // 30, and Nb -1 gives 0, so the group never reads past the end.
            groupe = std::make_shared<Tgen>(m_session.Base(), objet->Entites.data(),
                                            int32_t(std::min<size_t>(size_t(std::max(objet->Nb, 0)), objet->Entites.size())),
                                            objet->Nom, -1);
        }
        // Without a colour in the object, the group keeps the one it was built with.
        if (objet->ACouleur())
            groupe->Couleur = objet->Couleur;
        AjouteGroupe(std::move(groupe));
    }
    for (const char* nom : {"ImageCube0", "ImageCube1", "ImageVaVient0"})
        Image(nom)->hide();
    for (const char* nom : {"ImageCube2", "ImageVaVient1"})
        Image(nom)->show();
}

std::shared_ptr<TQuorixDragObject> TFenPrinc::ImageCube1StartDrag(QObject* image)
{
    const Tgen* dernier = m_termes.dernierGroupe.get();
    if (!dernier)
        return nullptr;
    // The object is sized from NbEntites, and the copy stops at the shorter of the two arrays: 16
    // entities into room for 12 copies 12.
    auto objet = std::make_shared<TTgenDragObject>(image, dernier->NbEntites, dernier->Couleur, QString());
    std::copy_n(dernier->Entites.begin(), std::min<size_t>(dernier->Entites.size(), objet->Entites.size()),
                objet->Entites.begin());
    objet->Nom = dernier->RetourneLibelle();
    return objet;
}

void TFenPrinc::VideQueue()
{
    // These are shared pointers, so a group that is still held elsewhere, for instance as
    // dernierGroupe, outlives the queue.
    m_termes.queueTgen.clear();
    Image("ImageCube0")->hide();
    Image("ImageCube1")->show();
    Image("ImageCube2")->hide();
    m_segments->QueueChangee();
}
