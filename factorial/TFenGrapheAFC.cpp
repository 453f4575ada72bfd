#include "TFenGrapheAFC.h"

#include "Configuration.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "IconesMenus.h"
#include "InterfaceMessages.h"
#include "ModeleFacteursAFC.h"
#include "PartiesTexte.h"
#include "Partition.h"
#include "Rapport.h"
#include "RapportAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TFenParamAFC2.h"
#include "TFenParamAFC3.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The histogram's bars (the design's byte order: red in the lowest byte).
constexpr TCouleur kCouleurBarres = 0xE8940C;
// The paint box: it draws what the map lays out and hands its events to the map.
class SurfaceCarteAFC : public QWidget {
public:
    SurfaceCarteAFC(TFenGrapheAFC& carte, QWidget* parent) : QWidget(parent), m_carte(carte)
    {
        setObjectName(QStringLiteral("Surface"));
        setCursor(Qt::CrossCursor);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_carte.Dessine(p, width(), height());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_carte.SurfaceMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_carte.SurfaceMouseMove(e->buttons(), e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_carte.SurfaceMouseUp(e->button(), e->modifiers(), e->position().toPoint());
        if (e->button() == Qt::RightButton && m_carte.MenuCourant())
            m_carte.MenuCourant()->popup(e->globalPosition().toPoint());
    }
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override
    {
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        m_carte.SurfaceDragDrop(objet.get(), e->modifiers().testFlag(Qt::ControlModifier));
        e->acceptProposedAction();
    }

private:
    void accepte(QDropEvent* e)
    {
        // Text from other programs is accepted and ignored.
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        if (m_carte.SurfaceDragOver(objet.get()) || e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }

    TFenGrapheAFC& m_carte;
};

// The host's functions left out become functions that do nothing and answer an empty value, so
// that the window calls its host without asking.
template <typename... F>
void RienSiAbsentes(F&... fonctions)
{
    const auto rien = []<typename R, typename... A>(std::function<R(A...)>& f) {
        if (!f)
            f = [](A...) { return R(); };
    };
    (rien(fonctions), ...);
}

}  // namespace

TFenGrapheAFC::TFenGrapheAFC(QWidget* owner, const QString& repProgramme, const InterfaceMessages* messages,
                             Partition* partition, const QString& fichierCoord, HoteGrapheAFC hote)
    : QWidget(owner),
      m_messages(messages),
      m_partition(partition),
      m_repProgramme(repProgramme),
      m_dossierResultats(QFileInfo(fichierCoord).absolutePath() + u'/'),
      m_hote(std::move(hote))
{
    setObjectName(QStringLiteral("FenGrapheAFC"));
    m_listeFormesClasse = bool(m_hote.listeFormesClasse);
    RienSiAbsentes(m_hote.fixeNomSelection, m_hote.fixeFormesCourantes, m_hote.fixeTermeCourant, m_hote.formesClasse,
                   m_hote.listeNomsPartitions, m_hote.concordance, m_hote.ventilationNouvellePartition,
                   m_hote.ventilation, m_hote.ventilationSelection, m_hote.carteSections, m_hote.accroissement,
                   m_hote.queue, m_hote.afficheIntervallesCarte, m_hote.specificites, m_hote.enregistreImage,
                   m_hote.listeFormesClasse, m_hote.afficheStatut);
    if (m_partition)
        m_erreur = m_resultats.Lit(m_dossierResultats, *m_partition);
    // A table that does not describe the partition draws no part: each part is indexed by its
    // element.
    if (m_erreur.echec())
        m_resultats.points = TListePoints(0);

    construirePointsParties();
    TListePoints& pts = m_resultats.points;
    if (pts.n > 0) {
        bornes = BornesDonnees(pts.X(), pts.Y());
        bornes.xMax += 0.02;
    }
    vue = bornes;
    axeX = pts.AxeX();
    axeY = pts.AxeY();
    construitInterface();
    FormCreate();
}

TFenGrapheAFC::~TFenGrapheAFC() = default;

QString TFenGrapheAFC::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

TCouleur TFenGrapheAFC::fondCarte() const
{
    return m_hote.reglages ? m_hote.reglages->couleurFondGraphiques : m_fond;
}

void TFenGrapheAFC::construitInterface()
{
    setMinimumSize(100, 120);
    PanSup = new QWidget(this);
    PanSup->setObjectName(QStringLiteral("PanSup"));
    ColoreFond(PanSup, QColor(255, 251, 240));
    const auto bouton = [this](const char* nom, const QString& texte) {
        auto* b = new QToolButton(PanSup);
        b->setObjectName(QString::fromLatin1(nom));
        b->setText(texte);
        b->setAutoRaise(true);
        return b;
    };
    ImageChangeColorFond = bouton("ImageChangeColorFond", QString());
    ImageChangeColorFond->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    ImageReglagesAFC = bouton("ImageReglagesAFC", QString());
    ImageReglagesAFC->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ComboBoxAffichageAFC = new QComboBox(PanSup);
    ComboBoxAffichageAFC->setObjectName(QStringLiteral("ComboBoxAffichageAFC"));
    ComboBoxAffichageAFC->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbAxeX = new QLabel(message(250), PanSup);
    cbAxeX = new QComboBox(PanSup);
    cbAxeX->setObjectName(QStringLiteral("cbAxeX"));
    lbAxeY = new QLabel(message(251), PanSup);
    cbAxeY = new QComboBox(PanSup);
    cbAxeY->setObjectName(QStringLiteral("cbAxeY"));
    SpeedButtonAfficher = bouton("SpeedButtonAfficher", message(107));
    SpeedButtonZoomOut = bouton("SpeedButtonZoomOut", QStringLiteral("-"));
    BoutonImageEchelle1 = bouton("BoutonImageEchelle1", QStringLiteral("1:1"));
    SpeedButtonZoomIn = bouton("SpeedButtonZoomIn", QStringLiteral("+"));
    LabelCoeffZoom = new QLabel(QStringLiteral("1"), PanSup);
    LabelCoeffZoom->setObjectName(QStringLiteral("LabelCoeffZoom"));
    // The Ctrl state of the last drop, for the developer: never shown beside the zoom factor.
    LabelDBG = new QLabel(PanSup);
    LabelDBG->setObjectName(QStringLiteral("LabelDBG"));
    LabelDBG->hide();
    // Two rows, so that every caption keeps its full width in every language.
    auto* rangs = new QVBoxLayout(PanSup);
    rangs->setContentsMargins(6, 2, 6, 2);
    rangs->setSpacing(2);
    const std::initializer_list<QWidget*> rang1{ImageChangeColorFond, ImageReglagesAFC, ComboBoxAffichageAFC,
                                                SpeedButtonAfficher, SpeedButtonZoomOut, BoutonImageEchelle1,
                                                SpeedButtonZoomIn, LabelCoeffZoom};
    const std::initializer_list<QWidget*> rang2{lbAxeX, cbAxeX, lbAxeY, cbAxeY};
    for (const auto& rang : {rang1, rang2}) {
        auto* ligne = new QHBoxLayout;
        for (QWidget* w : rang) {
            w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            ligne->addWidget(w);
        }
        ligne->addStretch();
        rangs->addLayout(ligne);
    }

    PageControl1 = new QStackedWidget(this);
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    Surface = new SurfaceCarteAFC(*this, ScrollBox1);
    ScrollBox1->setWidget(Surface);
    TabSheetGraph = PageOnglet(QStringLiteral("TabSheetGraph"), ScrollBox1);

    GrapheHisto = new QChartView;
    GrapheHisto->setObjectName(QStringLiteral("GrapheHisto"));
    GrapheHisto->chart()->legend()->hide();
    TabSheetHisto = PageOnglet(QStringLiteral("TabSheetHisto"), GrapheHisto);

    LVFact = new QTableView;
    LVFact->setObjectName(QStringLiteral("LVFact"));
    LVFact->setShowGrid(true);
    LVFact->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVFact->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVFact->verticalHeader()->hide();
    TabSheetFact = PageOnglet(QStringLiteral("TabSheetFact"), LVFact);

    PageControl1->addWidget(TabSheetGraph);
    PageControl1->addWidget(TabSheetHisto);
    PageControl1->addWidget(TabSheetFact);
    DisposeBandeauEtVue(this, PanSup, PageControl1);

    for (int32_t k = 1; k <= m_resultats.points.p; ++k) {
        cbAxeX->addItem(QString::number(k));
        cbAxeY->addItem(QString::number(k));
    }
    cbAxeX->setCurrentIndex(axeX);
    cbAxeY->setCurrentIndex(m_resultats.points.p > 1 ? axeY : -1);
    for (const auto& [numero, variante] : {std::pair{209, 1}, {199, 1}, {210, 1}, {242, 1}})
        ComboBoxAffichageAFC->addItem(message(numero, variante));
    ComboBoxAffichageAFC->setCurrentIndex(0);

    connect(ComboBoxAffichageAFC, &QComboBox::currentIndexChanged, this, &TFenGrapheAFC::ComboBoxAffichageAFCChange);
    connect(cbAxeX, &QComboBox::activated, this, [this] { cbAxeChange(0); });
    connect(cbAxeY, &QComboBox::activated, this, [this] { cbAxeChange(1); });
    connect(SpeedButtonZoomIn, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonZoomInClick);
    connect(SpeedButtonZoomOut, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonZoomOutClick);
    connect(BoutonImageEchelle1, &QToolButton::clicked, this, &TFenGrapheAFC::BoutonImageEchelle1Click);
    connect(SpeedButtonAfficher, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonAfficherClick);
    connect(ImageChangeColorFond, &QToolButton::clicked, this, &TFenGrapheAFC::ImageChangeColorFondClick);
    connect(ImageReglagesAFC, &QToolButton::clicked, this, &TFenGrapheAFC::ImageReglagesAFCClick);
}

void TFenGrapheAFC::FormCreate()
{
    setWindowTitle(message(127) + u'-' + texteCle());
    lireValeursPropres();
    exporterFacteurs();
    afficherOnglet(0);
}

QString TFenGrapheAFC::texteCle() const
{
    return TexteCleAFC(m_partition);
}

QString TFenGrapheAFC::nomPartie(int32_t p) const
{
    if (!m_partition || !m_partition->Base || p < 0 || size_t(p) >= m_partition->ContenusParties.size())
        return QString();
    const int32_t contenu = m_partition->ContenusParties[size_t(p)];
    return afficherNoms ? m_partition->Base->RetourneGraphie(contenu) : QString::number(contenu);
}

void TFenGrapheAFC::lireValeursPropres()
{
    QChart* graphe = GrapheHisto->chart();
    graphe->removeAllSeries();
    for (QAbstractAxis* axe : graphe->axes())
        graphe->removeAxis(axe);
    graphe->setTitle(message(199));

    SerieHisto = new QHorizontalBarSeries;
    auto* barres = new QBarSet(QString());
    barres->setColor(VersQColor(kCouleurBarres));
    QStringList etiquettes;
    const std::vector<float>& gardes = m_resultats.valeurs.gardes;
    for (auto k = qsizetype(gardes.size()) - 1; k >= 0; --k) {
        *barres << double(gardes[size_t(k)]);
        etiquettes << QString::number(k + 1);
    }
    SerieHisto->append(barres);
    SerieHisto->setLabelsVisible(true);
    SerieHisto->setLabelsFormat(QStringLiteral("@value"));
    graphe->addSeries(SerieHisto);
    auto* facteurs = new QBarCategoryAxis;
    facteurs->append(etiquettes);
    graphe->addAxis(facteurs, Qt::AlignLeft);
    SerieHisto->attachAxis(facteurs);
    auto* pourcents = new QValueAxis;
    pourcents->setRange(0, 100);
    pourcents->setLabelFormat(QStringLiteral("%.0f"));
    graphe->addAxis(pourcents, Qt::AlignBottom);
    SerieHisto->attachAxis(pourcents);
    GrapheHisto->setVisible(true);
    GrapheHisto->update();
}

bool TFenGrapheAFC::exporterFacteurs()
{
    delete ModeleFacteurs;
    ModeleFacteurs = new ModeleFacteursAFC(m_resultats.points, m_partition, m_messages, this);
    LVFact->setModel(ModeleFacteurs);
    LVFact->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    quorix::EcrivainTexte f;
    if (!f.ouvre(m_dossierResultats + QStringLiteral("AFCfacteurs.csv")))
        return false;
    f.ecrit(ModeleFacteurs->LigneEntete() + u'\n');
    return f.ferme();
}

void TFenGrapheAFC::afficherOnglet(int32_t k)
{
    if (k >= 0 && k < PageControl1->count())
        PageControl1->setCurrentIndex(k);
}

void TFenGrapheAFC::ComboBoxAffichageAFCChange()
{
    const int i = ComboBoxAffichageAFC->currentIndex();
    if (i == 0 || i == 3) {
        typeVue = i == 0 ? QStringLiteral("AFC") : QStringLiteral("CAH");
        cbAxeX->setEnabled(i == 0);
        cbAxeY->setEnabled(i == 0);
        afficherOnglet(0);
        repeint();
    } else {
        afficherOnglet(i);
    }
}

// --- Settings and records ------------------------------------------------------------------------

void TFenGrapheAFC::lireParametresAffichage()
{
    const Configuration* c = m_hote.reglages;
    if (!c)
        return;
    ReglagesCarteAFC& r = m_reglages;
    r.fondParties = c->couleurFondAFCParties;
    r.cadreParties = c->couleurCadreAFCParties;
    r.texteParties = c->couleurTexteAFCParties;
    r.axes = c->couleurAxesAFC;
    r.fondClasses = c->couleurFondAFCClasses;
    r.cadreClasses = c->couleurCadreAFCClasses;
    r.texteClasses = c->couleurTexteAFCClasses;
    r.texteTermes = c->couleurTexteAFCTermes;
    r.tailleParties = c->tailleFonteAFCParties;
    r.tailleClasses = c->tailleFonteAFCClasses;
    r.tailleTermes = c->tailleFonteAFCTermes;
    r.policeParties = c->nomFonteAFCParties;
    r.policeClasses = c->nomFonteAFCClasses;
    r.policeTermes = c->nomFonteAFCTermes;
    r.epaisseurAxes = c->tailleAxesAFC;
}

void TFenGrapheAFC::construirePointsParties()
{
    lireParametresAffichage();
    const TListePoints& pts = m_resultats.points;
    fichesParties.assign(size_t(std::max(pts.n, 0)), ficheBitmapAFC{});
    for (int32_t i = 0; i < pts.n; ++i) {
        ficheBitmapAFC& f = fichesParties[size_t(i)];
        f.x = f.x0 = pts.X()[size_t(i)];
        f.y = f.y0 = pts.Y()[size_t(i)];
        f.libelle = nomPartie(i);
        f.couleurFond = m_reglages.fondParties;
        f.couleurCadre = m_reglages.cadreParties;
        f.couleurTexte = m_reglages.texteParties;
    }
    perime();
}

QSize TFenGrapheAFC::tailleEtiquetteTexte(const QString& texte, int32_t genre) const
{
    const bool classe = genre == 2;
    const QFontMetrics m(QFont(classe ? m_reglages.policeClasses : m_reglages.policeTermes,
                               std::max(1, classe ? m_reglages.tailleClasses : m_reglages.tailleTermes)));
    return {m.horizontalAdvance(texte) + 5 + (classe ? 5 : 0), m.height() + 5};
}

// --- Layout and drawing ----------------------------------------------------------------------------

RepereCarte TFenGrapheAFC::Repere() const
{
    return RepereCarte(vue, Surface->width(), Surface->height());
}

void TFenGrapheAFC::Dispose()
{
    lireParametresAffichage();
    const int32_t W = Surface->width(), H = Surface->height();
    const TListePoints& pts = m_resultats.points;
    const size_t n = size_t(std::max(pts.n, 0));

    std::vector<PointCadre> points;
    points.reserve(n + termes.size() + classes.size());
    for (size_t i = 0; i < n; ++i)
        points.push_back({pts.X()[i], pts.Y()[i], int32_t(fichesParties[i].libelle.size())});
    for (const std::vector<bitmapTgen>* liste : {&termes, &classes})
        for (const bitmapTgen& t : *liste)
            points.push_back({t.x, t.y, int32_t(t.libelle.size())});
    vue = CalculeCadre(bornes, points, W, H);
    const RepereCarte r(vue, W, H);

    // The label list: boxes at the parts' coordinates, in the part font of the settings. Text
    // sizes are kept while the font and the names stay.
    const QString cle = m_reglages.policeParties + u'/' + QString::number(m_reglages.tailleParties) + u'/'
                        + QString::number(n) + u'/' + QString::number(afficherNoms);
    if (cle != m_cleTaillesListe) {
        const QFontMetrics m(QFont(m_reglages.policeParties, std::max(1, m_reglages.tailleParties)));
        m_largeurTexteListe.resize(n);
        m_hauteurTexteListe.assign(n, m.height());
        for (size_t i = 0; i < n; ++i)
            m_largeurTexteListe[i] = m.horizontalAdvance(fichesParties[i].libelle);
        m_cleTaillesListe = cle;
    }
    m_boitesListe.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_boitesListe[i] = {r.versEcranX(pts.X()[i]), r.versEcranY(pts.Y()[i]), m_largeurTexteListe[i] + 7,
                            m_hauteurTexteListe[i] + 7};
    m_indexListe.Construit(m_boitesListe);

    // The drawn labels: the selection frame and the supplementary fill follow the partition.
    m_boitesFiches.resize(n);
    QString policeCourante;
    QFontMetrics metrique(font());
    for (size_t i = 0; i < n; ++i) {
        ficheBitmapAFC& f = fichesParties[i];
        const bool selectionne = m_partition && i < m_partition->PartiesSelectionnees.size()
                                 && m_partition->PartiesSelectionnees[i];
        const bool actif = !m_partition || (i < m_partition->PartiesActives.size() && m_partition->PartiesActives[i]);
        f.selectionne = selectionne;
        f.epaisseurCadre = selectionne ? 3 : 1;
        if (selectionne)
            f.couleurCadre = kBleuSelectionAFC;
        f.visible = actif;
        f.hachure = !actif;
        const QString cleFonte = CleFontePartieAFC(f);
        if (cleFonte != policeCourante) {
            metrique = QFontMetrics(FontePartieAFC(m_reglages.policeParties, f));
            policeCourante = cleFonte;
        }
        f.largeur = metrique.horizontalAdvance(f.libelle) + 8;
        f.hauteur = metrique.height() + 5;
        m_boitesFiches[i] = {r.versEcranX(f.x) + 20, r.versEcranY(f.y), f.largeur, f.hauteur};
    }
    partiesDessinees = EtiquettesGardees(m_boitesFiches, kSeuilEtiquettes);
    m_indexFiches.Construit(m_boitesFiches, partiesDessinees);

    const auto boites = [&r](const std::vector<bitmapTgen>& liste, std::vector<BoiteEtiquette>& sortie) {
        sortie.resize(liste.size());
        for (size_t i = 0; i < liste.size(); ++i)
            sortie[i] = {r.versEcranX(liste[i].x), r.versEcranY(liste[i].y), liste[i].largeur, liste[i].hauteur};
    };
    boites(termes, m_boitesTermes);
    termesDessines = EtiquettesGardees(m_boitesTermes, kSeuilEtiquettes);
    m_indexTermes.Construit(m_boitesTermes, termesDessines);
    boites(classes, m_boitesClasses);
    classesDessinees = EtiquettesGardees(m_boitesClasses, kSeuilEtiquettes);
    m_indexClasses.Construit(m_boitesClasses, classesDessinees);
    m_dispositionAJour = true;
    m_tailleDisposee = Surface->size();
}

void TFenGrapheAFC::disposeSiPerimee()
{
    // The tree of parts keeps the boxes it drew.
    if (typeVue == QLatin1String("AFC") && (!m_dispositionAJour || m_tailleDisposee != Surface->size()))
        Dispose();
}

void TFenGrapheAFC::Dessine(QPainter& p, int32_t largeur, int32_t hauteur)
{
    const QColor fond = VersQColor(fondCarte());
    if (typeVue == QLatin1String("AFC")) {
        Dispose();
        std::optional<QRect> bande;
        if (m_bandeActive && m_debutBande != m_finBande)
            bande = QRect(m_debutBande, m_finBande).normalized();
        DessineCarteAFC(p, largeur, hauteur,
                        {m_reglages, fond, vue, fichesParties, m_boitesFiches, partiesDessinees, termes, m_boitesTermes,
                         termesDessines, classes, m_boitesClasses, classesDessinees, bande});
        return;
    }
    TListePoints& pts = m_resultats.points;
    const QString fichier = m_dossierResultats + QStringLiteral("Arbre14.txt");
    // The tree is drawn only when a clustering of the parts has left its file.
    const bool lu = QFileInfo::exists(fichier) && LitArbre(fichier, pts.n, feuillesArbre);
    if (lu)
        lireParametresAffichage();
    else
        feuillesArbre.clear();
    std::vector<QString> noms(size_t(std::max(pts.n, 0)));
    for (size_t i = 0; lu && i < noms.size(); ++i)
        noms[i] = nomPartie(int32_t(i));
    std::vector<BoiteEtiquette> boites = DessineArbreAFC(
        p, largeur, hauteur, {m_reglages, fond, lu ? &feuillesArbre : nullptr, message(516), noms, m_partition});
    if (!lu)
        return;
    // Pointing on the tree finds the parts at their leaves' labels.
    for (size_t i = 0; i < boites.size() && boites[i].largeur > 0; ++i) {
        pts.FixePosX(int32_t(boites[i].gauche), int32_t(i));
        pts.FixePosY(int32_t(boites[i].haut), int32_t(i));
    }
    m_boitesListe = std::move(boites);
    perime();
}

QImage TFenGrapheAFC::Image()
{
    QImage image(Surface->size().expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    QPainter p(&image);
    Dessine(p, image.width(), image.height());
    return image;
}

void TFenGrapheAFC::repeint()
{
    Surface->update();
}

// --- Tool bar --------------------------------------------------------------------------------------

void TFenGrapheAFC::cbAxeChange(int32_t tag)
{
    afficherOnglet(0);
    TListePoints& pts = m_resultats.points;
    if (pts.n <= 0)
        return;
    const bool vertical = tag == 1;
    QComboBox* liste = vertical ? cbAxeY : cbAxeX;
    int32_t& axe = vertical ? axeY : axeX;
    const int32_t k = liste->currentIndex();
    // The same factor on both axes is refused: the list goes back to its factor.
    if (k == (vertical ? axeX : axeY) || k < 0) {
        const QSignalBlocker bloque(liste);
        liste->setCurrentIndex(axe);
    } else {
        axe = k;
    }
    if (vertical)
        pts.ChoisitAxeY(axeY);
    else
        pts.ChoisitAxeX(axeX);
    const CadreAFC b = BornesDonnees(pts.X(), pts.Y());
    if (vertical) {
        bornes.yMin = b.yMin;
        bornes.yMax = b.yMax;
    } else {
        bornes.xMin = b.xMin;
        bornes.xMax = b.xMax;
    }
    construirePointsParties();
    termes.clear();
    // Classes are placed again on the new factors.
    classes.clear();
    perime();
    for (size_t i = 0; i < m_lignesClasses.size(); ++i)
        ajouteClasse(i);
    repeint();
}

void TFenGrapheAFC::zoome()
{
    const double facteur = facteursZoom[size_t(indexZoom)];
    LabelCoeffZoom->setText(QString::number(facteur));
    if (indexZoom == kIndexZoomInitial) {
        BoutonImageEchelle1Click();
        return;
    }
    if (ScrollBox1->widgetResizable()) {
        tailleInitiale = Surface->size();
        ScrollBox1->setWidgetResizable(false);
    }
    Surface->resize(int(facteur * tailleInitiale.width()), int(facteur * tailleInitiale.height()));
    repeint();
}

void TFenGrapheAFC::SpeedButtonZoomOutClick()
{
    indexZoom = std::max(indexZoom - 1, 0);
    zoome();
}

void TFenGrapheAFC::SpeedButtonZoomInClick()
{
    indexZoom = std::min(indexZoom + 1, int32_t(facteursZoom.size()) - 1);
    zoome();
}

void TFenGrapheAFC::BoutonImageEchelle1Click()
{
    indexZoom = kIndexZoomInitial;
    LabelCoeffZoom->setText(QString::number(facteursZoom[size_t(indexZoom)]));
    if (!ScrollBox1->widgetResizable()) {
        Surface->resize(tailleInitiale);
        // Back at scale 1 the map follows the window again.
        ScrollBox1->setWidgetResizable(true);
    }
    repeint();
}

void TFenGrapheAFC::ImageChangeColorFondClick()
{
    const QColor depart = VersQColor(fondCarte());
    const QColor c = ChoixCouleur ? ChoixCouleur(depart) : QColorDialog::getColor(depart, this);
    if (!c.isValid())
        return;
    const TCouleur valeur = CouleurRGB(c.red(), c.green(), c.blue());
    if (m_hote.reglages)
        m_hote.reglages->couleurFondGraphiques = valeur;
    else
        m_fond = valeur;
    repeint();
}

void TFenGrapheAFC::ImageReglagesAFCClick()
{
    if (!m_hote.reglages)
        return;
    TFenParamAFC2 dialogue(this, m_messages, *m_hote.reglages);
    dialogue.move(ImageReglagesAFC->mapToGlobal(QPoint(0, ImageReglagesAFC->height())));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    lireParametresAffichage();
    for (bitmapTgen& t : termes)
        t.couleur = m_reglages.texteTermes;
    perime();
    repeint();
}

void TFenGrapheAFC::SpeedButtonAfficherClick()
{
    TFenOptionsAffichageAFC dialogue(this, this, m_messages, modeParties, modeTermes, modeClasses);
    dialogue.move(SpeedButtonAfficher->mapToGlobal(QPoint(0, 0)));
    dialogue.Execute();
}

void TFenGrapheAFC::appliquerOptionsAffichage(int32_t parties, int32_t termesMode, int32_t classesMode)
{
    modeParties = parties;
    modeTermes = termesMode;
    modeClasses = classesMode;
    const auto applique = [](std::vector<bitmapTgen>& liste, int32_t mode) {
        if (mode == 2) {
            liste.clear();
            return;
        }
        for (bitmapTgen& t : liste) {
            t.largeur = mode == 0 ? t.largeurEtiquette : 0;
            t.hauteur = mode == 0 ? t.hauteurEtiquette : 0;
        }
    };
    applique(termes, termesMode);
    applique(classes, classesMode);
    if (classesMode == 2)
        m_lignesClasses.clear();
    perime();
    repeint();
}

// --- Pointing ----------------------------------------------------------------------------------------

int32_t TFenGrapheAFC::termeSousPointeur(double x, double y)
{
    disposeSiPerimee();
    return m_indexTermes.Premier(x, y);
}

int32_t TFenGrapheAFC::classeSousPointeur(double x, double y)
{
    disposeSiPerimee();
    return m_indexClasses.Premier(x, y);
}

int32_t TFenGrapheAFC::partieSousPointeur(double x, double y)
{
    disposeSiPerimee();
    return m_indexListe.Premier(x, y);
}

int32_t TFenGrapheAFC::fichePartieSousPointeur(double x, double y)
{
    disposeSiPerimee();
    return m_indexFiches.Premier(x, y);
}

void TFenGrapheAFC::selectionnerPartie(int32_t p, bool controle)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    auto& choisies = m_partition->PartiesSelectionnees;
    auto& actives = m_partition->PartiesActives;
    if (!controle)
        std::fill(choisies.begin(), choisies.end(), uint8_t(0));
    if (actives[size_t(p)])
        choisies[size_t(p)] = 1;
    if (choisies[size_t(p)] && !actives[size_t(p)])
        actives[size_t(p)] = 1;
}

void TFenGrapheAFC::selectionnerRectangle(const QRect& rectangle, bool controle)
{
    if (!m_partition)
        return;
    auto& choisies = m_partition->PartiesSelectionnees;
    auto& actives = m_partition->PartiesActives;
    if (!controle)
        std::fill(choisies.begin(), choisies.end(), uint8_t(0));
    const TListePoints& pts = m_resultats.points;
    const bool carte = typeVue == QLatin1String("AFC");
    for (int32_t i = 0; i < pts.n && size_t(i) < m_boitesListe.size(); ++i) {
        const BoiteEtiquette& b = m_boitesListe[size_t(i)];
        int32_t partie = i;
        int32_t gauche = TronquePixel(b.gauche), haut = TronquePixel(b.haut);
        if (!carte) {
            if (size_t(i) >= feuillesArbre.size())
                continue;
            partie = feuillesArbre[size_t(i)].first - 1;
            gauche = TronquePixel(pts.posX[size_t(i)]);
            haut = TronquePixel(pts.posY[size_t(i)]);
        }
        if (partie < 0 || partie >= m_partition->NbParties)
            continue;
        const int32_t droite = gauche + b.largeur, bas = haut + b.hauteur;
        if (rectangle.left() <= droite && rectangle.right() >= gauche && rectangle.top() <= bas
            && rectangle.bottom() >= haut) {
            choisies[size_t(partie)] = 1;
            actives[size_t(partie)] = 1;
        }
    }
}

void TFenGrapheAFC::SurfaceMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos)
{
    if (typeVue == QLatin1String("AFC"))
        Dispose();
    m_debutBande = m_finBande = m_dernierClic = pos;
    m_bandeActive = true;
    const double x = pos.x(), y = pos.y();
    termeClic = termeSousPointeur(x, y);
    classeClic = classeSousPointeur(x, y);
    partieClicA = typeVue == QLatin1String("AFC") ? partieSousPointeur(x, y) : -1;
    partieClicB = typeVue == QLatin1String("AFC") ? fichePartieSousPointeur(x, y) : -1;
    if (partieClicB >= 0)
        selectionnerPartie(partieClicB, touches.testFlag(Qt::ControlModifier));
    if (termeClic >= 0 || classeClic >= 0)
        Surface->setCursor(Qt::DragMoveCursor);
    if (bouton == Qt::RightButton) {
        if (classeClic >= 0)
            menuClasse(classeClic);
        else if (termeClic >= 0)
            menuTerme(termeClic);
        else if (partieClicA >= 0)
            menuPartie(partieClicA, false);
        else if (partieClicB >= 0)
            menuPartie(partieClicB, true);
        else
            menuFond();
    }
    repeint();
}

void TFenGrapheAFC::SurfaceMouseMove(Qt::MouseButtons boutons, QPoint pos)
{
    if (!m_bandeActive || !(boutons & (Qt::LeftButton | Qt::RightButton)))
        return;
    m_finBande = pos;
    repeint();
}

void TFenGrapheAFC::SurfaceMouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos)
{
    m_bandeActive = false;
    const RepereCarte r = Repere();
    const double dx = r.largeurVersDonnees(pos.x() - m_debutBande.x());
    const double dy = r.hauteurVersDonnees(pos.y() - m_debutBande.y());
    if (termeClic >= 0 && size_t(termeClic) < termes.size()) {
        termes[size_t(termeClic)].x += dx;
        termes[size_t(termeClic)].y -= dy;
    } else if (classeClic >= 0 && size_t(classeClic) < classes.size()) {
        classes[size_t(classeClic)].x += dx;
        classes[size_t(classeClic)].y -= dy;
    } else if (partieClicB < 0 || size_t(partieClicB) >= fichesParties.size()) {
        if (bouton == Qt::LeftButton)
            selectionnerRectangle(QRect(m_debutBande, pos).normalized(), touches.testFlag(Qt::ControlModifier));
    } else {
        fichesParties[size_t(partieClicB)].x += dx;
        fichesParties[size_t(partieClicB)].y -= dy;
    }
    perime();
    Surface->setCursor(Qt::CrossCursor);
    repeint();
}

// --- Drops -----------------------------------------------------------------------------------------

bool TFenGrapheAFC::SurfaceDragOver(const TQuorixDragObject* source) const
{
    return dynamic_cast<const TTgenDragObject*>(source) != nullptr;
}

void TFenGrapheAFC::SurfaceDragDrop(TQuorixDragObject* source, bool controle)
{
    auto* groupe = dynamic_cast<TTgenDragObject*>(source);
    if (!groupe) {
        if (depotsEnAttente == 0)
            repeint();
        return;
    }
    CurseurSablier sablier;
    controleDepot = controle;
    LabelDBG->setText(controle ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    const size_t nb = std::min(size_t(std::max(groupe->Nb, 0)), groupe->Entites.size());
    if (nb >= 2 && controle) {
        depotsEnAttente = int32_t(nb);
        for (size_t k = 0; k < nb; ++k) {
            TTgenDragObject un(groupe->Source, 1, groupe->Couleur, QString());
            un.Entites.assign(1, groupe->Entites[k]);
            --depotsEnAttente;
            SurfaceDragDrop(&un, controle);
        }
    } else if (nb >= 1) {
        ajouterTerme(*groupe, controle);
    }
    if (depotsEnAttente == 0)
        repeint();
}

bool TFenGrapheAFC::placeEtiquette(const std::vector<double>& comptes, const QString& libelle, int32_t genre,
                                   int32_t mode, bitmapTgen& etiquette) const
{
    float x = 0, y = 0;
    // A row that is in none of the analysed parts has no place on the map.
    if (!ProjetteLigne(comptes, m_resultats.points, m_resultats.valeurs.racinesInverses, x, y)) {
        m_hote.afficheStatut(message(515) + u' ' + libelle);
        return false;
    }
    etiquette.x = x;
    etiquette.y = y;
    const QSize taille = tailleEtiquetteTexte(libelle, genre);
    etiquette.largeurEtiquette = etiquette.largeur = taille.width();
    etiquette.hauteurEtiquette = etiquette.hauteur = taille.height();
    if (mode == 1)
        etiquette.largeur = etiquette.hauteur = 0;
    etiquette.libelle = libelle;
    return true;
}

void TFenGrapheAFC::ajouterTerme(TTgenDragObject& source, bool controle)
{
    if (!m_partition || !m_partition->Base)
        return;
    lireParametresAffichage();
    const size_t nb = std::min(size_t(std::max(source.Nb, 0)), source.Entites.size());
    const QString libelle = !source.Nom.isEmpty() ? source.Nom
                                                  : m_partition->Base->RetourneGraphie(source.Entites[0])
                                                        + (nb >= 2 ? QStringLiteral("+") : QString());
    couleurDepot = TCouleur(source.Couleur);
    const bool fusion = nb >= 2 && !controle;
    std::vector<double> comptes(size_t(m_partition->NbParties), 0.0);
    for (int32_t j = 0; j < m_partition->NbParties; ++j)
        for (size_t k = 0; k < (fusion ? nb : 1); ++k)
            comptes[size_t(j)] += frequenceEntiteDansPartie(m_partition, source.Entites[k], j);
    bitmapTgen t;
    if (!placeEtiquette(comptes, libelle, 1, modeTermes, t))
        return;
    t.terme = source.Entites[0];
    t.groupe = fusion;
    t.couleur = source.ACouleur() ? couleurDepot : m_reglages.texteTermes;
    const auto meme = std::find_if(termes.begin(), termes.end(), [&](const bitmapTgen& e) { return e.libelle == libelle; });
    if (meme != termes.end())
        *meme = t;
    else
        termes.push_back(t);
    perime();
}

void TFenGrapheAFC::retirerTGenDuGraphe()
{
    if (!libelleTerme.isEmpty()) {
        const auto it = std::find_if(termes.begin(), termes.end(),
                                     [this](const bitmapTgen& t) { return t.libelle == libelleTerme; });
        if (it != termes.end())
            termes.erase(it);
    }
    perime();
    repeint();
}

void TFenGrapheAFC::masquerFormeAFC()
{
    if (termeClic >= 0 && size_t(termeClic) < termes.size())
        termes[size_t(termeClic)].largeur = termes[size_t(termeClic)].hauteur = 0;
    perime();
    repeint();
}

// --- Supplementary rows -------------------------------------------------------------------------

void TFenGrapheAFC::ajouterLignesSupplementaires(const std::vector<std::vector<int32_t>>& lignes)
{
    classes.clear();
    perime();
    m_lignesClasses.clear();
    for (const std::vector<int32_t>& l : lignes)
        m_lignesClasses.emplace_back(l.begin(), l.end());
    lireParametresAffichage();
    for (size_t i = 0; i < m_lignesClasses.size(); ++i)
        ajouteClasse(i);
    repeint();
}

void TFenGrapheAFC::ajouteClasse(size_t ligne)
{
    const QString libelle = message(269) + u' ' + QString::number(ligne + 1);
    bitmapTgen c;
    if (!placeEtiquette(m_lignesClasses[ligne], libelle, 2, modeClasses, c))
        return;
    c.terme = int32_t(ligne);
    c.couleur = m_reglages.texteClasses;
    classes.push_back(c);
    perime();
}

// --- Menus -------------------------------------------------------------------------------------------

QMenu* TFenGrapheAFC::nouveauMenu()
{
    delete m_menu.data();
    m_menu = new QMenu(this);
    return m_menu;
}

namespace {

QIcon icone(int32_t k)
{
    return IconeListe(ListeIcones::AFC, k);
}

// An item that runs f with itself as the asking item.
QAction* item(QMenu* menu, const QString& texte, int32_t icon, const std::function<void(QObject*)>& f)
{
    QAction* a = menu->addAction(icone(icon), texte);
    QObject::connect(a, &QAction::triggered, a, [a, f] { f(a); });
    return a;
}

}  // namespace

void TFenGrapheAFC::menuClasse(int32_t c)
{
    const int32_t classe = classes[size_t(c)].terme;
    const int32_t n = classe + 1;
    nomClasse = message(269) + (n < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) + QString::number(n);
    const QString nom = nomClasse;
    m_hote.fixeNomSelection(nom);
    m_hote.fixeFormesCourantes(m_hote.formesClasse(classe));
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(0), nom);
    menu->addSeparator();
    QAction* liste = item(menu, message(302), 1, [this, classe, n](QObject*) {
        m_hote.listeFormesClasse(classe, message(269) + u' ' + QString::number(n));
    });
    liste->setEnabled(m_listeFormesClasse);
    item(menu, message(22), 2, m_hote.concordance)->setObjectName(QStringLiteral("AFCversConcordance"));
    QMenu* ventilation = menu->addMenu(icone(3), message(42, 1));
    const QStringList partitions = m_hote.listeNomsPartitions();
    for (const QString& p : partitions)
        item(ventilation, p, 1, m_hote.ventilationSelection)->setData(p);
    ventilation->setEnabled(!partitions.isEmpty());
    item(menu, message(193), 4, m_hote.carteSections);
    item(menu, message(133, 1), 5, [this, nom](QObject* a) {
        m_hote.fixeNomSelection(nom);
        m_hote.accroissement(a);
    });
    item(menu, message(290), 6, [this, nom](QObject* a) {
        m_hote.fixeNomSelection(nom);
        m_hote.queue(a);
    });
}

void TFenGrapheAFC::menuTerme(int32_t t)
{
    const bitmapTgen& terme = termes[size_t(t)];
    libelleTerme = terme.libelle;
    m_hote.fixeTermeCourant(terme.terme);
    const bool seul = !terme.groupe;
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(10), terme.libelle);
    menu->addSeparator();
    QMenu* ventilation = menu->addMenu(icone(1), message(42, 1));
    item(ventilation, message(70, 1), 4, m_hote.ventilationNouvellePartition)->setEnabled(seul);
    const QStringList partitions = m_hote.listeNomsPartitions();
    for (const QString& p : partitions) {
        QAction* a = item(ventilation, p, 1, m_hote.ventilation);
        a->setData(p);
        a->setEnabled(seul);
    }
    QAction* concordance = item(menu, message(22), 3, m_hote.concordance);
    concordance->setObjectName(QStringLiteral("AFCversConcordance"));
    concordance->setEnabled(seul);
    item(menu, message(193), 4, m_hote.carteSections)->setEnabled(seul);
    item(menu, message(68), 11, [this](QObject*) { retirerTGenDuGraphe(); });
}

void TFenGrapheAFC::menuPartie(int32_t p, bool complet)
{
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(10), texteCle() + QStringLiteral(" : ") + QString::number(p + 1) + QStringLiteral(" : ")
                                   + nomPartie(p));
    menu->addSeparator();
    item(menu, message(310), 9, [this, p, complet](QObject*) { extraitPartie(p, !complet); });
    item(menu, message(193), 4, [this, p](QObject*) { montrerPartieSurCarte(p); });
    item(menu, message(76), 3, [this, p](QObject*) { specificitesPartie(p); });
    const bool actif = m_partition && size_t(p) < m_partition->PartiesActives.size()
                       && m_partition->PartiesActives[size_t(p)];
    item(menu, message(actif ? 311 : 312), 8, [this, p](QObject*) { basculerPartieActive(p); });
    if (complet)
        item(menu, message(315), 3, [this, p](QObject*) { modifierStylePartie(p); });
}

void TFenGrapheAFC::menuFond()
{
    item(nouveauMenu(), message(6), 0, [this](QObject*) { enregistrerCarte(); });
}

// --- Part commands ----------------------------------------------------------------------------------

void TFenGrapheAFC::extraitPartie(int32_t p, bool centre)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    TFenGrapheAFCExtraitTextePartie extrait(this, m_messages, 200, m_partition, p, m_hote.policeResultats,
                                            m_hote.taillePoliceResultats, m_hote.directionTexte);
    if (centre) {
        if (const QScreen* ecran = screen())
            extrait.move(ecran->availableGeometry().center() - extrait.rect().center());
    } else {
        extrait.move(extrait.x(), 1);
    }
    extrait.Execute();
}

void TFenGrapheAFC::montrerPartieSurCarte(int32_t p)
{
    if (!m_partition)
        return;
    const auto intervalles = IntervallesPartie(*m_partition, p);
    if (!intervalles.empty())
        m_hote.afficheIntervallesCarte(intervalles);
}

void TFenGrapheAFC::specificitesPartie(int32_t p)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    QPointer<TFenGrapheAFC> moi(this);
    Partition* partition = m_partition;
    const std::vector<uint8_t> choix = partition->PartiesSelectionnees;
    if (partition->PartiesActives[size_t(p)]) {
        std::fill(partition->PartiesSelectionnees.begin(), partition->PartiesSelectionnees.end(), uint8_t(0));
        partition->PartiesSelectionnees[size_t(p)] = 1;
        repeint();
        m_hote.specificites();
        // The command may have closed the map with its base.
        if (!moi)
            return;
        partition->PartiesSelectionnees = choix;
    }
    repeint();
}

void TFenGrapheAFC::basculerPartieActive(int32_t p)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    uint8_t& actif = m_partition->PartiesActives[size_t(p)];
    actif = actif ? 0 : 1;
    if (!actif)
        m_partition->PartiesSelectionnees[size_t(p)] = 0;
    repeint();
}

void TFenGrapheAFC::modifierStylePartie(int32_t p)
{
    if (p < 0 || size_t(p) >= fichesParties.size() || !m_hote.styleElement)
        return;
    ficheBitmapAFC& f = fichesParties[size_t(p)];
    TFenParamAFC3 dialogue(this, m_messages, *m_hote.styleElement);
    dialogue.FixeStyleElement(f.libelle, f.genre, f.tailleFonte, f.gras, f.italique, f.couleurFond, f.couleurCadre,
                              f.couleurTexte);
    int32_t gauche = m_dernierClic.x();
    if (gauche > Surface->width() / 2)
        gauche -= dialogue.width();
    dialogue.move(Surface->mapToGlobal(QPoint(gauche, dialogue.height() + m_dernierClic.y())));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    const StyleElementAFC& s = *m_hote.styleElement;
    f.italique = s.italiqueElementAFC;
    f.gras = s.grasElementAFC;
    f.tailleFonte = s.tailleFonteElementAFC;
    f.couleurFond = s.couleurFondElementAFC;
    f.couleurCadre = s.couleurCadreElementAFC;
    f.couleurTexte = s.couleurTexteElementAFC;
    perime();
    repeint();
}

void TFenGrapheAFC::enregistrerCarte()
{
    m_hote.enregistreImage(Image(), QStringLiteral("AFC.bmp"));
}

// --- Report ----------------------------------------------------------------------------------------

SourceRapportAFC TFenGrapheAFC::sourceRapport() const
{
    SourceRapportAFC source{m_messages, m_partition, &m_resultats.points, {}};
    // The window's own table: the tools folder may already hold a later analysis.
    for (int32_t i = 0; ModeleFacteurs && i < m_resultats.points.n; ++i)
        source.noms.push_back(ModeleFacteurs->Texte(i, 0));
    return source;
}

void TFenGrapheAFC::ajouterAFCAuRapport()
{
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheetGraph)
        ajouterCarteAuRapport();
    else if (page == TabSheetHisto)
        ajouterValeursPropresAuRapport();
    else if (page == TabSheetFact)
        ajouterFacteursAuRapport();
}

bool TFenGrapheAFC::ajouterCarteAuRapport()
{
    if (!RapportCourant || !m_partition)
        return false;
    CurseurSablier sablier;
    const int32_t n = ++compteurRapport;
    fichierDonnees = FichierDonneesRapportAFC(*m_partition, n);
    m_imageRapport = Image();
    return AjouteCarteRapportAFC(*RapportCourant, sourceRapport(), n, windowTitle(), m_imageRapport);
}

bool TFenGrapheAFC::ajouterValeursPropresAuRapport()
{
    if (!RapportCourant || !m_partition)
        return false;
    CurseurSablier sablier;
    const int32_t n = ++compteurRapport;
    const QSize taille = GrapheHisto->size().expandedTo(QSize(400, 300));
    m_imageRapport = QImage(taille, QImage::Format_RGB888);
    m_imageRapport.fill(Qt::white);
    {
        QPainter p(&m_imageRapport);
        GrapheHisto->render(&p, QRectF(QPointF(0, 0), QSizeF(taille)), GrapheHisto->rect());
    }
    return AjouteValeursPropresRapportAFC(*RapportCourant, sourceRapport(), n, m_imageRapport);
}

bool TFenGrapheAFC::ajouterFacteursAuRapport()
{
    if (!RapportCourant || !m_partition)
        return false;
    const int32_t n = ++compteurRapport;
    fichierDonnees = FichierDonneesRapportAFC(*m_partition, n);
    return AjouteFacteursRapportAFC(*RapportCourant, sourceRapport(), n);
}

QString TFenGrapheAFC::exporterCoordonneesColonnes()
{
    if (!RapportCourant || fichierDonnees.isEmpty())
        return QString();
    return ExporteCoordonneesRapportAFC(*RapportCourant, fichierDonnees, sourceRapport());
}
