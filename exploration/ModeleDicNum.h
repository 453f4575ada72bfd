#pragma once
// The rows of the dictionary window: the forms then the punctuation of a base, each row
// produced on request from the display order, so that a base of any size is listed without
// building items.

#include "ModeleLignesGlissables.h"

#include <cstdint>
#include <vector>

class baseQuorix14;

class ModeleDicNum : public ModeleLignesGlissables {
    Q_OBJECT
public:
    enum : int { RoleEntree = Qt::UserRole + 1 };

    // The base is not owned; it must outlive the model or be detached first.
    explicit ModeleDicNum(const baseQuorix14* base, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Base order (identity) or alphabetical order of the forms, the punctuation after them.
    void FixeOrdreAlphabetique(bool alpha);
    bool OrdreAlphabetique() const { return m_alpha; }

    int32_t NbLignes() const { return int32_t(m_ordre.size()); }
    // The entry shown on a row, -1 outside the rows.
    int32_t Entree(int32_t ligne) const;
    // The row that shows an entry, -1 when none does.
    int32_t Ligne(int32_t entree) const;
    // The text a search compares: forms and punctuation only.
    QString TexteRecherche(int32_t ligne) const;

    // Forgets the base: no rows afterwards.
    void Detache();
    const baseQuorix14* Base() const { return m_base; }

private:
    const baseQuorix14* m_base;
    std::vector<int32_t> m_ordre;
    bool m_alpha = false;
};
