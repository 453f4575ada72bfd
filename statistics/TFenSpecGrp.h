#pragma once
// The specificities list: for every retained term its frequency F in the reference, its
// sub-frequency f and its rounded specificity S, over-used terms first or under-used terms
// first. Docked as the last page of the main window's left page control. This is the list of a
// group of sections (the section map, the specificities command on the corpus page).

#include "StructSpec.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class PrimSpec;
class QFrame;
class QLabel;
class QRadioButton;
class QTableView;
class QToolButton;
class baseQuorix14;
class decoupageEnSections14;

// The rows: the records in descending S, read from the end when under-used terms come first.
class ModeleSpecGrp : public QAbstractTableModel {
public:
    ModeleSpecGrp(const baseQuorix14* base, std::vector<StructSpec> liste, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur, int role = Qt::EditRole) override;

    void FixePositifsEnTete(bool positifs);
    const StructSpec& Enregistrement(int ligne) const;
    const std::vector<StructSpec>& Liste() const { return m_liste; }
    // The term's text: a dictionary entry, or the forms of a repeated segment each followed by a blank.
    QString TexteTerme(int32_t entite) const;

private:
    const baseQuorix14* m_base;
    std::vector<StructSpec> m_liste;
    bool m_positifs = true;
    QString m_titres[4];
};

class TFenSpecGrp : public QWidget {
    Q_OBJECT
public:
    // Section constructor: the list is the window's; the cutting's delimiters are copied, so that
    // the list outlives the cutting it was computed on.
    TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSectionsSelectionnees,
                const decoupageEnSections14* decoupage, const baseQuorix14* base, std::vector<StructSpec> liste);
    ~TFenSpecGrp() override;

    void FormCreate();
    void RadioButtonsClick();
    // The parameter record of the computation (threshold, minimum frequency); shared with its creator.
    void FixeParametres(std::shared_ptr<PrimSpec> parametres) { m_parametres = std::move(parametres); }
    PrimSpec* Parametres() const { return m_parametres.get(); }
    int32_t NbSectionsSelectionnees() const { return m_nbSections; }
    QString TexteDelimiteurs() const { return m_delimiteurs; }
    ModeleSpecGrp* Modele() const { return m_modele; }

    QWidget* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* LbCorpRef = nullptr;
    QLabel* LbParties = nullptr;
    QLabel* LbSigneSpec = nullptr;
    QRadioButton* RadioButtonPos = nullptr;
    QRadioButton* RadioButtonNeg = nullptr;
    QToolButton* BtnSpfAddRap = nullptr;
    QTableView* ListeSpecifs = nullptr;

private:
    QString message(int32_t numero, int32_t variante = 0) const;

    const InterfaceMessages* m_messages;
    const baseQuorix14* m_base;
    int32_t m_nbSections = 0;
    QString m_delimiteurs;
    std::shared_ptr<PrimSpec> m_parametres;
    ModeleSpecGrp* m_modele = nullptr;
};
