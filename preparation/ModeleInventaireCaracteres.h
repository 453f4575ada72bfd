#pragma once
// The character inventory of the working copy: one record per line of the counter's output
// (InventOut1.txt), the marks the user sets on them (replacement, delete, delimiter) and the
// order the grid shows them in. Rows are made when the view asks for them; sorts move indexes.

#include "GrillePreparation.h"
#include "PreparationTexte.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ModeleInventaireCaracteres : public ModeleEntetes {
    Q_OBJECT
public:
    // Texts of a record, shown in the column of the same number.
    enum Colonne {
        Rang, Car, L, Hex, F, Avant, CarContexte, Apres, Remplacement, Supprime, Delimiteur, NbColonnes
    };
    using Enregistrement = std::array<QString, NbColonnes>;

    explicit ModeleInventaireCaracteres(QObject* parent = nullptr) : ModeleEntetes(NbColonnes, parent) {}

    // Loads the counter's output; a character found in `delimiteurs` starts with its delimiter
    // mark. False, the records kept, when the file cannot be read.
    bool Charge(const QString& chemin, const QString& delimiteurs);
    void Vide();
    size_t NbEnregistrements() const { return m_enregistrements.size(); }
    const Enregistrement& Enreg(size_t k) const { return m_enregistrements[k]; }
    // The record shown on data row r (from 0).
    int32_t Ordre(int r) const { return m_ordre[size_t(r)]; }
    // The sum of the counts.
    int64_t Total() const { return m_total; }

    // The character a record stands for: "\t", "\r" and "\n" stand for TAB, CR and LF, any other
    // text for its first code point; none for an empty text.
    static std::optional<char32_t> CaractereDe(const QString& texte);
    std::optional<char32_t> Caractere(size_t k) const { return CaractereDe(m_enregistrements[k][Car]); }

    void FixeMarques(size_t k, const QString& remplacement, bool supprimer, bool delimiteur);
    // Deleted characters map to kSupprime; a later record of the same character wins.
    quorix::TableCaracteres TableRemplacements() const;
    // The characters marked as delimiters, in display order.
    QString DelimiteursMarques() const;

    // A click on header c: sorted ascending, reversed when c was the last column sorted;
    // derniere becomes c.
    void TriColonne(int c, int& derniere);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Enregistrement> m_enregistrements;
    std::vector<int32_t> m_ordre;
    int64_t m_total = 0;
};
