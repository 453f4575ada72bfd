#pragma once
// The rows of a group of terms (the form-group window and the selection manager): one term
// per row, its text and its frequency produced when the view asks. A form is an entry below
// Nbart; segment k of the segments attached to the base is Nbart + 1 + k.

#include "ModeleLignesGlissables.h"

#include <QString>

#include <cstdint>

class ListeTermes;
class baseQuorix14;

// The text of a term: a dictionary entry's text, or a segment's forms each followed by one
// blank; "" for a segment the base's current segments do not have.
QString TexteTerme(const baseQuorix14& base, int32_t terme);
// Its frequency; -1 when the base does not have it.
int32_t FrequenceTerme(const baseQuorix14& base, int32_t terme);
// Whether the base's current segments have this segment term (always true for an entry).
bool TermeConnu(const baseQuorix14& base, int32_t terme);

class ModeleTermes : public ModeleLignesGlissables {
    Q_OBJECT
public:
    enum : int { RoleTerme = Qt::UserRole + 1 };

    // With numeros, a first column "N" shows the row number. Neither is owned; the base may be null.
    ModeleTermes(const ListeTermes* termes, const baseQuorix14* base, bool numeros, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The list changed: the view shows it again.
    void Rafraichit();
    void Detache() { beginResetModel(); m_base = nullptr; endResetModel(); }

private:
    const ListeTermes* m_termes;
    const baseQuorix14* m_base;
    bool m_numeros;
};
