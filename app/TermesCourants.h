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

struct TermesCourants {
    std::vector<int32_t> formesCourantes, segmentsCourants;
    QString nomGroupeSuivant;  // the name of the group the current terms make; "" for the default
    QueueDeTgen queueTgen;
    std::shared_ptr<Tgen> dernierGroupe;
    std::shared_ptr<Tgen> groupeMenuPrecedent;
    QPointer<QObject> sourceGlisserDico;  // the list whose selection the popup commands send
    QString nomPartitionVentilation;
};
