// The main window's side of the corpus memo: what it shows of the current base.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "TFenMemoCorpusPar.h"

InfosMemoCorpus TFenPrinc::InfosMemo() const
{
    InfosMemoCorpus infos;
    infos.messages = tableMessages.get();
    infos.nomCourtBase = nomCourtBase;
    infos.dossierBase = dossierBase;
    infos.parametrage = parametrageOuvert;
    infos.policeInterface = config ? config->policeInterface : QString();
    infos.taillePoliceInterface = config ? config->taillePoliceInterface : 12;
    infos.dureeSegmentation = texteCourant.dureeTexte;
    return infos;
}

std::unique_ptr<TFenMemoCorpusPar> TFenPrinc::CreeMemoCorpusPar(QWidget* proprietaire)
{
    auto memo = std::make_unique<TFenMemoCorpusPar>(proprietaire ? proprietaire : this, InfosMemo());
    if (memo->ParLu())
        return memo;
    Signale(memo->Erreur(), true);
    return nullptr;
}
