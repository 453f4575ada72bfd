#pragma once
// The list of one specificity computation, on the selected parts of a partition or on a group of
// sections: per term its reference frequency F, its sub-frequency f and its specificity S,
// over-used or under-used terms first. The window owns the records it shows, so that the list
// and its records go together.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class PrimSpec;
class QLabel;
class QRadioButton;
class QTableView;
class baseQuorix14;
class decoupageEnSections14;
struct StructSpec;

class ModeleSpecGrp : public QAbstractTableModel {
public:
    ModeleSpecGrp(const baseQuorix14* base, const std::vector<StructSpec>* records, QObject* parent = nullptr);

    // The records are held by decreasing S; with negative terms first they are read from the end.
    void FixePositifsDabord(bool positifs);
    bool PositifsDabord() const { return m_positifs; }
    // The record shown at a row.
    const StructSpec* Record(int32_t ligne) const;
    void FixeTitres(const QStringList& titres) { m_titres = titres; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const baseQuorix14* m_base;
    const std::vector<StructSpec>* m_records;
    QStringList m_titres;
    bool m_positifs = true;
};

class TFenSpecGrp : public QWidget {
    Q_OBJECT
public:
    // actives and selectionnees: part names each followed by ", ", as the command builds them.
    TFenSpecGrp(QWidget* owner, std::unique_ptr<PrimSpec> calcul, const InterfaceMessages* messages,
                const QString& actives, const QString& selectionnees);
    // Sections: the records of the sections chosen on the section map; the cutting's delimiters
    // are copied, so that the list outlives the cutting it was computed on.
    TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSectionsSelectionnees,
                const decoupageEnSections14* decoupage, const baseQuorix14* base, std::vector<StructSpec> liste);
    ~TFenSpecGrp() override;

    void RadioButtonsClick();
    const PrimSpec* Calcul() const { return m_calcul.get(); }
    // The records shown, greatest S first.
    const std::vector<StructSpec>& Liste() const;
    // Sections: the parameter record of the computation (threshold, minimum frequency), shared
    // with its creator.
    void FixeParametres(std::shared_ptr<PrimSpec> parametres) { m_parametres = std::move(parametres); }
    const PrimSpec* Parametres() const { return m_parametres.get(); }
    int32_t NbSectionsSelectionnees() const { return m_nbSections; }
    const QString& TexteDelimiteurs() const { return m_delimiteurs; }
    const QString& LibelleReference() const { return m_reference; }
    const QString& LibelleSousCorpus() const { return m_sousCorpus; }

    QLabel* LbCorpRef = nullptr;
    QLabel* LbParties = nullptr;
    QLabel* LbSigneSpec = nullptr;
    QRadioButton* RadioButtonPos = nullptr;
    QRadioButton* RadioButtonNeg = nullptr;
    QTableView* ListeSpecifs = nullptr;
    ModeleSpecGrp* Modele = nullptr;

private:
    void construit(const baseQuorix14* base, const std::vector<StructSpec>* records);

    std::unique_ptr<PrimSpec> m_calcul;
    const InterfaceMessages* m_messages;
    QString m_reference;
    QString m_sousCorpus;
    std::vector<StructSpec> m_liste;  // the sections' records
    std::shared_ptr<PrimSpec> m_parametres;
    int32_t m_nbSections = 0;
    QString m_delimiteurs;
};

// "A, B, " becomes "A, B": trimmed, then the last character dropped.
QString LibelleParties(const QString& noms);
