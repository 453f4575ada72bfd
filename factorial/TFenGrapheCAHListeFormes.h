#pragma once
// The form list of one clustering class: its forms and their corpus frequencies, sorted by a
// click on either header, saved as a list file in the class's order, and a colour chip that
// sets the class's colour when the list was opened from the dendrogram.

#include "DialoguesUtilisateur.h"
#include "TCouleur.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class ModeleListeFormesCAH;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class baseQuorix14;

class TFenGrapheCAHListeFormes : public QDialog {
    Q_OBJECT
public:
    // owner: the window that opens the list; base and messages are not owned. utilisateur: the
    // save and colour dialogs, the opener's.
    TFenGrapheCAHListeFormes(QWidget* owner, const baseQuorix14* base, const std::vector<int32_t>& formes,
                             int32_t indiceClasse, const QString& titre, const InterfaceMessages* messages,
                             int32_t taillePolice,
                             DialoguesUtilisateur& utilisateur);
    ~TFenGrapheCAHListeFormes() override;

    // A click in the grid: on the header row, row 0, it sorts by that column.
    void StringGridCAHListeFormesMouseUp(int32_t colonne, int32_t ligne);
    void BtnEnrClick();
    // Writes the list file: one form text a line, in the class's order; false when not written.
    bool EnregistreListe(const QString& chemin) const;
    void ShPastilleMouseUp();

    int32_t NbFormes() const { return m_nbFormes; }
    int32_t IndiceClasse() const { return m_indiceClasse; }
    TCouleur CouleurPastille() const { return m_couleur; }
    ModeleListeFormesCAH* Modele = nullptr;

    QWidget* Panel1 = nullptr;
    QTableView* StringGridCAHListeFormes = nullptr;
    QFrame* ShPastille = nullptr;
    QPushButton* BtnEnr = nullptr;
    QLabel* LabelNbFormes = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;

    const InterfaceMessages* m_messages;
    int32_t m_nbFormes;
    int32_t m_taillePolice;
    const baseQuorix14* m_base;
    int32_t m_indiceClasse;
    TCouleur m_couleur = CouleurRGB(0, 0, 255);
    DialoguesUtilisateur& m_utilisateur;
};
