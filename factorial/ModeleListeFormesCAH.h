#pragma once
// The forms of one clustering class with their corpus frequencies, as the class's form list
// shows them: the cells in the class's order, and the rows the view draws, which the header
// clicks sort without touching the cells.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class InterfaceMessages;
class baseQuorix14;

class ModeleListeFormesCAH : public QAbstractTableModel {
    Q_OBJECT
public:
    using Ligne = std::pair<QString, int32_t>;

    ModeleListeFormesCAH(const baseQuorix14* base, const std::vector<int32_t>& formes,
                         const InterfaceMessages* messages, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows from the cells, in the class's order.
    void remplirLignes();
    // Column 0: mode 0 text ascending, else descending (code unit order); column 1: mode 2
    // frequency ascending, else descending. Equal keys keep the class's order.
    void trierLignes(int32_t colonne, int32_t mode);
    // A click on a column's header: 0 and 1 alternate for the texts, 2 and 3 for the frequencies.
    void ClicEntete(int32_t colonne);

    int32_t Mode() const { return m_mode; }
    const std::vector<Ligne>& Lignes() const { return m_lignes; }
    // The texts of the cells, in the class's order, whatever the rows' order.
    QStringList TextesCellules() const;

private:
    const InterfaceMessages* m_messages;
    std::vector<Ligne> m_cellules;
    std::vector<Ligne> m_lignes;
    int32_t m_mode = 3;
};
