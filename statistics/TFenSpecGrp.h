#pragma once
// The list of one specificity computation on the selected parts of a partition: per term its
// reference frequency F, its sub-frequency f and its specificity S, over-used or under-used
// terms first. The window owns the computation it shows, so that the list and its records go
// together. (Only the partition case is built here.)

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
    ~TFenSpecGrp() override;

    void RadioButtonsClick();
    const PrimSpec* Calcul() const { return m_calcul.get(); }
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
    std::unique_ptr<PrimSpec> m_calcul;
    const InterfaceMessages* m_messages;
    QString m_reference;
    QString m_sousCorpus;
};

// "A, B, " becomes "A, B": trimmed, then the last character dropped.
QString LibelleParties(const QString& noms);
