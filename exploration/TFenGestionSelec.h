#pragma once
// The selection manager, opened by the group command in the selection-manager mode: a group
// built by exact search and drops (left), the current selection with the export and import of
// groups (middle), and the catalogue of the main window's group queue (right). The export
// saves chosen groups of the catalogue in the group selection file; the import replaces the
// queue with the file's groups.

#include "HoteListe.h"
#include "ListeTermes.h"
#include "OutilsExploration.h"
#include "TCouleur.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ModeleTermes;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TQuorixDragObject;
class baseQuorix14;

// Row i: i + 1 and the label of the group at position i of the main window's queue, read at
// each display; a row past the queue's end is empty.
class ModeleCatalogue : public QAbstractTableModel {
    Q_OBJECT
public:
    // The queue's host is not owned; null: an empty queue.
    ModeleCatalogue(const HoteListe* queue, QObject* parent) : QAbstractTableModel(parent), m_queue(queue) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The item count becomes the queue's size.
    void Rafraichit();

private:
    const HoteListe* m_queue;
    int32_t m_nb = 0;
};

class TFenGestionSelec : public QWidget {
    Q_OBJECT
public:
    // The base (not null) and the host (its queue and the user's side of the window's warnings)
    // are not owned and outlive the window.
    TFenGestionSelec(QWidget* owner, baseQuorix14* base, HoteListe& hote);
    ~TFenGestionSelec() override;

    void FormCreate();

    void BtnRechClick();
    void ListResuDragDrop(TQuorixDragObject& objet);
    void ListResuKeyDown(int touche);
    void DragBtnStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);

    // The group selection file in the workspace folder.
    QString CheminSelections() const;
    void BtnExportTgenClick();
    // A file that cannot be read whole leaves the queue as it was and says why.
    void BtnImportTgenClick();

    void OublieSegments();
    const ListeTermes& Termes() const { return m_termes; }
    TCouleur Couleur() const { return ShPastille->Couleur(); }

    QLineEdit* EdNomGrp = nullptr;
    QLineEdit* EdMotif = nullptr;
    QComboBox* LstTypeReq = nullptr;
    QCheckBox* ChkAjout = nullptr;
    TPastille* ShPastille = nullptr;
    QToolButton* DragBtn = nullptr;
    QPushButton* BtnRech = nullptr;
    QPushButton* BtnSuppr = nullptr;
    QPushButton* BtnEnr = nullptr;
    QPushButton* BtnLoad = nullptr;
    QTableView* ListResu = nullptr;
    ModeleTermes* Modele = nullptr;
    QPushButton* BtnExportTgen = nullptr;
    QPushButton* BtnImportTgen = nullptr;
    QTableView* ListeCatalogueSelec = nullptr;
    ModeleCatalogue* Catalogue = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    QWidget* panneauModifications();
    QWidget* panneauSelection();
    QWidget* panneauCatalogue();
    void avertit(const QString& texte);

    ListeTermes m_termes;
    baseQuorix14* m_base = nullptr;
    HoteListe* m_queue;
    DialoguesUtilisateur& m_utilisateur;
};
