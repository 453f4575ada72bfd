/*
 * Builds the heading of a part from two message labels, the part's name and a number, in one
 * format per class.
 */
#include "GenerateurEnteteParties.h"

#include "InterfaceMessages.h"

namespace {

QString message(const InterfaceMessages* messages, int32_t numero)
{
    // Without a message source the labels are empty, but the name and the number still appear.
    return messages ? messages->RetourneMessage(numero, 0) : QString();
}

}  // namespace

QString GenerateurEntetePartiesHtml::GenereEntete(const QString& nomPartie,
                                                  const InterfaceMessages* messages,
                                                  int32_t nombre) const
{
    // With labels P and N, part A and the number 12, the line reads "P : A, N : 12" in bold.
    return QStringLiteral("\n<br><b>") + message(messages, 207) + QStringLiteral(" : ") + nomPartie
           + QStringLiteral(", ") + message(messages, 208) + QStringLiteral(" : ")
           + QString::number(nombre) + QStringLiteral("</b><br>\n");
}

QString GenerateurEntetePartiesXml::GenereEntete(const QString& nomPartie,
                                                 const InterfaceMessages* messages,
                                                 int32_t nombre) const
{
    // The same values with a dash for the comma: "P : A - N : 12".
    return QStringLiteral("<cc><partie>") + message(messages, 207) + QStringLiteral(" : ")
           + nomPartie + QStringLiteral(" - ") + message(messages, 208) + QStringLiteral(" : ")
           + QString::number(nombre) + QStringLiteral("</partie></cc>");
}
