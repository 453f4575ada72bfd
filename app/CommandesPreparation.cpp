/*
 * Puts the corpus preparation window on its tab and keeps it in step with the current text.
 * Installe makes the window when its slot holds none and refreshes it otherwise, then registers
 * its sheets if the registry lacks them and brings the tab forward. Translation and clean-up reach
 * the window only while it exists. The tab and the page control are held by reference because the
 * main window makes them after this object.
 */
#include "CommandesPreparation.h"

#include "HoteCommandes.h"
#include "ReglagesProgramme.h"
#include "HotePreparationCorpus.h"
#include "OuvertureBase.h"
#include "SessionCorpus.h"
#include "TFormPreparationCorpus.h"
#include "TexteCourant.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"
#include "preparationcorpus14.h"

#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>

CommandesPreparation::CommandesPreparation(HoteCommandes& hote, std::unique_ptr<HotePreparationCorpus> hoteFenetre,
                                           const SessionCorpus& session, QPointer<QWidget>& fenetre,
                                           QPointer<QWidget>& onglet, QTabWidget*& pages)
    : m_hote(hote),
      m_hoteFenetre(std::move(hoteFenetre)),
      m_texte(session.texteCourant),
      m_erreurCles(session.erreurCles),
      m_fenetre(fenetre),
      m_onglet(onglet),
      m_pages(pages)
{
}

CommandesPreparation::~CommandesPreparation() = default;

QString CommandesPreparation::TexteAPreparer() const
{
    // Both conditions count: a text marked as transcoded but without a UTF-8 path falls back on
    // its own path.
    if (m_texte.texteTranscode && !m_texte.cheminTexteUtf8.isEmpty())
        return m_texte.cheminTexteUtf8;
    return m_texte.cheminTexte;
}

void CommandesPreparation::Installe()
{
    auto* fenetre = qobject_cast<TFormPreparationCorpus*>(m_fenetre.data());
    if (!fenetre) {
        fenetre = new TFormPreparationCorpus(m_onglet, m_hoteFenetre.get(), m_erreurCles);
        m_fenetre = fenetre;
        m_onglet->layout()->addWidget(fenetre);
        // The blocker lives to the end of this branch, so choosing the first sheet runs no
        // page-change handler.
        const QSignalBlocker bloque(fenetre->PageControl1);
        fenetre->PageControl1->setCurrentIndex(0);
    } else {
        fenetre->ActualiseTexte(m_erreurCles);
    }
    // The registry is made again with every base: the page's sheets come back with it.
    if (gestionnaireFiches14* fiches = m_hote.Fiches(); fiches && fiches->RetourneIdFiche(0, 0) < 0) {
        // A negative id means the sheets are not registered yet, so a second text on the same
        // registry adds no duplicates.
        QStringList titres;
        for (int t = 0; t < 4; ++t)
            titres << fenetre->PageControl1->tabText(t);
        OuvertureBase::EnregistreFichesPreparation(*fiches, titres);
    }
    const int page = m_pages->indexOf(m_onglet);
    m_pages->setTabVisible(page, true);
    fenetre->show();
    // The switch is silent: no handler connected to the central pages' signals runs for it.
    const QSignalBlocker bloque(m_pages);
    m_pages->setCurrentIndex(page);
}

void CommandesPreparation::Traduit()
{
    if (auto* fenetre = qobject_cast<TFormPreparationCorpus*>(m_fenetre.data()))
        fenetre->Traduit();
}

void CommandesPreparation::NettoieFichiers()
{
    for (const QString& nom : {preparationcorpus14::kCopieTravail, preparationcorpus14::kEntreeCompteur}) {
        // No separator is added here, so one of the two strings has to bring it.
        const QString chemin = m_hote.Programme().repUtils + nom;
        if (QFileInfo(chemin).isFile())
            QFile::remove(chemin);
    }
    // Only the temporary base this run wrote: any other base is a user's.
    if (auto* fenetre = qobject_cast<TFormPreparationCorpus*>(m_fenetre.data()))
        fenetre->SupprimeBaseTemporaire();
}
