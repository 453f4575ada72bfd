/*
 * Builds the settings window in code: rows of clickable pictures and captions, extra rows that can
 * be folded away, and a button bar. The constructor fills the grid, links clicks to methods,
 * copies the font and module settings, then folds the extra rows and sets the check boxes.
 * Sub-dialogs, messages and the recording of the workspace folder go through the host. Font,
 * module and clustering choices wait in the window until OK writes them out, while a new
 * background colour goes straight into the program's settings.
 */
#include "TFenConfiguration.h"

#include "Configuration.h"
#include "ControlesPreparation.h"
#include "EspaceTravail.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenParamFontes.h"
#include "DialoguesUtilisateur.h"
#include "ReglagesProgramme.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor kCreme(255, 251, 240);

QPixmap Pastille(TCouleur couleur)
{
    // A one-pixel outline drawn by drawRect extends one pixel past the given width and height, so
    // 31 by 31 from the origin reaches pixel 31, the last one of a 32-pixel tile.
    QPixmap p(32, 32);
    p.fill(QColor(RougeDe(couleur), VertDe(couleur), BleuDe(couleur)));
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 31, 31);
    return p;
}

QPixmap SigneFontes()
{
    QPixmap p(32, 32);
    // A new pixmap has undefined content, so it is cleared before the letters are drawn;
    // transparency lets the cream of the window show around them.
    p.fill(Qt::transparent);
    QPainter g(&p);
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(20);
    f.setBold(true);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Aa"));
    return p;
}

// The main window's own picture of a command, or a blank tile when it has none.
QPixmap ImageDe(const HoteConfiguration& hote, const char* nom)
{
    if (const ImageCommande* image = hote.Image(QString::fromLatin1(nom)))
        return image->pixmap();
    QPixmap p(32, 32);
    p.fill(Qt::lightGray);
    return p;
}

}  // namespace

TFenConfiguration::TFenConfiguration(QWidget* owner, HoteConfiguration& hote)
    : QDialog(owner, Qt::Tool), m_hote(hote)
{
    setObjectName(QStringLiteral("FenConfiguration"));
    // The window paints its own background from the palette, so the cream colour is put in the
    // Window role of a copy, which is then set back.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, kCreme);
    setPalette(fond);
    setWindowTitle(Message(40));

    // Captions use the same class as pictures, with an empty pixmap, so that they give the same
    // click signal. The window is their parent and deletes them.
    const auto etiquette = [this](const char* nom, const QString& texte) {
        auto* e = new ImageCommande(this, QString::fromLatin1(nom), QPixmap());
        // A caption, not a picture: it takes the size its text needs.
        e->setMinimumSize(0, 0);
        e->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        e->setText(texte);
        e->setCursor(Qt::PointingHandCursor);
        return e;
    };
    // Brings pictures of any size into a 32 by 32 box without distortion: one of 64 by 32 becomes
    // 32 by 16.
    const auto image = [this](const char* nom, const QPixmap& p) {
        auto* i = new ImageCommande(this, QString::fromLatin1(nom), p.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        i->setCursor(Qt::PointingHandCursor);
        return i;
    };
    // May be null: the swatch below then falls back to white, and the window's copies keep the
    // defaults given in the header.
    const Configuration* reglages = hote.Programme().config.get();

    LabelConfigLangueInterface = etiquette("LabelConfigLangueInterface", Message(320));
    ImageLangueUtilisateur = image("ImageLangueUtilisateur", ImageDe(hote, "ImageLangueUtilisateur"));
    LabelConfigAFC = etiquette("LabelConfigAFC", Message(127));
    // The host knows this picture by a name without the final 0, so the two names differ on
    // purpose of the lookup.
    boutonImageAFC0 = image("boutonImageAFC0", ImageDe(hote, "boutonImageAFC"));
    LabelConfigFondGraphiques = etiquette("LabelConfigFondGraphiques", Message(323));
    ImageChangeColorFond = image("ImageChangeColorFond", Pastille(reglages ? reglages->couleurFondGraphiques : 0xFFFFFF));
    LabelConfigFontes = etiquette("LabelConfigFontes", Message(145));
    ImageFontes = image("ImageFontes", SigneFontes());
    // The corpus and the notice of the set-up page, both empty until set.
    LabelConfigInfoCorpus = etiquette("LabelConfigInfoCorpus", hote.NomCourtBase());
    LabelConfigInfoQuorix = etiquette("LabelConfigInfoQuorix", hote.AvisTexte());
    LabelConfigInfoQuorix->setWordWrap(true);
    boutonImageFichier = image("boutonImageFichier", ImageDe(hote, "boutonImageFichier"));
    LabelConfigAutresOptions = etiquette("LabelConfigAutresOptions", QStringLiteral("Options"));
    ImageAutresOptions = image("ImageAutresOptions", style()->standardPixmap(QStyle::SP_ArrowDown));
    LabelWorkspace = etiquette("LabelWorkspace", QStringLiteral("Workspace"));
    LabelWorkspaceVal = etiquette("LabelWorkspaceVal", QStringLiteral("..."));
    // A long folder is shortened in the middle; its whole path is the hint.
    LabelWorkspaceVal->setProperty("texteAbrege", true);
    // With no minimum width and an ignored size hint, the label takes the width the column gives
    // it, and a long path cannot widen the window.
    LabelWorkspaceVal->setMinimumWidth(0);
    LabelWorkspaceVal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CheckBoxModulesTopoTex = new QCheckBox(QStringLiteral("Modules TopoTex"), this);
    CheckBoxModulesTopoTex->setObjectName(QStringLiteral("CheckBoxModulesTopoTex"));
    ModeXT = new QCheckBox(QStringLiteral("Mode XT"), this);
    ModeXT->setObjectName(QStringLiteral("ModeXT"));

    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(8);
    // Grid rows from top to bottom, picture first. The null picture leaves the first column blank
    // beside the notice, and the loops over this table must allow for it.
    const std::pair<ImageCommande*, ImageCommande*> lignes[] = {
        {ImageLangueUtilisateur, LabelConfigLangueInterface}, {boutonImageAFC0, LabelConfigAFC},
        {ImageChangeColorFond, LabelConfigFondGraphiques},   {ImageFontes, LabelConfigFontes},
        {boutonImageFichier, LabelConfigInfoCorpus},         {nullptr, LabelConfigInfoQuorix},
        {ImageAutresOptions, LabelConfigAutresOptions}};
    int r = 0;
    for (const auto& [img, texte] : lignes) {
        if (img)
            grille->addWidget(img, r, 0);
        // The row number advances here, after both cells are placed. The seven pairs take rows 0
        // to 6, the check boxes rows 7 and 8, and the workspace row 9.
        grille->addWidget(texte, r++, 1);
    }
    grille->addWidget(CheckBoxModulesTopoTex, r++, 1);
    grille->addWidget(ModeXT, r++, 1);
    // Tab stops once per command: on the image, not again on its caption.
    for (const auto& [img, texte] : lignes)
        texte->setFocusPolicy(Qt::NoFocus);
    LabelWorkspace->setFocusPolicy(Qt::NoFocus);
    // No increment here: the caption and the folder share one row, and the next line moves on.
    grille->addWidget(LabelWorkspace, r, 0);
    grille->addWidget(LabelWorkspaceVal, r++, 1);
    grille->setColumnStretch(1, 1);

    PanelOK = new QWidget(this);
    PanelOK->setObjectName(QStringLiteral("PanelOK"));
    ButtonValeursDefaut = new QPushButton(Message(324), PanelOK);
    ButtonValeursDefaut->setObjectName(QStringLiteral("ButtonValeursDefaut"));
    // It rewrites the settings file: never the button Enter presses, even with the focus.
    ButtonValeursDefaut->setAutoDefault(false);
    BitBtnOK = new QPushButton(Message(169), PanelOK);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnAnnuler = new QPushButton(Message(64), PanelOK);
    BitBtnAnnuler->setObjectName(QStringLiteral("BitBtnAnnuler"));
    auto* boutons = new QHBoxLayout(PanelOK);
    boutons->setContentsMargins(0, 8, 0, 0);
    boutons->addWidget(ButtonValeursDefaut);
    boutons->addStretch(1);
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);

    auto* vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(12, 12, 12, 12);
    vertical->addLayout(grille);
    vertical->addStretch(1);
    vertical->addWidget(PanelOK);

    // Each label does what its image does.
    const std::pair<ImageCommande*, void (TFenConfiguration::*)()> clics[] = {
        {ImageLangueUtilisateur, &TFenConfiguration::ImageLangueUtilisateurClick},
        {LabelConfigLangueInterface, &TFenConfiguration::ImageLangueUtilisateurClick},
        {boutonImageAFC0, &TFenConfiguration::boutonImageAFC0Click},
        {LabelConfigAFC, &TFenConfiguration::boutonImageAFC0Click},
        {ImageChangeColorFond, &TFenConfiguration::ImageChangeColorFondClick},
        {LabelConfigFondGraphiques, &TFenConfiguration::ImageChangeColorFondClick},
        {ImageFontes, &TFenConfiguration::ImageFontesClick},
        {LabelConfigFontes, &TFenConfiguration::ImageFontesClick},
        {boutonImageFichier, &TFenConfiguration::boutonImageFichierClick},
        {LabelConfigInfoCorpus, &TFenConfiguration::boutonImageFichierClick},
        {LabelConfigInfoQuorix, &TFenConfiguration::boutonImageFichierClick},
        {ImageAutresOptions, &TFenConfiguration::ImageAutresOptionsClick},
        {LabelConfigAutresOptions, &TFenConfiguration::ImageAutresOptionsClick},
        {LabelWorkspace, &TFenConfiguration::LabelWorkspaceClick},
        {LabelWorkspaceVal, &TFenConfiguration::LabelWorkspaceClick}};
    // The table pairs a control with a member function, so a new clickable control needs an entry
    // there as well as a place in the grid.
    for (const auto& [controle, clic] : clics)
        connect(controle, &ImageCommande::clic, this, clic);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFenConfiguration::BitBtnOKClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFenConfiguration::BitBtnAnnulerClick);
    connect(ButtonValeursDefaut, &QPushButton::clicked, this, &TFenConfiguration::ButtonValeursDefautClick);

    // Working copies: the font dialog changes these, and the program's settings keep their old
    // values until BitBtnOKClick.
    if (reglages) {
        topoTex = reglages->topoTex;
        policeInterface = reglages->policeInterface;
        policeResultats = reglages->policeResultats;
        taillePoliceInterface = reglages->taillePoliceInterface;
        taillePoliceResultats = reglages->taillePoliceResultats;
    }
    // Wide enough for the captions of every row, the extended ones too.
    setFixedWidth(std::max(420, sizeHint().width()));
    // Must follow the width calculation, because a layout leaves hidden widgets out of its size
    // hint and the extended rows would no longer count.
    Disposition(false);
    // Comes after the copies are taken, since it sets the module check box from topoTex.
    FormCreate();
}

QString TFenConfiguration::Message(int32_t numero) const
{
    const InterfaceMessages* m = Messages();
    // Without a message table the captions are empty strings, and the window can still be built.
    return m ? m->RetourneMessage(numero) : QString();
}

const InterfaceMessages* TFenConfiguration::Messages() const
{
    return m_hote.Programme().tableMessages.get();
}

void TFenConfiguration::Disposition(bool etendue)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxModulesTopoTex, ModeXT, LabelWorkspace, LabelWorkspaceVal})
        w->setVisible(etendue);
    // The fixed height is also the state that Etendue() reads: 470 means folded, any other height
    // extended. Changing the height elsewhere would upset the toggle.
    setFixedHeight(etendue ? kHauteurEtendue : kHauteurCompacte);
}

void TFenConfiguration::FormCreate()
{
    CheckBoxModulesTopoTex->setChecked(topoTex);
    // The clustering mode comes from the global modeXT, not from the program's settings, so it is
    // shown even when those are null.
    ModeXT->setChecked(modeXT);
}

void TFenConfiguration::FixeFontes(const QString& interface, const QString& resultats, int32_t tailleInterface,
                                   int32_t tailleResultats)
{
    policeInterface = interface;
    policeResultats = resultats;
    taillePoliceInterface = tailleInterface;
    taillePoliceResultats = tailleResultats;
}

void TFenConfiguration::ImageAutresOptionsClick()
{
    // From a height of 470, Etendue() is false and the rows appear at 550; the next click finds
    // 550 and folds them again.
    Disposition(!Etendue());
}

void TFenConfiguration::ImageLangueUtilisateurClick()
{
    m_hote.MontreMenuLangues();
}

int TFenConfiguration::ExecuteSous(QDialog& dialogue, const QWidget* sous, const QWidget* aGauche, int ecart)
{
    // The size must be settled first, since the left edge is worked out from the width. With
    // aGauche at x = 500, a gap of 4 and a dialog 300 wide, the right edge is at 496 and the left
    // one at 196.
    dialogue.adjustSize();
    const int droite = aGauche->mapToGlobal(QPoint(0, 0)).x() - ecart;
    prep::Place(dialogue, QPoint(droite - dialogue.width(), sous->mapToGlobal(QPoint(0, sous->height())).y()));
    return m_hote.ExecuteDialogueModal(dialogue);
}

void TFenConfiguration::boutonImageAFC0Click()
{
    // Removes a dialog left from an earlier click. The QPointer becomes null when its dialog is
    // destroyed, and deleting null does nothing, so no flag is needed.
    delete fenParamAFC2.data();
    QDialog* dialogue = m_hote.CreeParamAFC2(*this);
    if (!dialogue) {
        m_hote.AfficheMessageStatut(372);
        return;
    }
    // Kept in the member while the dialog runs, so that other code can reach it through the
    // window.
    fenParamAFC2 = dialogue;
    ExecuteSous(*dialogue, boutonImageAFC0, boutonImageAFC0, 4);
    // Read again through the QPointer rather than the local variable: if the dialog was destroyed
    // while it ran, this is null and nothing is deleted twice.
    delete fenParamAFC2.data();
}

void TFenConfiguration::ImageChangeColorFondClick()
{
    if (!m_hote.Programme().config)
        return;
    // A reference into the program's settings: the assignment below takes effect at once, and
    // Cancel does not restore the old colour.
    TCouleur& fond = m_hote.Programme().config->couleurFondGraphiques;
    const QColor initiale(RougeDe(fond), VertDe(fond), BleuDe(fond));
    const QColor choisie = m_hote.Utilisateur().ChoixCouleur(this, initiale);
    // An invalid colour means that none was chosen, and the present one stays.
    if (!choisie.isValid())
        return;
    fond = CouleurRGB(uint8_t(choisie.red()), uint8_t(choisie.green()), uint8_t(choisie.blue()));
    ImageChangeColorFond->setPixmap(Pastille(fond));
}

void TFenConfiguration::ImageFontesClick()
{
    // The results font comes before the interface font here, for sizes and names alike, which is
    // the reverse of FixeFontes. Swapped arguments of the same type would still compile.
    TFenParamFontes dialogue(this, taillePoliceResultats, taillePoliceInterface, policeResultats, policeInterface);
    // Opens below the fonts picture, but its right edge is measured from the map picture, with a
    // wider gap of 40 pixels.
    ExecuteSous(dialogue, ImageFontes, boutonImageAFC0, 40);
}

void TFenConfiguration::boutonImageFichierClick()
{
    delete fenMemoCorpusPar.data();
    QDialog* memo = m_hote.CreeMemoCorpus();
    // The host has already told the user why there is no memo, so nothing is shown here.
    if (!memo)
        return;
    fenMemoCorpusPar = memo;
    // Replaces the flags the memo was created with. It is done before the dialog is run because
    // setWindowFlags hides a widget that is already showing.
    memo->setWindowFlags(Qt::Tool);
    memo->setSizeGripEnabled(true);
    ExecuteSous(*memo, boutonImageFichier, boutonImageFichier, 4);
    delete fenMemoCorpusPar.data();
}

void TFenConfiguration::LabelWorkspaceClick()
{
    const QString choisi = m_hote.Utilisateur().ChoixDossier(this, QString(), QString());
    if (choisi.isEmpty())
        return;
    // cleanPath removes doubled and trailing slashes, then one is added back: "work//data/"
    // becomes "work/data/". Later code appends names directly and relies on that final slash.
    const QString dossier = QDir::cleanPath(choisi) + u'/';
    // Tested before anything is stored, so a refused folder leaves the previous choice and its
    // label unchanged.
    if (!EspaceTravail::TestEcriture(dossier)) {
        m_hote.Avertit(QStringLiteral("Impossible !!!"), true);
        return;
    }
    dossierWorkspace = dossier;
    LabelWorkspaceVal->setToolTip(dossier);
    // Shortened to the label's present width, but never to less than 40 pixels, in case the label
    // is still very narrow.
    LabelWorkspaceVal->setText(fontMetrics().elidedText(dossier, Qt::ElideMiddle, std::max(LabelWorkspaceVal->width(), 40)));
    // Start-up makes the rest of the work folders and copies the installed files into it.
    if (!QFileInfo(dossier + QStringLiteral("Q5Workspace")).isDir())
        EspaceTravail(QString(), dossier).CreeDossiers();
}

void TFenConfiguration::BitBtnOKClick()
{
    if (m_hote.Programme().config) {
        // A reference, so these assignments change the program's settings in memory; this method
        // does not itself ask for the file to be written.
        Configuration& c = *m_hote.Programme().config;
        c.topoTex = CheckBoxModulesTopoTex->isChecked();
        c.policeInterface = policeInterface;
        c.policeResultats = policeResultats;
        c.taillePoliceInterface = taillePoliceInterface;
        c.taillePoliceResultats = taillePoliceResultats;
    }
    // Set outside the test above, as the mode does not depend on the settings. The global is
    // updated before the host is asked to show it.
    modeXT = ModeXT->isChecked();
    m_hote.MontreModeXT(modeXT);
    // Empty means that no folder was chosen in this window, and the recorded one is left alone.
    if (!dossierWorkspace.isEmpty())
        m_hote.EnregistreDossierWorkspace(dossierWorkspace);
    accept();
}

void TFenConfiguration::BitBtnAnnulerClick()
{
    // The font copies, check box states and chosen folder are simply not handed on.
    reject();
}

void TFenConfiguration::ButtonValeursDefautClick()
{
    const Configuration* c = m_hote.Programme().config.get();
    // With no settings nothing is written and nothing is said. On failure the path replaces the
    // place marker in message 580. In both cases the window stays open with its own values
    // unchanged.
    if (c && !c->EcritConfigurationDefaut())
        m_hote.Avertit(Message(580).arg(c->cheminConfiguration), true);
}
