// The preparation window's key tabs: the key inventory, the key recoding and the parts.

#include "TFormPreparationCorpus.h"

#include "ClavierVues.h"
#include "ControlesPreparation.h"
#include "CurseurSablier.h"
#include "DialoguesUtilisateur.h"
#include "HotePreparationCorpus.h"
#include "ModeleJalons.h"
#include "ModeleParties.h"
#include "TFormDialogEditerSectionFenJalons.h"
#include "TFormDialogRemplClefContenu.h"
#include "TexteEnPages.h"
#include "TexteUtf8.h"
#include "baseQuorix14.h"
#include "preparationcorpus14.h"

#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The content grids: as high as their rows, within the room the tab has.
QTableView* grilleContenus(QWidget* parent, const char* nom, ModeleTexteGrille* modele)
{
    // The model comes from the caller and the view does not take ownership of it, as setModel
    // leaves the model with its parent, the form. The 60 pixel minimum set below is also the floor
    // that ajusteHauteur reads back when it limits the height to the rows.
    auto* vue = new QTableView(parent);
    vue->setObjectName(QLatin1String(nom));
    vue->setModel(modele);
    grille::PrepareVue(vue, {});
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setMinimumHeight(60);
    return vue;
}

// Sized for twelve characters whatever the entries are, so that a long key name in the corpus does
// not widen the panel around the list. The name given here becomes the Qt object name.
QComboBox* liste(QWidget* parent, const char* nom)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nom));
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Replaces the entries and selects the first. With no texts the list stays empty, its index is -1
// and currentText gives an empty string, which the callers then pass on as the key. Signals are
// held back until the function returns, so callers run the matching handler themselves when a grid
// has to follow.
void remplitListe(QComboBox* liste, const std::vector<QString>& textes)
{
    const QSignalBlocker bloque(liste);
    liste->clear();
    for (const QString& t : textes)
        liste->addItem(t);
    if (liste->count() > 0)
        liste->setCurrentIndex(0);
}

}  // namespace

// --- Construction -------------------------------------------------------------------------------

QWidget* TFormPreparationCorpus::construitJalons()
{
    auto* page = prep::Page(QStringLiteral("TabSheetInventaireJalons"));
    auto* haut = prep::Barre(page);
    ImageCalcInventaireJalons = prep::Image(page, haut, "ImageCalcInventaireJalons", QStringLiteral("\u2211"));
    ImageRechargerInventaireJalons =
        prep::Image(page, haut, "ImageRechargerInventaireJalons", QStringLiteral("\u21b5"));
    ImageVoirErreursInventaireJalons =
        prep::Image(page, haut, "ImageVoirErreursInventaireJalons", QStringLiteral("!"));
    LabelTitreTableau = prep::Etiquette(page, haut, "LabelTitreTableau");
    haut->addStretch(1);
    LabelDebugJ = prep::Etiquette(page, haut, "LabelDebugJ");
    // The label echoes cell text typed by the user. With automatic format detection, QLabel could
    // read markup in that text as rich text and hide the tags.
    LabelDebugJ->setTextFormat(Qt::PlainText);

    // The error model is built on the inventory model, so Jalons has to exist first. Both belong
    // to the form, not to the page.
    Jalons = new ModeleJalons(this);
    ModeleErreurs = new ModeleErreursJalons(Jalons, this);
    // Builds either of the two grids with the same behaviour. Both go into the layout of the page
    // and share the same place: one is hidden whenever the other is shown.
    const auto grilleJalons = [page](const char* nom, QAbstractItemModel* modele, const std::vector<int>& l) {
        auto* vue = new prep::GrilleHauteurs(page);
        vue->setObjectName(QLatin1String(nom));
        vue->setModel(modele);
        grille::PrepareVue(vue, l);
        vue->setSelectionBehavior(QAbstractItemView::SelectItems);
        vue->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        page->layout()->addWidget(vue);
        return vue;
    };
    auto* jalons = grilleJalons("StringGridInventaireJalons", Jalons, {60, 60, 60, 100, 1300, 40});
    // The height of a row is worked out from its text, so a long segment gets a taller row. The
    // function holds the form and reads the model at each call, so it follows edits without being
    // set again.
    jalons->Hauteur = [this](int r) { return HauteurSegment(Jalons->Cellule(r, ModeleJalons::Texte), 24); };
    // A double click opens the section dialog; typing edits in place.
    jalons->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::SelectedClicked);
    StringGridInventaireJalons = jalons;
    auto* erreurs = grilleJalons("StringGridInventaireJalonsErreurs", ModeleErreurs, {60, 60, 60, 100, 1300});
    erreurs->Hauteur = [this](int r) {
        return HauteurSegment(ModeleErreurs->Cellule(r, ModeleErreursJalons::Texte), 74);
    };
    erreurs->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The tab opens on the inventory; ImageVoirErreursInventaireJalonsClick swaps the two grids.
    erreurs->hide();
    StringGridInventaireJalonsErreurs = erreurs;
    // An edit made in the error grid is reported in the label as its number, a space and the new
    // text.
    ModeleErreurs->SurEdition = [this](int n, const QString& texte) {
        LabelDebugJ->setText(QString::number(n) + u' ' + texte);
    };

    connect(ImageCalcInventaireJalons, &QToolButton::clicked, this,
            &TFormPreparationCorpus::ImageCalcInventaireJalonsClick);
    // A lambda is used to pass true. Connected directly, the checked flag that clicked carries
    // could end up as the argument.
    connect(ImageRechargerInventaireJalons, &QToolButton::clicked, this, [this] { SauveEtRevient(true); });
    connect(ImageVoirErreursInventaireJalons, &QToolButton::clicked, this,
            &TFormPreparationCorpus::ImageVoirErreursInventaireJalonsClick);
    // Row and column are taken out of the index here, so the handlers work with plain numbers and
    // do their own range checks.
    connect(jalons, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { StringGridInventaireJalonsDblClick(i.row(), i.column()); });
    connect(erreurs, &QTableView::clicked, this,
            [this](const QModelIndex& i) { StringGridInventaireJalonsErreursMouseUp(i.row()); });
    return page;
}

QWidget* TFormPreparationCorpus::construitRecodage()
{
    auto* page = prep::Page(QStringLiteral("TabSheetRecodageClefs"));
    auto* haut = prep::Barre(page);
    LabelTypeRecodage = prep::Etiquette(page, haut, "LabelTypeRecodage");
    ComboBoxTypeRecodage = liste(page, "ComboBoxTypeRecodage");
    // Overrides the fixed width given by liste: the entries are interface captions, which must be
    // readable in full in any language.
    ComboBoxTypeRecodage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    haut->addWidget(ComboBoxTypeRecodage);
    Image2 = prep::Image(page, haut, "Image2", QStringLiteral("\u2713"));
    ImageRechargerRecodageClefs = prep::Image(page, haut, "ImageRechargerRecodageClefs", QStringLiteral("\u21b5"));
    haut->addStretch(1);

    auto* corps = new QHBoxLayout;
    // Only a box layout can take a nested layout with a stretch factor. The cast is unchecked, so
    // the layout that prep::Page gives the page must really be a QBoxLayout.
    static_cast<QBoxLayout*>(page->layout())->addLayout(corps, 1);

    // Renaming a type.
    GroupBoxClefType = new QGroupBox(page);
    GroupBoxClefType->setObjectName(QStringLiteral("GroupBoxClefType"));
    auto* type = new QVBoxLayout(GroupBoxClefType);
    LabelTypeClefACoder = prep::Etiquette(GroupBoxClefType, type, "LabelTypeClefACoder");
    ComboBoxClefPartitionA = liste(GroupBoxClefType, "ComboBoxClefPartitionA");
    type->addWidget(ComboBoxClefPartitionA);
    EditClefRemplacement = new QLineEdit(GroupBoxClefType);
    EditClefRemplacement->setObjectName(QStringLiteral("EditClefRemplacement"));
    type->addWidget(EditClefRemplacement);
    LabelContenusClef = prep::Etiquette(GroupBoxClefType, type, "LabelContenusClef");
    // Each grid of this tab has its own text model, but all of them are filled from the single
    // list m_contenus; see remplitContenus.
    ModeleRecodeType = new ModeleTexteGrille(this);
    StringGridContenuRecodeType = grilleContenus(GroupBoxClefType, "StringGridContenuRecodeType", ModeleRecodeType);
    type->addWidget(StringGridContenuRecodeType, 1);
    // A grid as high as its rows: what room is left stays below it.
    type->addStretch(0);
    corps->addWidget(GroupBoxClefType);

    // Recoding the contents of a type, with its target contents.
    GroupBoxClefContenu = new QGroupBox(page);
    GroupBoxClefContenu->setObjectName(QStringLiteral("GroupBoxClefContenu"));
    auto* contenu = new QGridLayout(GroupBoxClefContenu);
    auto* gauche = new QVBoxLayout;
    auto* droite = new QVBoxLayout;
    contenu->addLayout(gauche, 0, 0);
    contenu->addLayout(droite, 0, 1);
    // The recoding grid gets three fifths of the spare width and the target contents two fifths.
    contenu->setColumnStretch(0, 3);
    contenu->setColumnStretch(1, 2);
    LabelTypeClefACoder2 = prep::Etiquette(GroupBoxClefContenu, gauche, "LabelTypeClefACoder2");
    ComboBoxClefPartitionB = liste(GroupBoxClefContenu, "ComboBoxClefPartitionB");
    gauche->addWidget(ComboBoxClefPartitionB);
    auto* titreRecodage = new QHBoxLayout;
    gauche->addLayout(titreRecodage);
    LabelRecodageContenusClef = prep::Etiquette(GroupBoxClefContenu, titreRecodage, "LabelRecodageContenusClef");
    LabelRecodageContenuClef = prep::Etiquette(GroupBoxClefContenu, titreRecodage, "LabelRecodageContenuClef");
    titreRecodage->addStretch(1);
    LabelContenusClef2 = prep::Etiquette(GroupBoxClefContenu, gauche, "LabelContenusClef2");
    ModeleRecodeContenu = new ModeleTexteGrille(this);
    StringGridContenuRecodeContenu =
        grilleContenus(GroupBoxClefContenu, "StringGridContenuRecodeContenu", ModeleRecodeContenu);
    gauche->addWidget(StringGridContenuRecodeContenu, 1);
    gauche->addStretch(0);
    ButtonAffCtnuCible = new QPushButton(GroupBoxClefContenu);
    ButtonAffCtnuCible->setObjectName(QStringLiteral("ButtonAffCtnuCible"));
    droite->addWidget(ButtonAffCtnuCible);
    LabelContenusCible = prep::Etiquette(GroupBoxClefContenu, droite, "LabelContenusCible");
    ModeleCibles = new ModeleTexteGrille(this);
    StringGridContenusCible = grilleContenus(GroupBoxClefContenu, "StringGridContenusCible", ModeleCibles);
    droite->addWidget(StringGridContenusCible, 1);
    LabelContenusCibleAjouter = prep::Etiquette(GroupBoxClefContenu, droite, "LabelContenusCibleAjouter");
    auto* ajout = new QHBoxLayout;
    droite->addLayout(ajout);
    EditContenuCibleAjouter = new QLineEdit(GroupBoxClefContenu);
    EditContenuCibleAjouter->setObjectName(QStringLiteral("EditContenuCibleAjouter"));
    ajout->addWidget(EditContenuCibleAjouter, 1);
    ButtonContenuCibleAjouter = new QPushButton(QStringLiteral("+"), GroupBoxClefContenu);
    ButtonContenuCibleAjouter->setObjectName(QStringLiteral("ButtonContenuCibleAjouter"));
    ButtonSupprimerCtnuCible = new QPushButton(QStringLiteral("-"), GroupBoxClefContenu);
    ButtonSupprimerCtnuCible->setObjectName(QStringLiteral("ButtonSupprimerCtnuCible"));
    for (QPushButton* b : {ButtonContenuCibleAjouter, ButtonSupprimerCtnuCible}) {
        b->setFixedWidth(28);
        ajout->addWidget(b);
    }
    corps->addWidget(GroupBoxClefContenu);

    // The product of two keys.
    GroupBoxClefComposition = new QGroupBox(page);
    GroupBoxClefComposition->setObjectName(QStringLiteral("GroupBoxClefComposition"));
    auto* composition = new QGridLayout(GroupBoxClefComposition);
    // No layout is passed for the labels of this group, because they are placed by hand in the
    // grid layout further down, next to their lists.
    LabelClef1 = prep::Etiquette(GroupBoxClefComposition, nullptr, "LabelClef1");
    ComboBoxClefPartition1 = liste(GroupBoxClefComposition, "ComboBoxClefPartition1");
    LabelClef2 = prep::Etiquette(GroupBoxClefComposition, nullptr, "LabelClef2");
    ComboBoxClefPartition2 = liste(GroupBoxClefComposition, "ComboBoxClefPartition2");
    LabelClefComposee = prep::Etiquette(GroupBoxClefComposition, nullptr, "LabelClefComposee");
    EditClef3 = new QLineEdit(GroupBoxClefComposition);
    EditClef3->setObjectName(QStringLiteral("EditClef3"));
    ModeleComposition = new ModeleTexteGrille(this);
    StringGridComposerClef = grilleContenus(GroupBoxClefComposition, "StringGridComposerClef", ModeleComposition);
    composition->addWidget(LabelClef1, 0, 0);
    composition->addWidget(ComboBoxClefPartition1, 0, 1);
    composition->addWidget(LabelClef2, 1, 0);
    composition->addWidget(ComboBoxClefPartition2, 1, 1);
    composition->addWidget(LabelClefComposee, 2, 0);
    composition->addWidget(EditClef3, 2, 1);
    composition->addWidget(StringGridComposerClef, 3, 0, 1, 2);
    // Row 4 holds nothing. It takes the spare height, so the lists and the grid stay together at
    // the top.
    composition->setRowStretch(4, 1);
    corps->addWidget(GroupBoxClefComposition);

    // The preview of the working copy.
    auto* apercu = new QVBoxLayout;
    corps->addLayout(apercu, 1);
    auto* titreApercu = new QHBoxLayout;
    apercu->addLayout(titreApercu);
    LabelRecodage = prep::Etiquette(page, titreApercu, "LabelRecodage");
    ComboBoxAfficher = liste(page, "ComboBoxAfficher");
    ComboBoxAfficher->setMinimumContentsLength(6);
    titreApercu->addWidget(ComboBoxAfficher);
    titreApercu->addStretch(1);
    RichEditControleTexte = new QPlainTextEdit(page);
    RichEditControleTexte->setObjectName(QStringLiteral("RichEditControleTexte"));
    RichEditControleTexte->setReadOnly(true);
    // "All lines" is the whole working copy: the edit holds a page of it.
    PagesApercu = new TexteEnPages(page, RichEditControleTexte,
                                   [this](const QString& texte) { RichEditControleTexte->setPlainText(texte); });
    titreApercu->addWidget(PagesApercu);
    apercu->addWidget(RichEditControleTexte, 1);

    // QComboBox sends activated when the user picks an entry, even the current one, and not when
    // code changes the index. Code that refills a list must therefore call the handler itself, as
    // EntreeRecodage does.
    connect(ComboBoxTypeRecodage, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxTypeRecodageChange);
    connect(ComboBoxClefPartitionA, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxClefPartitionAChange);
    connect(ComboBoxClefPartitionB, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxClefPartitionBChange);
    connect(ComboBoxClefPartition1, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxClefPartition1Change);
    connect(ComboBoxClefPartition2, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxClefPartition2Change);
    connect(ComboBoxAfficher, &QComboBox::activated, this, &TFormPreparationCorpus::ComboBoxAfficherChange);
    connect(ButtonAffCtnuCible, &QPushButton::clicked, this, &TFormPreparationCorpus::ButtonAffCtnuCibleClick);
    connect(ButtonContenuCibleAjouter, &QPushButton::clicked, this,
            &TFormPreparationCorpus::ButtonContenuCibleAjouterClick);
    connect(ButtonSupprimerCtnuCible, &QPushButton::clicked, this,
            &TFormPreparationCorpus::ButtonSupprimerCtnuCibleClick);
    connect(StringGridContenusCible, &QTableView::clicked, this,
            [this](const QModelIndex& i) { StringGridContenusCibleClick(i.row()); });
    // The clicked signal carries no mouse position, so the height of the pointer on the screen is
    // read here. The handler uses it to open its dialog level with the clicked row.
    connect(StringGridContenuRecodeContenu, &QTableView::clicked, this, [this](const QModelIndex& i) {
        StringGridContenuRecodeContenuClick(i.row(), i.column(), QCursor::pos().y());
    });
    connect(Image2, &QToolButton::clicked, this, &TFormPreparationCorpus::Image2Click);
    connect(ImageRechargerRecodageClefs, &QToolButton::clicked, this, [this] { SauveEtRevient(); });
    return page;
}

QWidget* TFormPreparationCorpus::construitParties()
{
    auto* page = prep::Page(QStringLiteral("TabSheetReorgParties"));
    auto* haut = prep::Barre(page);
    Image4 = prep::Image(page, haut, "Image4", QStringLiteral("\u2713"));
    ImageRechargerReorgParties = prep::Image(page, haut, "ImageRechargerReorgParties", QStringLiteral("\u21b5"));
    LabelTypeClefParties = prep::Etiquette(page, haut, "LabelTypeClefParties");
    ComboBoxTypeClefParties = liste(page, "ComboBoxTypeClefParties");
    haut->addWidget(ComboBoxTypeClefParties);
    haut->addStretch(1);
    // The model is owned by the form and stays empty until a key type is chosen in
    // ComboBoxTypeClefParties.
    Parties = new ModeleParties(this);
    GrdPCLC = prep::Grille(page, "GrdPCLC", Parties, {40, 30, 200, 100, 100, 100, 100, 60});
    grille::PermetAbreger(GrdPCLC, ModeleParties::Nom);

    connect(Image4, &QToolButton::clicked, this, &TFormPreparationCorpus::Image2Click);
    connect(ImageRechargerReorgParties, &QToolButton::clicked, this, [this] { SauveEtRevient(); });
    connect(ComboBoxTypeClefParties, &QComboBox::activated, this,
            &TFormPreparationCorpus::ComboBoxTypeClefPartiesChange);
    connect(GrdPCLC, &QTableView::clicked, this, [this](const QModelIndex& i) { GrdPCLCClick(i.row()); });
    connect(GrdPCLC->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormPreparationCorpus::GrdPCLCEnteteClick);
    EnteteAuClavier(GrdPCLC, message(633, 0), message(633, 1));
    return page;
}

// --- Key inventory ---------------------------------------------------------------------------------

void TFormPreparationCorpus::ScanneJalons()
{
    if (!m_travail)
        return;
    // Filled from the working copy on disk, not from the grid: edits that EcritJalons has not
    // written are replaced by what the file holds. The inner block restores the cursor before the
    // grid is loaded.
    std::vector<quorix::Jalon> jalons;
    {
        CurseurSablier sablier;
        quorix::ScanneJalons(m_travail->getFichierIn(), DelimiteursSections, jalons);
    }
    Jalons->Charge(jalons);
    StringGridInventaireJalons->show();
}

// Writes the segments of the inventory, with the edits made in the grid, into the same file that
// ScanneJalons reads. Returns false when there is no working copy or the write fails; a failed
// write is also reported with the file name.
bool TFormPreparationCorpus::EcritJalons()
{
    if (!m_travail)
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::EcritJalons(m_travail->getFichierIn(), Jalons->Segments());
    }
    if (!ecrit) {
        m_hote->Signale(message(545) + QStringLiteral(" ") + m_travail->getFichierIn(), true);
        return false;
    }
    // Reached after a successful write and not otherwise, so a failed one does not mark the copy
    // as modified.
    copieModifiee();
    return true;
}

void TFormPreparationCorpus::ImageCalcInventaireJalonsClick()
{
    if (!exigeTravail())
        return;
    // The order matters: the edits go to the file first, then the scan reads them back. Scanning
    // first would reload the grid and lose them.
    EcritJalons();
    ScanneJalons();
    // The next call flips this flag, so setting it to true makes that call end on the inventory:
    // the flag becomes false, the title is refreshed and the error grid is hidden, whichever grid
    // was on screen before.
    m_vueErreurs = true;
    ImageVoirErreursInventaireJalonsClick();
    montreImagesRetour(true);
}

void TFormPreparationCorpus::ImageVoirErreursInventaireJalonsClick()
{
    // The flag is flipped first and then tells which view to show, so afficheTitreTableau, called
    // in both branches, already sees the new state.
    m_vueErreurs = !m_vueErreurs;
    if (m_vueErreurs) {
        StringGridInventaireJalons->hide();
        // The error list is rebuilt from the inventory each time it is shown, so it takes in edits
        // made since. This has to come before the title, which counts the rows of this model.
        ModeleErreurs->Construit();
        StringGridInventaireJalonsErreurs->show();
        StringGridInventaireJalonsErreurs->clearSelection();
        afficheTitreTableau();
    } else {
        afficheTitreTableau();
        StringGridInventaireJalons->show();
        StringGridInventaireJalons->clearSelection();
        StringGridInventaireJalonsErreurs->hide();
    }
}

// The title follows m_vueErreurs: the error view shows the row count of its model, the inventory a
// fixed caption. Call it after the flag and the error model are up to date.
void TFormPreparationCorpus::afficheTitreTableau()
{
    if (m_vueErreurs)
        LabelTitreTableau->setText(message(303) + QStringLiteral(": ") + QString::number(ModeleErreurs->rowCount()) +
                                   QStringLiteral(" lignes)"));
    else
        LabelTitreTableau->setText(message(92));
}

void TFormPreparationCorpus::MajCelluleJalons(int r, int c, const QString& texte)
{
    Jalons->MajCellule(r, c, texte);
}

void TFormPreparationCorpus::StringGridInventaireJalonsDblClick(int r, int c)
{
    // Columns before Cle do not open the dialog. A row outside the model is refused as well, since
    // the text of the cell is read just below.
    if (!m_travail || r < 0 || r >= Jalons->rowCount() || c < ModeleJalons::Cle)
        return;
    // The previous dialog is destroyed before the next one is built. With the assignment alone,
    // the new dialog would be constructed while the old one still existed.
    m_dialogueSection.reset();
    m_dialogueSection = std::make_unique<TFormDialogEditerSectionFenJalons>(this, c, r, Jalons->Cellule(r, c));
    // The dialog hands its text back through this function with the row and column to change. Only
    // the model is updated: the file gets the change when EcritJalons runs.
    m_dialogueSection->MajCelluleJalons = [this](int ligne, int colonne, const QString& texte) {
        MajCelluleJalons(ligne, colonne, texte);
    };
    m_hote->Utilisateur().ExecuteDialogue(*m_dialogueSection);
}

void TFormPreparationCorpus::StringGridInventaireJalonsErreursMouseUp(int r)
{
    // Translates a row of the error list into its row in the inventory. A negative result means
    // there is no such row, and the click is ignored.
    const int n = ModeleErreurs->LigneJalon(r);
    if (n < 0)
        return;
    // Goes back to the inventory before scrolling, so that the line comes up at the top of a grid
    // the user can see.
    if (m_vueErreurs)
        ImageVoirErreursInventaireJalonsClick();
    StringGridInventaireJalons->scrollTo(Jalons->index(n, 0), QAbstractItemView::PositionAtTop);
}

// --- Key recoding --------------------------------------------------------------------------------------

void TFormPreparationCorpus::EntreeRecodage()
{
    // Without a working copy there is no file to read the keys from, and the tab is left as it is.
    if (!m_travail)
        return;
    {
        const QSignalBlocker bloque(ComboBoxTypeRecodage);
        ComboBoxTypeRecodage->clear();
        ComboBoxTypeRecodage->addItems({message(328), message(329), message(330)});
        ComboBoxTypeRecodage->setCurrentIndex(0);
    }
    // This call has to come first: it reads the key table and fills the four key lists, from which
    // the next handlers take their current text. As key 2 comes last, the composition grid starts
    // with the contents of that key.
    ComboBoxTypeRecodageChange();
    ComboBoxClefPartitionAChange();
    ComboBoxClefPartitionBChange();
    ComboBoxClefPartition1Change();
    ComboBoxClefPartition2Change();
    const QSignalBlocker bloque(ComboBoxAfficher);
    ComboBoxAfficher->clear();
    // The order of these entries is tied to the array in ComboBoxAfficherChange and to index 1,
    // which Previsualise selects. Adding or moving an entry means changing those too.
    ComboBoxAfficher->addItems(
        {message(313), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000")});
}

void TFormPreparationCorpus::ComboBoxTypeRecodageChange()
{
    if (!m_travail)
        return;
    // An empty list has index -1, which becomes mode 0. This happens when EntreeParties calls this
    // method before EntreeRecodage has filled the list.
    m_mode = std::max(ComboBoxTypeRecodage->currentIndex(), 0);
    // The position in this table is the mode: 0 renames a type, 1 recodes contents, 2 composes two
    // keys. It has to match the entries of ComboBoxTypeRecodage and the switch in Image2Click. The
    // number beside each group is its least width in pixels.
    const std::pair<QGroupBox*, int> groupes[] = {
        {GroupBoxClefType, 260}, {GroupBoxClefContenu, 570}, {GroupBoxClefComposition, 410}};
    for (int i = 0; i < 3; ++i) {
        groupes[i].first->setVisible(i == m_mode);
        // Wider when a caption in the interface language needs it.
        if (i == m_mode)
            groupes[i].first->setFixedWidth(std::max(groupes[i].second, groupes[i].first->minimumSizeHint().width()));
    }
    {
        CurseurSablier sablier;
        // The table is read again from the working copy at each change of mode, so types written
        // by an earlier recoding are offered in the lists.
        quorix::LitTableClefs(m_travail->getFichierIn(), m_table);
    }
    m_types = quorix::TypesClefs(m_table);
    // Each of the four lists goes back to the first type, so a choice made before the mode change
    // is not kept.
    for (QComboBox* c : {ComboBoxClefPartitionA, ComboBoxClefPartitionB, ComboBoxClefPartition1, ComboBoxClefPartition2})
        remplitListe(c, m_types);
    EditClef3->setText(ComboBoxClefPartition1->currentText() + u'-' + ComboBoxClefPartition2->currentText());
    if (m_mode == 0)
        ComboBoxClefPartitionAChange();
}

void TFormPreparationCorpus::ajusteHauteur(QTableView* vue, int lignes)
{
    // Allows one line more than there are rows, plus 30 pixels. With a text height of 16, three
    // rows give 16 * 4 + 30 = 94. An empty grid gives 46, which the minimum of 60 set by
    // grilleContenus raises to 60.
    const int h = vue->fontMetrics().boundingRect(QStringLiteral("A")).height() * (lignes + 1) + 30;
    vue->setMaximumHeight(std::max(h, vue->minimumHeight()));
}

void TFormPreparationCorpus::remplitContenus(const QString& type, ModeleTexteGrille* modele, QTableView* vue,
                                             const QStringList& entetes, bool cible)
{
    // m_contenus is shared by the type, content and composition groups: each call replaces it with
    // the contents of the type passed in, whichever grid is filled. The target list and the choice
    // dialog read it afterwards.
    m_contenus = quorix::ContenusClef(m_table, type);
    std::vector<QStringList> lignes;
    lignes.reserve(m_contenus.size());
    for (size_t k = 0; k < m_contenus.size(); ++k) {
        const auto& [contenu, n] = m_contenus[k];
        // Each row holds a number from 1, the content and its count. With cible, a fourth cell
        // starts as a copy of the content, meaning no change: a content "b" found twice in second
        // place gives "2", "b", "2", "b". Image2Click looks for rows where the two differ.
        QStringList l{QString::number(k + 1), contenu, QString::number(n)};
        if (cible)
            l << contenu;
        lignes.push_back(std::move(l));
    }
    modele->FixeColonnes(entetes);
    modele->FixeLignes(std::move(lignes));
    ajusteHauteur(vue, modele->rowCount());
}

void TFormPreparationCorpus::ComboBoxClefPartitionAChange()
{
    remplitContenus(ComboBoxClefPartitionA->currentText(), ModeleRecodeType, StringGridContenuRecodeType,
                    {QStringLiteral("N"), QStringLiteral("Contenu"), QStringLiteral("F")}, false);
    // Widths are given after the fill, once the columns they apply to have been set on the model.
    grille::FixeLargeurs(StringGridContenuRecodeType, {20, 130, 40});
}

void TFormPreparationCorpus::ComboBoxClefPartitionBChange()
{
    remplitContenus(ComboBoxClefPartitionB->currentText(), ModeleRecodeContenu, StringGridContenuRecodeContenu,
                    {QStringLiteral("N"), message(89), QStringLiteral("F"), message(331)}, true);
    grille::FixeLargeurs(StringGridContenuRecodeContenu, {20, 150, 40, 150});
    // Must follow the fill above, since the target list is built from the m_contenus it has just
    // loaded. Targets added or removed by hand for the previous key are dropped at this point.
    actualiseCibles();
    LabelRecodageContenuClef->setText(ComboBoxClefPartitionB->currentText());
}

// Both lists fill the one grid: it shows the contents of the key chosen last.
void TFormPreparationCorpus::remplitComposition(const QComboBox* source)
{
    remplitContenus(source->currentText(), ModeleComposition, StringGridComposerClef,
                    {QStringLiteral("N"), message(89), QStringLiteral("F")}, false);
    grille::FixeLargeurs(StringGridComposerClef, {20, 132, 40});
    // The name of the composed key is proposed again at each choice, replacing anything typed
    // there: "lieu" and "date" give "lieu-date". The user can still change it before applying.
    EditClef3->setText(ComboBoxClefPartition1->currentText() + u'-' + ComboBoxClefPartition2->currentText());
}

void TFormPreparationCorpus::ComboBoxClefPartition1Change()
{
    remplitComposition(ComboBoxClefPartition1);
}

void TFormPreparationCorpus::ComboBoxClefPartition2Change()
{
    remplitComposition(ComboBoxClefPartition2);
}

// Rebuilds the target grid from m_contenus, numbering the rows again from 1. Every change to that
// list is followed by this call, because the grid holds a copy of the texts.
void TFormPreparationCorpus::actualiseCibles()
{
    std::vector<QStringList> lignes;
    lignes.reserve(m_contenus.size());
    for (size_t k = 0; k < m_contenus.size(); ++k)
        lignes.push_back({QString::number(k + 1), m_contenus[k].first});
    ModeleCibles->FixeColonnes({QStringLiteral("N"), message(89)});
    ModeleCibles->FixeLignes(std::move(lignes));
    grille::FixeLargeurs(StringGridContenusCible, {20, 150});
}

void TFormPreparationCorpus::ButtonAffCtnuCibleClick()
{
    // One flag drives both the visibility of the target widgets and the caption of the button, so
    // the two change together.
    m_afficheCible = !m_afficheCible;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelContenusCible, StringGridContenusCible,
                                                      LabelContenusCibleAjouter, EditContenuCibleAjouter,
                                                      ButtonContenuCibleAjouter})
        w->setVisible(m_afficheCible);
    ButtonAffCtnuCible->setText(message(m_afficheCible ? 343 : 342));
}

void TFormPreparationCorpus::ButtonContenuCibleAjouterClick()
{
    const QString texte = EditContenuCibleAjouter->text().trimmed();
    if (texte.isEmpty())
        return;
    // The count is 0 because the content is typed in, not found in the corpus. It becomes a choice
    // in the dialog of the recoding grid, whose own rows do not change. Blank text is refused
    // above; a text already in the list is added again.
    m_contenus.emplace_back(texte, 0);
    actualiseCibles();
}

void TFormPreparationCorpus::StringGridContenusCibleClick(int r)
{
    // Kept as the number shown in column N, counted from 1, so that 0 can mean no row chosen.
    // Clicking the third row, r = 2, stores 3.
    if (r >= 0 && r < ModeleCibles->rowCount())
        m_ligneCible = r + 1;
}

void TFormPreparationCorpus::ButtonSupprimerCtnuCibleClick()
{
    // The upper bound matters because the number survives when the list is replaced: a 7 kept from
    // a longer list does nothing on a list of 4.
    if (m_ligneCible <= 0 || size_t(m_ligneCible) > m_contenus.size())
        return;
    m_contenus.erase(m_contenus.begin() + (m_ligneCible - 1));
    // The choice moves to the row above, so repeated clicks delete upwards: with row 3 chosen,
    // index 2 goes and row 2 is next. After the first row it reaches 0, and further clicks do
    // nothing until a row is chosen.
    --m_ligneCible;
    actualiseCibles();
}

void TFormPreparationCorpus::StringGridContenuRecodeContenuClick(int r, int c, int yEcran)
{
    // Only the fourth column, the target content, opens the dialog. Number, content and count are
    // there to be read.
    if (c != 3 || r < 0 || r >= ModeleRecodeContenu->rowCount())
        return;
    QStringList textes;
    // The choices are the current target list, with the contents added by hand and without those
    // removed.
    for (const auto& [contenu, n] : m_contenus)
        textes << contenu;
    TFormDialogRemplClefContenu dialogue(this, textes);
    const QPoint gauche = StringGridContenuRecodeContenu->mapToGlobal(QPoint(0, 0));
    prep::Place(dialogue, QPoint(gauche.x() + 280, yEcran));
    // Escape leaves the target as it was.
    if (m_hote->Utilisateur().ExecuteDialogue(dialogue) == QDialog::Accepted)
        ModeleRecodeContenu->FixeCellule(r, 3, dialogue.Choix());
}

void TFormPreparationCorpus::Image2Click()
{
    if (!m_travail)
        return;
    const QString in = m_travail->getFichierIn();
    bool ecrit = false;
    {
        CurseurSablier sablier;
        // The group shown decides what is written. Each case passes RecodeClefs a key, the old
        // values and the new ones, in the form its mode uses.
        switch (m_mode) {
        case 0: {
            const QString nouveau = EditClefRemplacement->text().trimmed();
            // Leaves the whole method: nothing is written and the preview stays as it was. The
            // wait cursor object goes out of scope here too.
            if (nouveau.isEmpty())
                return;
            const QString ancien = ComboBoxClefPartitionA->currentText();
            // The old name serves both as the key and as the single old value. Renaming "lieu" to
            // "ville" passes "lieu", {"lieu"} and {"ville"}.
            ecrit = quorix::RecodeClefs(in, quorix::ModeRecodage::Type, ancien, {ancien}, {nouveau});
            break;
        }
        case 1: {
            QStringList anciens, nouveaux;
            // Collects the rows whose target differs from their content, keeping the two lists in
            // step so that each old value has its new one at the same index. If only "b" was given
            // the target "c", the lists are {"b"} and {"c"}. With no change, both are passed
            // empty.
            for (const QStringList& l : ModeleRecodeContenu->Lignes()) {
                if (l.value(3) != l.value(1)) {
                    anciens << l.value(1);
                    nouveaux << l.value(3);
                }
            }
            ecrit = quorix::RecodeClefs(in, quorix::ModeRecodage::Contenu, ComboBoxClefPartitionB->currentText(),
                                        anciens, nouveaux);
            break;
        }
        // Mode 2. The first key goes in as the key, the second as the only old value and the
        // composed name as the only new one.
        default:
            ecrit = quorix::RecodeClefs(in, quorix::ModeRecodage::Composition,
                                        ComboBoxClefPartition1->currentText().trimmed(),
                                        {ComboBoxClefPartition2->currentText().trimmed()}, {EditClef3->text().trimmed()});
            break;
        }
    }
    if (ecrit)
        copieModifiee();
    else
        m_hote->Signale(message(545) + QStringLiteral(" ") + in, true);
    // The preview is read back from the file whether or not the write succeeded, so it shows what
    // is on disk.
    Previsualise(100);
}

void TFormPreparationCorpus::Previsualise(int64_t lignes)
{
    {
        const QSignalBlocker bloque(ComboBoxAfficher);
        if (ComboBoxAfficher->count() > 1)
            ComboBoxAfficher->setCurrentIndex(1);
    }
    RichEditControleTexte->clear();
    // The file may be absent even when a working copy is set. The pager is then given an empty
    // text, so that pages of an earlier preview do not remain.
    if (m_travail && QFileInfo::exists(m_travail->getFichierIn())) {
        QStringList texte;
        quorix::LitPremieresLignes(m_travail->getFichierIn(), qsizetype(lignes), texte);
        // The text goes through the pager, which fills the edit with the page to show. Writing it
        // straight into the edit would leave the pager holding the old text.
        PagesApercu->FixeTexte(texte.join(u'\n'));
    } else {
        PagesApercu->FixeTexte(QString());
    }
    RichEditControleTexte->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TFormPreparationCorpus::ComboBoxAfficherChange()
{
    // One number of lines per entry of ComboBoxAfficher, in the same order. The first is the entry
    // for all lines and acts as an upper limit on the lines read. An index outside the five is
    // ignored.
    const int64_t nombres[] = {1215752191, 100, 200, 500, 1000};
    const int i = ComboBoxAfficher->currentIndex();
    if (i >= 0 && i < 5)
        Previsualise(nombres[i]);
}

// --- Parts ---------------------------------------------------------------------------------------------

void TFormPreparationCorpus::EntreeParties()
{
    if (!m_travail)
        return;
    // Called for its side effect: it reads the key table and sets m_types, which the next line
    // needs. It also resets the lists of the recoding tab.
    ComboBoxTypeRecodageChange();
    remplitListe(ComboBoxTypeClefParties, m_types);
}

void TFormPreparationCorpus::ComboBoxTypeClefPartiesChange()
{
    if (!m_travail)
        return;
    const QString cle = ComboBoxTypeClefParties->currentText().trimmed();
    // The parts are cut from a temporary base, which this call has to provide before m_base is
    // used below. If it fails, the grid is emptied, so parts of a previously chosen key do not
    // stay on screen.
    if (!chargeBaseTemporaire()) {
        Parties->Vide();
        return;
    }
    Parties->Decoupe(m_base.get(), m_base->getNumCle(cle));
    grille::FixeLargeurs(GrdPCLC, {40, 30, 200, 100, 100, 100, 100, 60});
}

void TFormPreparationCorpus::GrdPCLCClick(int r)
{
    Parties->Clic(r);
}

void TFormPreparationCorpus::GrdPCLCEnteteClick(int c)
{
    // Only a click on the N header is recorded; for another column, DerniereColonneTriee keeps its
    // value.
    if (c == ModeleParties::N)
        DerniereColonneTriee = ModeleParties::N;
}
