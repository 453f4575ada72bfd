#pragma once
// What the lists of terms share (the dictionary, the form groups, the segments): every valid row
// can be dragged, and the column captions are the texts the window sets on the horizontal
// header, in the interface language.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class ModeleLignesGlissables : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Captions are kept for the sections below columnCount() only; the edit and display roles both
    // set them.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    std::vector<QString> m_titres;
};
