#pragma once
// The form inventory of the working copy: one record per entry of its temporary base (forms,
// punctuation, key types, key contents), the replacements and deletions the user marks, and the
// order the grid shows them in. Rows are made when the view asks for them.

#include "GrillePreparation.h"

#include <QString>

#include <cstdint>
#include <vector>

class baseQuorix14;

class ModeleInventaireFormes : public ModeleEntetes {
    Q_OBJECT
public:
    enum Colonne { Rang, Texte, F, Remplacement, Supprime, NbColonnes };

    explicit ModeleInventaireFormes(QObject* parent = nullptr) : ModeleEntetes(NbColonnes, parent) {}

    // One record per entry of the base (null: none), unmarked, in entry order.
    void Charge(const baseQuorix14* base);
    size_t NbEnregistrements() const { return m_textes.size(); }
    int32_t Ordre(int r) const { return m_ordre[size_t(r)]; }
    QString TexteEntree(size_t k) const { return m_textes[k]; }
    QString RemplacementDe(size_t k) const { return m_remplacements[k]; }
    bool EstSupprime(size_t k) const { return m_supprimes[k] != 0; }

    void FixeMarques(size_t k, const QString& remplacement, bool supprimer);
    // The marks become the entries' texts: "" for a deleted entry, else its replacement when it
    // has one. Returns the texts, in entry order.
    const std::vector<QString>& AppliqueMarques();
    const std::vector<QString>& Textes() const { return m_textes; }

    // A click on header c: the entry texts ascending, every other column descending; a second
    // click on the same column reverses the order shown; derniere becomes c.
    void TriColonne(int c, int& derniere);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString cellule(size_t k, int c) const;

    std::vector<QString> m_textes, m_remplacements;
    std::vector<int32_t> m_frequences;
    std::vector<char> m_supprimes;
    std::vector<int32_t> m_ordre;
};
