#pragma once
// What the report suites share: a message table of fixed texts and a workspace in a
// temporary folder (bin/ with the installed style sheets, rapport/ as the work folder).

#include "InterfaceMessages.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

class MessagesTest : public InterfaceMessages {
public:
    // "m" and the number, unless set otherwise.
    std::map<int32_t, QString> textes;
    QString RetourneMessage(int32_t numero, int32_t variante = 0) const override
    {
        const auto it = textes.find(numero);
        return it != textes.end() ? it->second
                                  : QStringLiteral("m%1%2").arg(numero).arg(variante ? "b" : "");
    }
};

struct EspaceTest {
    EspaceTest();
    QTemporaryDir tmp;
    QString racine;   // .../Q5Workspace/
    QString bin;      // racine + "bin/"
    QString travail;  // racine + "rapport/"
};

QByteArray LitFichier(const QString& chemin);
void EcritFichier(const QString& chemin, const QByteArray& octets);
// The relative paths of every file under a folder, sorted.
QStringList FichiersSous(const QString& dossier);
// The files of resources/styles that the build installs into bin/styles.
QStringList FiltresStyles();
