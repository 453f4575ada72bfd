#pragma once
// The list of one specificity computation, on the selected parts of a partition or on a group
// of sections of the section map: per term its reference frequency F, its sub-frequency f and
// its specificity S, over-used or under-used terms first. It docks itself in the main window's
// left page control, drags its selected terms as a group in the pastille's colour, sends them
// to the concordance, distribution, vocabulary-growth and section-map commands, and adds its
// table to the report. The window owns what it lists: the computation of the partition case,
// the records of the section case (and its parameter record), and the delimiter texts of the
// cutting, so that nothing it shows goes with the objects of its creator.

#include "HoteListe.h"
#include "StructSpec.h"
#include "TCouleur.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class HoteRapportCourant;
class InterfaceMessages;
class Partition;
class PrimSpec;
class QFontMetrics;
class QLabel;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class TQuorixDragObject;
class baseQuorix14;
class decoupageEnSections14;

class ModeleSpecGrp : public QAbstractTableModel {
public:
    ModeleSpecGrp(const baseQuorix14* base, const std::vector<StructSpec>* records, QObject* parent = nullptr);

    // The records are held by decreasing S; with negative terms first they are read from the end.
    void FixePositifsDabord(bool positifs);
    bool PositifsDabord() const { return m_positifs; }
    // The record shown at a row.
    const StructSpec* Record(int32_t ligne) const;
    void FixeTitres(const QStringList& titres) { m_titres = titres; }
    // The width each column's widest text needs in that font, plus `marges`.
    std::vector<int32_t> LargeursTextes(const QFontMetrics& mesure, int32_t marges) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Qt::UserRole: the record's entry number.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const baseQuorix14* m_base;
    const std::vector<StructSpec>* m_records;
    QStringList m_titres;
    bool m_positifs = true;
};

// What the report element of a list says about its computation.
struct DescriptionSpecGrp {
    QString legende;     // the window's caption
    QString nomBase;     // the base's title
    QString date;
    bool partition = true;
    QString cle;         // partition case: the key's text
    QString delimiteurs; // section case: the cutting's delimiters, one after the other
    int32_t nbSections = 0;
    int32_t seuil = 0;
    int32_t fqMin = 0;
};
// The HTML page and the XML element of the table, the records in their stored order. Corpus
// texts are escaped; the delimiters keep their CDATA section.
QString PageSpecGrp(const DescriptionSpecGrp& d, const std::vector<StructSpec>& records, const baseQuorix14& base,
                    const InterfaceMessages* messages);
QString ContenuSpecGrp(const DescriptionSpecGrp& d, const std::vector<StructSpec>& records, const baseQuorix14& base,
                       const InterfaceMessages* messages);

class TFenSpecGrp : public QWidget {
    Q_OBJECT
public:
    // The partition case. actives and selectionnees: part names each followed by ", ", as the
    // command builds them. The host is not owned and outlives the list.
    TFenSpecGrp(QWidget* owner, std::unique_ptr<PrimSpec> calcul, const InterfaceMessages* messages,
                const QString& actives, const QString& selectionnees, HoteListe& hote);
    // The section case: the records of the selected sections, by decreasing S.
    TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSections,
                const decoupageEnSections14* decoupage, const baseQuorix14* base, std::vector<StructSpec> records,
                HoteListe& hote);
    ~TFenSpecGrp() override;

    // The section case's parameter record: its threshold and minimum frequency go to the report.
    void FixeCalcul(std::unique_ptr<PrimSpec> calcul);

    void RadioButtonsClick();
    // A group of the selected terms in display order, in the pastille's colour; none without a
    // selection.
    void ListeSpecifsStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);
    void ShPastilleMouseDown();
    void ShPastilleMouseUp();
    void PopupMenuDicNumPopup();
    void Concordances1Click();
    void AccrTGen1Click();
    // False when nothing was added.
    bool BtnSpfAddRapClick();
    // Selects the rows of these display indexes.
    void SelectionneLignes(const std::vector<int32_t>& lignes);

    const PrimSpec* Calcul() const { return m_calcul.get(); }
    const std::vector<StructSpec>& Records() const;
    // The section case: the cutting's delimiters as they were when the list was made.
    const QString& TexteDelimiteurs() const { return m_delimiteurs; }
    const QString& LibelleReference() const { return m_reference; }
    const QString& LibelleSousCorpus() const { return m_sousCorpus; }
    TCouleur CouleurPastille() const { return m_couleurPastille; }
    bool PositifsDabord() const { return m_positifsDabord; }
    DescriptionSpecGrp Description() const;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* LbCorpRef = nullptr;
    QLabel* LbParties = nullptr;
    QLabel* LbSigneSpec = nullptr;
    QRadioButton* RadioButtonPos = nullptr;
    QRadioButton* RadioButtonNeg = nullptr;
    QToolButton* BtnSpfAddRap = nullptr;
    QWidget* ShPastille = nullptr;
    QTableView* ListeSpecifs = nullptr;
    ModeleSpecGrp* Modele = nullptr;
    QMenu* PopupMenuDicNum = nullptr;

private:
    void miseEnPage();
    void FormCreate();
    QString message(int32_t numero, int32_t variante = 0) const;
    void envoieGroupe(bool concordance);
    bool ecrit(const QString& fichier, const QString& texte) const;

    bool m_pastillePressee = false;
    const InterfaceMessages* m_messages;
    HoteListe& m_hote;
    QString m_reference;
    QString m_sousCorpus;
    QString m_policeListe;
    std::unique_ptr<PrimSpec> m_calcul;
    QString m_delimiteurs;  // section case
    int32_t m_nbSections = 0;
    bool m_positifsDabord = true;
    TCouleur m_couleurPastille = 0;
    Partition* m_partition = nullptr;
    const baseQuorix14* m_base = nullptr;
    std::vector<StructSpec> m_records;  // section case
};

// "A, B, " becomes "A, B": trimmed, then the last character dropped (nothing from an empty text).
QString LibelleParties(const QString& noms);
// The pastille of the partition case: the colour of the selected parts when they all share it,
// else blue (also when none is selected).
TCouleur CouleurPastillePartition(const Partition& partition);
