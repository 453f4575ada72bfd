#pragma once
// The settings of the run: the program's folder, the workspace and its folders, the settings file
// and what it holds, the workspace's encodings and fixed delimiters, the message table and the
// interface language. The start-up fills it; the main window's command groups and the windows of
// app/ are handed it rather than asking the main window for each.

#include "Configuration.h"
#include "EspaceTravail.h"
#include "KVXE2userlang.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct ReglagesProgramme {
    // Each folder ends with "/"; empty until the start-up set it.
    QString repProgramme;
    QString repWorkspace, repBin, repUtils, repRapport, repConfig, repDocsExport, repBases, repTxtRecod,
        repProfond;
    QString parentWorkspace;
    QString cheminConfiguration;
    QString cheminMessages;
    // Null until the start-up made them (and after a start-up that stopped before).
    std::unique_ptr<Configuration> config;  // one member per key of the settings file
    std::unique_ptr<EspaceTravail> espace;
    std::unique_ptr<KVXE2userlang> tableMessages;
    // The workspace's encodings file and its delimiters.
    QStringList listeEncodages;
    QString delimsFixes1, delimsFixes2, fichierEncodDispo;
    std::vector<std::pair<QString, QString>> encodagesDisponibles;
    // The interface language's code; "" until one is chosen.
    QString langueCourante;

    // The message of that number in the interface language; "" without a message table.
    QString Message(int32_t numero, int32_t variante = 0) const
    {
        return tableMessages ? tableMessages->RetourneMessage(numero, variante) : QString();
    }
};
