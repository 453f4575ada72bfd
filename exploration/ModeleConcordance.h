#pragma once
// The rows of a concordance. Occurrence rows keep only their text position and compute their
// three texts when the list asks for them, so that a pivot of several hundred thousand
// occurrences costs one small record per row; part titles and segment rows are kept whole.

#include "TCouleur.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class Partition;
class baseQuorix14;

// One row of the list, as the page gives it back.
struct ligneConc {
    QString position;  // the occurrence's text position; "0" on a segment row; empty on a title
    QString gauche;    // left context, frequency column of a segment, or a part's title
    QString droite;    // right context, or the rest of a segment
    QString pole;

    bool operator==(const ligneConc&) const = default;
};

// The texts of a base's forms and punctuation side by side in one block: the contexts of
// hundreds of thousands of rows then read a few megabytes that stay in the cache instead of
// as many strings scattered over the heap. Built for one pass over many rows.
class TableGraphies {
public:
    explicit TableGraphies(const baseQuorix14& base);
    // The text at position q when it is a form or a punctuation, else empty.
    QStringView GraphieAtPos(int32_t q) const;
    int32_t Nbitem() const { return m_nbitem; }

private:
    const std::vector<int32_t>& m_tnum;
    QString m_textes;
    std::vector<qsizetype> m_debuts;  // one more than the entries: the end of the last
    int32_t m_nbitem;
};

// Left context of the item at p: exactly L characters, blank-padded in front or cut inside a
// word. Keys and key contents are skipped.
QString ContexteGauche(const baseQuorix14& base, int32_t p, int32_t L);
QString ContexteGauche(const TableGraphies& table, int32_t p, int32_t L);
// Right context: the words after p, each followed by a blank, until L characters are reached; a
// last word that would take it to 2L characters or more is cut there, without its blank.
QString ContexteDroit(const baseQuorix14& base, int32_t p, int32_t L);
QString ContexteDroit(const TableGraphies& table, int32_t p, int32_t L);

// The rows of a form concordance before any text is computed.
struct PlanConcordance {
    enum Genre : uint8_t { Occurrence, Vide, Titre, Fixe };
    struct Ref {
        Genre genre;
        int32_t valeur;  // the position, or an index into titres or the fixed rows
    };
    struct TitrePartie {
        QString nom;
        int32_t nombre = 0;
    };
    std::vector<Ref> refs;
    std::vector<TitrePartie> titres;
};

// The occurrences in the given order; with a partition, grouped by part (an empty row and a
// title before each part that holds any, parts without occurrences left out).
PlanConcordance PlanFormes(const std::vector<int32_t>& positions, const Partition* partition);

// The first cell of a part title as the list shows it: "-- " + part + " : " + name + ...
QString TitreListe(const QString& nom, int32_t nombre, const InterfaceMessages* messages);

class ModeleConcordance : public QAbstractTableModel {
public:
    enum Colonne { ColCachee = 0, ColGauche = 1, ColPole = 2, ColDroite = 3 };

    explicit ModeleConcordance(QObject* parent = nullptr);

    void Vide();
    // Form rows on the base, contexts of L characters.
    void ChargeFormes(const baseQuorix14* base, PlanConcordance plan, int32_t L,
                      const InterfaceMessages* messages);
    // Segment rows, each with the positions of its occurrences.
    void ChargeSegments(std::vector<ligneConc> lignes, std::vector<std::vector<int32_t>> positions);

    int32_t NbLignes() const { return int32_t(m_plan.refs.size()); }
    bool EstSegments() const { return m_segments; }
    ligneConc Ligne(int32_t i) const;
    QString Pole(int32_t i) const;
    PlanConcordance::Genre GenreLigne(int32_t i) const { return m_plan.refs[size_t(i)].genre; }
    const PlanConcordance& Plan() const { return m_plan; }
    int32_t LongueurContexte() const { return m_L; }
    // The text positions a row stands for: one for an occurrence, a segment's occurrences,
    // none for a title.
    std::vector<int32_t> PositionsLigne(int32_t i) const;
    // The first row whose pole has the most characters; -1 without rows.
    int32_t LignePoleLePlusLong() const;

    // Right-to-left text shows the right context in the first visible column.
    void FixeDroiteAGauche(bool dg);
    void FixeCouleurPole(TCouleur c);
    void FixeTitresColonnes(const QString& gauche, const QString& pole, const QString& droite);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString texte(int32_t ligne, int colonne) const;

    const baseQuorix14* m_base = nullptr;
    const InterfaceMessages* m_messages = nullptr;
    PlanConcordance m_plan;
    std::vector<ligneConc> m_fixes;
    std::vector<std::vector<int32_t>> m_positionsFixes;
    std::vector<QString> m_titresListe;
    int32_t m_L = 60;
    bool m_segments = false;
    bool m_dg = false;
    TCouleur m_couleurPole = 0;
    QString m_titres[3];
};
