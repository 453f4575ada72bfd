// The main window's correspondence analysis: the command on the current partition, its
// parameter dialog, and the window of the results docked on the partition window's AFC tab.

#include "TFenPrinc.h"
#include "TFenGrapheCAHformes.h"
#include "TFenGrapheCAHListeFormes.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "Partition.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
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
    m_session.FixePartitionCourante(statistiques->partition());
    if (PartitionCourante()->NbParties < 3) {
        Signale(Message(201), true);
        return;
    }
    // Two active parts give a single factor: there is no plane to show.
    if (std::count(PartitionCourante()->PartiesActives.begin(), PartitionCourante()->PartiesActives.end(), 1) < 3) {
        Signale(Message(500), true);
        return;
    }

    delete fenParamAFC.data();
    auto* dialogue = new TFenParamAFC(this, tableMessages.get(), PartitionCourante(), repUtils, config->policeInterface,
                                      RappelAttente());
    fenParamAFC = dialogue;
    const int resultat = dialogue->Execute();
    AvanceJauge(0);
    if (resultat != QDialog::Accepted)
        return;
    if (QWidget* onglet = m_pages.Onglet(pageCourante))
        onglet->setEnabled(true);
    const QString coordonnees = repUtils + QStringLiteral("coor_co.txt");
    if (!QFileInfo::exists(coordonnees))
        return;

    // The previous window of the page goes; every holder reads null from now on.
    delete m_pages.CarteAFC(pageCourante);
    auto* resultats = new TFenGrapheAFC(nullptr, repProgramme, tableMessages.get(), PartitionCourante(), coordonnees,
                                        HoteCarteAFC(pageCourante));
    m_pages.FixeCarteAFC(pageCourante, resultats);
    if (panneauRapport)
        panneauRapport->FixeConstructeur(
            QStringLiteral("AFC"),
            {[this](int32_t page) { return qobject_cast<TFenGrapheAFC*>(FenAFCPage(page)) != nullptr; },
             [this](int32_t page) {
                 if (auto* carte = qobject_cast<TFenGrapheAFC*>(FenAFCPage(page)))
                     carte->ajouterAFCAuRapport();
             }});
    statistiques->FixeFenAFC(resultats);
    resultats->show();
    statistiques->AfficheOngletAFC();
    gestionnaireFiches->MontreFiche(pageCourante, 2);
    gestionnaireFiches->AjouteHistorique(pageCourante, 2);
    AfficheFiche(pageCourante, 2);
}

HoteGrapheAFC TFenPrinc::HoteCarteAFC(int32_t page)
{
    HoteGrapheAFC h;
    h.reglages = config.get();
    h.styleElement = &styleElementAFC;
    h.policeResultats = config->policeResultats;
    h.taillePoliceResultats = config->taillePoliceResultats;
    h.directionTexte = config->directionTexte;
    h.fixeNomSelection = [this](const QString& nom) { FixeNomSelection(nom); };
    h.fixeFormesCourantes = [this](const std::vector<int32_t>& formes) { FixeFormesCourantes(formes); };
    h.fixeTermeCourant = [this](int32_t terme) { FixeTermeCourant(terme); };
    // The map's classes are those of its own page, whatever page the last command worked on.
    h.formesClasse = [this, page](int32_t classe) { return RetourneFormesClasseCAH(classe, page); };
    h.listeFormesClasse = [this, page](int32_t classe, const QString& nom) {
        TFenGrapheCAHListeFormes liste(this, Base(), RetourneFormesClasseCAH(classe, page), classe, nom,
                                       tableMessages.get(), config->taillePoliceResultats);
        if (TFenGrapheCAHformes::ExecuteListe)
            TFenGrapheCAHformes::ExecuteListe(liste);
        else
            liste.exec();
    };
    h.listeNomsPartitions = [this] { return ListeNomsPartitions(); };
    h.concordance = [this](QObject* item) { EnvoieConcordanceMenu(item); };
    h.ventilationNouvellePartition = [this](QObject* item) { AfficheVentilationNouvellePartition(item); };
    h.ventilation = [this](QObject* item) { AfficheVentilation(item); };
    h.ventilationSelection = [this](QObject* item) { EnvoieSelectionVentilation(item); };
    h.carteSections = [this](QObject* item) { EnvoieSelectionCarte(item); };
    h.accroissement = [this](QObject* item) { EnvoieSelectionAccVoc(item); };
    h.queue = [this](QObject* item) { EnvoieSelectionQueue(item); };
    h.afficheIntervallesCarte = [this](const std::vector<std::pair<int32_t, int32_t>>& intervalles) {
        AfficheIntervallesCarte(intervalles, true);
    };
    h.specificites = [this] { BtnSpecifsPrincClick(); };
    h.enregistreImage = [this](const QImage& image, const QString& nom) { return EnregistreImage(image, nom); };
    h.afficheStatut = [this](const QString& texte) { AfficheTexteStatut(texte); };
    return h;
}

void TFenPrinc::ExtraitPartieStatPart(int32_t page, int32_t partie)
{
    TFenStatPart* statistiques = FenStatPartPage(page);
    if (!statistiques || !statistiques->partition())
        return;
    TFenGrapheAFCExtraitTextePartie extrait(statistiques, tableMessages.get(), 200, statistiques->partition(), partie,
                                            config->policeResultats, config->taillePoliceResultats,
                                            config->directionTexte);
    extrait.move(extrait.x(), 1);
    extrait.Execute();
}
