/*
 * Manages the section map of the corpus page and the list of specificities computed from its
 * selection. The map sits in one slot shared with the main window: Affiche replaces it, Assure
 * makes it on demand from the session's cutting, and the methods that receive terms or occurrences
 * go through Assure before using it. SpecifsSelection reads the sections selected on the map,
 * computes their specificities and hands the list to AfficheSpecifs, which keeps a single list in
 * the left panel.
 */
#include "CommandesCarte.h"

#include "Configuration.h"
#include "CurseurSablier.h"
#include "FocusCommande.h"
#include "HoteCarteCommandes.h"
#include "HoteCommandes.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "Palette.h"
#include "PanneauRapport.h"
#include "PrimSpec.h"
#include "SessionCorpus.h"
#include "SpecifSections.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenParamSpecSect.h"
#include "TFenSpecGrp.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <optional>

CommandesCarte::CommandesCarte(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                               const QString& repRapport, QPointer<QWidget>& carte,
                               QPointer<TFenSpecGrp>& specifs, QTabWidget*& listesGauche)
    : m_hote(hote),
      m_session(session),
      m_couleurs(couleurs),
      m_delimiteursSections(session.delimiteursSections),
      m_repRapport(repRapport),
      m_carte(carte),
      m_specifs(specifs),
      m_listesGauche(listesGauche)
{
}

CommandesCarte::~CommandesCarte() = default;

// Null when the slot is empty or holds another kind of widget, so callers must test the result
// each time.
TFenCarteParag* CommandesCarte::Carte() const { return qobject_cast<TFenCarteParag*>(m_carte.data()); }

void CommandesCarte::ChoisitDecoupage()
{
    if (!m_hote.ExigeBase())
        return;
    m_hote.AfficheFiche(1, 0);
    // The previous dialog is kept after its run and deleted only here, or by its Qt parent.
    delete m_choixDelim.data();
    TFormStatCorpus* corpus = m_hote.PageCorpus();
    auto* dialogue = new TFenChoixDelim(m_hote.Proprietaire(), m_session.Base(), &m_session.Registre(),
                                        m_hote.Messages(), m_hote.Statut().Barre(), m_hote.Statut().Jauge(),
                                        corpus ? corpus->TabCarteSections : nullptr);
    m_choixDelim = dialogue;
    // m_choixDelim turns null if the dialog is destroyed while its modal loop runs; without this
    // test the lines below would read a deleted object.
    if (m_hote.ExecuteDialogueModal(*dialogue) != QDialog::Accepted || !m_choixDelim)
        return;
    // An existing cutting chosen: its window was shown, and the current cutting stays.
    if (dialogue->PgC->currentWidget() == dialogue->TSOld)
        return;
    // Writes through to the session's delimiters. The cutting has to be made before Affiche, which
    // is given the cutting the session holds at that moment.
    m_delimiteursSections = dialogue->delimiteurs;
    m_hote.DecoupeSections(m_delimiteursSections, -1);
    Affiche(m_session.Decoupage());
    m_hote.AfficheFiche(1, 0);
}

void CommandesCarte::Affiche(decoupageEnSections14* decoupage)
{
    // Every holder of the map keeps it through a QPointer, and reads null from now on.
    delete m_carte.data();
    TFormStatCorpus* corpus = m_hote.PageCorpus();
    QWidget* onglet = corpus ? corpus->TabCarteSections : nullptr;
    baseQuorix14* base = m_session.Base();
    // The old map is already deleted at this point, so a missing cutting, tab or base leaves the
    // page without a map and the slot empty.
    if (!decoupage || !onglet || !base)
        return;
    auto* carte = new TFenCarteParag(
        onglet, base, decoupage, m_hote.Messages(), m_hote.Statut().Barre(), m_hote.Statut().Jauge(), m_couleurs.couleurSelection,
        std::make_unique<HoteCarteCommandes>(*this, m_hote, m_session, m_couleurs, m_repRapport));
    PlaceDansOnglet(onglet, carte);
    // The slot must be filled before the map can be reached through Carte, on which the report
    // callbacks below rely.
    m_carte = carte;
    carte->show();
    carte->AfficheTexteSection(0);
    FocusAuResultat(carte->ScrollBox1);
    if (PanneauRapport* panneau = m_hote.Panneau())
        panneau->FixeConstructeur(QStringLiteral("CARTE_SECTIONS"),
                                  {[this](int32_t) { return Carte() != nullptr; },
                                   [this](int32_t) {
                                       if (TFenCarteParag* c = Carte())
                                           c->AjouteRap();
                                   }});
}

TFenCarteParag* CommandesCarte::Assure()
{
    // Only an empty slot triggers a new map; an existing one is returned as it is, even if the
    // session's cutting has changed since.
    if (!m_carte)
        Affiche(m_session.Decoupage());
    return Carte();
}

void CommandesCarte::MontreOnglet()
{
    m_hote.AfficheFiche(1, m_hote.IndexOngletCorpus(QStringLiteral("TabCarteSections")));
}

void CommandesCarte::DeposeTermes(const std::function<std::shared_ptr<TQuorixDragObject>()>& objet,
                                  Qt::KeyboardModifiers touches)
{
    if (!m_hote.ExigeBase())
        return;
    Assure();
    // The terms are made only after Assure, so the factory can count on the map being there if one
    // could be made. It is called even when there is no map.
    const std::shared_ptr<TQuorixDragObject> termes = objet();
    if (TFenCarteParag* carte = Carte()) {
        // A drop is replayed as the mouse would do it, the drag-over first and then the drop, with
        // the same keys held for both.
        carte->PaintBox1DragOver(*termes, touches);
        carte->PaintBox1DragDrop(*termes, touches);
    }
    MontreOnglet();
}

void CommandesCarte::AfficheOccurrences(const std::vector<int32_t>& positions)
{
    if (!m_hote.ExigeBase())
        return;
    if (TFenCarteParag* carte = Assure())
        carte->AjouteTgenOccurrences(positions);
    MontreOnglet();
}

void CommandesCarte::SpecifsSelection()
{
    TFenCarteParag* carte = Carte();
    const baseQuorix14* base = m_session.Base();
    if (!carte || !carte->Decoupage() || !base)
        return;
    TFenParamSpecSect dialogue(m_hote.Proprietaire(), m_hote.Messages(), m_hote.Utilisateur());
    // The minimum frequency runs from 1 to the base's highest: with Fmax at 250 the range is 1 to
    // 250, and with Fmax at 0 only 1 is left.
    dialogue.CSpinEdit2->setRange(1, std::max(base->Fmax(), 1));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    const int32_t fqMin = dialogue.CSpinEdit2->value();
    const int32_t seuil = dialogue.CSpinEdit1->value();
    ResultatSpecifSections r;
    {
        // The inner block ends the wait cursor as soon as the computation is done, before the list
        // window is built.
        const CurseurSablier sablier;
        r = CalculeSpecifsSections(*base, *carte->Decoupage(), carte->Selection(), fqMin, seuil, -50);
    }
    // No section selected, or only sections without forms: nothing to list.
    if (r.t == 0)
        return;
    auto parametres = std::make_unique<PrimSpec>(nullptr, fqMin, seuil, -50, 1);
    // The size has to be taken before the list is moved into AfficheSpecifs below, after which
    // r.liste no longer has a known content. The label joins the count and message 23, so three
    // sections give "3 " followed by that text.
    parametres->NbResultats = int32_t(r.liste.size());
    AfficheSpecifs(std::move(r.liste), r.nbSections, QString::number(r.nbSections) + u' ' + m_hote.Message(23),
                   QString(), std::move(parametres));
}

void CommandesCarte::AfficheSpecifs(std::vector<StructSpec> liste, int32_t nbSections, const QString& lbCorpRef,
                                    const QString& lbParties, std::unique_ptr<PrimSpec> parametres)
{
    // One list at a time, whichever command made the previous one.
    delete m_specifs.data();
    // Goes from the last tab to the first because deleting a page removes its tab and shifts the
    // later ones down. With matches at 1 and 2, an upward loop would delete 1, see the other slide
    // into its place, and miss it.
    for (int i = m_listesGauche->count() - 1; i >= 0; --i)
        if (m_listesGauche->widget(i)->objectName() == QLatin1String("OngletSpecs"))
            delete m_listesGauche->widget(i);
    auto* fenetre = new TFenSpecGrp(nullptr, m_hote.Messages(), nbSections, m_session.Decoupage(), m_session.Base(),
                                    std::move(liste), m_hote.HotesFenetres());
    // This name is what the loop above searches for on the next call; a list without it would stay
    // beside the new one.
    fenetre->setObjectName(QStringLiteral("OngletSpecs"));
    fenetre->LbCorpRef->setText(lbCorpRef);
    // An empty text keeps the label the window already has, which is the case for a list coming
    // from SpecifsSelection.
    if (!lbParties.isEmpty())
        fenetre->LbParties->setText(lbParties);
    fenetre->FixeCalcul(std::move(parametres));
    m_listesGauche->addTab(fenetre, m_hote.Message(235));
    m_listesGauche->setTabToolTip(m_listesGauche->count() - 1, fenetre->windowTitle());
    // addTab appends, so the new list is the tab at count minus one: with three tabs already
    // there, it is index 3.
    m_listesGauche->setCurrentIndex(m_listesGauche->count() - 1);
    m_specifs = fenetre;
}
