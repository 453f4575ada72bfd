#pragma once
// The rows of the segment list: one segment number per row, in a display order that the
// column sorts change; each row's length, text and frequency are produced when the view asks.

#include "ModeleLignesGlissables.h"
#include "OrdreSegments.h"

#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <vector>

class SegRep;

class ModeleSegments : public ModeleLignesGlissables {
    Q_OBJECT
public:
    enum : int { RoleTerme = Qt::UserRole + 1 };

    // The engine is not owned; rows show its segments in its own order at first.
    explicit ModeleSegments(const SegRep* segments, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Trie(ColonneSegments colonne);

    // The segment of a row and the row of a segment; -1 outside.
    int32_t Segment(int32_t ligne) const;
    int32_t Ligne(int32_t segment) const;
    // The term number of a row's segment (Nbart + 1 + k of the engine's base); -1 outside.
    int32_t Terme(int32_t ligne) const;
    // The texts of the segment's forms, each followed by one blank.
    QString Texte(int32_t segment) const;
    // What each column's texts need in that font, plus `marges`: the widest length and frequency,
    // and the widest of the longest segments' texts.
    std::vector<int32_t> LargeursTextes(const QFontMetrics& mesure, int32_t marges) const;
    const std::vector<int32_t>& Ordre() const { return m_ordre; }

private:
    const SegRep* m_segments;
    std::vector<int32_t> m_ordre;
    mutable std::vector<int32_t> m_lignes;  // inverse of m_ordre, rebuilt after a sort
};
