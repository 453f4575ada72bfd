// The main window's correspondence analysis: the command on the current partition, its
// parameter dialog, and the window of the results docked on the partition window's AFC tab.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "Partition.h"
#include "TFenGrapheAFC.h"
#include "TFenParamAFC.h"
#include "TFenStatPart.h"
#include "gestionnaireFiches14.h"

#include <QFileInfo>

#include <algorithm>

void TFenPrinc::boutonImageAFCClick()
{
    if (!ExigeBase() || !gestionnaireFiches)
        return;
    pageCourante = gestionnaireFiches->RetournePageCourante();
    if (pageCourante < 2) {
        if (!BoutonPartitionDropClick())
            return;
        pageCourante = gestionnaireFiches->RetournePageCourante();
        if (pageCourante < 2)
            return;
    }
    TFenStatPart* statistiques = FenStatPartPage(pageCourante);
    if (!statistiques || !statistiques->partition())
        return;
    partitionCourante = statistiques->partition();
    if (partitionCourante->NbParties < 3) {
        Signale(Message(201), true);
        return;
    }
    // Two active parts give a single factor: there is no plane to show.
    if (std::count(partitionCourante->PartiesActives.begin(), partitionCourante->PartiesActives.end(), 1) < 3) {
        Signale(Message(500), true);
        return;
    }

    delete fenParamAFC.data();
    auto* dialogue = new TFenParamAFC(this, tableMessages.get(), partitionCourante, repUtils, config->policeInterface);
    fenParamAFC = dialogue;
    if (dialogue->Execute() != QDialog::Accepted)
        return;
    if (size_t(pageCourante) < pagesCentrales.size() && pagesCentrales[size_t(pageCourante)])
        pagesCentrales[size_t(pageCourante)]->setEnabled(true);
    const QString coordonnees = repUtils + QStringLiteral("coor_co.txt");
    if (!QFileInfo::exists(coordonnees))
        return;

    // The previous window of the page goes; every holder reads null from now on.
    if (size_t(pageCourante) < fenAFCParPage.size())
        delete fenAFCParPage[size_t(pageCourante)].data();
    else
        fenAFCParPage.resize(size_t(pageCourante) + 1);
    auto* resultats = new TFenGrapheAFC(nullptr, repProgramme, tableMessages.get(), partitionCourante, coordonnees);
    fenAFCParPage[size_t(pageCourante)] = resultats;
    statistiques->FixeFenAFC(resultats);
    resultats->show();
    statistiques->AfficheOngletAFC();
    gestionnaireFiches->MontreFiche(pageCourante, 2);
    gestionnaireFiches->AjouteHistorique(pageCourante, 2);
    AfficheFiche(pageCourante, 2);
}
