/*
 * Builds drag objects from terms chosen elsewhere, by selecting them in a list window and letting
 * that window's own start-drag code fill the object. Forms go through the dictionary, segments
 * through the segment list. The struct holds only the terms and the source list; the windows are
 * passed in or looked up at each call, and each is tested before use.
 */
#include "TermesCourants.h"

#include "FenetresUniques.h"
#include "TFenDicNum.h"
#include "TFenSpecGrp.h"
#include "TQuorixDragObject.h"
#include "TfrmSR.h"

std::shared_ptr<TQuorixDragObject> TermesCourants::ObjetTermesCourants(const FenetresUniques& fenetres,
                                                                   TfrmSR* segments, QObject* source) const
{
    std::shared_ptr<TQuorixDragObject> objet;
    TFenDicNum* dico = fenetres.Dictionnaire();
    // Forms win over segments; segments are tried only when there are no forms or no dictionary.
    // The selection comes first because it is what the drag is meant to carry.
    if (!formesCourantes.empty() && dico) {
        dico->SelectionneFormes(formesCourantes);
        dico->DemarreGlisserFormes(dico->ListeFormes, objet);
    } else if (!segmentsCourants.empty() && segments) {
        segments->SelectionneSegments(segmentsCourants);
        segments->ListSRStartDrag(segments->ListSR, objet);
    }
    // Unlike ObjetSelectionSource, this never returns null.
    return objet ? objet : std::make_shared<TQuorixDragObject>(source);
}

std::shared_ptr<TQuorixDragObject> TermesCourants::ObjetSelectionSource(const FenetresUniques& fenetres,
                                                                    TfrmSR* segments) const
{
    std::shared_ptr<TQuorixDragObject> objet;
    // The cast gives null for a missing window, which the test below relies on.
    auto* specifs = qobject_cast<TFenSpecGrp*>(fenetres.fenSpecGrp.data());
    if (segments && sourceGlisserDico == segments->ListSR)
        segments->ListSRStartDrag(segments->ListSR, objet);
    else if (specifs && sourceGlisserDico == specifs->ListeSpecifs)
        specifs->ListeSpecifsStartDrag(specifs->ListeSpecifs, objet);
    else if (TFenDicNum* dico = fenetres.Dictionnaire())
        dico->ListeFormesStartDrag(dico->ListeFormes, objet);
    return objet;
}

void TermesCourants::EtapeNomCAH(QObject* emetteur, const FenetresUniques& fenetres) const
{
    if (!emetteur || !emetteur->objectName().startsWith(QLatin1String("CAH")))
        return;
    if (TFenDicNum* dico = fenetres.Dictionnaire()) {
        dico->SelectionneFormes(formesCourantes);
        dico->FixeNomTgen(nomGroupeSuivant);
    }
}
