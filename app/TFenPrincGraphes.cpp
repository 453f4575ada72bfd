// The main window's charts: the vocabulary growth and the Zipf curve on the corpus page, and the
// distribution chart of each partition page (the terms reach it through TFenPrincRoutage.cpp).

#include "TFenPrinc.h"

#include "Configuration.h"
#include "InterfaceFenPrinc.h"
#include "KVXE2userlang.h"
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

HoteGraphe TFenPrinc::HoteGraphes()
{
    HoteGraphe h;
    h.couleurFond = [this] { return config->couleurFondGraphiques; };
    h.fixeCouleurFond = [this](TCouleur c) { config->couleurFondGraphiques = c; };
    h.policeResultats = [this] { return config->policeResultats; };
    h.avanceCouleur = [this] { return AvanceCouleur(); };
    h.couleurFigee = [this] { return m_services && m_services->couleurFigee; };
    h.limiteSpec = [this] { return limiteSpec; };
    h.enregistreImage = [this](const QImage& image, const QString& nom) { return EnregistreImage(image, nom); };
    h.afficheIntervallesCarte = [this](const std::vector<std::pair<int32_t, int32_t>>& intervalles) {
        AfficheIntervallesCarte(intervalles, false);
    };
    h.signaleErreur = [this](const QString& texte) { Signale(texte, true); };
    return h;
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
