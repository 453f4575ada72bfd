/*
 * Carries out two commands: choosing a key to partition the corpus by, and computing specificities
 * on the page shown. Choisit has Cree make and register the partition, then has ConstruitPage
 * build its page, or returns to the existing page when the registry already holds it. Specificites
 * leaves page 1 to the host and handles partition pages itself: the dialog's thresholds go into
 * members, which the calculations then read. The calculations and MontreOnglet also rely on
 * m_pageCourante being set beforehand.
 */
#include "CommandesPartition.h"

#include "CalcSpecTot.h"
#include "Configuration.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "FocusCommande.h"
#include "HoteCommandes.h"
#include "HoteStatPartCommandes.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "HoteStatPart.h"
#include "PagesCentrales.h"
#include "Palette.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "SessionCorpus.h"
#include "TFenChoixPart.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <climits>

namespace {


// While a computation of `nbPas` gauge steps runs: the bar goes from 0 to its end, the status
// line says what runs; both are as they were after.
class JaugeCalcul {
public:
    // The bar may be null; the step and the status text are set all the same.
    JaugeCalcul(HoteCommandes& hote, int64_t nbPas, const QString& statut) : m_hote(hote), m_jauge(hote.Statut().Jauge())
    {
        if (m_jauge) {
            // Kept before it is overwritten, for the destructor to put back.
            m_maximum = m_jauge->maximum();
            m_jauge->setValue(0);
            // The step count has 64 bits and the bar takes an int. 3000000000 steps become
            // 2147483647, and 0 becomes 1, because Qt shows a bar ranging from 0 to 0 as a busy
            // indicator.
            m_jauge->setMaximum(int(std::clamp<int64_t>(nbPas, 1, INT_MAX)));
        }
        m_hote.Statut().FixePas(1);
        m_hote.Statut().AfficheTexte(statut);
    }
    // A copy would reset the bar a second time, perhaps in the middle of another calculation.
    JaugeCalcul(const JaugeCalcul&) = delete;
    JaugeCalcul& operator=(const JaugeCalcul&) = delete;
    ~JaugeCalcul()
    {
        if (m_jauge) {
            // The value goes back to 0 before the maximum, so that it never lies above a smaller
            // restored one.
            m_jauge->setValue(0);
            m_jauge->setMaximum(m_maximum);
        }
        m_hote.Statut().FixePas(1);
        m_hote.Statut().AfficheTexte(QString());
    }

private:
    HoteCommandes& m_hote;
    QProgressBar* m_jauge;
    int m_maximum = 0;
};

// The sheets of a partition page, by tab: kind, message of the title, whether it shows at once.
struct FichePartition {
    const char* type;
    int32_t message;
    bool montrer;
};
// A row's index is the tab number given to the registry, so the order of the rows must follow the
// tabs of the partition page. VENTIL, for instance, is row 1, and Choisit shows tab 1 for the
// distribution.
const FichePartition kFichesPartition[] = {
    {"STATS_PART", 98, true}, {"VENTIL", 42, true},     {"AFC", 127, false},     {"SPECTOT", 243, false},
    {"SPECCHRONO", 257, false}, {"CAH_PART", 242, false}, {"CAH_FORM", 219, false}, {"ACC_VOC", 133, false},
    {"PARETO", 132, false},   {"SPECDIACHRO", 123, false},
};

bool estCle(const baseQuorix14& base, int32_t e)
{
    // Keys are numbered after the forms and the punctuation marks. With 1000 forms, 10 marks and 3
    // keys, 1010 to 1012 are keys and 1013 is not.
    const int32_t premiere = base.Nbform() + base.Nbponct();
    return e >= premiere && e < premiere + base.Nbcle();
}

}  // namespace

CommandesPartition::CommandesPartition(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages,
                                       Palette& couleurs, QPointer<TFenSpecGrp>& specifs, QTabWidget*& pagesFond)
    : m_hote(hote),
      m_session(session),
      m_pages(pages),
      m_couleurs(couleurs),
      m_pageCourante(session.pageCourante),
      m_cleChoisie(session.numCleChoisie),
      m_minFreqSpec(session.minFreqSpec),
      m_limiteSpec(session.limiteSpec),
      m_delimiteursSections(session.delimiteursSections),
      m_specifs(specifs),
      m_pagesFond(pagesFond),
      m_hoteStatPart(std::make_unique<HoteStatPartCommandes>(*this, hote, session, pages))
{
}

CommandesPartition::~CommandesPartition() = default;

// --- The partition command -----------------------------------------------------------------------

bool CommandesPartition::Choisit(bool depot)
{
    // The result is false without a base, without keys, or when the dialog opened by a drop is not
    // confirmed. The later exits give true, even when no page could be shown.
    if (!m_hote.ExigeBase())
        return false;
    // An empty list of keys would leave the user with an OK that does nothing.
    if (m_session.Base()->Nbcle() <= 0) {
        m_hote.Signale(m_hote.Message(661), true);
        return false;
    }
    // A dialog left from an earlier call is deleted before the new one takes the slot.
    delete m_choixPart.data();
    auto* choix = new TFenChoixPart(m_hote.Proprietaire(), m_session.Base(), m_hote.Messages(), m_hote.Utilisateur());
    m_choixPart = choix;
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        // Centred on the primary screen: on a width of 1920, a dialog 400 wide is placed at 960 -
        // 200 = 760.
        choix->move(r.width() / 2 - choix->width() / 2, r.height() / 2 - choix->height() / 2);
    }
    choix->Execute();
    // Without confirmation the key chosen earlier stays, and a command that did not come from a
    // drop goes on with it.
    if (choix->confirme && choix->CleChoisie > 0)
        m_cleChoisie = choix->CleChoisie;
    if (depot && !choix->confirme)
        return false;
    // A key chosen on an earlier base may name nothing on this one.
    if (m_cleChoisie <= 0 || !estCle(*m_session.Base(), m_cleChoisie))
        return true;

    // The gauge moves as the parts are counted, and is back at rest once their page shows.
    m_hote.Statut().Avance(0);
    const bool creee = Cree(m_cleChoisie);
    // Refused for want of parts (it said so), the key leaves the current partition as it was.
    const Partition* courante = m_session.PartitionCourante();
    // Cree returns false in two cases. For a partition already registered it has made that one
    // current, so the keys match and its page is shown below; for a key without parts, a missing
    // current partition or one of another key ends the command here.
    if (!creee && (!courante || courante->Cle != m_cleChoisie))
        return true;
    // The sections are cut again on the key for a known partition as well as for a new one.
    m_hote.DecoupeSections(m_delimiteursSections, m_cleChoisie);
    if (creee) {
        ConstruitPage(m_cleChoisie);
        m_hote.Statut().Avance(0);
        return true;
    }
    m_hote.Statut().Avance(0);
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!fiches)
        return true;
    // The page is looked up by the key's written form. A result below 2 is not a partition page,
    // so nothing is shown.
    m_pageCourante = fiches->RetournePagePartition(m_session.Base()->RetourneGraphie(m_cleChoisie));
    if (m_pageCourante < 2)
        return true;
    // The page shows its distribution tab, and the registry's current sheet is that tab.
    m_hote.AfficheFiche(m_pageCourante, 1);
    fiches->FixeFicheCourante(m_pageCourante, 1);
    return true;
}

bool CommandesPartition::Cree(int32_t cle)
{
    // The parts are counted in this constructor, which is why it receives the gauge's callback.
    // True is returned only when the registry took the new partition.
    auto nouvelle = std::make_unique<Partition>(m_session.Base(), cle, Partition::Stockage::Auto, m_hote.Statut().Rappel());
    // A key written without its value (<livre> for <livre=Genesis>) opens no part: the user is
    // told, rather than shown a page of none.
    if (nouvelle->NbParties == 0) {
        m_hote.Signale(m_hote.Message(557).arg(nouvelle->Nom), true);
        return false;
    }
    Corpus& registre = m_session.Registre();
    // Made current before the registry is offered the partition, since nouvelle may no longer hold
    // it afterwards.
    m_session.FixePartitionCourante(nouvelle.get());
    const bool ajoutee = registre.AjoutePartition(nouvelle);
    if (!ajoutee) {
        // The refused partition is destroyed when this method returns, so the current pointer must
        // leave it: it goes to the registered equivalent, or to null if none is found. Otherwise
        // the session would keep a dangling pointer.
        const int32_t i = registre.IndexPartition(nouvelle.get());
        m_session.FixePartitionCourante(i >= 0 ? registre.Partitions[size_t(i)]->partition.get() : nullptr);
    }
    return ajoutee;
}

void CommandesPartition::ConstruitPage(int32_t cle)
{
    gestionnaireFiches14* fiches = m_hote.Fiches();
    Partition* partition = m_session.PartitionCourante();
    if (!partition || !fiches)
        return;
    const Configuration& reglages = *m_hote.Programme().config;
    const QString nom = m_session.Base()->retourneGraphieU(uint32_t(cle));
    // Taken before the tab is added, so it is the index the new tab will have: with three tabs
    // present, p is 3. The sheets, the window and the page list are all given this number.
    const int32_t p = m_pagesFond->count();

    for (int32_t t = 0; t < int32_t(std::size(kFichesPartition)); ++t) {
        const FichePartition& f = kFichesPartition[t];
        // The first sheet's title puts the message before the key's name; the others put the name
        // first.
        const QString titre = t == 0 ? m_hote.Message(f.message, 0) + QStringLiteral(" : ") + nom
                                     : nom + QStringLiteral(" : ") + m_hote.Message(f.message, 1);
        fiches->AjouteFiche(QString::fromLatin1(f.type), nom, titre, p, t, 0, f.montrer);
        if (t == 0)
            fiches->AjouteHistorique(p, 0);
    }
    if (reglages.topoTex)
        fiches->AjouteFiche(QStringLiteral("TOPOTEX"), nom, nom + QStringLiteral(" : ") + m_hote.Message(294, 1), p,
                            10, 0, true);

    QWidget* onglet = PageOnglet(QStringLiteral("TabPartition") + QString::number(p));
    // A copy of the page's font with another family, so the size and style stay as they were.
    QFont police = onglet->font();
    police.setFamily(reglages.policeInterface);
    onglet->setFont(police);
    {
        // The page control's signals are held back while the tab is added, so that no handler runs
        // for a page whose window does not exist yet.
        const QSignalBlocker bloque(m_pagesFond);
        m_pagesFond->addTab(onglet, nom);
    }

    const TCouleur couleur = m_couleurs.CouleurFondPartition();
    auto* fenetre =
        new TFenStatPart(onglet, reglages.policeInterface, p, couleur, m_hote.Messages(), partition, *m_hoteStatPart);
    // The window is entered under p before the export lambdas and the display below look it up by
    // page.
    m_pages.AjoutePartition(p, onglet, fenetre, partition);
    onglet->layout()->addWidget(fenetre);
    m_hote.CreeGrapheVentilation(*fenetre);

    if (PanneauRapport* panneau = m_hote.Panneau()) {
        using Export = bool (TFenStatPart::*)();
        const std::pair<const char*, Export> exports[] = {
            {"STATS_PART", &TFenStatPart::ExporterPCLC},
            {"VENTIL", &TFenStatPart::ExporterVentilation},
            {"SPECTOT", &TFenStatPart::ExporterSpecifTotales},
            {"SPECCHRONO", &TFenStatPart::ExporterSpecifChrono},
            {"SPECDIACHRO", &TFenStatPart::ExporterSpecifDiachro},
        };
        // The lambdas find the window from the page they are given instead of holding this one, so
        // they serve whichever partition page the report command is run on.
        for (const auto& exportation : exports) {
            // Copied so that the lambda captures the method by value; the table itself is gone
            // once this block ends.
            const Export methode = exportation.second;
            panneau->FixeConstructeur(QString::fromLatin1(exportation.first),
                                      {[this](int32_t page) { return m_pages.Statistiques(page) != nullptr; },
                                       [this, methode](int32_t page) {
                                           if (TFenStatPart* w = m_pages.Statistiques(page))
                                               (w->*methode)();
                                       }});
        }
    }

    m_pageCourante = m_pages.Nombre() - 1;
    fenetre->show();
    m_hote.AfficheFiche(p, 0);
    // The user goes on in the parts' grid.
    FocusAuResultat(fenetre->GrdPCLC);
}

// --- The specificity command ---------------------------------------------------------------------

void CommandesPartition::Specificites()
{
    if (!m_hote.ExigeBase())
        return;
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!fiches)
        return;
    // On page 0 neither branch applies and the command ends without a word.
    m_pageCourante = fiches->RetournePageCourante();
    if (m_pageCourante == 1)
        m_hote.SpecifsGroupeSections();
    else if (m_pageCourante >= 2)
        SpecifsPartition();
}

TFenStatPart* CommandesPartition::FenetreCourante()
{
    // The page is read again for each calculation, and this also sets the m_pageCourante that
    // MontreOnglet uses afterwards. The result is null when the page has no window or its window
    // has no partition.
    m_pageCourante = HoteStatPartCommandes::PageFiches(m_hote);
    TFenStatPart* w = m_pages.Statistiques(m_pageCourante);
    return w && w->partition() ? w : nullptr;
}

void CommandesPartition::MontreOnglet(const TFenStatPart& fenetre, const QString& nom)
{
    // The tab number comes from the window's own tab names, and m_pageCourante must already be
    // that window's page.
    const int32_t t = fenetre.IndexOnglet(nom);
    m_hote.AfficheFiche(m_pageCourante, t);
    gestionnaireFiches14* fiches = m_hote.Fiches();
    fiches->MontreFiche(m_pageCourante, t);
    fiches->AjouteHistorique(m_pageCourante, t);
}

void CommandesPartition::Calcule(PrimSpec& calcul)
{
    // The callback must be attached before the calculation starts, or the bar would not follow it.
    calcul.AttribGaugeSpec(m_hote.Statut().Rappel());
    if (QProgressBar* jauge = m_hote.Statut().Jauge())
        jauge->setValue(0);
    m_hote.Statut().FixePas(1);
    // Lives until the method returns, and so covers the whole calculation.
    const CurseurSablier sablier;
    calcul.CalcSpecPartie(m_inclureSegmentsSpec);
}

void CommandesPartition::SpecifsPartition()
{
    TFenStatPart* w = m_pages.Statistiques(m_pageCourante);
    if (!w || !w->partition())
        return;
    Partition* p = w->partition();
    // The flags are bytes, and a nonzero one means the part is selected. The dialog is given their
    // number.
    const int32_t nbChoisies = int32_t(std::count_if(p->PartiesSelectionnees.begin(), p->PartiesSelectionnees.end(),
                                                     [](uint8_t s) { return s != 0; }));
    TFenParamSpec dialogue(m_hote.Proprietaire(), m_session.Base()->SegmentsAttaches() != nullptr, nbChoisies,
                           m_hote.Messages(), p, m_hote.Utilisateur());
    // Any other result leaves the thresholds of the previous run untouched.
    if (dialogue.Execute() != 1)
        return;
    m_minFreqSpec = dialogue.FqMin;
    m_seuilSpec = dialogue.Seuil;
    m_limiteSpec = dialogue.LimiteCalcSpec;
    m_inclureSegmentsSpec = dialogue.InclureSegRep;
    // The diachronic calculation is nested here because it starts from a selected part. The
    // chronological and total ones can run without a selection.
    if (!dialogue.pasDeSelection) {
        SpecifsParParties();
        if (dialogue.SpDiachro)
            SpecifsDiachroniques();
    }
    if (dialogue.SpChrono)
        SpecifsChronologiques();
    if (dialogue.SpTot)
        SpecifsTotales();
    // Nothing was selected and neither calculation that does without a selection was asked for, so
    // the user is told instead of seeing no effect.
    if (dialogue.pasDeSelection && !dialogue.SpTot && !dialogue.SpChrono)
        m_hote.Signale(m_hote.Message(198), false);
    if (QProgressBar* jauge = m_hote.Statut().Jauge())
        jauge->setValue(0);
}

void CommandesPartition::SpecifsParParties()
{
    TFenStatPart* w = m_pages.Statistiques(m_pageCourante);
    if (!w || !w->partition())
        return;
    Partition* p = w->partition();
    const baseQuorix14* base = m_session.Base();
    // Names for the list's display, each followed by a comma and a space, the last one too: parts
    // A and C give "A, C, ". A part both active and selected appears in both strings.
    QString actives, choisies;
    for (int32_t j = 0; j < p->NbParties; ++j) {
        const QString nom = base->RetourneGraphie(p->ContenusParties[size_t(j)]) + QStringLiteral(", ");
        if (p->PartiesActives[size_t(j)])
            actives += nom;
        if (p->PartiesSelectionnees[size_t(j)])
            choisies += nom;
    }
    // The previous list goes first, with the result it owns.
    delete m_specifs.data();
    auto calcul = std::make_unique<PrimSpec>(p, m_minFreqSpec, m_seuilSpec, m_limiteSpec, 0);
    // Run before the list is built, since the list takes ownership of the finished result.
    Calcule(*calcul);
    // The list docks itself as the last page of the left panel.
    auto* liste = new TFenSpecGrp(m_hote.Proprietaire(), std::move(calcul), m_hote.Messages(), actives, choisies,
                                  m_hote.HotesFenetres());
    liste->setObjectName(QStringLiteral("OngletSpecs"));
    m_specifs = liste;
    FocusAuResultat(liste->ListeSpecifs);
}

void CommandesPartition::SpecifsDiachroniques()
{
    TFenStatPart* w = FenetreCourante();
    if (!w)
        return;
    Partition* p = w->partition();
    // Copies of the user's choices, because the calculation runs on altered flags.
    const std::vector<uint8_t> actives = p->PartiesActives, choisies = p->PartiesSelectionnees;
    // k becomes the first part both active and selected, and the parts after it are switched off
    // for the calculation. With five active parts, of which 2 and 4 are selected (counting from
    // 0), k is 2 and the active flags become 1 1 1 0 0.
    int32_t k = -1;
    for (int32_t j = 0; j < p->NbParties && k < 0; ++j)
        if (p->PartiesActives[size_t(j)] && p->PartiesSelectionnees[size_t(j)])
            k = j;
    // Without a part both active and selected every active flag stays.
    if (k >= 0)
        std::fill(p->PartiesActives.begin() + k + 1, p->PartiesActives.end(), uint8_t(0));
    auto calcul = std::make_unique<PrimSpec>(p, m_minFreqSpec, m_seuilSpec, m_limiteSpec, 1);
    Calcule(*calcul);
    // Put back before the window receives the result, so that it finds the user's own flags when
    // it fills its tab.
    p->PartiesActives = actives;
    p->PartiesSelectionnees = choisies;
    w->ChargeSpecDiachro(std::move(calcul));
    MontreOnglet(*w, QStringLiteral("TabSpecDiachro"));
    FocusAuResultat(w->GridDiachro);
}

void CommandesPartition::SpecifsChronologiques()
{
    TFenStatPart* w = FenetreCourante();
    if (!w)
        return;
    // Checked before the dialog's values are used, so a refusal leaves the tab's previous result
    // in place.
    if (!PrimSpecChr::Realisable(*w->partition())) {
        m_hote.Signale(m_hote.Message(597), false);
        return;
    }
    // The dialog's threshold and minimum frequency, which the tab's report states.
    auto resultat = std::make_unique<PrimSpecChr>(w->partition(), m_seuilSpec, m_minFreqSpec);
    {
        const CurseurSablier sablier;
        // The bar's end is the step count for this partition, with or without segments. Cursor and
        // gauge both end with this block, before the tab is filled.
        const JaugeCalcul jauge(m_hote, PrimSpecChr::NbPasJauge(*w->partition(), m_inclureSegmentsSpec),
                                m_hote.Message(632) + u'.');
        resultat->AttribGaugeSpec(m_hote.Statut().Rappel());
        resultat->CalcSpecChron(m_inclureSegmentsSpec);
    }
    w->ChargeSpecChrono(std::move(resultat));
    MontreOnglet(*w, QStringLiteral("TabSpecChrono"));
    FocusAuResultat(w->GridSC);
}

void CommandesPartition::SpecifsTotales()
{
    TFenStatPart* w = FenetreCourante();
    if (!w)
        return;
    Partition* p = w->partition();
    if (!CalcSpecTot::Realisable(*p, m_inclureSegmentsSpec)) {
        m_hote.Signale(m_hote.Message(597), false);
        return;
    }
    // The flags are saved because every part is made active for the calculation: 1 0 1 becomes 1 1
    // 1, and 1 0 1 comes back after it.
    const std::vector<uint8_t> actives = p->PartiesActives;
    std::fill(p->PartiesActives.begin(), p->PartiesActives.end(), uint8_t(1));
    w->LibereCalcSpecTot();
    // Declared outside the block so that the result outlives the cursor and the gauge.
    std::unique_ptr<CalcSpecTot> calcul;
    {
        const CurseurSablier sablier;
        // The bar's end is the computation's end: every part is scored, not only the chosen ones.
        const JaugeCalcul jauge(m_hote, CalcSpecTot::NbPasJauge(*p, m_inclureSegmentsSpec), m_hote.Message(265) + u'.');
        // The constructor itself does the calculation, with no separate call after it, so the
        // gauge must already be set up here.
        calcul = std::make_unique<CalcSpecTot>(p, false, false, m_minFreqSpec, m_seuilSpec, m_limiteSpec,
                                               m_hote.Statut().Rappel(), 0, m_inclureSegmentsSpec);
    }
    // The user's active parts return before the window takes the result and fills its grid.
    p->PartiesActives = actives;
    w->FixeCalcSpecTot(std::move(calcul));
    // The grid lists the forms that reach the minimum the user asked for.
    w->InitGrilleSpecTot(m_session.Base()->RetourneNbFormesSupEgalFqMin(m_minFreqSpec), m_inclureSegmentsSpec);
    w->AfficheOngletSpecTot();
    MontreOnglet(*w, QStringLiteral("TabSpecTot"));
    FocusAuResultat(w->GridTFG);
}
