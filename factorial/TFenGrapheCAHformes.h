#pragma once
// The dendrogram of the clustering of forms of one partition: ten class boxes in the clustering
// program's leaf order, joined by the lines of the hierarchy. A class's forms go to the group
// queue, the distribution chart, the section map, the vocabulary growth, the concordance and
// the AFC map through the main window; a double-click lists them. The classes, their files and
// the drawing are ModeleCAHformes's; the window builds controls and forwards events.

#include "CiblesFenPrinc.h"
#include "HoteCAHformes.h"
#include "ModeleCAHformes.h"
#include "TCouleur.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class InterfaceMessages;
class Partition;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TFenGrapheCAHListeFormes;

class TFenGrapheCAHformes : public QWidget, public ClassesCAH {
    Q_OBJECT
public:
    using classeFormes = ::classeFormes;

    // Reads the clustering results of the tools folder at once; the partition is not owned.
    TFenGrapheCAHformes(QWidget* owner, Partition* partition, std::unique_ptr<HoteCAHformes> hote);
    ~TFenGrapheCAHformes() override;

    bool lireArbreCAH();
    bool lireOrdreCAH();
    // Draws the surface, as its paint does, at the surface's size.
    void SurfaceCAHformesPaint(QPainter& peintre) const;
    QImage ImageSurface() const;

    // The mouse on the surface, in its coordinates.
    void SurfaceCAHformesMouseDown(QPoint point);
    void SurfaceCAHformesMouseUp(QPoint point, Qt::MouseButton bouton);
    void SurfaceCAHformesDblClick();
    // The keyboard on the surface: the arrows move the current class to the nearest that way,
    // Space does what a click on it does, Enter what a double click does; false for other keys.
    bool SurfaceCAHformesTouche(int touche, Qt::KeyboardModifiers modificateurs);
    // The surface takes the focus: the top class is current when none is.
    void SurfaceCAHformesFocus();
    // The class the keys are on (-1 for none), and the box of a class, empty for none.
    int32_t ClasseCourante() const { return m_classeCourante; }
    QRect RectClasse(int32_t classe) const;
    // Fills the class menu for the class pressed last; false when none was.
    bool PopupMenuClasseFormesPopup();
    void BtnGrapheClick();
    void BtnEffacerClick();
    void ImageChangeColorFondClick();

    void fixeCouleurClasse(int32_t indice, TCouleur couleur);
    std::vector<int32_t> formesDeLaClasse(int32_t classe) const override;
    // False when nothing was added (no report, or the picture could not be written).
    bool ajouterCAHAuRapport();

    const ModeleCAHformes& Modele() const { return m_modele; }
    Partition* partition() const { return m_partition; }
    int32_t ClassePressee() const { return m_classePressee; }
    const std::vector<std::vector<int32_t>>& ComptesParties() const { return m_comptes; }
    TCouleur CouleurFond() const { return m_couleurFond; }
    // The count of clustering pictures its host has numbered for reports.
    int32_t NumeroRapport() const;

    QWidget* PanSup = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetGraph = nullptr;
    QScrollArea* PanelFondCAH = nullptr;
    QMenu* PopupMenuClasseFormes = nullptr;
    QPushButton* BtnSupAFC = nullptr;
    QPushButton* BtnGraphe = nullptr;
    QToolButton* ImageChangeColorFond = nullptr;
    QLabel* LabelClasseFormes = nullptr;
    QLabel* ImageWorkProgress = nullptr;
    QWidget* SurfaceCAHformes = nullptr;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    void signale(const QString& texte) const;
    void envoieClasse(size_t indice) const;
    // As a click on it: the class selected or no longer.
    void basculeClasse(int32_t indice);
    void fixeFond(TCouleur couleur);
    void ajusteSurface();

    std::unique_ptr<HoteCAHformes> m_hote;  // never null
    Partition* m_partition;
    ModeleCAHformes m_modele;
    QString m_motClasse;
    QPoint m_pointPresse;
    int32_t m_classePressee = -1;
    int32_t m_classeCourante = -1;
    bool m_doubleClic = false;
    TCouleur m_couleurFond = 0x00FFFFFF;
    QPointer<TFenGrapheCAHListeFormes> m_liste;
    std::vector<std::vector<int32_t>> m_comptes;
};
