// The main window's repeated-segments command (parameters, computation, the segment list) and
// its group command (the form-group window or the selection manager).

#include "TFenPrinc.h"

#include "CurseurSablier.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "SegRep.h"
#include "ServicesFenPrinc.h"
#include "TFenGestionSelec.h"
#include "TFenPrepSR.h"
#include "TFenSelecFormes.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TfrmSR.h"
#include "baseQuorix14.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>

TfrmSR* TFenPrinc::ListeSegments() const { return qobject_cast<TfrmSR*>(fenSR.data()); }

void TFenPrinc::RetireSegments()
{
    if (Base() && Base()->SegmentsAttaches() == segRepCourant.get())
        Base()->AssigneSR(nullptr);
    for (int i = ListesGauche->count() - 1; i >= 0; --i)
        if (ListesGauche->widget(i)->objectName() == QLatin1String("OngletSR"))
            delete ListesGauche->widget(i);
    segRepCourant.reset();
    // A specificities list that holds segments names them by their number in the computation
    // just freed: it would show, drag and concord the new computation's segments of those numbers.
    if (const TFenSpecGrp* specifs = fenSpecGrp.data(); specifs && Base()) {
        const int32_t nbart = Base()->Nbart();
        const std::vector<StructSpec>& records = specifs->Records();
        if (std::any_of(records.begin(), records.end(), [nbart](const StructSpec& r) { return r.num > nbart; }))
            delete fenSpecGrp.data();
    }
    // The partition pages' specificity grids name segments by number in the same way.
    if (Base())
        for (int32_t page = 2; page < m_pages.Nombre(); ++page)
            if (TFenStatPart* statistiques = FenStatPartPage(page))
                statistiques->OublieSegments(Base()->Nbart());
    // The segment numbers the group windows hold named the segments just freed.
    if (auto* groupe = qobject_cast<TFenSelecFormes*>(fenGroupes.data()))
        groupe->OublieSegments();
    else if (auto* gestion = qobject_cast<TFenGestionSelec*>(fenGroupes.data()))
        gestion->OublieSegments();
}

void TFenPrinc::QueueChangee()
{
    if (auto* gestion = qobject_cast<TFenGestionSelec*>(fenGroupes.data()))
        gestion->Catalogue->Rafraichit();
}

void TFenPrinc::boutonImageSegmentsClick()
{
    if (!ExigeBase())
        return;
    TFenPrepSR dialogue(this, tableMessages.get(), Base());
    const int resultat = ExecuteDialogueModal(dialogue);
    if (resultat == QDialog::Accepted) {
        const std::set<int32_t> delimiteurs = dialogue.DelimiteursCoches();
        EtatCalculSR etat;
        {
            CurseurSablier sablier;
            AfficheMessageStatut(216);
            RetireSegments();
            segRepCourant = std::make_unique<SegRep>(Base(), delimiteurs, repUtils);
            segRepCourant->AttribGauge(RappelJauge());
            if (jauge)
                jauge->setValue(0);
            etat = segRepCourant->CalcSegRep(dialogue.SeuilForme(), dialogue.SeuilSR());
            AfficheTexteStatut(QString());
            if (jauge)
                jauge->setValue(0);
            FixePasJauge(2);
        }
        if (etat != EtatCalculSR::Segments) {
            // A computation that could not write its work files found nothing it could keep.
            if (etat == EtatCalculSR::EchecFichiers)
                Signale(QStringLiteral("Impossible d'écrire ") + segRepCourant->CheminLoc(), true);
            else
                Signale(Message(256, 1));
            segRepCourant.reset();
        } else {
            Base()->AssigneSR(segRepCourant.get());
            auto* liste = new TfrmSR(this, tableMessages.get(), segRepCourant.get(),
                                     HotesListe::De(m_services.get()), &m_session);
            fenSR = liste;
            liste->setWindowTitle(Message(24, 1));
            liste->show();
            ListesGauche->setCurrentIndex(ListesGauche->count() - 1);
            ListesGauche->widget(ListesGauche->count() - 1)->setObjectName(QStringLiteral("OngletSR"));
        }
    }
    InitJauge();
}

void TFenPrinc::BtnSelFormesClick()
{
    if (!ExigeBase())
        return;
    if (!fenGroupes) {
        const std::vector<baseQuorix14*>& bases = m_session.Registre().Bases;
        baseQuorix14* premiere = bases.empty() ? nullptr : bases.front();
        if (modeXT)
            fenGroupes = new TFenGestionSelec(this, premiere, m_services.get());
        else
            fenGroupes = new TFenSelecFormes(this, tableMessages.get(), PartitionCourante(), premiere,
                                             HotesListe::De(m_services.get()));
    }
    QWidget* fenetre = fenGroupes.data();
    // Shown first: the place depends on the size its layout gives it.
    fenetre->show();
    // At the right of the left panel, level with the top of the section map's drawing (the top
    // of the central pages while there is no map).
    QWidget* dessin = fenCarteParag ? fenCarteParag->findChild<QWidget*>(QStringLiteral("PaintBox1")) : nullptr;
    QWidget* repere = dessin && dessin->isVisible() ? dessin : FenMerePageFond;
    QPoint position(ListesGauche->mapToGlobal(QPoint(0, 0)).x() + ListesGauche->width() + 2,
                    repere->mapToGlobal(QPoint(0, 0)).y());
    // Never past the screen's edge.
    if (const QScreen* ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        const QSize taille = fenetre->frameGeometry().size();
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - taille.width())));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - taille.height())));
    }
    fenetre->move(position);
    fenetre->raise();
    fenetre->activateWindow();
}
