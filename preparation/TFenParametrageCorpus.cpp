/*
 * Guides a user through preparing a text: pick a file, confirm its encoding against a preview, set
 * the delimiters, segment it, then open the resulting base. The host interface supplies the
 * settings, the messages and the shared TexteCourant, and does the file choice, the segmentation
 * and the opening. The AfficheEtape methods show or hide one step each, but they share some
 * widgets, so the order in which they are called decides what stays on screen. CheminTexte remains
 * the chosen file, while CheminTexteCourant is what gets segmented, possibly a UTF-8 transcoding.
 * An empty CheminPar means that there is no base to open.
 */
#include "TFenParametrageCorpus.h"

#include "ClavierVues.h"
#include "Configuration.h"
#include "DialoguesUtilisateur.h"
#include "EchecFichier.h"
#include "FicheParametres.h"
#include "FocusCommande.h"
#include "HoteParametrageCorpus.h"
#include "InterfaceMessages.h"
#include "OutilsExternes.h"
#include "ParametresPar.h"
#include "TFenChoixFormatFichier.h"
#include "TFenCreerCorpus.h"
#include "TexteCourant.h"
#include "TexteUtf8.h"
#include "VerifSegmentation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kCreme(255, 251, 240);
const QColor kBleu(0, 0, 255);
const QColor kMarine(0, 0, 128);
const QColor kRouge(255, 0, 0);
const QColor kLumiere(0, 102, 204);
// The preview reads at most this many lines, and PrevisualiseTexte pads a shorter text with blank
// lines up to the same number.
constexpr int kLignesApercu = 50;
// 535 pixels when the page has room; less beside a restored left panel, never cut.
constexpr int kLargeurApercuMin = 360;

// Sets two palette roles because labels paint with WindowText while text views paint with Text.
// The palette is copied from the widget first, so its other colours survive, including a
// background set earlier by couleurFond.
void couleurTexte(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// A plain child widget does not paint its own Window colour unless autoFillBackground is on;
// without that line the colour would be stored and not seen.
void couleurFond(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// Qt rejects point sizes of zero or less, and AjustePolices subtracts 3 from the interface size,
// so the result is held at 1 or more: an interface size of 3 gives 0, which becomes 1.
void taillePolice(QWidget* w, int taille)
{
    QFont f = w->font();
    f.setPointSize(std::max(1, taille));
    w->setFont(f);
}

QLabel* etiquette(QWidget* page, const char* nom, const QString& texte = QString())
{
    auto* l = new QLabel(texte, page);
    l->setObjectName(QLatin1String(nom));
    return l;
}

// The fixed 56 pixels fit inside the 64 pixel minimum of a frame made by cadre(), with its 2 pixel
// margins. The three small buttons of the preview header are resized to 28 by their caller.
QToolButton* image(QWidget* page, const char* nom, const QString& texte)
{
    auto* b = new QToolButton(page);
    b->setObjectName(QLatin1String(nom));
    b->setText(texte);
    b->setFixedSize(56, 56);
    return b;
}

// Moves the given widgets into a boxed frame, which becomes their parent. From then on hiding the
// frame also hides its buttons, whatever their own visible flag says; the step methods rely on
// this when they hide a PanelCadre and leave the button inside marked as visible.
QFrame* cadre(QWidget* page, const char* nom, std::initializer_list<QWidget*> contenu)
{
    auto* f = new QFrame(page);
    f->setObjectName(QLatin1String(nom));
    f->setFrameShape(QFrame::Box);
    f->setMinimumSize(64, 64);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(2, 2, 2, 2);
    for (QWidget* w : contenu) {
        w->setParent(f);
        h->addWidget(w);
    }
    couleurFond(f, kCreme);
    return f;
}

// A field created with actif false is disabled and serves as display: the copy of the section
// delimiters and the fixed delimiters are filled by code and cannot be typed into.
QLineEdit* edit(QWidget* page, const char* nom, const QString& texte, bool actif)
{
    auto* e = new QLineEdit(texte, page);
    e->setObjectName(QLatin1String(nom));
    e->setEnabled(actif);
    return e;
}

EtiquetteChemin* etiquetteChemin(QWidget* page, const char* nom)
{
    auto* l = new EtiquetteChemin(QStringLiteral("..."), page);
    l->setObjectName(QLatin1String(nom));
    return l;
}

}  // namespace

// The host is dereferenced during construction, so it must not be null, and it has to outlive the
// handlers, which go back to it on each command. All widgets are built before the settings are
// applied, since the step methods called below touch widgets from the whole page.
TFenParametrageCorpus::TFenParametrageCorpus(QWidget* owner, HoteParametrageCorpus* hote)
    : QWidget(owner), m_hote(hote)
{
    setObjectName(QStringLiteral("FenParametrageCorpus"));
    setWindowTitle(QStringLiteral("Paramétrage de la segmentation"));
    construit();
    if (!m_hote->PoliceFeuilles().isEmpty()) {
        QFont f = font();
        f.setFamily(m_hote->PoliceFeuilles());
        setFont(f);
    }
    AjustePolices();

    Configuration& reglages = m_hote->Reglages();
    ComboBoxEncodage->addItems(m_hote->Encodages());
    // With an empty list of encodings the index is -1, no selection, rather than an index that
    // does not exist.
    ComboBoxEncodage->setCurrentIndex(ComboBoxEncodage->count() > 0 ? 0 : -1);
    // The saved font goes in first, so index 0 selects it even when it is not installed on this
    // machine. It can then appear a second time among the installed families.
    ComboBoxPoliceAffichage->addItem(reglages.policeResultats);
    ComboBoxPoliceAffichage->addItems(QFontDatabase::families());
    ComboBoxPoliceAffichage->setCurrentIndex(0);
    // The connections already exist at this point, so a value that differs from the box's initial
    // 10 runs CSpinEditTaillePoliceChange at once and sets TaillePolice and the preview font. Both
    // are given their starting values further down, after this call.
    CSpinEditTaillePolice->setValue(reglages.taillePoliceResultats);

    DelimsFixes = m_hote->DelimsFixes();
    LabelNomCourt->clear();
    LabelNomFichierTexte->hide();
    LabelRepertoireCorpus->hide();
    PanelGrille->hide();
    TaillePolice = 10;
    EditDelimiteursSectionCopie->setText(EditDelimiteursSection->text().trimmed());

    AfficheImageInfo(false);
    PanelEnteteApercu->hide();
    PanelEnteteBase->hide();
    // The steps are put away in page order. AfficheChoixPivotext comes after
    // AfficheEtapeSegmentation because both set the visibility of PanelCadre5, and the last call
    // wins.
    AfficheEtapeEncodage(false);
    AfficheEtapeSegmentation(false);
    AfficheEtapeBase(false);
    AfficheChoixPivotext(false);

    couleurFond(RichEditCorpus, kCreme);
    RichEditCorpus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEditCorpus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A starting size for the empty preview. PrevisualiseTexte replaces it with the value of the
    // spin box as soon as a text is shown.
    taillePolice(RichEditCorpus, 12);
    RichEditCorpus->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    direction(true);
    // Two codes are in use: "GD" makes direction() lay the text out from left to right, "DG" from
    // right to left. The direction(true) call just before matches this value, and the two have to
    // be kept in step.
    DirectionTexte = QStringLiteral("GD");

    // A missing notice file leaves the notice empty; the page opens all the same.
    QStringList avis;
    quorix::LitPremieresLignes(m_hote->RepConfig() + QStringLiteral("msgattention.txt"), 1, avis);
    // value(0) gives an empty string when the list has no line, where a plain index would go out
    // of bounds.
    m_hote->Texte().ligneAvis = avis.value(0);
    LabelRCCorpus->setText(message(168));
}

TFenParametrageCorpus::~TFenParametrageCorpus() = default;

// Gives an empty string when the host has no message table, so callers can pass the result
// straight to a label without testing it.
QString TFenParametrageCorpus::message(int32_t numero, int32_t variante) const
{
    const InterfaceMessages* m = m_hote->Messages();
    return m ? m->RetourneMessage(numero, variante) : QString();
}

// The order counts. construitApercu places buttons made by construitImages, disposeEtapes lays out
// widgets from all the builders before it, and the connections and accessible names dereference
// those same pointers. A new widget must be created before disposeEtapes runs.
void TFenParametrageCorpus::construit()
{
    couleurFond(this, kCreme);
    setMaximumWidth(1000);
    construitImages();
    construitChamps();
    construitApercu();
    construitParametresBase();
    disposeEtapes();
    connecteCommandes();
    nommeChamps();
}

void TFenParametrageCorpus::nommeChamps()
{
    // What a screen reader names the controls: by the caption beside them, else by their own name.
    LabelPoliceAffichage->setBuddy(ComboBoxPoliceAffichage);
    LabelDelimiteursCorpus->setBuddy(EditDelimiteursCorpus);
    LabelDelimiteursSectionCorpus->setBuddy(EditDelimiteursSection);
    // Each control is paired with one message number: the message itself becomes the accessible
    // name, and variant 1 of the same number becomes the description.
    const std::pair<QWidget*, int32_t> noms[] = {
        {CSpinEditTaillePolice, 645}, {RichEditCorpus, 646}, {StringGridFiche, 647}};
    for (const auto& [champ, numero] : noms) {
        champ->setAccessibleName(message(numero));
        champ->setAccessibleDescription(message(numero, 1));
    }
    // A read-only text whose style draws no focus.
    MarqueFocus(RichEditCorpus);
}

void TFenParametrageCorpus::construitImages()
{
    LabelTitreSelectFichier = etiquette(this, "LabelTitreSelectFichier", QStringLiteral("1 - Sélectionner un fichier"));
    LabelTitreSelectEncodage = etiquette(this, "LabelTitreSelectEncodage", QStringLiteral("2 - Valider l'encodage"));
    LabelTitreParamSegmentation =
        etiquette(this, "LabelTitreParamSegmentation", QStringLiteral("3 - Paramétrer la segmentation"));
    for (QLabel* titre : {LabelTitreSelectFichier, LabelTitreSelectEncodage, LabelTitreParamSegmentation})
        couleurTexte(titre, kRouge);

    ImageFichier2 = image(this, "ImageFichier2", QStringLiteral("…"));
    ImageValide1 = image(this, "ImageValide1", QStringLiteral("✓"));
    ImageValide2 = image(this, "ImageValide2", QStringLiteral("↻"));
    ImageGoVerif1 = image(this, "ImageGoVerif1", QStringLiteral("▶"));
    ImageGoBase = image(this, "ImageGoBase", QStringLiteral("⛁"));
    Image3 = image(this, "Image3", QStringLiteral("⚙"));
    Image2 = image(this, "Image2", QStringLiteral("⇥"));
    ImageWrap = image(this, "ImageWrap", QStringLiteral("↵"));
    ImageAlignTexteLtR = image(this, "ImageAlignTexteLtR", QStringLiteral("→"));
    ImageAlignTexteRtL = image(this, "ImageAlignTexteRtL", QStringLiteral("←"));
    for (QToolButton* b : {ImageWrap, ImageAlignTexteLtR, ImageAlignTexteRtL})
        b->setFixedSize(28, 28);
    PanelCadre1 = cadre(this, "PanelCadre1", {ImageFichier2});
    // Both buttons of step 2 share this frame. AfficheEtapeSegmentation(true) hides the first and
    // shows the second, so the user first confirms the encoding and later can redo the decoding
    // from the same place.
    PanelCadre2 = cadre(this, "PanelCadre2", {ImageValide1, ImageValide2});
    PanelCadre3 = cadre(this, "PanelCadre3", {ImageGoVerif1});
    PanelCadre4 = cadre(this, "PanelCadre4", {ImageGoBase});
    PanelCadre5 = cadre(this, "PanelCadre5", {Image3});
    PanelCadre6 = cadre(this, "PanelCadre6", {Image2});
}

void TFenParametrageCorpus::construitChamps()
{
    LabelNomFichierTexte = etiquette(this, "LabelNomFichierTexte", QStringLiteral("Nom du fichier texte :"));
    LabelNomCourt = etiquetteChemin(this, "LabelNomCourt");
    LabelRepertoireCorpus = etiquette(this, "LabelRepertoireCorpus", QStringLiteral("Répertoire : "));
    LabelRepertoire = etiquetteChemin(this, "LabelRepertoire");
    LabelEncodage = etiquette(this, "LabelEncodage", QStringLiteral("Encodage"));
    ComboBoxEncodage = new QComboBox(this);
    ComboBoxEncodage->setObjectName(QStringLiteral("ComboBoxEncodage"));
    LabelPoliceAffichage = etiquette(this, "LabelPoliceAffichage", QStringLiteral("Police"));
    ComboBoxPoliceAffichage = new QComboBox(this);
    ComboBoxPoliceAffichage->setObjectName(QStringLiteral("ComboBoxPoliceAffichage"));
    // The longest font or encoding name would otherwise widen the steps past the page.
    for (QComboBox* c : {ComboBoxEncodage, ComboBoxPoliceAffichage}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
    CSpinEditTaillePolice = new QSpinBox(this);
    CSpinEditTaillePolice->setObjectName(QStringLiteral("CSpinEditTaillePolice"));
    // The range is set before any value because a QSpinBox stops at 99 by default and would cut a
    // larger saved size. The lower bound of 1 keeps the value valid as a font size.
    CSpinEditTaillePolice->setRange(1, 1000);
    CSpinEditTaillePolice->setValue(10);

    LabelDelimiteursCorpus = etiquette(this, "LabelDelimiteursCorpus", QStringLiteral("Délimiteurs de formes"));
    EditDelimiteursCorpus = edit(this, "EditDelimiteursCorpus", QStringLiteral(".,:;!?/_-\\\"'()[]{}$"), true);
    LabelDelimiteursSectionCorpus =
        etiquette(this, "LabelDelimiteursSectionCorpus", QStringLiteral("Délimiteurs de sections"));
    EditDelimiteursSection = edit(this, "EditDelimiteursSection", QStringLiteral("§"), true);
    EditDelimiteursSectionCopie = edit(this, "EditDelimiteursSectionCopie", QString(), false);
    // A provisional text: AfficheEtapeSegmentation replaces it with DelimsFixes, which the
    // constructor takes from the host.
    EditDelimsFixes = edit(this, "EditDelimsFixes", QStringLiteral(" <&>¶\t"), false);
    // The loop variable is a reference to the pointer, so the new labels are stored in the array
    // itself. All of them carry the same object name, so a search by name cannot tell them apart;
    // use LabelsPlus.
    for (QLabel*& plus : LabelsPlus)
        plus = etiquette(this, "LabelPlus", QStringLiteral("+"));
    CheckBoxRCCorpus = new QCheckBox(this);
    CheckBoxRCCorpus->setObjectName(QStringLiteral("CheckBoxRCCorpus"));
    // The box shows the same caption; the label stays out of the page.
    LabelRCCorpus = etiquette(this, "LabelRCCorpus", QStringLiteral("Retour chariot"));
    LabelRCCorpus->hide();
    LabelNomPivotext = etiquette(this, "LabelNomPivotext", QStringLiteral("Pivotext :"));
    ComboBoxPivotext = new QComboBox(this);
    ComboBoxPivotext->setObjectName(QStringLiteral("ComboBoxPivotext"));
    ComboBoxPivotext->addItems({QStringLiteral("pivotext01"), QStringLiteral("pivotext02")});
    // Nothing is preselected; adding items to an empty combo box would otherwise leave the first
    // one current.
    ComboBoxPivotext->setCurrentIndex(-1);
}

void TFenParametrageCorpus::construitApercu()
{
    PanelEnteteApercu = new QWidget(this);
    PanelEnteteApercu->setObjectName(QStringLiteral("PanelEnteteApercu"));
    auto* enteteApercu = new QHBoxLayout(PanelEnteteApercu);
    LabelPrevisualisationTexte = etiquette(this, "LabelPrevisualisationTexte", QStringLiteral("Prévisualisation du texte (utf-8)"));
    // Its error messages are long; they take a second line rather than widen the page.
    LabelPrevisualisationTexte->setWordWrap(true);
    enteteApercu->addWidget(LabelPrevisualisationTexte, 1);
    for (QToolButton* b : {ImageWrap, ImageAlignTexteLtR, ImageAlignTexteRtL})
        enteteApercu->addWidget(b);
    PanelApercu = new QWidget(this);
    PanelApercu->setObjectName(QStringLiteral("PanelApercu"));
    auto* apercu = new QVBoxLayout(PanelApercu);
    apercu->setContentsMargins(0, 0, 0, 0);
    RichEditCorpus = new QPlainTextEdit(PanelApercu);
    RichEditCorpus->setObjectName(QStringLiteral("RichEditCorpus"));
    RichEditCorpus->setReadOnly(true);
    couleurTexte(RichEditCorpus, kRouge);
    apercu->addWidget(RichEditCorpus);
}

void TFenParametrageCorpus::construitParametresBase()
{
    PanelEnteteBase = new QWidget(this);
    PanelEnteteBase->setObjectName(QStringLiteral("PanelEnteteBase"));
    auto* enteteBase = new QGridLayout(PanelEnteteBase);
    LabelCorpus = etiquette(this, "LabelCorpus");
    LabelCorpus2 = etiquette(this, "LabelCorpus2");
    LabelChemin = etiquette(this, "LabelChemin");
    LabelChemin2 = etiquette(this, "LabelChemin2");
    LabelVerifCles = etiquette(this, "LabelVerifCles");
    LabelVerifCles->setWordWrap(true);
    couleurTexte(LabelVerifCles, kRouge);
    LabelVerifCles->hide();
    enteteBase->addWidget(LabelCorpus, 0, 0);
    enteteBase->addWidget(LabelCorpus2, 0, 1);
    enteteBase->addWidget(LabelChemin, 1, 0);
    enteteBase->addWidget(LabelChemin2, 1, 1);
    enteteBase->addWidget(LabelVerifCles, 2, 0, 1, 2);
    PanelGrille = new QWidget(this);
    PanelGrille->setObjectName(QStringLiteral("PanelGrille"));
    auto* grille = new QVBoxLayout(PanelGrille);
    // The 13 rows and 3 columns match what AfficheParametresBase fills. That method sets the row
    // count again and computes the height from it, so change the two together.
    StringGridFiche = new QTableWidget(13, 3, PanelGrille);
    StringGridFiche->setObjectName(QStringLiteral("StringGridFiche"));
    StringGridFiche->horizontalHeader()->hide();
    StringGridFiche->verticalHeader()->hide();
    StringGridFiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridFiche->setShowGrid(false);
    StringGridFiche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridFiche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->addWidget(StringGridFiche);
    grille->addStretch(1);

    PanelAffichageInfo1 = new QWidget(this);
    PanelAffichageInfo1->setObjectName(QStringLiteral("PanelAffichageInfo1"));
    // The Tool flag turns this child into a small window of its own, without a frame. That is why
    // ChoisitFormatFichier places it in screen coordinates and why no layout of the page contains
    // it.
    PanelAffichageInfo1->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* info = new QVBoxLayout(PanelAffichageInfo1);
    ImageHintCorpus = etiquette(this, "ImageHintCorpus");
    ImageHintCorpus->setParent(PanelAffichageInfo1);
    info->addWidget(ImageHintCorpus);
    LabelDebug = etiquette(this, "LabelDebug");
    LabelDebug->hide();
    LabelAvertissementTexte = etiquette(this, "LabelAvertissementTexte");
    LabelAvertissementTexte->setWordWrap(true);
    couleurTexte(LabelAvertissementTexte, kRouge);
    LabelAvertissementTexte->hide();
}

void TFenParametrageCorpus::disposeEtapes()
{
    // Steps on the left, the preview or the base's parameters on the right.
    auto* etapes = new QGridLayout;
    // Running row of the grid; a post-increment closes a row. The first title is on row 0, the
    // file name and folder on 1 and 2, the second title on 3, encoding, font and size on 4 to 6,
    // the third title on 7, and the delimiters and the check box on 8 to 10. The frames in column
    // 0 span the rows of their step, so adding a row means adjusting a span too.
    int ligne = 0;
    etapes->addWidget(LabelTitreSelectFichier, ligne++, 0, 1, 3);
    etapes->addWidget(PanelCadre1, ligne, 0, 2, 1);
    etapes->addWidget(LabelNomFichierTexte, ligne, 1);
    etapes->addWidget(LabelNomCourt, ligne++, 2);
    etapes->addWidget(LabelRepertoireCorpus, ligne, 1);
    etapes->addWidget(LabelRepertoire, ligne++, 2);
    etapes->addWidget(LabelTitreSelectEncodage, ligne++, 0, 1, 3);
    etapes->addWidget(PanelCadre2, ligne, 0, 3, 1);
    etapes->addWidget(LabelEncodage, ligne, 1);
    etapes->addWidget(ComboBoxEncodage, ligne++, 2);
    etapes->addWidget(LabelPoliceAffichage, ligne, 1);
    etapes->addWidget(ComboBoxPoliceAffichage, ligne++, 2);
    etapes->addWidget(CSpinEditTaillePolice, ligne++, 2);
    etapes->addWidget(LabelTitreParamSegmentation, ligne++, 0, 1, 3);
    etapes->addWidget(PanelCadre3, ligne, 0, 3, 1);
    // Here ligne is 8, so this frame lands on row 11, just under PanelCadre3, which covers rows 8
    // to 10. It shares that row with the line of added delimiters, which uses columns 1 and 2.
    etapes->addWidget(PanelCadre4, ligne + 3, 0);
    etapes->addWidget(LabelDelimiteursCorpus, ligne, 1);
    etapes->addWidget(EditDelimiteursCorpus, ligne++, 2);
    etapes->addWidget(LabelDelimiteursSectionCorpus, ligne, 1);
    etapes->addWidget(EditDelimiteursSection, ligne++, 2);
    auto* rc = new QHBoxLayout;
    rc->addWidget(CheckBoxRCCorpus);
    rc->addStretch();
    etapes->addLayout(rc, ligne++, 2);
    auto* somme = new QHBoxLayout;
    somme->addWidget(LabelsPlus[0]);
    somme->addWidget(EditDelimiteursSectionCopie);
    somme->addWidget(LabelsPlus[1]);
    somme->addWidget(EditDelimsFixes);
    somme->addWidget(LabelsPlus[2]);
    etapes->addLayout(somme, ligne++, 1, 1, 2);
    etapes->addWidget(PanelCadre5, ligne, 0);
    etapes->addWidget(PanelCadre6, ligne, 1);
    etapes->addWidget(LabelNomPivotext, ligne + 1, 1);
    etapes->addWidget(ComboBoxPivotext, ligne + 1, 2);
    // The spare height goes to the empty row below the last control, row 14, so the steps stay
    // packed at the top instead of spreading out.
    etapes->setRowStretch(ligne + 2, 1);
    etapes->setColumnStretch(2, 1);

    // The preview and the parameter grid both take the spare height, but a finished segmentation
    // hides the preview when it shows the grid, so in practice the one on screen gets the space.
    auto* droite = new QVBoxLayout;
    droite->addWidget(PanelEnteteApercu);
    droite->addWidget(PanelApercu, 1);
    droite->addWidget(LabelAvertissementTexte);
    droite->addWidget(PanelEnteteBase);
    droite->addWidget(PanelGrille, 1);
    droite->addWidget(LabelDebug);
    auto* tout = new QHBoxLayout(this);
    tout->addLayout(etapes);
    tout->addLayout(droite, 1);
}

void TFenParametrageCorpus::connecteCommandes()
{
    connect(ImageFichier2, &QToolButton::clicked, this, [this] {
        // Lives until the handler returns, so it covers the dialogs opened by ImageFichier2Click
        // as well as the loading of the text.
        const FocusCommande focus;
        ImageFichier2Click();
    });
    connect(ImageValide1, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageValide1Click);
    connect(ImageValide2, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageValide2Click);
    connect(ImageGoVerif1, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageGoVerif1Click);
    connect(ImageGoBase, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageGoBaseClick);
    connect(Image3, &QToolButton::clicked, this, &TFenParametrageCorpus::Image3Click);
    connect(Image2, &QToolButton::clicked, this, &TFenParametrageCorpus::Image2Click);
    connect(ImageWrap, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageWrapClick);
    connect(ImageAlignTexteLtR, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageAlignTexteLtRClick);
    connect(ImageAlignTexteRtL, &QToolButton::clicked, this, &TFenParametrageCorpus::ImageAlignTexteRtLClick);
    // The activated signal comes from a choice made by the user, not from setCurrentIndex.
    // PrevisualiseTexte and AfficheEtapeEncodage can therefore move the selection without starting
    // another transcoding. With currentIndexChanged, a new selection made by code would also call
    // the handler.
    connect(ComboBoxEncodage, &QComboBox::activated, this, &TFenParametrageCorpus::ComboBoxEncodageChange);
    connect(ComboBoxPoliceAffichage, &QComboBox::activated, this,
            &TFenParametrageCorpus::ComboBoxPoliceAffichageChange);
    // Unlike the signals of the combo boxes, valueChanged also fires when code sets a new value,
    // as the constructor does.
    connect(CSpinEditTaillePolice, &QSpinBox::valueChanged, this, &TFenParametrageCorpus::CSpinEditTaillePoliceChange);
    connect(EditDelimiteursSection, &QLineEdit::textChanged, this,
            &TFenParametrageCorpus::EditDelimiteursSectionChange);
    connect(CheckBoxRCCorpus, &QCheckBox::clicked, this, &TFenParametrageCorpus::CheckBoxRCCorpusClick);
}

// Sizes follow the interface setting: with 12, the step titles get 15, the preview caption 12 and
// the field captions 9. The constructor calls it once; call it again after the setting changes,
// since nothing here watches it.
void TFenParametrageCorpus::AjustePolices()
{
    const int s = m_hote->Reglages().taillePoliceInterface;
    for (QLabel* titre : {LabelTitreSelectFichier, LabelTitreSelectEncodage, LabelTitreParamSegmentation})
        taillePolice(titre, s + 3);
    taillePolice(LabelPrevisualisationTexte, s);
    for (QLabel* l : {LabelNomFichierTexte, LabelRepertoireCorpus, LabelEncodage, LabelPoliceAffichage,
                      LabelDelimiteursCorpus, LabelDelimiteursSectionCorpus, LabelNomPivotext})
        taillePolice(l, s - 3);
}

void TFenParametrageCorpus::closeEvent(QCloseEvent* evenement)
{
    // Closing only hides the page; the main window frees it.
    hide();
    evenement->ignore();
}

// --- Step 1 ---------------------------------------------------------------------------------

bool TFenParametrageCorpus::ImageFichier2Click()
{
    // The later steps are taken down before the question is asked, and ChoisitFormatFichier hides
    // the segmentation step as well. Cancelling therefore leaves them hidden, and the result is
    // true just when a text was loaded.
    AfficheEtapeEncodage(false);
    AfficheEtapeBase(false);
    bool pris = false;
    switch (ChoisitFormatFichier()) {
    case TFenChoixFormatFichier::FormatQuorix:
        pris = ChargeNouveauTexte(QString(), QString());
        break;
    case TFenChoixFormatFichier::Repertoire:
        pris = OuvreCreationCorpus(0);
        break;
    case TFenChoixFormatFichier::Autres:
        pris = OuvreCreationCorpus(1);
        break;
    default:
        break;
    }
    // The text taken, the user goes on with the step that confirms its encoding.
    if (pris)
        FocusAuResultat(EtapeSuivante());
    return pris;
}

// Walks the commands in the order of the steps and returns the first one showing, or the file
// button when none is. isVisibleTo asks whether the button would show if the page did, so the
// answer holds while the page itself is hidden, and a button inside a hidden frame does not count.
QWidget* TFenParametrageCorpus::EtapeSuivante() const
{
    for (QWidget* w : {static_cast<QWidget*>(ImageValide1), static_cast<QWidget*>(ImageValide2),
                       static_cast<QWidget*>(ImageGoVerif1), static_cast<QWidget*>(ImageGoBase)})
        if (w->isVisibleTo(const_cast<TFenParametrageCorpus*>(this)))
            return w;
    return ImageFichier2;
}

int TFenParametrageCorpus::ChoisitFormatFichier()
{
    auto* fen = new TFenChoixFormatFichier(this, m_hote->Messages(), [this](int32_t n) { AfficheImageFormat(n); });
    FenFormat = fen;
    fen->move(LabelTitreSelectFichier->mapToGlobal(QPoint(0, 0)));
    // The size is settled before it is read on the next line. The picture window is a square as
    // high as the dialog, 10 pixels to its right: a dialog at x 100, 300 wide and 200 high, puts a
    // 200 by 200 square at x 410.
    fen->adjustSize();
    PanelAffichageInfo1->setGeometry(fen->x() + fen->width() + 10, fen->y(), fen->height(), fen->height());
    // The picture window is up just while the dialog runs; the dialog's callback changes its
    // picture through AfficheImageFormat.
    AfficheImageInfo(true);
    AfficheEtapeSegmentation(false);
    const int resultat = m_hote->Utilisateur().ExecuteDialogue(*fen);
    delete fen;
    AfficheImageInfo(false);
    return resultat;
}

bool TFenParametrageCorpus::OuvreCreationCorpus(int32_t mode)
{
    TFenCreerCorpus fen(window(), mode, *m_hote);
    const QPoint coin = mapToGlobal(QPoint(width(), 0));
    // Lines the right edge of the window up with the right edge of the page, without going left of
    // 0: with the corner at x 900, a window 700 wide goes to 200, and one 1000 wide goes to 0
    // instead of -100.
    fen.move(std::max(0, coin.x() - fen.width()), coin.y());
    fen.Execute();
    // Handed over once the window is gone, so that only one open dialog runs at a time.
    if (fen.FichierEnregistre().isEmpty())
        return false;
    const QFileInfo enregistre(fen.FichierEnregistre());
    // absolutePath() has no final slash, while the folder strings used here are joined directly to
    // a file name, so the slash is added.
    return ChargeNouveauTexte(enregistre.absolutePath() + u'/', enregistre.fileName());
}

void TFenParametrageCorpus::AfficheImageFormat(int32_t n)
{
    ImageHintCorpus->show();
    // A value of -1 clears the picture. Values 1 to 3 load the matching illustration, and other
    // values leave the current picture alone, as does a missing image file.
    if (n == -1) {
        ImageHintCorpus->clear();
        return;
    }
    if (n < 1 || n > 3)
        return;
    const QString chemin = m_hote->RepBin() + QStringLiteral("illustrations/IMGFormat%1.bmp").arg(n);
    if (QFileInfo::exists(chemin))
        ImageHintCorpus->setPixmap(QPixmap(chemin));
}

// Fills the fields and the current path for a given file without changing which steps are shown.
// CheminTexte and the host's TexteCourant stay as they are, so encoding detection and the preview
// still refer to the text chosen through ChargeNouveauTexte. Setting the section delimiters also
// updates their copy, through textChanged.
void TFenParametrageCorpus::FixeFichierTexte(const QString& chemin, const QString& delimsFormes,
                                             const QString& delimsSections)
{
    CheminTexteCourant = chemin;
    const QFileInfo info(chemin);
    LabelRepertoire->setText(info.absolutePath() + u'/');
    LabelNomCourt->setText(info.fileName());
    EditDelimiteursCorpus->setText(delimsFormes);
    EditDelimiteursSection->setText(delimsSections);
    DelimiteursFormes = delimsFormes;
    DelimiteursSections = delimsSections;
}

// Asks the host to choose or accept a file, then resets the page for it and opens step 2. When the
// host refuses, nothing has been touched and the previous text stays in place. The host's
// TexteCourant must hold the folder and name on return, as both are read from it here.
bool TFenParametrageCorpus::ChargeNouveauTexte(const QString& dossier, const QString& nom)
{
    if (!m_hote->ChoisitFichierTexte(dossier, nom))
        return false;
    TexteCourant& texte = m_hote->Texte();
    PanelGrille->hide();
    texte.texteTranscode = false;
    RichEditCorpus->clear();
    RichEditCorpus->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEditCorpus->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditCorpus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    LabelNomCourt->setText(texte.nomTexte);
    LabelRepertoire->setText(texte.repTexte);
    // The two parts are joined as they are, so repTexte has to end with a slash.
    CheminTexte = texte.repTexte + texte.nomTexte;
    m_hote->Reglages().repertoireOrig = texte.repTexte;
    CheminTexteCourant = CheminTexte;
    LabelNomCourt->setToolTip(CheminTexte);
    LabelNomFichierTexte->show();
    LabelRepertoireCorpus->show();
    // The short name identifies the base from here on: it forms the names of the .par file, of the
    // transcoded text and of its kept copy.
    texte.nomCourtBase = TexteCourant::NomCourt(CheminTexte);
    texte.nomTexteUtf8 = texte.nomCourtBase;

    couleurTexte(LabelTitreSelectFichier, kMarine);
    // AfficheEtapeEncodage(true) has to come last. AfficheEtapeSegmentation(false) hides the
    // preview and its header and paints the second title as done, and the final call shows them
    // again and turns the title back to red.
    AfficheEtapeBase(false);
    AfficheEtapeSegmentation(false);
    AfficheEtapeEncodage(true);
    LabelDebug->setText(CheminTexteCourant);
    return true;
}

// --- Step 2 ---------------------------------------------------------------------------------

QString TFenParametrageCorpus::detecterEncodage()
{
    return quorix::RetourneEncodageDetecte(m_hote->RepUtils(), CheminTexte);
}

// The recoder's output is expected in in.txt in the tools folder, a single name for all texts, so
// each transcoding takes the place of the one before. An empty result means that the recoder
// failed.
QString TFenParametrageCorpus::transcoderEnUtf8(const QString& source, const QString& encodage)
{
    if (!quorix::LanceRecodeur(m_hote->RepUtils(), source, encodage))
        return QString();
    return m_hote->RepUtils() + QStringLiteral("in.txt");
}

int32_t TFenParametrageCorpus::IndexEncodage(const QString& nom) const
{
    return quorix::IndexEncodage(m_hote->Encodages(), nom);
}

// The encoding name sits between the first and second ">" of the list item.
// "Western>CP1252>Windows" gives "CP1252", "Western>CP1252" also gives "CP1252" because the rest
// of the item is taken, and an item without ">" gives an empty string.
QString TFenParametrageCorpus::EncodageSelectionne() const
{
    const QString item = ComboBoxEncodage->currentText();
    const qsizetype debut = item.indexOf(u'>');
    if (debut < 0)
        return QString();
    const qsizetype fin = item.indexOf(u'>', debut + 1);
    return fin < 0 ? item.mid(debut + 1) : item.mid(debut + 1, fin - debut - 1);
}

// Showing the step also runs the detection on the chosen file and, when the encoding found can be
// decoded, fills the preview. Hiding it stops halfway, after the widgets are put away. CheminTexte
// must therefore be set before a call with true.
void TFenParametrageCorpus::AfficheEtapeEncodage(bool afficher)
{
    QString encodage;
    if (afficher)
        encodage = detecterEncodage();
    ImageFichier2->show();
    ImageValide1->show();
    ImageWrap->setVisible(afficher);
    // The button on offer is the one for the other direction: while the text runs from left to
    // right, the right-to-left button shows, and the reverse.
    ImageAlignTexteRtL->setVisible(afficher && DirectionTexte == QLatin1String("GD"));
    ImageAlignTexteLtR->setVisible(afficher && DirectionTexte != QLatin1String("GD"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelTitreSelectEncodage, LabelEncodage, ComboBoxEncodage,
                                                       LabelPoliceAffichage, ComboBoxPoliceAffichage,
                                                       CSpinEditTaillePolice, LabelPrevisualisationTexte,
                                                       PanelCadre2})
        w->setVisible(afficher);
    couleurTexte(LabelTitreSelectEncodage, kRouge);
    couleurFond(PanelCadre2, afficher ? kBleu : kCreme);
    PanelEnteteApercu->setVisible(afficher);
    PanelApercu->setVisible(afficher);
    if (afficher) {
        RichEditCorpus->setMinimumSize(kLargeurApercuMin, 375);
        couleurFond(PanelCadre1, kCreme);
    } else {
        // Drops the minimum size so that the preview no longer holds the page wide once the step
        // is put away.
        RichEditCorpus->setMinimumSize(0, 0);
    }
    if (!afficher)
        return;

    couleurTexte(LabelPrevisualisationTexte, kLumiere);
    int32_t index = -1;
    if (!encodage.isEmpty()) {
        // UTF-8 needs no transcoding, so it is accepted without looking for it in the list. The
        // index serves here just to tell a usable encoding from an unknown one; PrevisualiseTexte
        // looks up the list entry itself.
        index = encodage == QLatin1String("UTF-8") ? 0 : IndexEncodage(encodage);
        LabelPrevisualisationTexte->setText(message(158) + u' ' + encodage);
        // Never segment bytes that nothing decoded: the user chooses an encoding of the list first.
        ImageValide1->setEnabled(index >= 0);
        if (index < 0) {
            LabelPrevisualisationTexte->setText(message(158) + u' ' + encodage + QStringLiteral(" — ") + message(391));
            couleurTexte(LabelPrevisualisationTexte, kRouge);
        }
    } else {
        LabelPrevisualisationTexte->setText(message(296));
        couleurTexte(LabelPrevisualisationTexte, kRouge);
        // With no encoding detected, the confirm button waits until PrevisualiseTexte has shown
        // some text. The list is opened to invite a choice, but not while the page is off screen,
        // where a popup would appear on its own.
        ImageValide1->setEnabled(false);
        ComboBoxEncodage->setCurrentIndex(-1);
        if (ComboBoxEncodage->isVisible())
            ComboBoxEncodage->showPopup();
    }
    if (index >= 0)
        PrevisualiseTexte(encodage);
}

// Decodes the chosen file with the given encoding and shows its first lines. It also decides what
// will be segmented: CheminTexteCourant, cheminTexteUtf8 and texteTranscode are all set here, so
// calling it again changes the input of the next segmentation as well as the display. It returns
// false when no text could be read.
bool TFenParametrageCorpus::PrevisualiseTexte(const QString& encodage)
{
    const QString erreur = m_hote->RepUtils() + QStringLiteral("erreur-recodeur-utf8.txt");
    QFile::remove(erreur);
    TexteCourant& texte = m_hote->Texte();
    LabelPrevisualisationTexte->setText(message(287));
    couleurTexte(LabelPrevisualisationTexte, kLumiere);
    {
        const QSignalBlocker bloque(ComboBoxEncodage);
        ComboBoxEncodage->setCurrentIndex(IndexEncodage(encodage));
    }
    // The transcoder reads the chosen file itself, whatever its extension.
    QString aMontrer;
    if (encodage != QLatin1String("UTF-8")) {
        aMontrer = transcoderEnUtf8(CheminTexte, encodage);
        // The path is switched even when the transcoding failed. ImageGoVerif1Click later checks
        // that the file exists before it segments anything.
        CheminTexteCourant = m_hote->RepUtils() + QStringLiteral("in.txt");
        texte.texteTranscode = true;
    } else {
        CheminTexteCourant = CheminTexte;
        texte.texteTranscode = false;
        aMontrer = CheminTexte;
    }
    texte.cheminTexteUtf8 = CheminTexteCourant;

    PanelApercu->show();
    RichEditCorpus->clear();
    direction(DirectionTexte == QLatin1String("GD"));
    QFont f = RichEditCorpus->font();
    f.setFamily(ComboBoxPoliceAffichage->currentText());
    TaillePolice = CSpinEditTaillePolice->value();
    f.setPointSize(TaillePolice);
    RichEditCorpus->setFont(f);
    couleurTexte(RichEditCorpus, Qt::black);

    QStringList lignes;
    // Asks for one character more than the limit for each line. A line that comes back longer than
    // kCaracteresLigneApercu is thus known to have been cut and gets an ellipsis, while a line of
    // exactly the limit is left whole.
    const bool lu = !aMontrer.isEmpty()
                    && quorix::LitPremieresLignes(aMontrer, kLignesApercu, lignes, kCaracteresLigneApercu + 1);
    if (lu) {
        for (QString& l : lignes) {
            if (l.size() > kCaracteresLigneApercu) {
                // If the last character kept were the first half of a surrogate pair, the cut
                // would split one symbol in two and show a broken character, so that half is
                // dropped as well.
                l.truncate(kCaracteresLigneApercu - (l.at(kCaracteresLigneApercu - 1).isHighSurrogate() ? 1 : 0));
                l += QChar(0x2026);
            }
        }
        // Fills up to kLignesApercu lines: a text of 3 lines gets 47 blank ones.
        while (lignes.size() < kLignesApercu)
            lignes << QString();
        RichEditCorpus->setPlainText(lignes.join(u'\n'));
        ImageValide1->setEnabled(true);
    } else {
        LabelPrevisualisationTexte->setText(message(336));
        couleurTexte(LabelPrevisualisationTexte, kRouge);
    }
    QFile::remove(erreur);
    return lu;
}

// Both settings are needed: the layout direction concerns the widget, while the text option sets
// the direction and alignment of the paragraphs. The option belongs to the document as a default,
// so it also applies to text loaded afterwards.
void TFenParametrageCorpus::direction(bool gaucheDroite)
{
    RichEditCorpus->setLayoutDirection(gaucheDroite ? Qt::LeftToRight : Qt::RightToLeft);
    QTextOption option = RichEditCorpus->document()->defaultTextOption();
    option.setTextDirection(gaucheDroite ? Qt::LeftToRight : Qt::RightToLeft);
    option.setAlignment(gaucheDroite ? Qt::AlignLeft : Qt::AlignRight);
    RichEditCorpus->document()->setDefaultTextOption(option);
}

void TFenParametrageCorpus::ComboBoxEncodageChange()
{
    PrevisualiseTexte(EncodageSelectionne());
}

// Decodes the file again with the encoding now selected and shows the segmentation step afresh.
// This button stands where the confirm button was once that step is open.
void TFenParametrageCorpus::ImageValide2Click()
{
    const bool focusIci = focusDansLaPage();
    PrevisualiseTexte(EncodageSelectionne());
    AfficheEtapeSegmentation(true);
    if (focusIci)
        ImageGoVerif1->setFocus(Qt::OtherFocusReason);
}

void TFenParametrageCorpus::ImageValide1Click()
{
    // Read before the step changes: AfficheEtapeSegmentation hides the button just clicked, and Qt
    // moves the focus away from a widget that gets hidden, so asking afterwards could give another
    // answer.
    const bool focusIci = focusDansLaPage();
    AfficheEtapeSegmentation(true);
    RichEditCorpus->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditCorpus->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (focusIci)
        ImageGoVerif1->setFocus(Qt::OtherFocusReason);
}

bool TFenParametrageCorpus::focusDansLaPage() const
{
    // The step's image hides itself: the next step's takes the focus when the user was here.
    const QWidget* focus = QApplication::focusWidget();
    // No focus at all counts as being on the page. The page is compared separately because
    // isAncestorOf is false for the widget itself.
    return !focus || focus == this || isAncestorOf(focus);
}

void TFenParametrageCorpus::ComboBoxPoliceAffichageChange()
{
    QFont f = RichEditCorpus->font();
    f.setFamily(ComboBoxPoliceAffichage->currentText());
    RichEditCorpus->setFont(f);
}

void TFenParametrageCorpus::CSpinEditTaillePoliceChange()
{
    TaillePolice = CSpinEditTaillePolice->value();
    taillePolice(RichEditCorpus, TaillePolice);
}

void TFenParametrageCorpus::ImageWrapClick()
{
    // This is the new state, not the present one: a view that does not wrap now will wrap after
    // the click. Wrapped lines need no horizontal bar, so it is switched off in that case.
    const bool enroule = RichEditCorpus->lineWrapMode() == QPlainTextEdit::NoWrap;
    RichEditCorpus->setLineWrapMode(enroule ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    RichEditCorpus->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditCorpus->setHorizontalScrollBarPolicy(enroule ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TFenParametrageCorpus::ImageAlignTexteLtRClick()
{
    ImageAlignTexteLtR->hide();
    ImageAlignTexteRtL->show();
    // The new direction is stored before the preview is rebuilt, because PrevisualiseTexte reads
    // DirectionTexte to lay out the text. Rebuilding also runs the transcoder again when the
    // encoding is not UTF-8.
    DirectionTexte = QStringLiteral("GD");
    m_hote->Reglages().directionTexte = DirectionTexte;
    PrevisualiseTexte(EncodageSelectionne());
    RichEditCorpus->horizontalScrollBar()->setValue(0);
    RichEditCorpus->verticalScrollBar()->setValue(0);
}

void TFenParametrageCorpus::ImageAlignTexteRtLClick()
{
    ImageAlignTexteRtL->hide();
    ImageAlignTexteLtR->show();
    DirectionTexte = QStringLiteral("DG");
    m_hote->Reglages().directionTexte = DirectionTexte;
    PrevisualiseTexte(EncodageSelectionne());
    RichEditCorpus->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEditCorpus->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll bar limits the value to its own maximum, so adding 1000 moves the view towards the
    // right, where these lines begin, without going past the end.
    RichEditCorpus->horizontalScrollBar()->setValue(RichEditCorpus->horizontalScrollBar()->value() + 1000);
}

// --- Step 3 ---------------------------------------------------------------------------------

void TFenParametrageCorpus::AfficheEtapeSegmentation(bool afficher)
{
    PanelEnteteApercu->setVisible(afficher);
    PanelApercu->setVisible(afficher);
    // The copies are refreshed whether the step is shown or hidden, so the line of added
    // delimiters is up to date when it next appears.
    EditDelimiteursSectionCopie->setText(EditDelimiteursSection->text().trimmed());
    EditDelimsFixes->setText(DelimsFixes);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ImageValide2, ImageGoVerif1, ImageGoBase, LabelTitreParamSegmentation, LabelDelimiteursCorpus,
             EditDelimiteursCorpus, LabelDelimiteursSectionCorpus, EditDelimiteursSection,
             EditDelimiteursSectionCopie, EditDelimsFixes, LabelsPlus[0], LabelsPlus[1], LabelsPlus[2],
             CheckBoxRCCorpus, PanelCadre3, PanelCadre5})
        w->setVisible(afficher);
    if (afficher)
        ImageValide1->hide();
    // The frame of the open-base button is hidden in both cases, although the button itself was
    // just given the visibility of the step. AfficheEtapeBase(true) brings the frame back, so it
    // must be called after this method, not before.
    PanelCadre4->hide();
    couleurTexte(LabelTitreSelectEncodage, kMarine);
    if (afficher)
        couleurFond(PanelCadre2, kCreme);
}

// Showing the base hides the segmentation command and the preview header. Hiding it does not bring
// them back; AfficheEtapeSegmentation(true) does that, as when the user decodes the text again
// after a first segmentation.
void TFenParametrageCorpus::AfficheEtapeBase(bool afficher)
{
    if (afficher) {
        ImageGoVerif1->hide();
        PanelCadre3->hide();
        AfficheImageInfo(false);
        couleurTexte(LabelTitreParamSegmentation, kMarine);
        PanelEnteteApercu->hide();
    }
    if (!afficher)
        LabelAvertissementTexte->hide();
    PanelCadre4->setVisible(afficher);
    ImageGoBase->setVisible(afficher);
    PanelGrille->setVisible(afficher);
    PanelEnteteBase->setVisible(afficher);
}

void TFenParametrageCorpus::AfficheChoixPivotext(bool afficher)
{
    for (QWidget* w : std::initializer_list<QWidget*>{PanelCadre5, PanelCadre6, LabelNomPivotext, ComboBoxPivotext})
        w->setVisible(afficher);
}

void TFenParametrageCorpus::AfficheImageInfo(bool afficher)
{
    PanelAffichageInfo1->setVisible(afficher);
}

void TFenParametrageCorpus::EditDelimiteursSectionChange()
{
    // Follows the typing character by character, spaces included; AfficheEtapeSegmentation and
    // ImageGoVerif1Click use the trimmed text.
    EditDelimiteursSectionCopie->setText(EditDelimiteursSection->text());
}

void TFenParametrageCorpus::CheckBoxRCCorpusClick()
{
    // Clearing the box takes back only the carriage return mark.
    QString s = EditDelimiteursSection->text();
    // Ticking the box turns "§" into "§¶", and a mark already typed by hand is not doubled.
    // Clearing it removes each "¶" and gives "§" back. Writing the field then updates the copy
    // through textChanged.
    if (CheckBoxRCCorpus->isChecked()) {
        if (!s.contains(u'¶'))
            s += u'¶';
    } else {
        s.remove(u'¶');
    }
    EditDelimiteursSection->setText(s);
}

// Passes the settings to the host, segments the text, files the transcoded copy, checks the base
// and shows its parameters. CheminPar is emptied before the first early return and filled after a
// success, so a failed run cannot leave the path of an earlier base for ImageGoBaseClick.
void TFenParametrageCorpus::ImageGoVerif1Click()
{
    const bool focusIci = focusDansLaPage();
    Configuration& reglages = m_hote->Reglages();
    TexteCourant& texte = m_hote->Texte();
    reglages.policeResultats = ComboBoxPoliceAffichage->currentText().trimmed();
    reglages.taillePoliceResultats = CSpinEditTaillePolice->value();
    m_hote->FixeDelimiteurs(EditDelimiteursCorpus->text().trimmed(), EditDelimiteursSection->text().trimmed());

    // Nothing to segment when the preview could not be made (failed transcoding), or when the
    // text went away since it was chosen.
    CheminPar.clear();
    if (!QFileInfo::exists(CheminTexteCourant)) {
        m_hote->Signale(texte.texteTranscode ? message(336)
                                             : quorix::EchecFichier::Lecture(CheminTexteCourant).Texte(m_hote->Messages()),
                        true);
        return;
    }
    // Gives the recoder's in.txt a name taken from the text before it is segmented: for "roman" it
    // becomes "roman-utf8.txt". QFile::rename does not overwrite, hence the removal first. If the
    // renaming fails, the segmentation uses in.txt.
    if (texte.texteTranscode) {
        const QString copie = m_hote->RepUtils() + texte.nomTexteUtf8 + QStringLiteral("-utf8.txt");
        QFile::remove(copie);
        if (QFile::rename(CheminTexteCourant, copie))
            CheminTexteCourant = copie;
    }
    const bool segmente = m_hote->SegmenteTexte(CheminTexteCourant);
    // Done before the result of the segmentation is tested, so the transcoded text is filed even
    // when the segmentation failed.
    if (texte.texteTranscode) {
        // The UTF-8 text is moved to txtrecod/; where that fails it stays where it was made.
        texte.cheminTexteUtf8 = CheminTexteCourant;
        const QString copie = NomCopieUtf8(m_hote->RepTxtRecod(), texte.nomCourtBase, texte.copiesUtf8);
        // A file is replaced just when its path is in copiesUtf8, the list of copies recorded
        // here. Without the removal, rename would refuse the existing target.
        if (texte.copiesUtf8.contains(copie))
            QFile::remove(copie);
        if (QFile::rename(CheminTexteCourant, copie)) {
            texte.cheminTexteUtf8 = copie;
            if (!texte.copiesUtf8.contains(copie))
                texte.copiesUtf8 << copie;
        }
    }
    if (!segmente)
        return;
    CheminPar = texte.repBaseSegmentee + texte.nomCourtBase + QStringLiteral(".par");
    {
        // The check gets the text at its present place: a transcoded text has just been moved, and
        // CheminTexteCourant still holds its earlier path.
        const VerifSegmentation verif(CheminPar, m_hote->Messages(),
                                      texte.texteTranscode ? texte.cheminTexteUtf8 : CheminTexteCourant);
        LignesVerification = verif.RetourneLignes();
        ClesSansValeur = verif.ClesSansValeur();
    }
    // The last line of the check carries the verdict: a non-empty one is reported to the host as
    // an error in the keys, and an empty list or an empty last line as none. AfficheParametresBase
    // displays that same line.
    m_hote->FixeErreurCles(!LignesVerification.isEmpty() && !LignesVerification.last().isEmpty());
    m_hote->EcritConfiguration();

    // The order matters: the first call shows all of step 3 and hides the frame of the open-base
    // button, then the second shows that frame and hides the segmentation command. The preview,
    // shown again by the first call, is hidden last to make room for the grid.
    AfficheEtapeSegmentation(true);
    AfficheEtapeBase(true);
    PanelApercu->hide();
    LabelDebug->setText(CheminTexteCourant);
    AfficheParametresBase();
    // Bytes the reader had to replace: said here, before the base is opened.
    LabelAvertissementTexte->setText(texte.avertissementTexte);
    LabelAvertissementTexte->setVisible(!texte.avertissementTexte.isEmpty());
    // The check's image has gone: the next step takes the focus it had.
    if (focusIci)
        ImageGoBase->setFocus(Qt::OtherFocusReason);
}

// Finds a path that will not overwrite a file the page did not write. For "roman" it tries
// roman.txt, then roman-2.txt, roman-3.txt and so on, and stops at a name that is free or is
// listed in ecrites, so segmenting the same text again reuses its copy.
QString TFenParametrageCorpus::NomCopieUtf8(const QString& dossier, const QString& nom, const QStringList& ecrites)
{
    for (int n = 1;; ++n) {
        const QString chemin =
            dossier + nom + (n == 1 ? QString() : u'-' + QString::number(n)) + QStringLiteral(".txt");
        const QFileInfo info(chemin);
        // exists() follows links and is false for one whose target is gone, so isSymLink() is
        // tested too; such a name is still taken.
        if (ecrites.contains(chemin) || !(info.exists() || info.isSymLink()))
            return chemin;
    }
}

// The three fields are overwritten whether or not the file could be read, so values from an
// earlier base do not stay in the grid. The path is built like CheminPar, from the host's current
// text.
bool TFenParametrageCorpus::LitParametresBase()
{
    const TexteCourant& texte = m_hote->Texte();
    ParametresPar p;
    const bool lu = quorix::LitParametresPar(texte.repBaseSegmentee + texte.nomCourtBase + QStringLiteral(".par"), p);
    Comptes = p.comptes;
    DelimiteursFormesBase = p.delimsFormes;
    DelimiteursSectionsBase = p.delimsSections;
    return lu;
}

void TFenParametrageCorpus::AfficheParametresBase()
{
    LitParametresBase();
    const TexteCourant& texte = m_hote->Texte();
    LabelCorpus->setText(message(150));
    LabelCorpus2->setText(texte.nomCourtBase);
    LabelChemin->setText(message(338));
    const QString par = texte.repBaseSegmentee + texte.nomCourtBase + QStringLiteral(".par");
    LabelChemin2->setToolTip(par);
    LabelChemin2->setText(quorix::LibelleCheminPar(texte.repBaseSegmentee, texte.nomCourtBase));

    PanelGrille->show();
    QFont f = StringGridFiche->font();
    f.setFamily(m_hote->Reglages().policeInterface);
    StringGridFiche->setFont(f);
    StringGridFiche->clearContents();
    StringGridFiche->setRowCount(13);
    const int largeur = std::max(StringGridFiche->viewport()->width(), 400);
    // Percentages of the width for the three columns, 85 in all. At the minimum of 400 pixels they
    // give 20, 220 and 100. The minimum covers a grid whose viewport is still narrow when it is
    // filled.
    const int parts[] = {5, 55, 25};
    for (int c = 0; c < 3; ++c)
        StringGridFiche->setColumnWidth(c, largeur * parts[c] / 100);
    const auto ligne = [this](int rang, int32_t numero, const QString& valeur) {
        LigneFiche(StringGridFiche, rang, message(numero), valeur);
    };
    // Rows 1 and 2 hold the delimiters, the eight counts follow on rows 3 to 10, and the duration
    // is on row 11. Rows 0 and 12 stay empty as margins. Another count would run into the duration
    // row unless that row and the row count move as well.
    ligne(1, 41, DelimiteursFormesBase);
    ligne(2, 165, DelimiteursSectionsBase);
    const std::pair<int32_t, int> comptes[] = {{143, Nbitem}, {108, Nbocc}, {109, Nbform}, {115, Fmax},
                                               {110, Nhap},   {58, Nbponct}, {332, Nbcle}, {333, Nbctnu}};
    int rang = 3;
    // Each pair gives the message number of the caption and the position of the count in Comptes,
    // so the order on screen does not depend on the order in which the counts are stored.
    for (const auto& [numero, compte] : comptes)
        ligne(rang++, numero, QString::number(Comptes[size_t(compte)]));
    ligne(11, 298, texte.dureeTexte);
    StringGridFiche->clearSelection();
    StringGridFiche->resizeRowsToContents();
    // The grid has no scroll bars, so it must be tall enough for its content: the sum of the row
    // heights plus the frame at top and bottom. The rows are resized to their content just before,
    // otherwise the sum would use stale heights.
    int hauteur = 2 * StringGridFiche->frameWidth();
    for (int r = 0; r < StringGridFiche->rowCount(); ++r)
        hauteur += StringGridFiche->rowHeight(r);
    StringGridFiche->setFixedHeight(hauteur);

    QString verification = LignesVerification.isEmpty() ? QString() : LignesVerification.last().trimmed();
    if (!ClesSansValeur.isEmpty())
        verification += u'\n' + ClesSansValeur;
    LabelVerifCles->setText(verification);
    LabelVerifCles->setVisible(!verification.isEmpty());
}

void TFenParametrageCorpus::ImageGoBaseClick()
{
    // Only a segmentation that succeeded has a base to open.
    if (CheminPar.isEmpty())
        return;
    // The focus goes where the base's pages give it.
    const FocusCommande focus;
    // The page is hidden before the host opens the base and shown again when the opening fails,
    // which brings the user back to the parameters.
    hide();
    // The base command frees this page (later, never inside this handler). A failed opening
    // leaves nothing else to show.
    if (!m_hote->OuvreBase(CheminPar))
        show();
}

void TFenParametrageCorpus::Image3Click()
{
    AfficheChoixPivotext(true);
}

void TFenParametrageCorpus::Image2Click()
{
    // Takes the delimiters as typed now, trimmed, without requiring a segmentation first. The host
    // receives them through ReinitialiseBase before it is asked to show its pages.
    DelimiteursFormes = EditDelimiteursCorpus->text().trimmed();
    DelimiteursSections = EditDelimiteursSection->text().trimmed();
    m_hote->ReinitialiseBase(DelimiteursFormes, DelimiteursSections);
    // Hidden first: the main window's client area would otherwise ask for the height of both.
    hide();
    m_hote->MontreFeuilles();
}
