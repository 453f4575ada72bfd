#pragma once
// The key inventory's grids: the segments of the working copy (number, error number, line, key,
// text, check code), edited in place, and the error view that lists the segments whose key is
// faulty. The grids are the only copy of the segments until they are written back.

#include "GrillePreparation.h"
#include "PreparationClefs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The height a grid gives a segment's row: 12 per 150 characters of its text, 30 per line feed
// in it, plus `base`.
int HauteurSegment(const QString& texte, int base);

class ModeleJalons : public ModeleEntetes {
    Q_OBJECT
public:
    enum Colonne { N, N1, L, Cle, Texte, Code, NbColonnes };
    using Ligne = std::array<QString, NbColonnes>;

    explicit ModeleJalons(QObject* parent = nullptr) : ModeleEntetes(NbColonnes, parent) {}

    // The segments numbered from 1, the faulty keys counted from 1 in column N1.
    void Charge(const std::vector<quorix::Jalon>& jalons);
    const std::vector<Ligne>& Lignes() const { return m_lignes; }
    QString Cellule(int r, int c) const;
    // Sets one cell as it stands (the section dialog's save).
    void MajCellule(int r, int c, const QString& texte);
    // An edit typed into a cell: a key cell takes the key up to its last ">" and puts the rest
    // in front of the row's text (code 0), or keeps the text with code 1 when "<", "=" and ">"
    // are not there in that order; any other cell keeps the text.
    void EditeCellule(int r, int c, const QString& texte);
    // What the write-back writes: the key and the text of every row.
    std::vector<std::pair<QString, QString>> Segments() const;
    // Whether row r's key is faulty.
    bool CleFautive(int r) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Ligne> m_lignes;
};

// The error view: one row per segment whose key fails the check (its number, the key-grid row,
// its line, key and text). Edits of a key or a text go to the key grid's row as they stand.
class ModeleErreursJalons : public ModeleEntetes {
    Q_OBJECT
public:
    enum Colonne { K, N, L, Cle, Texte, NbColonnes };

    explicit ModeleErreursJalons(ModeleJalons* jalons, QObject* parent = nullptr)
        : ModeleEntetes(NbColonnes, parent), m_jalons(jalons) {}

    // Rebuilds the rows from the key grid; returns their number.
    int Construit();
    // The key-grid row (from 0) that error row r names.
    int LigneJalon(int r) const;
    QString Cellule(int r, int c) const;
    // Returns the key-grid row that took the text, -1 when none did.
    int EditeCellule(int r, int c, const QString& texte);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Called with the key-grid row and the text of each edit.
    std::function<void(int ligne, const QString& texte)> SurEdition;

private:
    ModeleJalons* m_jalons;
    std::vector<std::array<QString, NbColonnes>> m_lignes;
};
