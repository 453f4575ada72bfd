#pragma once
// The factor list of an analysis: one row per part of the coordinate table, its name, mass,
// distance and coordinate on every factor, formatted as the list shows them.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>

class InterfaceMessages;
class Partition;
class TListePoints;

class ModeleFacteursAFC : public QAbstractTableModel {
public:
    // Neither is owned; both must outlive the model.
    ModeleFacteursAFC(const TListePoints& points, const Partition* partition, const InterfaceMessages* messages,
                      QObject* parent = nullptr);

    // Captions: part, mass, distance, then "f1" to "fp".
    QStringList Entetes() const;
    // Row i: the text of part i's key content, mass and distance with 3 decimals, coordinates
    // with 2, in the user's decimal notation.
    QString Texte(int32_t ligne, int32_t colonne) const;
    // The header line of the factor list's file: each caption followed by ";".
    QString LigneEntete() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TListePoints& m_points;
    const Partition* m_partition;
    const InterfaceMessages* m_messages;
};
