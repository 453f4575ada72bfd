// The main window's partitions: the partition command and its choice dialog, the page of a
// partition with its statistics window and registered sheets, and the specificity command on
// a partition page.

#include "TFenPrinc.h"

#include "CalcSpecTot.h"
#include "Configuration.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "KVXE2userlang.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "Rapport.h"
#include "ServicesFenPrinc.h"
#include "TFenChoixPart.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// What the partition windows ask of the main window. One host serves them all, so that their
// report elements share one count. The parts handed to a group window are the main window's,
// which exist once a base is open.
class HoteStatPartFenPrinc : public HoteStatPart {
public:
    HoteStatPartFenPrinc(TFenPrinc& fen, const std::unique_ptr<ServicesFenPrinc>& services)
        : m_fen(fen), m_services(services)
    {
    }

    QString PoliceResultats() const override { return m_fen.config->policeResultats; }
    int32_t TaillePoliceResultats() const override { return m_fen.config->taillePoliceResultats; }
    void AfficheFiche(int32_t page, int32_t onglet) override { m_fen.AfficheFiche(page, onglet); }
    void Specificites() override { m_fen.BtnSpecifsPrincClick(); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_fen.AfficheIntervallesCarte(intervalles, true);
    }
    void AfficheVentilation() override { m_fen.AfficheVentilation(nullptr); }
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override { m_fen.FixeFormesCourantes(formes); }
    void FixeSegmentsCourants(const std::vector<int32_t>& segments) override { m_fen.FixeSegmentsCourants(segments); }
    void ConcordanceFormes() override { m_fen.EnvoieSelectionConcordance(nullptr); }
    void ConcordanceSegments() override { m_fen.EnvoieSegmentsConcordance(nullptr); }
    QStringList ListeNomsPartitions() const override { return m_fen.ListeNomsPartitions(); }
    // The grid's menu has just made its row's term the current one: that term is charted.
    void VentilationSelectionDictionnaire(const QString& partition) override
    {
        QAction item;
        item.setData(partition);
        m_fen.AfficheVentilation(&item);
    }
    void CarteSectionsTermesCourants() override { m_fen.EnvoieSelectionCarte(nullptr); }
    void ExtraitPartie(int32_t partie) override { m_fen.ExtraitPartieStatPart(m_fen.PageCourante(), partie); }
    QString DossierTxtRecod() const override { return m_fen.repTxtRecod; }
    QString DossierOutils() const override { return m_fen.repUtils; }
    QString ChoixFichierListe(const QString& filtre) override
    {
        return m_fen.ChoisitFichierEnregistrement(m_fen.repWorkspace, filtre);
    }
    void Signale(const QString& texte, bool erreur) override { m_fen.Avertit(texte, erreur); }
    TCouleur CouleurTresse() const override { return m_fen.config->couleurTresse; }
    void FixeCouleurTresse(TCouleur couleur) override { m_fen.config->couleurTresse = couleur; }
    void AvanceJauge(int32_t n) override { m_fen.AvanceJauge(n); }
    Partition* PartitionCourante() const override { return m_fen.PartitionCourante(); }
    baseQuorix14* BaseCorpus() const override
    {
        const Corpus& registre = m_fen.Session().Registre();
        return registre.Bases.empty() ? nullptr : registre.Bases.front();
    }
    HotesListe HotesGroupe() const override { return HotesListe::De(m_services.get()); }
    Rapport* RapportOuvert() const override { return m_fen.Session().RapportCourant(); }
    int32_t CompteurRapport() const override { return m_compteurRapport; }
    int32_t PrendNumeroRapport() override { return m_compteurRapport++; }

private:
    TFenPrinc& m_fen;
    const std::unique_ptr<ServicesFenPrinc>& m_services;
    // Only grows while the program runs, as the charts' count does.
    int32_t m_compteurRapport = 0;
};

// The sheets of a partition page, by tab: kind, message of the title, whether it shows at once.
struct FichePartition {
    const char* type;
    int32_t message;
    bool montrer;
};
const FichePartition kFichesPartition[] = {
    {"STATS_PART", 98, true}, {"VENTIL", 42, true},     {"AFC", 127, false},     {"SPECTOT", 243, false},
    {"SPECCHRONO", 257, false}, {"CAH_PART", 242, false}, {"CAH_FORM", 219, false}, {"ACC_VOC", 133, false},
    {"PARETO", 132, false},   {"SPECDIACHRO", 123, false},
};

// The statistics window of the registry's current page, which becomes pageCourante.
TFenStatPart* fenetreCourante(TFenPrinc& f)
{
    f.pageCourante = f.gestionnaireFiches ? f.gestionnaireFiches->RetournePageCourante() : -1;
    TFenStatPart* w = f.FenStatPartPage(f.pageCourante);
    return w && w->partition() ? w : nullptr;
}

// Shows a tab of the current page's window as a sheet, recorded in the history.
void montreOnglet(TFenPrinc& f, const TFenStatPart& w, const QString& nom)
{
    const int32_t t = w.IndexOnglet(nom);
    f.AfficheFiche(f.pageCourante, t);
    f.gestionnaireFiches->MontreFiche(f.pageCourante, t);
    f.gestionnaireFiches->AjouteHistorique(f.pageCourante, t);
}

// A specificity computation with the progress gauge and the hourglass.
void calcule(TFenPrinc& f, PrimSpec& calcul)
{
    calcul.AttribGaugeSpec(f.RappelJauge());
    if (f.jauge)
        f.jauge->setValue(0);
    f.FixePasJauge(1);
    const CurseurSablier sablier;
    calcul.CalcSpecPartie(f.inclureSegmentsSpec);
}

bool estCle(const baseQuorix14& base, int32_t e)
{
    const int32_t premiere = base.Nbform() + base.Nbponct();
    return e >= premiere && e < premiere + base.Nbcle();
}

}  // namespace

// --- The partition command -----------------------------------------------------------------------

void TFenPrinc::boutonImagePartitionClick()
{
    ChoixPartition(false);
}

bool TFenPrinc::BoutonPartitionDropClick()
{
    return ChoixPartition(true);
}

bool TFenPrinc::ChoixPartition(bool depot)
{
    if (!ExigeBase())
        return false;
    delete fenChoixPart.data();
    auto* choix = new TFenChoixPart(this, Base(), tableMessages.get());
    fenChoixPart = choix;
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        choix->move(r.width() / 2 - choix->width() / 2, r.height() / 2 - choix->height() / 2);
    }
    choix->Execute();
    if (choix->confirme && choix->CleChoisie > 0)
        numCleChoisie = choix->CleChoisie;
    if (depot && !choix->confirme)
        return false;
    // A key chosen on an earlier base may name nothing on this one.
    if (numCleChoisie <= 0 || !estCle(*Base(), numCleChoisie))
        return true;

    // The gauge moves as the parts are counted, and is back at rest once their page shows.
    AvanceJauge(0);
    const bool creee = CreePartition(numCleChoisie);
    // Refused for want of parts (it said so), the key leaves the current partition as it was.
    if (!creee && (!PartitionCourante() || PartitionCourante()->Cle != numCleChoisie))
        return true;
    DecoupeSections(delimiteursSections, numCleChoisie);
    if (creee) {
        ConstruitPagePartition(numCleChoisie);
        AvanceJauge(0);
        return true;
    }
    AvanceJauge(0);
    if (!gestionnaireFiches)
        return true;
    pageCourante = gestionnaireFiches->RetournePagePartition(Base()->RetourneGraphie(numCleChoisie));
    if (pageCourante < 2)
        return true;
    // The page shows its distribution tab, and the registry's current sheet is that tab.
    AfficheFiche(pageCourante, 1);
    gestionnaireFiches->FixeFicheCourante(pageCourante, 1);
    return true;
}

bool TFenPrinc::CreePartition(int32_t cle)
{
    auto nouvelle = std::make_unique<Partition>(Base(), cle, Partition::Stockage::Auto, RappelJauge());
    // A key written without its value (<livre> for <livre=Genesis>) opens no part: the user is
    // told, rather than shown a page of none.
    if (nouvelle->NbParties == 0) {
        Signale(Message(557).arg(nouvelle->Nom), true);
        return false;
    }
    Corpus& registre = m_session.Registre();
    m_session.FixePartitionCourante(nouvelle.get());
    const bool ajoutee = registre.AjoutePartition(nouvelle);
    if (!ajoutee) {
        const int32_t i = registre.IndexPartition(nouvelle.get());
        m_session.FixePartitionCourante(i >= 0 ? registre.Partitions[size_t(i)]->partition.get() : nullptr);
    }
    return ajoutee;
}

TFenStatPart* TFenPrinc::FenStatPartPage(int32_t page) const
{
    return m_pages.Statistiques(page);
}

HoteStatPart& TFenPrinc::HoteFenStatPart()
{
    if (!hoteStatPart)
        hoteStatPart = std::make_shared<HoteStatPartFenPrinc>(*this, m_services);
    return *hoteStatPart;
}

void TFenPrinc::ConstruitPagePartition(int32_t cle)
{
    if (!PartitionCourante() || !gestionnaireFiches)
        return;
    const QString nom = Base()->retourneGraphieU(uint32_t(cle));
    const int32_t p = FenMerePageFond->count();

    for (int32_t t = 0; t < int32_t(std::size(kFichesPartition)); ++t) {
        const FichePartition& f = kFichesPartition[t];
        const QString titre = t == 0 ? Message(f.message, 0) + QStringLiteral(" : ") + nom
                                     : nom + QStringLiteral(" : ") + Message(f.message, 1);
        gestionnaireFiches->AjouteFiche(QString::fromLatin1(f.type), nom, titre, p, t, 0, f.montrer);
        if (t == 0)
            gestionnaireFiches->AjouteHistorique(p, 0);
    }
    if (config->topoTex)
        gestionnaireFiches->AjouteFiche(QStringLiteral("TOPOTEX"), nom, nom + QStringLiteral(" : ") + Message(294, 1),
                                        p, 10, 0, true);

    QWidget* onglet = PageOnglet(QStringLiteral("TabPartition") + QString::number(p));
    QFont police = onglet->font();
    police.setFamily(config->policeInterface);
    onglet->setFont(police);
    {
        const QSignalBlocker bloque(FenMerePageFond);
        FenMerePageFond->addTab(onglet, nom);
    }

    const TCouleur couleur = m_couleurs.CouleurFondPartition();
    auto* fenetre = new TFenStatPart(onglet, config->policeInterface, p, couleur, tableMessages.get(),
                                     PartitionCourante(), HoteFenStatPart());
    m_pages.AjoutePartition(p, onglet, fenetre, PartitionCourante());
    onglet->layout()->addWidget(fenetre);
    CreeGrapheVentilation(*fenetre);

    if (panneauRapport) {
        using Export = bool (TFenStatPart::*)();
        const std::pair<const char*, Export> exports[] = {
            {"STATS_PART", &TFenStatPart::ExporterPCLC},
            {"VENTIL", &TFenStatPart::ExporterVentilation},
            {"SPECTOT", &TFenStatPart::ExporterSpecifTotales},
            {"SPECCHRONO", &TFenStatPart::ExporterSpecifChrono},
            {"SPECDIACHRO", &TFenStatPart::ExporterSpecifDiachro},
        };
        for (const auto& exportation : exports) {
            const Export methode = exportation.second;
            panneauRapport->FixeConstructeur(
                QString::fromLatin1(exportation.first),
                {[this](int32_t page) { return FenStatPartPage(page) != nullptr; },
                 [this, methode](int32_t page) {
                     if (TFenStatPart* w = FenStatPartPage(page))
                         (w->*methode)();
                 }});
        }
    }

    pageCourante = m_pages.Nombre() - 1;
    fenetre->show();
    AfficheFiche(p, 0);
}

QStringList TFenPrinc::ListeNomsPartitions() const
{
    return m_pages.NomsPartitions();
}

// --- The specificity command ---------------------------------------------------------------------

void TFenPrinc::BtnSpecifsPrincClick()
{
    if (!ExigeBase() || !gestionnaireFiches)
        return;
    pageCourante = gestionnaireFiches->RetournePageCourante();
    if (pageCourante == 1)
        SpecifsGroupeSections();
    else if (pageCourante >= 2)
        SpecifsPartition();
}

void TFenPrinc::SpecifsPartition()
{
    TFenStatPart* w = FenStatPartPage(pageCourante);
    if (!w || !w->partition())
        return;
    Partition* p = w->partition();
    const int32_t nbChoisies = int32_t(std::count_if(p->PartiesSelectionnees.begin(), p->PartiesSelectionnees.end(),
                                                     [](uint8_t s) { return s != 0; }));
    TFenParamSpec dialogue(this, Base()->SegmentsAttaches() != nullptr, nbChoisies, tableMessages.get(), p);
    if (dialogue.Execute() != 1)
        return;
    minFreqSpec = dialogue.FqMin;
    seuilSpec = dialogue.Seuil;
    limiteSpec = dialogue.LimiteCalcSpec;
    inclureSegmentsSpec = dialogue.InclureSegRep;
    if (!dialogue.pasDeSelection) {
        SpecifsParParties();
        if (dialogue.SpDiachro)
            SpecifsDiachroniques();
    }
    if (dialogue.SpChrono)
        SpecifsChronologiques();
    if (dialogue.SpTot)
        SpecifsTotales();
    if (dialogue.pasDeSelection && !dialogue.SpTot && !dialogue.SpChrono)
        Signale(Message(198), false);
    if (jauge)
        jauge->setValue(0);
}

void TFenPrinc::SpecifsParParties()
{
    TFenStatPart* w = FenStatPartPage(pageCourante);
    if (!w || !w->partition())
        return;
    Partition* p = w->partition();
    QString actives, choisies;
    for (int32_t j = 0; j < p->NbParties; ++j) {
        const QString nom = Base()->RetourneGraphie(p->ContenusParties[size_t(j)]) + QStringLiteral(", ");
        if (p->PartiesActives[size_t(j)])
            actives += nom;
        if (p->PartiesSelectionnees[size_t(j)])
            choisies += nom;
    }
    // The previous list goes first, with the result it owns.
    delete fenSpecGrp.data();
    auto calcul = std::make_unique<PrimSpec>(p, minFreqSpec, seuilSpec, limiteSpec, 0);
    calcule(*this, *calcul);
    // The list docks itself as the last page of ListesGauche.
    auto* liste = new TFenSpecGrp(this, std::move(calcul), tableMessages.get(), actives, choisies,
                                  HotesListe::De(m_services.get()), &m_session);
    liste->setObjectName(QStringLiteral("OngletSpecs"));
    fenSpecGrp = liste;
}

void TFenPrinc::SpecifsDiachroniques()
{
    TFenStatPart* w = fenetreCourante(*this);
    if (!w)
        return;
    Partition* p = w->partition();
    const std::vector<uint8_t> actives = p->PartiesActives, choisies = p->PartiesSelectionnees;
    int32_t k = -1;
    for (int32_t j = 0; j < p->NbParties && k < 0; ++j)
        if (p->PartiesActives[size_t(j)] && p->PartiesSelectionnees[size_t(j)])
            k = j;
    // Without a part both active and selected every active flag stays.
    if (k >= 0)
        std::fill(p->PartiesActives.begin() + k + 1, p->PartiesActives.end(), uint8_t(0));
    auto calcul = std::make_unique<PrimSpec>(p, minFreqSpec, seuilSpec, limiteSpec, 1);
    calcule(*this, *calcul);
    p->PartiesActives = actives;
    p->PartiesSelectionnees = choisies;
    w->ChargeSpecDiachro(std::move(calcul));
    montreOnglet(*this, *w, QStringLiteral("TabSpecDiachro"));
}

void TFenPrinc::SpecifsChronologiques()
{
    TFenStatPart* w = fenetreCourante(*this);
    if (!w)
        return;
    if (!PrimSpecChr::Realisable(*w->partition())) {
        Signale(Message(597), false);
        return;
    }
    auto resultat = std::make_unique<PrimSpecChr>(w->partition(), 5, 5);
    {
        const CurseurSablier sablier;
        resultat->CalcSpecChron(inclureSegmentsSpec);
    }
    w->ChargeSpecChrono(std::move(resultat));
    montreOnglet(*this, *w, QStringLiteral("TabSpecChrono"));
}

void TFenPrinc::SpecifsTotales()
{
    TFenStatPart* w = fenetreCourante(*this);
    if (!w)
        return;
    Partition* p = w->partition();
    if (!CalcSpecTot::Realisable(*p, inclureSegmentsSpec)) {
        Signale(Message(597), false);
        return;
    }
    const int m = jauge ? jauge->maximum() : 0;
    const std::vector<uint8_t> actives = p->PartiesActives;
    std::fill(p->PartiesActives.begin(), p->PartiesActives.end(), uint8_t(1));
    // The bar's end is the computation's end: every part is scored, not only the chosen ones.
    if (jauge) {
        jauge->setValue(0);
        jauge->setMaximum(int(std::clamp<int64_t>(CalcSpecTot::NbPasJauge(*p, inclureSegmentsSpec), 1, INT_MAX)));
    }
    w->LibereCalcSpecTot();
    AfficheTexteStatut(Message(265) + u'.');
    std::unique_ptr<CalcSpecTot> calcul;
    {
        const CurseurSablier sablier;
        calcul = std::make_unique<CalcSpecTot>(p, false, false, minFreqSpec, seuilSpec, limiteSpec, RappelJauge(), 0,
                                               inclureSegmentsSpec);
    }
    if (jauge)
        jauge->setValue(0);
    FixePasJauge(1);
    AfficheTexteStatut(QString());
    p->PartiesActives = actives;
    if (jauge)
        jauge->setMaximum(m);
    w->FixeCalcSpecTot(std::move(calcul));
    // The grid lists the forms that reach the minimum the user asked for.
    w->InitGrilleSpecTot(Base()->RetourneNbFormesSupEgalFqMin(minFreqSpec), inclureSegmentsSpec);
    w->AfficheOngletSpecTot();
    montreOnglet(*this, *w, QStringLiteral("TabSpecTot"));
}
