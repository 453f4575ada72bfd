/*
 * Runs the repeated-segments computation and opens the group window. CalculeSegments asks for the
 * parameters, withdraws the former segments, computes new ones and, when some are found, attaches
 * them to the base and lists them on a left page. RetireSegments undoes this, then makes the
 * windows that hold segment numbers forget them. The session owns the computation while the base
 * and the list only borrow it, so detaching and closing come before freeing.
 */
#include "CommandesSegments.h"

#include "CurseurSablier.h"
#include "FocusCommande.h"
#include "HoteCommandes.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "PagesCentrales.h"
#include "PanneauRapport.h"
#include "SegRep.h"
#include "SessionCorpus.h"
#include "TFenConfiguration.h"  // modeXT
#include "TFenGestionSelec.h"
#include "TFenPrepSR.h"
#include "TFenSelecFormes.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TfrmSR.h"
#include "baseQuorix14.h"

#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

CommandesSegments::CommandesSegments(HoteCommandes& hote, SessionCorpus& session, const PagesCentrales& pages,
                                     QPointer<QWidget>& liste,
                                     QPointer<QWidget>& groupes, QPointer<TFenSpecGrp>& specifs,
                                     QPointer<QWidget>& carte, QTabWidget*& listesGauche, QTabWidget*& pagesFond)
    : m_hote(hote),
      m_session(session),
      m_pages(pages),
      m_segments(session.segRepCourant),
      m_liste(liste),
      m_groupes(groupes),
      m_specifs(specifs),
      m_carte(carte),
      m_listesGauche(listesGauche),
      m_pagesFond(pagesFond)
{
}

TfrmSR* CommandesSegments::ListeSegments() const { return qobject_cast<TfrmSR*>(m_liste.data()); }

void CommandesSegments::RetireSegments()
{
    // A base that holds other segments than the session's is left alone. One still attached to
    // these would keep a dangling pointer once they are freed.
    baseQuorix14* base = m_session.Base();
    if (base && base->SegmentsAttaches() == m_segments.get())
        base->AssigneSR(nullptr);
    // Goes backwards because deleting a page takes it out of the tab widget and shifts the later
    // indices; going up, the page after a deleted one would be skipped.
    for (int i = m_listesGauche->count() - 1; i >= 0; --i)
        if (m_listesGauche->widget(i)->objectName() == QLatin1String("OngletSR"))
            delete m_listesGauche->widget(i);
    m_segments.reset();
    // A specificities list that holds segments names them by their number in the computation
    // just freed: it would show, drag and concord the new computation's segments of those numbers.
    if (const TFenSpecGrp* specifs = m_specifs.data(); specifs && base) {
        // Numbers up to Nbart are forms and higher ones segments. With 500 forms, a single record
        // numbered 501 deletes the whole list, while a list holding only numbers up to 500 stays.
        const int32_t nbart = base->Nbart();
        const std::vector<StructSpec>& records = specifs->Records();
        if (std::any_of(records.begin(), records.end(), [nbart](const StructSpec& r) { return r.num > nbart; }))
            delete m_specifs.data();
    }
    // The partition pages' specificity grids name segments by number in the same way.
    if (base)
        for (int32_t page = 2; page < m_pages.Nombre(); ++page)
            if (TFenStatPart* statistiques = m_pages.Statistiques(page))
                statistiques->OublieSegments(base->Nbart());
    // The segment numbers the group windows hold named the segments just freed.
    if (auto* groupe = qobject_cast<TFenSelecFormes*>(m_groupes.data()))
        groupe->OublieSegments();
    else if (auto* gestion = qobject_cast<TFenGestionSelec*>(m_groupes.data()))
        gestion->OublieSegments();
}

void CommandesSegments::QueueChangee()
{
    if (auto* gestion = qobject_cast<TFenGestionSelec*>(m_groupes.data()))
        gestion->Catalogue->Rafraichit();
}

void CommandesSegments::CalculeSegments()
{
    if (!m_hote.ExigeBase())
        return;
    baseQuorix14* base = m_session.Base();
    TFenPrepSR dialogue(m_hote.Proprietaire(), m_hote.Messages(), base);
    const int resultat = m_hote.ExecuteDialogueModal(dialogue);
    if (resultat == QDialog::Accepted) {
        const std::set<int32_t> delimiteurs = dialogue.DelimiteursCoches();
        // Declared outside the block so that the outcome is reported after the hourglass object is
        // destroyed at the closing brace.
        EtatCalculSR etat;
        {
            CurseurSablier sablier;
            m_hote.Statut().AfficheMessage(216);
            // Has to come before the assignment below, which would itself free the old
            // computation: the base would still point to it, and the comparison in RetireSegments
            // would be made with the new one and detach nothing.
            RetireSegments();
            m_segments = std::make_unique<SegRep>(base, delimiteurs, m_hote.Programme().repUtils);
            m_segments->AttribGauge(m_hote.Statut().Rappel());
            QProgressBar* jauge = m_hote.Statut().Jauge();
            if (jauge)
                jauge->setValue(0);
            etat = m_segments->CalcSegRep(dialogue.SeuilForme(), dialogue.SeuilSR());
            m_hote.Statut().AfficheTexte(QString());
            if (jauge)
                jauge->setValue(0);
            m_hote.Statut().FixePas(2);
        }
        // Nothing is attached or listed at this point, so dropping the computation is enough. It
        // is dropped last because the failure message reads the work path from it.
        if (etat != EtatCalculSR::Segments) {
            // A computation that could not write its work files found nothing it could keep.
            if (etat == EtatCalculSR::EchecFichiers)
                m_hote.Signale(m_hote.Message(580).arg(m_segments->CheminLoc()), true);
            else
                m_hote.Signale(m_hote.Message(256, 1));
            m_segments.reset();
        } else {
            // Only a computation that found segments gets here, so the base is never given one
            // that is dropped above.
            base->AssigneSR(m_segments.get());
            auto* liste = new TfrmSR(m_hote.Proprietaire(), m_hote.Messages(), m_segments.get(),
                                     m_hote.HotesFenetres());
            m_liste = liste;
            liste->setWindowTitle(m_hote.Message(24, 1));
            liste->show();
            // The new list's page is taken to be the last one of the left panel, so no other page
            // may be added between show() and the naming below.
            m_listesGauche->setCurrentIndex(m_listesGauche->count() - 1);
            FocusAuResultat(liste->ListSR);
            // RetireSegments finds the page to delete by this name; without it the list would
            // outlive the segments it points to.
            m_listesGauche->widget(m_listesGauche->count() - 1)->setObjectName(QStringLiteral("OngletSR"));
        }
    }
    // Reached after a cancelled dialog too, not only after a computation.
    m_hote.Statut().Initialise();
}

void CommandesSegments::OuvreGroupes()
{
    if (!m_hote.ExigeBase())
        return;
    // An existing window is shown again as it is. modeXT is consulted only when the slot is empty,
    // so changing the mode does not replace a window already made.
    if (!m_groupes) {
        const std::vector<baseQuorix14*>& bases = m_session.Registre().Bases;
        baseQuorix14* premiere = bases.empty() ? nullptr : bases.front();
        if (modeXT)
            m_groupes =
                new TFenGestionSelec(m_hote.Proprietaire(), premiere, m_hote.HotesFenetres());
        else
            m_groupes = new TFenSelecFormes(m_hote.Proprietaire(), m_hote.Messages(), m_session.PartitionCourante(),
                                            premiere, m_hote.HotesFenetres());
    }
    QWidget* fenetre = m_groupes.data();
    // Shown first: the place depends on the size its layout gives it.
    fenetre->show();
    // At the right of the left panel, level with the top of the section map's drawing (the top
    // of the central pages while there is no map).
    QWidget* dessin = m_carte ? m_carte->findChild<QWidget*>(QStringLiteral("PaintBox1")) : nullptr;
    // A map that exists but is hidden counts as no map, and the central pages give the height
    // instead.
    QWidget* repere = dessin && dessin->isVisible() ? dessin : m_pagesFond;
    // Both widgets are measured in screen coordinates: a left panel starting at x = 100 and 300
    // wide puts the window at x = 402, leaving a gap of 2.
    QPoint position(m_listesGauche->mapToGlobal(QPoint(0, 0)).x() + m_listesGauche->width() + 2,
                    repere->mapToGlobal(QPoint(0, 0)).y());
    // Never past the screen's edge.
    if (const QScreen* ecran = m_hote.Proprietaire()->screen()) {
        const QRect zone = ecran->availableGeometry();
        const QSize taille = fenetre->frameGeometry().size();
        // On a screen from 0 to 1919, a window 800 wide asked for at x = 1400 is brought back to
        // 1119. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires; a window wider than the screen therefore starts at its left edge.
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - taille.width())));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - taille.height())));
    }
    fenetre->move(position);
    fenetre->raise();
    fenetre->activateWindow();
}
