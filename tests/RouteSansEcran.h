#pragma once
// The road through the main window without a screen, for the tests and the benchmarks: the
// dialogs and boxes of the road answered as they come (boxes recorded, reports saved into a
// chosen folder, no viewer started).

#include "DialoguesEssai.h"
#include "TFenChoixFormatFichier.h"
#include "TFenChoixPart.h"
#include "TFenParamAFC.h"
#include "TFenParamSpec.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrinc.h"

#include <QListWidget>
#include <QString>
#include <QStringList>

namespace essai {

// The partition dialog, when it comes, picks key `cle` (nothing where it has none) and confirms.
inline void ChoisitLaCle(ReponsesDialogues& modaux, const QString& cle)
{
    modaux.Pour<TFenChoixPart>([cle](TFenChoixPart& d) {
        const auto trouves = d.ListParts->findItems(cle, Qt::MatchExactly);
        if (!trouves.isEmpty())
            d.ListParts->setCurrentItem(trouves.first());
        d.BtnValideClick();
    });
}

// The answers of the road; the dialogs a step needs (partition, specificity and analysis choices)
// are answered in `modaux` by the step itself.
class ReponsesRoute {
public:
    explicit ReponsesRoute(const QString& dossierRapports) : m_dossierRapports(dossierRapports)
    {
        modaux.Pour<TFenChoixFormatFichier>(
            [](TFenChoixFormatFichier&) { return int(TFenChoixFormatFichier::FormatQuorix); });
    }
    ReponsesRoute(const ReponsesRoute&) = delete;
    ReponsesRoute& operator=(const ReponsesRoute&) = delete;

    // In the dialogues the main window is made with: its boxes and those of its windows recorded
    // here, its folder choices (the report's save) answered with the reports' folder, the pages
    // its viewer would show recorded, its modal dialogs and those of its windows answered by
    // `modaux`.
    void Installe(DialoguesFenPrinc& dialogues)
    {
        dialogues.BoiteMessage = [this](const QString& texte, bool) { boites << texte; };
        dialogues.ChoixDossier = [this](const QString&, const QString&) { return m_dossierRapports; };
        dialogues.OuvreFichier = [this](const QString& chemin) {
            vus << chemin;
            return true;
        };
        dialogues.ExecuteDialogue = [this](QDialog& d) { return modaux(d); };
    }
    DialoguesFenPrinc Dialogues()
    {
        DialoguesFenPrinc dialogues;
        Installe(dialogues);
        return dialogues;
    }

    ReponsesDialogues modaux;
    QStringList boites;  // texts of the message boxes, in order
    QStringList vus;     // pages handed to the viewer

private:
    QString m_dossierRapports;
};

}  // namespace essai
