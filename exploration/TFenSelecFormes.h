#pragma once
// The form-group window: a group of terms (forms and repeated segments) built by pattern
// search and drops, trimmed by hand, named and coloured, saved and loaded as a list file,
// exported with its counts per part, and sent whole to other windows by dragging its button
// or through its popup menu.

#include "HoteListe.h"
#include "ListeTermes.h"
#include "OutilsExploration.h"
#include "TCouleur.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InterfaceMessages;
class ModeleTermes;
class Partition;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TDropTarget;
class TQuorixDragObject;
class baseQuorix14;

class TFenSelecFormes : public QWidget {
    Q_OBJECT
public:
    enum Mode : int32_t { Exact = 0, Debut = 1, Fin = 2, Contient = 3 };

    // The partition and the base may be null; neither they, the message table nor the host are
    // owned, and the host outlives the window.
    TFenSelecFormes(QWidget* owner, const InterfaceMessages* messages, Partition* partition, baseQuorix14* base,
                    HoteListe& hote);
    ~TFenSelecFormes() override;

    void FormCreate();

    void FixeNomGroupe(const QString& nom);
    // Appends the term unless it is there already; the caller refreshes the list.
    void AjouteTerme(int32_t terme);
    void RafraichitListe();
    const ListeTermes& Termes() const { return m_termes; }

    void RechercheMotif();
    // Adds the terms of a list file (one text a line); unknown lines are skipped. False when
    // the file cannot be read.
    bool ChargeListeFormes(const QString& fichier);
    // Writes the group as a list file; false when it cannot be written.
    bool EnregistreListe(const QString& fichier) const;
    // The ";" table of the group with its counts per part; false when it cannot be written.
    bool ExporteTableau(const QString& fichier) const;

    // Drops.
    static bool AccepteGlisser(const TQuorixDragObject* objet);
    void ListResuDragDrop(TQuorixDragObject& objet);
    void DragBtnDragDrop(TQuorixDragObject& objet);
    void EdNomGrpDragDrop(TQuorixDragObject& objet);
    void EdMotifDragDrop(TQuorixDragObject& objet);
    // Drags: the selected rows in black, or the whole group in the swatch colour.
    void ListResuStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);
    void DragBtnStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);

    // Deleting: with Shift the whole group, else the selected rows.
    void BtnSupprClick(bool shift);
    void ListResuKeyDown(int touche);
    void ListResuColumnClick(int colonne);
    void BtnEnrClick();
    void BtnLoadClick();
    void SpeedButton1Click();

    TCouleur Couleur() const { return ShPastille->Couleur(); }

    // Popup menu of the drag button.
    void PopupMenuTGenPopup();
    void Concordances1Click();
    void AccrTGen1Click();
    // The group as the popup sends it, in the next colour of the window's own cycle.
    std::shared_ptr<TQuorixDragObject> GroupePopup();
    int32_t IndiceCouleur() const { return m_indiceCouleur; }

    // Forgets the segment terms: the segments they named were replaced.
    void OublieSegments();

    // Selects rows, as a click would.
    void SelectionneLignes(const std::vector<int32_t>& lignes);
    std::vector<int32_t> LignesSelectionnees() const;
    const baseQuorix14* Base() const { return m_base; }

    // The window's own cycle of group colours.
    static constexpr std::array<TCouleur, 10> CouleursGroupe = {
        CouleurRGB(0, 0, 255),   CouleurRGB(255, 0, 0),   CouleurRGB(0, 128, 0),   CouleurRGB(0, 0, 0),
        CouleurRGB(128, 0, 0),   CouleurRGB(128, 128, 0), CouleurRGB(0, 0, 128),   CouleurRGB(128, 0, 128),
        CouleurRGB(128, 128, 128), CouleurRGB(255, 0, 255)};

    QGroupBox* GrpBoxOptions = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EdNomGrp = nullptr;
    QLabel* LbFormRech = nullptr;
    QLineEdit* EdMotif = nullptr;
    QComboBox* LstTypeReq = nullptr;
    QCheckBox* ChkAjout = nullptr;
    TPastille* ShPastille = nullptr;
    QToolButton* DragBtn = nullptr;
    QToolButton* BtnRech = nullptr;
    QToolButton* BtnSuppr = nullptr;
    QToolButton* BtnEnr = nullptr;
    QToolButton* BtnLoad = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* BtnFermer = nullptr;
    TListeGlissable* ListResu = nullptr;
    ModeleTermes* Modele = nullptr;
    QMenu* PopupMenuTGen = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    void ajouteGlisses(const TQuorixDragObject& objet);
    void nommeDApresPremier();
    QString choisitFichier(const QString& propose, const QString& filtre, bool enregistrer);
    // A failure told in a warning box of the user's side.
    void avertit(const QString& texte);
    void envoie(bool concordance);

    const InterfaceMessages* m_messages;
    HoteListe& m_hote;
    QString m_police;
    Partition* m_partition;
    ListeTermes m_termes;
    baseQuorix14* m_base = nullptr;
    TDropTarget* m_cibleTexte = nullptr;
    int32_t m_indiceCouleur = 0;
    QString m_filtreEnregistrement = QStringLiteral("Listes (*.lst)");
};
