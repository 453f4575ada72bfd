#pragma once
// The terms on their way between the windows: the forms or segments a list's menu or a drop named
// current, the name of the group they make, the queue of groups and the last one made, the list
// whose selection the popup commands send and the partition whose distribution chart they go to.

#include "HoteListe.h"  // QueueDeTgen

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Tgen;
class TQuorixDragObject;
class TfrmSR;
struct FenetresUniques;

struct TermesCourants {
    std::vector<int32_t> formesCourantes, segmentsCourants;
    QString nomGroupeSuivant;  // the name of the group the current terms make; "" for the default
    QueueDeTgen queueTgen;
    std::shared_ptr<Tgen> dernierGroupe;
    std::shared_ptr<Tgen> groupeMenuPrecedent;
    QPointer<QObject> sourceGlisserDico;  // the list whose selection the popup commands send
    QString nomPartitionVentilation;

    // The drag object of the current forms, selected in the dictionary (else of the current
    // segments, in the segment list `segments`); a plain one of `source` when there are none.
    std::shared_ptr<TQuorixDragObject> ObjetTermesCourants(const FenetresUniques& fenetres, TfrmSR* segments,
                                                           QObject* source) const;
    // The drag object of the selection of the list whose popup menu asked: the segment list's,
    // the specificities list's, else the dictionary's; null when nothing is selected.
    std::shared_ptr<TQuorixDragObject> ObjetSelectionSource(const FenetresUniques& fenetres, TfrmSR* segments) const;
    // The items of the clustering window's menus first make the current forms the dictionary's
    // selection, named for the next group.
    void EtapeNomCAH(QObject* emetteur, const FenetresUniques& fenetres) const;
};
