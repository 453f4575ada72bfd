/*
 * Casts the generic dictionary slot, giving null when it is empty.
 */
#include "FenetresUniques.h"

#include "TFenDicNum.h"

TFenDicNum* FenetresUniques::Dictionnaire() const
{
    return qobject_cast<TFenDicNum*>(fenDicNum.data());
}
