#pragma once
// The transform of the texts in the message file (bebal.xtx). It only keeps the texts from
// being read or edited by accident in the installed file: it is obfuscation, not protection.
// Each text is reversed code point by code point (surrogate pairs stay whole) and every code
// unit from U+0020 to U+D7FF is rotated inside that range; tabs, line ends and the other
// code units stay as they are, so a scrambled text never holds a field or line separator.

#include <QString>
#include <QStringView>

namespace quorix {

QString BrouilleMessage(QStringView texte);
QString DebrouilleMessage(QStringView texte);

}  // namespace quorix
