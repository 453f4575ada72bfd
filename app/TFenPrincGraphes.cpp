// The main window's charts: the vocabulary growth and the Zipf curve on the corpus page, and the
// distribution chart of each partition page (the terms reach it through TFenPrincRoutage.cpp).

#include "TFenPrinc.h"

#include "Configuration.h"
#include "Corpus.h"
#include "InterfaceFenPrinc.h"
#include "KVXE2userlang.h"
#include "Rapport.h"
#include "ServicesFenPrinc.h"
#include "TFenAccVoc.h"
#include "TFenDicNum.h"
#include "TFenGrapheTgen.h"
#include "TFenStatPart.h"
#include "TFenZipf.h"
#include "TOngletsCouleur.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// What the chart windows ask of the main window.
class HoteGrapheFenPrinc : public HoteGraphe {
public:
    explicit HoteGrapheFenPrinc(TFenPrinc& fen) : m_fen(fen) {}

    TCouleur CouleurFond() const override { return m_fen.config->couleurFondGraphiques; }
    void FixeCouleurFond(TCouleur couleur) override { m_fen.config->couleurFondGraphiques = couleur; }
    QString PoliceResultats() const override { return m_fen.config->policeResultats; }
    TCouleur AvanceCouleur() override { return m_fen.AvanceCouleur(); }
    bool CouleurFigee() const override { return m_fen.CouleurFigee(); }
    int32_t LimiteSpec() const override { return m_fen.limiteSpec; }
    bool EnregistreImage(const QImage& image, const QString& nom) override { return m_fen.EnregistreImage(image, nom); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_fen.AfficheIntervallesCarte(intervalles, false);
    }
    void SignaleErreur(const QString& texte) override { m_fen.Avertit(texte, true); }
    const Corpus* Registre() const override { return &m_fen.Session().Registre(); }
    Rapport* RapportOuvert() const override { return m_fen.Session().RapportCourant(); }

private:
    TFenPrinc& m_fen;
};

}  // namespace

bool TFenPrinc::CouleurFigee() const
{
    return m_services && m_services->couleurFigee;
}

HoteGraphe& TFenPrinc::HoteGraphes()
{
    if (!hoteGraphes)
        hoteGraphes = std::make_shared<HoteGrapheFenPrinc>(*this);
    return *hoteGraphes;
}

// --- Vocabulary growth and Zipf on the corpus page ---------------------------------------------------

namespace {

// Shows a tab of the corpus page as a sheet, recorded in the history.
void montreOngletCorpus(TFenPrinc& f, const QString& nom)
{
    const int32_t t = f.IndexOngletCorpus(nom);
    if (f.fenStatCorpus)
        f.fenStatCorpus->PageControlStatCorpus->setTabVisible(t, true);
    f.AfficheFiche(1, t);
    if (f.gestionnaireFiches) {
        f.gestionnaireFiches->MontreFiche(1, t);
        f.gestionnaireFiches->AjouteHistorique(1, t);
    }
}

// The add-to-report command on a sheet of that kind runs the window's export.
void inscritRapport(TFenPrinc& f, const QString& type, QPointer<QWidget> TFenPrinc::*fenetre, const char* exporte)
{
    if (f.panneauRapport)
        f.panneauRapport->FixeConstructeur(type, {[&f, fenetre](int32_t) { return (f.*fenetre) != nullptr; },
                                                  [&f, fenetre, exporte](int32_t) {
                                                      if (QWidget* w = (f.*fenetre).data())
                                                          QMetaObject::invokeMethod(w, exporte);
                                                  }});
}

}  // namespace

void TFenPrinc::BoutonAccVocClick()
{
    if (ExigeBase())
        OuvreAccVoc(true);
}

void TFenPrinc::SpeedButtonAccVocClick()
{
    BoutonAccVocClick();
}

void TFenPrinc::OuvreAccVoc(bool calcule)
{
    delete fenAccVoc.data();
    QWidget* onglet = fenStatCorpus ? fenStatCorpus->TabAccVoc : nullptr;
    if (!onglet || !Base())
        return;
    auto* fenetre = new TFenAccVoc(onglet, tableMessages.get(), Base(), HoteGraphes());
    PlaceDansOnglet(onglet, fenetre);
    fenAccVoc = fenetre;
    if (calcule)
        fenetre->CalculeSeries();
    fenetre->show();
    inscritRapport(*this, QStringLiteral("ACC_VOC"), &TFenPrinc::fenAccVoc, "ExporteGrapheAV");
    montreOngletCorpus(*this, QStringLiteral("TabAccVoc"));
}

void TFenPrinc::BoutonAccVocDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    accepte = false;
    // Opened without its curves.
    if (!OuvreAuSurvol(ouvrirAccVocAuSurvol, fenAccVoc, [this] { OuvreAccVoc(false); }))
        return;
    if (auto* f = qobject_cast<TFenAccVoc*>(fenAccVoc.data()))
        accepte = f->GrapheAVDragOver(emetteur, source);
}

void TFenPrinc::BoutonAccVocDragDrop(QObject* emetteur, TQuorixDragObject& source)
{
    if (!ExigeBase())
        return;
    if (!fenAccVoc)
        OuvreAccVoc(false);
    auto* f = qobject_cast<TFenAccVoc*>(fenAccVoc.data());
    if (!f)
        return;
    f->GrapheAVDragDrop(emetteur, source);
    const int32_t t = IndexOngletCorpus(QStringLiteral("TabAccVoc"));
    AfficheFiche(1, t);
    if (gestionnaireFiches)
        gestionnaireFiches->MontreFiche(1, t);
}

void TFenPrinc::SpeedButtonParetoClick()
{
    if (!ExigeBase())
        return;
    delete fenZipf.data();
    QWidget* onglet = fenStatCorpus ? fenStatCorpus->TabPareto : nullptr;
    if (!onglet)
        return;
    auto* fenetre = new TFenZipf(onglet, tableMessages.get(), Base(), HoteGraphes());
    PlaceDansOnglet(onglet, fenetre);
    fenZipf = fenetre;
    fenetre->TraceCourbeCorpus();
    fenetre->show();
    inscritRapport(*this, QStringLiteral("PARETO"), &TFenPrinc::fenZipf, "ExporteGrapheZipf");
    montreOngletCorpus(*this, QStringLiteral("TabPareto"));
}

// --- Distribution charts of the partition pages ------------------------------------------------------

void TFenPrinc::CreeGrapheVentilation(TFenStatPart& fenetre)
{
    // Parentless: docking it puts it in the tab's layout.
    fenetre.FixeFenVentilation(
        new TFenGrapheTgen(nullptr, fenetre.CouleurFenetre(), tableMessages.get(), fenetre.partition(), HoteGraphes()));
    if (auto* f = qobject_cast<TFenAccVoc*>(fenAccVoc.data()))
        f->ChargeParts();
}
