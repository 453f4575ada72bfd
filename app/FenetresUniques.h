#pragma once
// The windows the main window shows one of at most: the dictionary, the preparation window, the
// concordance, the corpus page's charts, the section map, the selection manager, the corpus page,
// the segment list, the one specificities list and the last parameter dialogs of the analyses. A
// slot empties itself when its window goes; the command groups are handed the slots they fill.

#include <QPointer>
#include <QWidget>

class QDialog;
class TFenDicNum;
class TFenSpecGrp;
class TFormStatCorpus;

struct FenetresUniques {
    QPointer<QWidget> fenDicNum, fenPreparation, fenConcor, fenZipf, fenAccVoc, fenCarteParag, fenGroupes;
    QPointer<TFormStatCorpus> fenStatCorpus;
    QPointer<QWidget> fenSR;           // the segment list, on the left page "OngletSR"
    QPointer<TFenSpecGrp> fenSpecGrp;  // owns the per-part result it lists
    // The last dialogs of the clustering and of the correspondence analysis; each run makes a new one.
    QPointer<QDialog> fenParamCAH, fenParamAFC;
    // The next drag over the concordance, or vocabulary-growth, command opens that window.
    bool ouvrirConcorAuSurvol = true;
    bool ouvrirAccVocAuSurvol = true;

    // The dictionary; null while it is not open.
    TFenDicNum* Dictionnaire() const;
};
