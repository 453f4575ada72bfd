/*
 * Gives the chart windows their common ground: a view that passes mouse, size, drop and paint
 * events to function objects, a window base that builds and exports the chart, and helpers for
 * fonts and data lines. A function object left empty is skipped, so a window fills in what it
 * needs. An export runs in a fixed order: the picture goes to the report's work folder, the
 * caller's function writes the data, and then the element that refers to both is added. A failed
 * step ends the export before that element exists.
 */
#include "TFenGraphe.h"

#include "EcritureSure.h"
#include "IconesMenus.h"
#include "InfoDeRapport.h"
#include "HoteListe.h"
#include "InterfaceMessages.h"
#include "Rapport.h"
#include "TDropTarget.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QXYSeries>

// --- Chart view -----------------------------------------------------------------------------------

TVueGraphe::TVueGraphe(QWidget* parent) : QChartView(parent)
{
    setAcceptDrops(true);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
}

void TVueGraphe::mousePressEvent(QMouseEvent* evenement)
{
    if (pression)
        pression(evenement);
    // The base call must stay: it passes the press to the chart's scene, where a series under the
    // mouse finds out that it was clicked.
    QChartView::mousePressEvent(evenement);
}

void TVueGraphe::mouseReleaseEvent(QMouseEvent* evenement)
{
    if (relachement)
        relachement(evenement);
    QChartView::mouseReleaseEvent(evenement);
}

void TVueGraphe::mouseMoveEvent(QMouseEvent* evenement)
{
    if (survol)
        survol(evenement);
    QChartView::mouseMoveEvent(evenement);
}

void TVueGraphe::resizeEvent(QResizeEvent* evenement)
{
    // The base class resizes the chart first, so the window's function meets the new size. The
    // plot area inside the chart may still follow later, with the layout.
    QChartView::resizeEvent(evenement);
    if (redimensionne)
        redimensionne();
}

void TVueGraphe::showEvent(QShowEvent* evenement)
{
    QChartView::showEvent(evenement);
    // What the window drew for its size is drawn once it shows, resized or not.
    if (redimensionne)
        redimensionne();
}

void TVueGraphe::dragEnterEvent(QDragEnterEvent* evenement)
{
    // Entering takes the same test as moving, because Qt sends no move events to a widget that
    // ignored the enter event.
    dragMoveEvent(evenement);
}

void TVueGraphe::dragMoveEvent(QDragMoveEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (objet && accepteGlisser && accepteGlisser(*objet))
        evenement->acceptProposedAction();
    else
        // Text from other programs goes on to the window's drop target.
        evenement->ignore();
}

void TVueGraphe::dropEvent(QDropEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (!objet || !depose) {
        evenement->ignore();
        return;
    }
    // The object arrives here without a second call to accepteGlisser, so the window's function
    // has to check its kind for itself.
    depose(*objet, evenement->modifiers());
    evenement->acceptProposedAction();
}

void TVueGraphe::paintEvent(QPaintEvent* evenement)
{
    QChartView::paintEvent(evenement);
    if (dessineApres) {
        // The painter opens once the base class has finished painting, so the window's drawing
        // lies over the chart. It works on the viewport, the widget a scroll area really paints.
        QPainter p(viewport());
        dessineApres(p);
    }
}

// --- Window ----------------------------------------------------------------------------------------

TFenGraphe::TFenGraphe(QWidget* owner, const InterfaceMessages* messages, HoteGraphe& hote)
    : QWidget(owner), m_messages(messages), m_hote(hote)
{
    m_vue = new TVueGraphe(this);
    m_vue->setObjectName(QStringLiteral("Graphe"));
    m_vue->chart()->legend()->setVisible(true);
    m_vue->chart()->setBackgroundRoundness(0);
    // The chart's background reaches the edges of its view.
    m_vue->chart()->layout()->setContentsMargins(0, 0, 0, 0);
    m_vue->pression = [this](QMouseEvent* e) {
        // Left presses are not used here. The position is global because the menu opens in screen
        // coordinates.
        if (e->button() != Qt::LeftButton)
            GrapheMouseDown(e->button(), e->globalPosition().toPoint());
    };
    ImageChangeColorFond = new QToolButton(this);
    ImageChangeColorFond->setObjectName(QStringLiteral("ImageChangeColorFond"));
    ImageChangeColorFond->setAutoRaise(true);
    QPixmap pastille(20, 20);
    pastille.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap goes into the icon: a pixmap should not be
        // read while it is being painted.
        QPainter p(&pastille);
        QLinearGradient degrade(0, 0, 20, 20);
        degrade.setColorAt(0, QColor(255, 80, 80));
        degrade.setColorAt(0.5, QColor(80, 200, 80));
        degrade.setColorAt(1, QColor(80, 80, 255));
        p.setBrush(degrade);
        p.setPen(Qt::black);
        p.drawRect(2, 2, 16, 16);
    }
    ImageChangeColorFond->setIcon(QIcon(pastille));
    connect(ImageChangeColorFond, &QToolButton::clicked, this, &TFenGraphe::ImageChangeColorFondClick);
    m_cibleDepot = new TDropTarget(this);
}

TFenGraphe::~TFenGraphe() = default;

QString TFenGraphe::message(int32_t numero, int32_t variante) const
{
    // Without a message table the captions are empty, and the window can still be built.
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

QToolButton* TFenGraphe::boutonPanneau(QWidget* parent, const char* nom, bool cochable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setCheckable(cochable);
    // The button shows text alone and has none until the caller sets it; a caller that wants an
    // arrow changes the style afterwards.
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void TFenGraphe::disposeSous(QWidget* panneau)
{
    // This installs the window's own layout, so it is called once, after the panel has received
    // its controls: their layout and size hint are read below.
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // A panel whose controls go onto more rows takes the height its width needs.
    if (panneau->layout() && panneau->layout()->hasHeightForWidth()) {
        disposition->addWidget(panneau);
        disposition->addWidget(m_vue, 1);
        return;
    }
    // The panel's captions are long in some languages: it scrolls rather than widen the window.
    auto* defile = new QScrollArea(this);
    defile->setObjectName(QStringLiteral("DefilePanneau"));
    defile->setFrameShape(QFrame::NoFrame);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidgetResizable(true);
    defile->setWidget(panneau);
    // Room for the scroll bar is kept even while the bar is hidden, so that it never covers the
    // buttons: a panel of 28 and a bar of 14 give 42 pixels.
    defile->setFixedHeight(panneau->sizeHint().height() + defile->horizontalScrollBar()->sizeHint().height());
    disposition->addWidget(defile);
    disposition->addWidget(m_vue, 1);
}

TCouleur TFenGraphe::couleurFond() const
{
    return m_hote.CouleurFond();
}

void TFenGraphe::appliqueCouleurFond()
{
    m_vue->chart()->setBackgroundBrush(VersQColor(couleurFond()));
}

void TFenGraphe::titreAxe(QAbstractAxis* axe, const QString& texte)
{
    // The font first set stays beside the axis: the next title starts from it again.
    QVariant voulue = axe->property("policeTitreVoulue");
    // Only the first call reads the axis' font. A title font must therefore be set before it; one
    // set later is replaced by the font kept in the property.
    if (!voulue.isValid()) {
        voulue = PoliceResolue(axe->titleFont());
        axe->setProperty("policeTitreVoulue", voulue);
    }
    axe->setTitleText(texte);
    axe->setTitleFont(PoliceAvecGlyphes(voulue.value<QFont>(), texte));
}

QImage TFenGraphe::ImageGraphe() const
{
    // grab() renders the view through its paint event, so what dessineApres draws over the chart
    // is in the picture too.
    return m_vue->grab().toImage();
}

void TFenGraphe::ImageChangeColorFondClick()
{
    const QColor depart = VersQColor(couleurFond());
    const QColor choisie = m_hote.Utilisateur().ChoixCouleur(this, depart);
    // An invalid colour means that nothing was chosen: host and chart keep theirs.
    if (!choisie.isValid())
        return;
    const TCouleur c = CouleurRGB(uint8_t(choisie.red()), uint8_t(choisie.green()), uint8_t(choisie.blue()));
    m_hote.FixeCouleurFond(c);
    m_vue->chart()->setBackgroundBrush(choisie);
    m_vue->update();
}

QMenu* TFenGraphe::ConstruitMenuImage()
{
    // At most one menu exists at a time; a pointer to the previous one is dead after this call.
    delete MenuImage;
    MenuImage = new QMenu(this);
    MenuImage->setObjectName(QStringLiteral("MenuImage"));
    MenuImage->addAction(IconeListe(ListeIcones::Graphes, 0), message(6), this, [this] { EnregistreImageGraphe(); });
    return MenuImage;
}

void TFenGraphe::GrapheMouseDown(Qt::MouseButton bouton, const QPoint& global)
{
    if (bouton != Qt::RightButton)
        return;
    ConstruitMenuImage()->popup(global);
}

bool TFenGraphe::EnregistreImageGraphe()
{
    return m_hote.EnregistreImage(ImageGraphe(), QString());
}

namespace {

bool signaleSiEchec(bool ok, const QString& chemin, HoteGraphe& hote, const QString& message380)
{
    // The result passes through unchanged, so a caller can return it directly; only a failure
    // reaches the user.
    if (!ok)
        hote.SignaleErreur(message380 + chemin);
    return ok;
}

}  // namespace

bool TFenGraphe::ecritImageRapport(const QString& nom) const
{
    const Rapport* rapport = m_hote.RapportOuvert();
    // No open report gives false without a message, unlike a failed write.
    if (!rapport)
        return false;
    const QString chemin = rapport->getDossierTravail() + nom;
    return signaleSiEchec(SauverImageJPEG(ImageGraphe(), chemin, 100), chemin, m_hote, message(380));
}

bool TFenGraphe::ecritDonneesRapport(const QString& nom, const QString& texte) const
{
    const Rapport* rapport = m_hote.RapportOuvert();
    if (!rapport)
        return false;
    const QString chemin = rapport->getDossierTravail() + nom;
    return signaleSiEchec(EcritDonneesGraphe(chemin, texte), chemin, m_hote, message(380));
}

bool TFenGraphe::ajouteElement(const QString& image, const QString& libelle, std::unique_ptr<InfoDeRapport> info,
                               const std::function<QString()>& ecritDonnees, const QString& second)
{
    Rapport* rapport = m_hote.RapportOuvert();
    if (!rapport || !ecritImageRapport(image))
        return false;
    // The data comes after the picture, and its reference must be in info before the move below
    // hands info to the report.
    const QString donnees = ecritDonnees();
    if (donnees.isEmpty())
        return false;
    info->setParametre(QStringLiteral("Data"), donnees);
    rapport->AjouteElement(libelle, image, second, std::move(info));
    return true;
}

std::vector<QLineSeries*> TFenGraphe::SeriesAffichees() const
{
    std::vector<QLineSeries*> series;
    for (QAbstractSeries* s : m_vue->chart()->series())
        if (auto* ligne = qobject_cast<QLineSeries*>(s))
            series.push_back(ligne);
    return series;
}

QString TFenGraphe::lignesSeries() const
{
    QString lignes;
    for (const QLineSeries* s : SeriesAffichees())
        lignes += LigneDonneesSerie(s->name(), valeursDonnees(*s));
    return lignes;
}

std::vector<double> TFenGraphe::valeursDonnees(const QLineSeries& serie) const
{
    return OrdonneesSerie(serie);
}

// --- Fonts -----------------------------------------------------------------------------------------

QFont PoliceResolue(const QFont& police)
{
    QFont resolue = police.resolve(QGuiApplication::font());
    // With the mask complete, each attribute counts as set, and Qt no longer fills one in from a
    // widget's font.
    resolue.setResolveMask(QFont::AllPropertiesResolved);
    return resolue;
}

namespace {

bool aLesGlyphes(const QFont& police, const QString& texte)
{
    const QFontMetrics mesure(police);
    // Converting to UCS-4 joins surrogate pairs, so a character beyond the first 65,536 is looked
    // up as one. An empty text passes the test.
    for (const char32_t c : texte.toUcs4()) {
        const QChar::Category genre = QChar::category(c);
        if (QChar::isSpace(c) || genre == QChar::Other_Control || genre == QChar::Other_Format)
            continue;
        if (!mesure.inFontUcs4(c))
            return false;
    }
    return true;
}

}  // namespace

QFont PoliceAvecGlyphes(const QFont& police, const QString& texte)
{
    // The attempts go from the closest font to the farthest and stop at the first that fits, so
    // the installed families are searched only when the font fails both slanted and upright.
    if (aLesGlyphes(police, texte))
        return police;
    QFont droite = police;
    droite.setItalic(false);
    if (aLesGlyphes(droite, texte))
        return droite;
    for (const QString& famille : QFontDatabase::families()) {
        for (QFont essai : {police, droite}) {
            essai.setFamily(famille);
            if (aLesGlyphes(essai, texte))
                return essai;
        }
    }
    return police;
}

// --- Data files ------------------------------------------------------------------------------------

QString LigneDonneesSerie(const QString& titre, const std::vector<double>& valeurs)
{
    QLocale locale;
    // Without group separators 12500 stays in one piece. In a locale with a decimal comma, the
    // title abc with the values 3 and 0.5 gives "abc;3;0,5;" and a line feed.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString ligne = ChampCSV(titre) + u';';
    for (double v : valeurs)
        ligne += locale.toString(v, 'g', 15) + u';';
    return ligne + u'\n';
}

bool EcritDonneesGraphe(const QString& chemin, const QString& texte)
{
    // The three bytes are the UTF-8 byte-order mark, by which spreadsheets recognise the encoding
    // of accented names.
    return quorix::EcritFichierSur(chemin, QByteArray("\xEF\xBB\xBF") + texte.toUtf8());
}

QString ReferenceDonnees(const QString& nom)
{
    return QStringLiteral("./data/") + nom;
}

std::vector<double> OrdonneesSerie(const QXYSeries& serie)
{
    std::vector<double> y;
    const QList<QPointF> points = serie.points();
    y.reserve(size_t(points.size()));
    for (const QPointF& p : points)
        y.push_back(p.y());
    return y;
}
