#pragma once
// What the chart windows (distribution, vocabulary growth, Zipf) share: the chart view that
// forwards the mouse and the drops of the system's own drag objects to its window, the
// chart's background colour, the one-item menu that saves the chart as a picture, and the
// picture and data file of a report export.

#include "DialoguesUtilisateur.h"
#include "TCouleur.h"

#include <QChartView>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Corpus;
class InfoDeRapport;
class Rapport;
class QAbstractAxis;
class InterfaceMessages;
class QLineSeries;
class QMenu;
class QToolButton;
class QXYSeries;
class TDropTarget;
class TQuorixDragObject;

// What a chart window asks of the rest of the program: the main window's settings, palette and
// dialogs, the corpus' partitions and the open report. The main window implements it; a test can
// give a small host of its own.
class HoteGraphe {
public:
    virtual ~HoteGraphe() = default;

    // The chart background colour every chart takes (couleurFondGraphiques).
    virtual TCouleur CouleurFond() const = 0;
    virtual void FixeCouleurFond(TCouleur couleur) = 0;
    virtual QString PoliceResultats() const = 0;
    // The palette's next colour, and whether the dictionary froze the colour.
    virtual TCouleur AvanceCouleur() = 0;
    virtual bool CouleurFigee() const = 0;
    // The floor exponent of the specificity computation.
    virtual int32_t LimiteSpec() const = 0;
    // The picture-saving dialog, with the default file name; false when nothing was saved.
    virtual bool EnregistreImage(const QImage& image, const QString& nom) = 0;
    // Text intervals (first and last occurrence number) to show on the section map.
    virtual void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) = 0;
    // A message box for a failure.
    virtual void SignaleErreur(const QString& texte) = 0;
    // The user's side of the charts' colour dialog.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
    // The corpus registry whose partitions the charts offer; null when there is none.
    virtual const Corpus* Registre() const = 0;
    // The report elements are added to; null when there is none.
    virtual Rapport* RapportOuvert() const = 0;

    // The exports each kind of chart made with this host: the next one's number names its files,
    // so that no two exports of a kind share a name while the host lives.
    enum class GenreExport { Ventilation, AccVoc, Zipf };
    int32_t& CompteurExports(GenreExport genre) { return m_compteursExports[size_t(genre)]; }

private:
    std::array<int32_t, 3> m_compteursExports{};
};

// The chart of a chart window. Presses and releases, and drags of the system's own objects,
// go to the window's functions; what the window paints over the chart is drawn after it.
class TVueGraphe : public QChartView {
    Q_OBJECT
public:
    explicit TVueGraphe(QWidget* parent);

    std::function<void(QMouseEvent*)> pression, relachement;
    // The mouse over the chart, buttons up or down; the view's new size, or the view shown.
    std::function<void(QMouseEvent*)> survol;
    std::function<void()> redimensionne;
    std::function<bool(TQuorixDragObject&)> accepteGlisser;
    std::function<void(TQuorixDragObject&, Qt::KeyboardModifiers)> depose;
    std::function<void(QPainter&)> dessineApres;

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
};

class TFenGraphe : public QWidget {
    Q_OBJECT
public:
    ~TFenGraphe() override;

    // The chart as drawn, the size of its view.
    QImage ImageGraphe() const;
    // The chart's background becomes the chosen colour, and every later chart's.
    void ImageChangeColorFondClick();
    // A right press gives the chart its menu (MenuImage) and opens it there.
    void GrapheMouseDown(Qt::MouseButton bouton, const QPoint& global);
    // MenuImage anew: one item that saves the chart as a picture.
    QMenu* ConstruitMenuImage();
    bool EnregistreImageGraphe();

    TVueGraphe* Vue() const { return m_vue; }
    // The line series the chart shows, in chart order.
    std::vector<QLineSeries*> SeriesAffichees() const;
    QToolButton* ImageChangeColorFond = nullptr;
    QMenu* MenuImage = nullptr;

protected:
    // The host outlives the window.
    TFenGraphe(QWidget* owner, const InterfaceMessages* messages, HoteGraphe& hote);

    QString message(int32_t numero, int32_t variante = 0) const;
    // A speed button of a top panel, showing its caption.
    static QToolButton* boutonPanneau(QWidget* parent, const char* nom, bool cochable = false);
    // The top panel over the chart, which takes the rest; a panel of fixed rows scrolls
    // sideways where it is too wide.
    void disposeSous(QWidget* panneau);
    TCouleur couleurFond() const;
    void appliqueCouleurFond();
    // Gives the axis its title, drawn in the axis' title font as first set, or in one that has
    // the title's glyphs.
    static void titreAxe(QAbstractAxis* axe, const QString& texte);
    // A picture or a data file of an export, in the report's work folder; false, and the user
    // told, when it cannot be written.
    bool ecritImageRapport(const QString& nom) const;
    bool ecritDonneesRapport(const QString& nom, const QString& texte) const;
    // Writes the picture, then the data through ecritDonnees (which gives the data's reference,
    // "" on failure), and adds the element under the label; false when nothing was added.
    bool ajouteElement(const QString& image, const QString& libelle, std::unique_ptr<InfoDeRapport> info,
                       const std::function<QString()>& ecritDonnees, const QString& second);
    // The data lines of every line series of the chart, in chart order.
    QString lignesSeries() const;
    // The values a series' data line holds: its points' y values, unless the window drew fewer
    // points than it computed.
    virtual std::vector<double> valeursDonnees(const QLineSeries& serie) const;

    const InterfaceMessages* m_messages;
    HoteGraphe& m_hote;
    TVueGraphe* m_vue = nullptr;
    TDropTarget* m_cibleDepot = nullptr;
};

// The font with every attribute set, those it leaves unset taken from the application's font:
// drawn as it is measured, whatever font the widget it is drawn on has.
QFont PoliceResolue(const QFont& police);
// A font that has the glyphs of every character of the text: the font itself when it has them,
// else the same upright, else the first installed family that has them in its style or upright
// (an italic face often lacks scripts that its family's upright face has); the font itself when
// no font has them. Blanks and control characters need no glyph.
QFont PoliceAvecGlyphes(const QFont& police, const QString& texte);

// One data line of a chart export: the title (quoted when it holds a ";"), then each value
// followed by ";", in the general format with up to 15 significant digits and the locale's
// decimal separator.
QString LigneDonneesSerie(const QString& titre, const std::vector<double>& valeurs);
// Writes a chart's data text as UTF-8 with a byte-order mark, lines as they are (line feeds).
bool EcritDonneesGraphe(const QString& chemin, const QString& texte);
// The data file's reference in a report element: "./data/" and its name.
QString ReferenceDonnees(const QString& nom);
// The y values of a chart series, in point order.
std::vector<double> OrdonneesSerie(const QXYSeries& serie);
