#pragma once
// The concordance window: every occurrence of a pivot (a group of entries) in its context,
// sorted by the left or the right context or in text order, optionally grouped by the parts
// of a partition, or the repeated segments that begin at those occurrences.

#include "TCouleur.h"
#include "ModeleConcordance.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Corpus;
class InterfaceMessages;
class Partition;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QObject;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableView;
class Rapport;
class TQuorixDragObject;
class Tgen;
class baseQuorix14;

// What the window asks of the rest of the program when it builds a concordance, the section
// map it feeds and the report it adds to. The main window implements it; a test gives a small
// host of its own. Each call's default is what a window alone does.
class HoteConcordance {
public:
    virtual ~HoteConcordance() = default;

    virtual QString PoliceResultats() const { return QStringLiteral("Arial Unicode MS"); }
    virtual int32_t TaillePoliceResultats() const { return 12; }
    // "GD"; "DG" for right-to-left text.
    virtual QString DirectionTexte() const { return QStringLiteral("GD"); }
    // The repeated-segment work folder.
    virtual QString DossierOutils() const { return {}; }
    // The palette colour, read at construction.
    virtual TCouleur CouleurCourante() const { return 0; }
    virtual void AfficheOccurrencesCarte(const std::vector<int32_t>&) {}
    // A message box of the main window.
    virtual void SignaleErreur(const QString&) {}
    // The main gauge while a sort runs (0 resets it); empty for none.
    virtual std::function<void(int32_t)> Jauge() const { return {}; }
    // The registry whose partitions group the rows; null for none.
    virtual const Corpus* Registre() const { return nullptr; }
    // The report the window adds to, whose folder takes its files; null for none.
    virtual Rapport* RapportCourant() const { return nullptr; }
};

class TFenConcor : public QWidget {
    Q_OBJECT
public:
    // The fixed delimiters of segment contexts.
    static const QString DelimiteursSegments;

    TFenConcor(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base,
               std::unique_ptr<HoteConcordance> hote);
    ~TFenConcor() override;

    // Binds the window to another base (null: to none, before the old one is freed): the
    // history, the groups, the grouping and the rows are emptied.
    void FixeBase(baseQuorix14* base);
    baseQuorix14* Base() const { return m_base; }

    void FormCreate();
    // Captions of the tool panel and of the list from the message table, in its current language.
    void Traduit();
    // Enter in the form box.
    void EdFormeKeyPress(QChar touche);
    bool ConcorEditHTMLDragOver(QObject* emetteur, TQuorixDragObject& source);
    void ConcorEditHTMLDragDrop(QObject* emetteur, TQuorixDragObject& source);
    bool ListViewConcorDragOver(QObject* emetteur, TQuorixDragObject& source);
    void ListViewConcorDragDrop(QObject* emetteur, TQuorixDragObject& source);

    void AjouteHistorique(Tgen* groupe);
    void AfficheHistorique(int32_t index);
    void BtnPrecClick();
    void BtnSuivClick();
    void BtnRecycleClick() { AfficheConcordance(); }
    void AfficheConcordance();
    void ComboTriChange();
    void ComboGrpChargePart();
    void ComboGrpChange();
    int32_t SensTri() const;
    QString LibelleTri() const;

    // The list.
    void RemplitListe();
    void ListViewConcorSelectItem();
    void ListViewConcorColumnClick(int colonne);
    void BtnEffacerClick();
    void SpeedButtonCarteSectionsClick();

    // The page of the current concordance (form or segment rows), and its reading back.
    QString EcritEnteteHTML() const;
    QString EcritOccurrenceHTML(int32_t position) const;
    QString EcritGroupesHTML() const;
    static QString EcritLigneHTML(const QString& prefixe, const QString& pole, const QString& suffixe);
    QString PageHTML() const;
    bool EcritPageHTML(const QString& fichier) const;
    static std::vector<ligneConc> LitPageHTML(const QString& fichier);

    // Report.
    void AjouteAuRapport();
    bool EcritXMLFormes(const QString& nom) const;
    bool EcritXMLSegments(const QString& nom) const;
    static QString EcritLigneXML(const QString& gauche, const QString& droite, const QString& pole,
                                 bool droiteAGauche);

    // State read by the main window and the tests.
    Tgen* GroupeCourant() const { return m_groupe; }
    Tgen* GroupeDepose() const { return m_groupeDepose; }
    int32_t IndexHistorique() const { return m_indexHistorique; }
    int32_t NbHistorique() const { return int32_t(m_historique.size()); }
    Tgen* GroupeHistorique(int32_t i) const { return m_historique[size_t(i)].groupe; }
    Partition* PartitionGroupement() const { return m_partition; }
    const std::vector<int32_t>& Marques() const { return m_marques; }
    const ModeleConcordance& Modele() const { return *m_modele; }
    TCouleur CouleurPole() const { return m_couleurPole; }
    int32_t CompteurRapport() const { return m_compteurRapport; }

    // Controls.
    QWidget* PanneauOutils = nullptr;
    QLineEdit* EdForme = nullptr;
    QLabel* LbForme = nullptr;
    QComboBox* ComboTri = nullptr;
    QLabel* LbTri = nullptr;
    QComboBox* CbTypeDocu = nullptr;
    QLabel* LabelType = nullptr;
    QComboBox* ComboGrp = nullptr;
    QLabel* LbGrp = nullptr;
    QSpinBox* SpinLgCont = nullptr;
    QLabel* LbLong = nullptr;
    QPushButton* BtnRecycle = nullptr;
    QPushButton* BtnPrec = nullptr;
    QPushButton* BtnSuiv = nullptr;
    QPushButton* SpeedButtonCarteSections = nullptr;
    QPushButton* BtnEffacer = nullptr;
    QCheckBox* ChkExpRep = nullptr;
    QLineEdit* EdDelims = nullptr;
    QLabel* LabelDelims = nullptr;
    QTableView* ListViewConcor = nullptr;
    QStatusBar* BarreEtat = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    struct EntreeHistorique {
        Tgen* groupe;
        int32_t tri;
    };

    void ConstruitFormulaire();
    QString message(int32_t numero, int32_t variante = 0) const;
    void ConcordanceFormes();
    void ConcordanceSegments();
    void ChargeLignes();
    void titresListe();
    Tgen* NouveauGroupe(const std::vector<int32_t>& entites);
    Tgen* GroupeDeDepot(TQuorixDragObject& source);
    QString directionTexte() const;
    bool droiteAGauche() const { return directionTexte() == QStringLiteral("DG"); }
    void majBoutonsHistorique();
    void montrePivot();
    bool ecritFichier(const QString& chemin, const QByteArray& contenu) const;

    const InterfaceMessages* m_messages;
    baseQuorix14* m_base;
    std::unique_ptr<HoteConcordance> m_hote;  // never null: the maker hands it
    std::vector<std::unique_ptr<Tgen>> m_groupes;  // every group made for a pivot
    Tgen* m_groupe = nullptr;
    Tgen* m_groupeDepose = nullptr;
    std::vector<EntreeHistorique> m_historique;
    int32_t m_indexHistorique = -1;
    Partition* m_partition = nullptr;
    ModeleConcordance* m_modele = nullptr;
    std::vector<int32_t> m_marques;
    TCouleur m_couleurPole = 0;
    int32_t m_compteurRapport = 0;
    QString m_police;
    int32_t m_taillePolice = 12;
};
