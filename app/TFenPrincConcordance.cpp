// The main window's concordance command: the concordance window on the corpus page's tab, and
// the terms dropped on the command.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "TFenConcor.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QTabWidget>

#include <utility>
#include <vector>

int32_t TFenPrinc::IndexOngletCorpus(const QString& nom) const
{
    const TFormStatCorpus* corpus = fenStatCorpus;
    if (!corpus || !corpus->PageControlStatCorpus)
        return 0;
    for (int i = 0; i < corpus->PageControlStatCorpus->count(); ++i)
        if (corpus->PageControlStatCorpus->widget(i)->objectName() == nom)
            return i;
    return 0;
}

namespace {

// The concordance's host: the main window's settings, palette, gauge, section map and session.
class HoteConcordanceFenPrinc : public HoteConcordance {
public:
    explicit HoteConcordanceFenPrinc(TFenPrinc& fenetre) : m_fenetre(fenetre) {}

    QString PoliceResultats() const override { return m_fenetre.config->policeResultats; }
    int32_t TaillePoliceResultats() const override { return m_fenetre.config->taillePoliceResultats; }
    QString DirectionTexte() const override { return m_fenetre.config->directionTexte; }
    QString DossierOutils() const override { return m_fenetre.repUtils; }
    TCouleur CouleurCourante() const override { return m_fenetre.CouleurCourante(); }
    void AfficheOccurrencesCarte(const std::vector<int32_t>& positions) override
    {
        m_fenetre.AfficheOccurrencesCarte(positions);
    }
    void SignaleErreur(const QString& texte) override
    {
        static_cast<HoteParametrageCorpus&>(m_fenetre).Signale(texte, true);
    }
    std::function<void(int32_t)> Jauge() const override { return m_fenetre.RappelJauge(); }
    const Corpus* Registre() const override { return &m_fenetre.Session().Registre(); }
    Rapport* RapportCourant() const override { return m_fenetre.Session().RapportCourant(); }

private:
    TFenPrinc& m_fenetre;
};

}  // namespace

void TFenPrinc::BoutonConcorDropClick()
{
    if (!ExigeBase())
        return;
    auto* concor = qobject_cast<TFenConcor*>(fenConcor.data());
    if (!concor) {
        QWidget* onglet = fenStatCorpus ? fenStatCorpus->TabConcordances : nullptr;
        concor = new TFenConcor(onglet, tableMessages.get(), Base(), std::make_unique<HoteConcordanceFenPrinc>(*this));
        concor->setWindowFlags(Qt::Widget);
        if (onglet)
            PlaceDansOnglet(onglet, concor);
        fenConcor = concor;
        if (panneauRapport)
            panneauRapport->FixeConstructeur(
                QStringLiteral("CONCORDANCES"),
                {[this](int32_t) { return qobject_cast<TFenConcor*>(fenConcor.data()) != nullptr; },
                 [this](int32_t) {
                     if (auto* c = qobject_cast<TFenConcor*>(fenConcor.data()))
                         c->AjouteAuRapport();
                 }});
    } else if (concor->Base() != Base()) {
        // A window left on a replaced base starts afresh on the current one.
        concor->FixeBase(Base());
    }
    concor->show();
    const int32_t t = IndexOngletCorpus(QStringLiteral("TabConcordances"));
    if (fenStatCorpus)
        fenStatCorpus->PageControlStatCorpus->setTabVisible(t, true);
    if (gestionnaireFiches) {
        gestionnaireFiches->MontreFiche(1, t);
        gestionnaireFiches->AjouteHistorique(1, t);
    }
    AfficheFiche(1, t);
}

void TFenPrinc::BoutonConcorDropDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    // The window takes the test; until it exists nothing is accepted.
    accepte = false;
    if (!OuvreAuSurvol(ouvrirConcorAuSurvol, fenConcor, [this] { BoutonConcorDropClick(); }))
        return;
    if (auto* concor = qobject_cast<TFenConcor*>(fenConcor.data()))
        accepte = concor->ConcorEditHTMLDragOver(emetteur, source);
}

void TFenPrinc::BoutonConcorDropDragDrop(QObject* emetteur, TQuorixDragObject& source)
{
    if (!ExigeBase())
        return;
    auto* concor = qobject_cast<TFenConcor*>(fenConcor.data());
    // A drop that comes before any drag-over (a command of another window) opens the window.
    if (!concor || concor->Base() != Base()) {
        BoutonConcorDropClick();
        concor = qobject_cast<TFenConcor*>(fenConcor.data());
        if (!concor)
            return;
    }
    concor->ConcorEditHTMLDragDrop(emetteur, source);
    const int32_t t = IndexOngletCorpus(QStringLiteral("TabConcordances"));
    if (gestionnaireFiches)
        gestionnaireFiches->MontreFiche(1, t);
    AfficheFiche(1, t);
}
