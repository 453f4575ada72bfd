#pragma once
// The dictionary window: the forms and punctuation of the current base with their
// frequencies, in base or alphabetical order, with an incremental search; the selected rows
// are dragged as one group of entries that takes the palette's current colour.

#include "HoteListe.h"
#include "OutilsExploration.h"
#include "TCouleur.h"

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class ModeleDicNum;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class TFenDicNum;
class TFenPolice;
class TFenSequenceCouleur;
class TQuorixDragObject;
class baseQuorix14;

// The forms list; a drag of its rows asks the window for the drag object.
using TListeFormes = TListeGlissable;

class TFenDicNum : public QWidget {
    Q_OBJECT
public:
    // The base, the message table and the host are not owned; the host outlives the window.
    TFenDicNum(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base, HoteListe& hote);
    ~TFenDicNum() override;

    void FormCreate();
    // The captions the main window gives: the search box's cue (shown while it is empty, so
    // that what the user typed stays) and the two column headers.
    void Traduit(const QString& recherche, const QString& formes, const QString& frequences);

    // Switches between base order and alphabetical order (either column).
    void ListeFormesColumnClick(int colonne);

    // Incremental search.
    void EdRechChange();
    void TimerRechTimer();
    // Enter or F3; the row found, -1 when none (or another key).
    int32_t EdRechKeyUp(int touche);
    void EdRechEnter();
    bool EdRechDragOver(const std::shared_ptr<TQuorixDragObject>& objet) const;
    void EdRechDragDrop(const std::shared_ptr<TQuorixDragObject>& objet);
    int32_t ChercheForme();

    // The group of the selected rows, or null when none is selected.
    void ListeFormesStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);
    void DemarreGlisserFormes(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
    {
        ListeFormesStartDrag(source, objet);
    }
    void SelectionneFormes(std::vector<int32_t> formes);
    void FixeNomTgen(const QString& nom) { m_nomTgen = nom; }

    // Popup commands.
    void PopupMenuDicNumPopup();
    void Concordances1Click();
    void AccrTGen1Click();

    // Palette.
    void TShapeCouleurCouranteMouseDown(Qt::MouseButton bouton);
    void TShapeCouleurCouranteMouseUp(Qt::MouseButton bouton);
    void CheckBoxFigerCouleurClick();
    void OuvrePalette();
    void ChoisitCouleurPalette(int32_t index);

    // Font of the list.
    void Image1Click();
    void FixePolice(const QString& nom, int32_t taille);

    // Forgets a base about to be replaced: the list empties.
    void DetacheBase();

    // The entries of the selected rows, in row order.
    std::vector<int32_t> EntreesSelectionnees() const;
    // The text of the status bar; the row count and message 19 go into it.
    QString TexteStatut() const;
    void AfficheStatut();

    TListeFormes* ListeFormes = nullptr;
    QLineEdit* EdRech = nullptr;
    QFrame* TShapeCouleurPrecedente = nullptr;
    QFrame* TShapeCouleurCourante = nullptr;
    QFrame* TShapeCouleurSuivante = nullptr;
    QCheckBox* CheckBoxFigerCouleur = nullptr;
    QToolButton* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTimer* TimerRech = nullptr;
    QMenu* PopupMenuDicNum = nullptr;
    ModeleDicNum* Modele = nullptr;

    const InterfaceMessages* tableMessages;
    baseQuorix14* base;
    int32_t nbLignes = 0;
    int32_t positionRecherche = -1;
    bool figee = false;
    QString policeNom;
    int32_t policeTaille = 10;
    QPointer<TFenSequenceCouleur> fenPalette;
    QPointer<TFenPolice> fenPolice;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    void afficheCouleurs();
    // What a screen reader says of the controls, and the colour shape's keys in its hint.
    void nomme();
    void selectionneLigne(int32_t ligne);
    void envoieSelection(bool concordance);

    HoteListe& m_hote;
    QLabel* m_statut = nullptr;
    QString m_nomTgen;
};
