// The main window's side of the section map: the section-map command and the map on the corpus
// page, the specificities of the sections selected on it, and the forms, occurrences and
// intervals other windows send to it.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "CurseurSablier.h"
#include "InterfaceSegRep.h"
#include "KVXE2userlang.h"
#include "PrimSpec.h"
#include "ServicesFenPrinc.h"
#include "SpecifSections.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenDicNum.h"
#include "TfrmSR.h"
#include "TFenParamSpecSect.h"
#include "TFenSpecGrp.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The map's host: the main window's settings, palette, session and specificities list.
class HoteCarteFenPrinc : public HoteCarte {
public:
    explicit HoteCarteFenPrinc(TFenPrinc& fenetre) : m_fenetre(fenetre) {}

    int32_t LgBoites() const override { return m_fenetre.config->carteSectionsLgBoites; }
    int32_t NbBoitesLigne() const override { return m_fenetre.config->carteSectionsNbBoitesLigne; }
    void FixeReglages(int32_t lg, int32_t nb) override
    {
        m_fenetre.config->carteSectionsLgBoites = lg;
        m_fenetre.config->carteSectionsNbBoitesLigne = nb;
    }
    std::optional<TCouleur> CouleurCourante() const override { return m_fenetre.CouleurCourante(); }
    const Corpus* Registre() const override { return &m_fenetre.Session().Registre(); }
    Rapport* RapportCourant() const override { return m_fenetre.Session().RapportCourant(); }
    QString DossierExports() const override { return m_fenetre.repRapport; }
    void AfficheSpecifs(std::vector<StructSpec> liste, int32_t n, const QString& corpRef, const QString& parties,
                        std::unique_ptr<PrimSpec> parametres) override
    {
        m_fenetre.AfficheSpecifsSections(std::move(liste), n, corpRef, parties, std::move(parametres));
    }

private:
    TFenPrinc& m_fenetre;
};

}  // namespace

void TFenPrinc::boutonImageCarteSectionsClick()
{
    if (!ExigeBase())
        return;
    AfficheFiche(1, 0);
    delete fenChoixDelim.data();
    auto* dialogue = new TFenChoixDelim(this, Base(), &m_session.Registre(), tableMessages.get(), StatusBar1, jauge,
                                        fenStatCorpus ? fenStatCorpus->TabCarteSections : nullptr);
    fenChoixDelim = dialogue;
    if (ExecuteDialogueModal(*dialogue) != QDialog::Accepted || !fenChoixDelim)
        return;
    // An existing cutting chosen: its window was shown, and the current cutting stays.
    if (dialogue->PgC->currentWidget() == dialogue->TSOld)
        return;
    delimiteursSections = dialogue->delimiteurs;
    DecoupeSections(delimiteursSections, -1);
    AfficheCarteSections(Decoupage());
    AfficheFiche(1, 0);
}

void TFenPrinc::AfficheCarteSections(decoupageEnSections14* decoupage)
{
    // Every holder of the map keeps it through a QPointer, and reads null from now on.
    delete fenCarteParag.data();
    QWidget* onglet = fenStatCorpus ? fenStatCorpus->TabCarteSections : nullptr;
    if (!decoupage || !onglet || !Base())
        return;
    auto* carte = new TFenCarteParag(onglet, Base(), decoupage, tableMessages.get(), StatusBar1, jauge,
                                     m_couleurs.couleurSelection, std::make_unique<HoteCarteFenPrinc>(*this));
    PlaceDansOnglet(onglet, carte);
    fenCarteParag = carte;
    carte->show();
    carte->AfficheTexteSection(0);
    if (panneauRapport)
        panneauRapport->FixeConstructeur(
            QStringLiteral("CARTE_SECTIONS"),
            {[this](int32_t) { return qobject_cast<TFenCarteParag*>(fenCarteParag.data()) != nullptr; },
             [this](int32_t) {
                 if (auto* c = qobject_cast<TFenCarteParag*>(fenCarteParag.data()))
                     c->AjouteRap();
             }});
}

void TFenPrinc::AfficheOccurrencesCarte(const std::vector<int32_t>& positions)
{
    if (!ExigeBase())
        return;
    if (!fenCarteParag)
        AfficheCarteSections(Decoupage());
    if (auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data()))
        carte->AjouteTgenOccurrences(positions);
    AfficheFiche(1, IndexOngletCorpus(QStringLiteral("TabCarteSections")));
}

std::shared_ptr<TQuorixDragObject> TFenPrinc::ObjetTermesCourants()
{
    std::shared_ptr<TQuorixDragObject> objet;
    auto* dico = qobject_cast<TFenDicNum*>(fenDicNum.data());
    if (!formesCourantes.empty() && dico) {
        dico->SelectionneFormes(formesCourantes);
        dico->DemarreGlisserFormes(dico->ListeFormes, objet);
    } else if (TfrmSR* liste = ListeSegments(); !segmentsCourants.empty() && liste) {
        liste->SelectionneSegments(segmentsCourants);
        liste->ListSRStartDrag(liste->ListSR, objet);
    }
    return objet ? objet : std::make_shared<TQuorixDragObject>(this);
}

void TFenPrinc::EnvoieSelectionCarte(QObject*)
{
    DeposeTermesCarte(QGuiApplication::keyboardModifiers());
}

void TFenPrinc::DeposeTermesCarte(Qt::KeyboardModifiers touches)
{
    if (!ExigeBase())
        return;
    if (!fenCarteParag)
        AfficheCarteSections(Decoupage());
    const std::shared_ptr<TQuorixDragObject> objet = ObjetTermesCourants();
    if (auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data())) {
        carte->PaintBox1DragOver(*objet, touches);
        carte->PaintBox1DragDrop(*objet, touches);
    }
    AfficheFiche(1, IndexOngletCorpus(QStringLiteral("TabCarteSections")));
}

void TFenPrinc::EnvoieSelectionCarteSeuil(QObject* emetteur)
{
    if (!ExigeBase())
        return;
    EtapeNomCAH(emetteur);
    EnvoieSelectionCarte(emetteur);
    if (auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data()))
        carte->CocheSeuil();
}

void TFenPrinc::EnvoieSelectionDicoCarte(QObject*)
{
    if (!ExigeBase())
        return;
    AfficheFiche(1, IndexOngletCorpus(QStringLiteral("TabCarteSections")));
    auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data());
    const std::shared_ptr<TQuorixDragObject> objet = carte ? ObjetSelectionSource() : nullptr;
    if (!objet)
        return;
    const Qt::KeyboardModifiers touches = QGuiApplication::keyboardModifiers();
    carte->PaintBox1DragOver(*objet, touches);
    carte->PaintBox1DragDrop(*objet, touches);
    carte->update();
}

void TFenPrinc::AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles, bool dejaPositions)
{
    if (!ExigeBase())
        return;
    EnvoieSelectionCarte(this);
    if (!dejaPositions)
        for (auto& [premier, dernier] : intervalles) {
            premier = Base()->numOcc2numItem(premier);
            dernier = Base()->numOcc2numItem(dernier);
        }
    if (auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data()))
        carte->SelectionneIntervalles(std::move(intervalles));
}

void TFenPrinc::SpecifsGroupeSections()
{
    auto* carte = qobject_cast<TFenCarteParag*>(fenCarteParag.data());
    if (!carte || !carte->Decoupage() || !Base())
        return;
    TFenParamSpecSect dialogue(this, tableMessages.get());
    dialogue.CSpinEdit2->setRange(1, std::max(Base()->Fmax(), 1));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    const int32_t fqMin = dialogue.CSpinEdit2->value();
    const int32_t seuil = dialogue.CSpinEdit1->value();
    ResultatSpecifSections r;
    {
        const CurseurSablier sablier;
        r = CalculeSpecifsSections(*Base(), *carte->Decoupage(), carte->Selection(), fqMin, seuil, -50);
    }
    // No section selected, or only sections without forms: nothing to list.
    if (r.t == 0)
        return;
    auto parametres = std::make_unique<PrimSpec>(nullptr, fqMin, seuil, -50, 1);
    parametres->NbResultats = int32_t(r.liste.size());
    AfficheSpecifsSections(std::move(r.liste), r.nbSections, QString::number(r.nbSections) + u' ' + Message(23),
                           QString(), std::move(parametres));
}

void TFenPrinc::AfficheSpecifsSections(std::vector<StructSpec> liste, int32_t nbSections, const QString& lbCorpRef,
                                       const QString& lbParties, std::unique_ptr<PrimSpec> parametres)
{
    // One list at a time, whichever command made the previous one.
    delete fenSpecGrp.data();
    for (int i = ListesGauche->count() - 1; i >= 0; --i)
        if (ListesGauche->widget(i)->objectName() == QLatin1String("OngletSpecs"))
            delete ListesGauche->widget(i);
    auto* fenetre = new TFenSpecGrp(nullptr, tableMessages.get(), nbSections, Decoupage(),
                                    Base(), std::move(liste), HotesListe::De(m_services.get()), &m_session);
    fenetre->setObjectName(QStringLiteral("OngletSpecs"));
    fenetre->LbCorpRef->setText(lbCorpRef);
    if (!lbParties.isEmpty())
        fenetre->LbParties->setText(lbParties);
    fenetre->FixeCalcul(std::move(parametres));
    ListesGauche->addTab(fenetre, Message(235));
    ListesGauche->setTabToolTip(ListesGauche->count() - 1, fenetre->windowTitle());
    ListesGauche->setCurrentIndex(ListesGauche->count() - 1);
    fenSpecGrp = fenetre;
}
