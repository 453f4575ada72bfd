#pragma once
// The current analysis report: the elements the windows add, the memos of the report tree's
// nodes, and the writer of the report folder.

#include "InfoDeRapport.h"
#include "MemoRapport.h"

#include <QLocale>
#include <QString>

#include <map>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFile;
class QTreeWidget;
class QTreeWidgetItem;
class baseQuorix14;
class InterfaceMessages;

using MapDeMemos = std::map<const QTreeWidgetItem*, std::unique_ptr<MemoRapport>>;

class Rapport {
public:
    // Tree item data: the element index (Qt::UserRole) and the state icon number, 1 for a
    // plain node and 2 for a node that carries a memo.
    static constexpr int RoleElement = 0x0100;
    static constexpr int RoleEtat = 0x0101;

    // Every folder ends with "/".
    Rapport(const QString& dossierTravail, QTreeWidget* arbre, const baseQuorix14* base,
            const InterfaceMessages* messages, const QString& dossierBin);
    ~Rapport();
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;

    // The second file name plays no part in the report.
    void AjouteElement(const QString& libelle, const QString& fichier, const QString& fichier2,
                       std::unique_ptr<InfoDeRapport> description);
    void setParametre(const QString& cle, const QString& valeur) { m_parametres[cle] = valeur; }

    MemoRapport* getMemo(const QTreeWidgetItem* noeud) const;
    // The report takes the memo; a previous memo of the node is freed.
    void setMemo(const QTreeWidgetItem* noeud, std::unique_ptr<MemoRapport> memo);
    void supprimeMemo(const QTreeWidgetItem* noeud);

    QString getDernierDossier() const { return m_dernierDossier; }
    QString getDossierTravail() const { return m_dossierTravail; }
    const baseQuorix14* getBase() const { return m_base; }
    const std::vector<std::pair<QString, std::unique_ptr<InfoDeRapport>>>& getElements() const
    {
        return m_elements;
    }
    const InfoDeRapport::Parametres& getParametres() const { return m_parametres; }

    // Writes the report folder into D (ending with "/"): its XML files, then an HTML page of
    // each, written whole beside D and then put in its place, keeping what D held that the
    // report does not write. False when a file or folder could not be written, a picture or data
    // file that is there not copied, or a page not made; getErreur() then names it (the path
    // and why, or what libxslt said), and D is as it was.
    bool Sauvegarde(const QString& dossier);
    QString getErreur() const { return m_erreur; }
    // The caller's gauge during a save: 0 resets it, n > 0 advances it (300 in all).
    std::function<void(int32_t)> AvanceJauge;
    static constexpr int32_t kPasJauge = 300;

    static void FixeEtatNoeud(QTreeWidgetItem* noeud, int etat);

private:
    class Ecriture;

    QString message(int numero) const;
    // The locale of the interface language, in which the pages write the date.
    QLocale localeTextes() const;
    // Notes the failure, named by its path under the destination.
    bool echec(const QString& chemin, const QString& raison);
    void videDossierTravail() const;

    MapDeMemos m_memos;
    const InterfaceMessages* m_messages;
    std::unique_ptr<QFile> m_fluxIndex;
    InfoDeRapport::Parametres m_parametres;
    QString m_dernierDossier;
    QString m_dossierBin;
    const baseQuorix14* m_base;
    QString m_dossierTravail;
    QTreeWidget* m_arbre;
    std::vector<std::pair<QString, std::unique_ptr<InfoDeRapport>>> m_elements;
    QString m_erreur;
    QString m_aCote;  // during a save: where the folder is written
};
