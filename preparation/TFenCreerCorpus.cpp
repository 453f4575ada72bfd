/*
 * Takes the user from chosen texts to one saved corpus: files are listed, their encodings
 * detected, UTF-8 copies made, and the copies assembled into the file named at saving.
 * ModeleCreationCorpus holds the records and does the work, while the window passes it the choices
 * and moves the gauge through avance as the model reports progress. Messages, folders and dialogs
 * come from the host, held by reference, so it must outlive the window. Changes in the model come
 * back as signals that refit the columns in ajusteColonnes.
 */
#include "TFenCreerCorpus.h"

#include "CurseurSablier.h"
#include "DialoguesUtilisateur.h"
#include "DispositionFlux.h"
#include "HoteParametrageCorpus.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "ModeleCreationCorpus.h"
#include "TFormDialogRemplEncodage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column 0 shows the tick image of a ticked record, nothing else.
class DelegueCoche : public QStyledItemDelegate {
public:
    DelegueCoche(const QPixmap& coche, QObject* parent) : QStyledItemDelegate(parent), m_coche(coche) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints the cell first, so the tick lands on top of its background.
        QStyledItemDelegate::paint(g, option, index);
        if (index.column() != ModeleCreationCorpus::ColCoche || !index.data(Qt::UserRole).toBool())
            return;
        const QRect r = option.rect;
        // Centres the tick: in a cell 30 wide, the 16-pixel image starts 7 pixels from the left
        // edge.
        g->drawPixmap(r.x() + (r.width() - m_coche.width()) / 2, r.y() + (r.height() - m_coche.height()) / 2, m_coche);
    }

private:
    QPixmap m_coche;
};

QPixmap imageCoche()
{
    QPixmap p(16, 16);
    // A new pixmap has undefined content; the transparent fill lets the cell show around the
    // strokes.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return p;
}

}  // namespace

TFenCreerCorpus::TFenCreerCorpus(QWidget* owner, int32_t mode_, HoteParametrageCorpus& hote)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), mode(mode_), m_hote(hote)
{
    setObjectName(QStringLiteral("FenCreerCorpus"));
    setWindowTitle(QStringLiteral("Création de Corpus"));
    setModal(true);
    // Without a border of the window system: a thin line shows where it ends.
    setStyleSheet(QStringLiteral("TFenCreerCorpus { border: 1px solid gray; }"));
    // Must come before the grid is built, since the delegate is given ListImg[0].
    ListImg.push_back(imageCoche());
    m_modele = new ModeleCreationCorpus(hote.RepUtils(), hote.Encodages(), hote.Messages(), this);

    const auto bouton = [this](const char* nom, const QString& texte) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QLatin1String(nom));
        // In a dialog, a focused button with autoDefault would take Enter for itself; turned off,
        // Enter stays with BtnSave.
        b->setAutoDefault(false);
        return b;
    };
    const auto etiquette = [this](const char* nom, const QString& texte) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(QLatin1String(nom));
        return l;
    };
    const auto edit = [this](const char* nom, const QString& texte) {
        auto* e = new QLineEdit(texte, this);
        e->setObjectName(QLatin1String(nom));
        return e;
    };

    BtnSelecRepertoire = bouton("BtnSelecRepertoire", mode == 0 ? message(350) : message(189).trimmed());
    BtnDetecterEnco = bouton("BtnDetecterEnco", message(349));
    ButtonTranscoderFich = bouton("ButtonTranscoderFich", QStringLiteral("UTF-8 ") + message(348));
    BtnAnnuler = bouton("BtnAnnuler", message(64));
    BtnSave = bouton("BtnSave", message(6));
    // Saving is the window's OK: Enter presses it.
    BtnSave->setDefault(true);
    // Detection opens once the list holds a file, and transcoding at the end of the first
    // detection, which gives the steps their order.
    BtnDetecterEnco->setEnabled(false);
    ButtonTranscoderFich->setEnabled(false);

    GrdFichiers = new QTableView(this);
    GrdFichiers->setObjectName(QStringLiteral("GrdFichiers"));
    GrdFichiers->setModel(m_modele);
    GrdFichiers->setItemDelegate(new DelegueCoche(ListImg[0], GrdFichiers));
    GrdFichiers->verticalHeader()->hide();
    GrdFichiers->setSelectionMode(QAbstractItemView::NoSelection);
    GrdFichiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdFichiers->setWordWrap(false);
    // One width per column: the loop reads an entry for each index below NbColonnes, so a new
    // column needs its entry here.
    const int largeurs[] = {30, 300, 120, 120, 120};
    for (int c = 0; c < ModeleCreationCorpus::NbColonnes; ++c)
        GrdFichiers->setColumnWidth(c, largeurs[c]);
    GrdFichiers->horizontalHeader()->setStretchLastSection(true);
    // A reason of failure, a long name or an encoding is shown whole: the columns take what their
    // texts need, and the reasons' column the room the others leave.
    connect(m_modele, &QAbstractItemModel::modelReset, GrdFichiers, [this] {
        // The needs only grow in ajusteColonnes, so they are dropped on a reset; otherwise the
        // columns would stay as wide as texts no longer listed.
        m_besoins.clear();
        ajusteColonnes(0, m_modele->rowCount() - 1);
    });
    connect(m_modele, &QAbstractItemModel::dataChanged, GrdFichiers,
            [this](const QModelIndex& haut, const QModelIndex& bas) { ajusteColonnes(haut.row(), bas.row()); });
    connect(m_modele, &QAbstractItemModel::rowsInserted, GrdFichiers,
            [this](const QModelIndex&, int premiere, int derniere) { ajusteColonnes(premiere, derniere); });
    QPalette blanc = GrdFichiers->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    GrdFichiers->setPalette(blanc);

    LabelClef = etiquette("LabelClef", message(306).trimmed());
    EditClef = edit("EditClef", QStringLiteral("Part"));
    // Mode 1 cuts at a marker typed here instead of replacing "<".
    LabelRemplacerChevron = etiquette("LabelRemplacerChevron", mode == 0 ? message(364) : message(363));
    // "blank" stands for a single space, which could not survive the trimming in BtnSaveClick;
    // that method translates it.
    EditRemplacementChevron = edit("EditRemplacementChevron", mode == 0 ? QStringLiteral("blank") : QStringLiteral("***"));
    LabelNomSortie = etiquette("LabelNomSortie", message(565));
    EditNomCorpus = edit("EditNomCorpus", QStringLiteral("corpus.txt"));
    JaugeCreation = new QProgressBar(this);
    JaugeCreation->setObjectName(QStringLiteral("JaugeCreation"));
    JaugeCreation->setRange(0, 1);
    JaugeCreation->setValue(0);
    JaugeCreation->setTextVisible(false);

    auto* v = new QVBoxLayout(this);
    auto* commandes = new DispositionFlux;
    for (QWidget* w : {BtnSelecRepertoire, BtnDetecterEnco, ButtonTranscoderFich})
        commandes->addWidget(w);
    v->addLayout(commandes);
    v->addWidget(GrdFichiers, 1);
    auto* champs = new QGridLayout;
    champs->addWidget(LabelClef, 0, 0);
    champs->addWidget(EditClef, 0, 1);
    champs->addWidget(LabelRemplacerChevron, 1, 0);
    champs->addWidget(EditRemplacementChevron, 1, 1);
    champs->addWidget(LabelNomSortie, 2, 0);
    champs->addWidget(EditNomCorpus, 2, 1);
    champs->setColumnStretch(1, 1);
    v->addLayout(champs);
    v->addWidget(JaugeCreation);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(BtnAnnuler);
    bas->addWidget(BtnSave);
    v->addLayout(bas);
    resize(760, 520);

    connect(BtnSelecRepertoire, &QPushButton::clicked, this, &TFenCreerCorpus::BtnSelecRepertoireClick);
    connect(BtnDetecterEnco, &QPushButton::clicked, this, &TFenCreerCorpus::BtnDetecterEncoClick);
    connect(ButtonTranscoderFich, &QPushButton::clicked, this, &TFenCreerCorpus::ButtonTranscoderFichClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFenCreerCorpus::BtnAnnulerClick);
    connect(BtnSave, &QPushButton::clicked, this, &TFenCreerCorpus::BtnSaveClick);
    // QCursor::pos() is in screen coordinates, as the chooser needs: it is a window of its own and
    // is moved there.
    connect(GrdFichiers, &QTableView::clicked, this,
            [this](const QModelIndex& cellule) { GrdFichiersClick(cellule, QCursor::pos()); });
}

TFenCreerCorpus::~TFenCreerCorpus() = default;

// Gives an empty text when the host has no messages, so the callers need no test of their own.
QString TFenCreerCorpus::message(int32_t numero) const
{
    const InterfaceMessages* m = m_hote.Messages();
    return m ? m->RetourneMessage(numero) : QString();
}

int TFenCreerCorpus::Execute()
{
    return m_hote.Utilisateur().ExecuteDialogue(*this);
}

void TFenCreerCorpus::boutonsActifs(bool actifs)
{
    BtnDetecterEnco->setEnabled(actifs);
    ButtonTranscoderFich->setEnabled(actifs);
}

void TFenCreerCorpus::avance(int32_t fait, int32_t total)
{
    // A range of 0 to 0 would turn the gauge into a busy indicator, so a run with nothing to do
    // gets 0 to 1.
    JaugeCreation->setRange(0, std::max(total, 1));
    JaugeCreation->setValue(fait);
    // Repainting at each step would slow a long run. If events were handled 10 ms ago, step 3 of
    // 10 only sets the value; step 10 of 10 always goes on, so the full gauge is painted. The
    // clock is invalid until its first start, which lets the first call through.
    if (m_horloge.isValid() && m_horloge.elapsed() < 30 && fait < total)
        return;
    // User input is held back: a click handled here would run another slot in the middle of the
    // model's loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_horloge.start();
}

void TFenCreerCorpus::BtnSelecRepertoireClick()
{
    if (mode == 0) {
        // An empty answer means the choice was cancelled; the folder and the list then stay as
        // they were. An accepted folder is kept in repertoire, where the next choice starts.
        const QString dossier = m_hote.Utilisateur().ChoixDossier(this, message(350), repertoire);
        if (dossier.isEmpty())
            return;
        repertoire = dossier;
        m_modele->AjouteDossier(dossier);
    } else {
        const QString chemin =
            m_hote.Utilisateur().ChoixFichierOuverture(this, message(189).trimmed(), repertoire, QString());
        if (chemin.isEmpty())
            return;
        // The file's folder, not the file, is kept, so that both modes leave the same kind of
        // value in repertoire.
        repertoire = QFileInfo(chemin).absolutePath();
        m_modele->AjouteFichier(chemin);
    }
    // Tested on the list and not on the last choice: a folder that adds nothing leaves detection
    // available if earlier files are still listed.
    BtnDetecterEnco->setEnabled(m_modele->NbFichiers() > 0);
}

void TFenCreerCorpus::BtnDetecterEncoClick()
{
    // Both buttons are off for the whole run, because avance handles events while the model is
    // still working.
    boutonsActifs(false);
    {
        // The block ends the life of sablier with the run, before the buttons come back.
        CurseurSablier sablier;
        m_modele->DetecteEncodages([this](int32_t fait, int32_t total) { avance(fait, total); });
    }
    boutonsActifs(true);
}

void TFenCreerCorpus::ButtonTranscoderFichClick()
{
    // Same order as for detection: buttons off, run, buttons on, so the copies can be made again
    // after an encoding or a tick changes.
    boutonsActifs(false);
    {
        CurseurSablier sablier;
        m_modele->TranscodeFichiers([this](int32_t fait, int32_t total) { avance(fait, total); });
    }
    boutonsActifs(true);
}

void TFenCreerCorpus::GrdFichiersClick(const QModelIndex& cellule, QPoint posEcran)
{
    // Only rows below NbFichiers() are passed on as record numbers.
    if (!cellule.isValid() || cellule.row() >= m_modele->NbFichiers())
        return;
    if (cellule.column() == ModeleCreationCorpus::ColCoche) {
        m_modele->BasculeCoche(cellule.row());
    } else if (cellule.column() == ModeleCreationCorpus::ColEncodage) {
        const QStringList encodages = m_hote.Encodages();
        // Lives on the stack until after FixeEncodage, because the chosen encoding is read from it
        // once it has closed.
        TFormDialogRemplEncodage choix(this, encodages);
        choix.move(posEcran);
        const int resultat = m_hote.Utilisateur().ExecuteDialogue(choix);
        // Closed without Enter: the record keeps its encoding.
        if (resultat == QDialog::Accepted && !encodages.isEmpty())
            m_modele->FixeEncodage(cellule.row(), choix.encodage);
    }
}

// Checks run from the cheapest to the write itself. An empty list or a cancelled file name closes
// the window as accepted with nothing saved, so the opener must look at FichierEnregistre() and
// not at the dialog's result alone. A ticked file without a copy, no piece at all or a failed
// write leaves the window open.
void TFenCreerCorpus::BtnSaveClick()
{
    clef = EditClef->text().trimmed();
    // One field serves both modes, and the mode decides below which value is used. "blank" gives a
    // replacement of one space, while marqueur keeps the word as typed; " *** " gives "***" for
    // both.
    remplacement = marqueur = EditRemplacementChevron->text().trimmed();
    if (remplacement == QLatin1String("blank"))
        remplacement = QStringLiteral(" ");
    if (m_modele->NbFichiers() == 0) {
        accept();
        return;
    }
    // Nothing is asked, and the window stays, while a ticked file would be missing from the
    // corpus or no copy would go into it.
    if (m_modele->MarqueCochesSansCopie() > 0) {
        m_hote.Signale(message(571), true);
        return;
    }
    if (m_modele->Pieces().empty()) {
        m_hote.Signale(message(572), true);
        return;
    }
    // The two strings are joined as they are, so the separator has to come from RepTxtRecod().
    const QString propose = m_hote.RepTxtRecod() + EditNomCorpus->text().trimmed();
    const QString chemin = m_hote.Utilisateur().ChoixFichierEnregistrement(
        this, message(350), propose, QStringLiteral("Fichiers texte (*.txt)"), QString());
    if (chemin.isEmpty()) {
        accept();
        return;
    }
    // Only the field that belongs to the mode is filled; the other keeps its initial value.
    ParametresAssemblage p;
    p.mode = mode;
    p.clef = clef;
    if (mode == 0)
        p.remplacement = remplacement;
    else
        p.marqueur = marqueur;
    ResultatAssemblage resultat;
    {
        CurseurSablier sablier;
        resultat = m_modele->Enregistre(chemin, p, [this](int32_t fait, int32_t total) { avance(fait, total); });
    }
    // A failed write keeps the window, and the files listed, for another name.
    if (!resultat.ecrit) {
        m_hote.Signale(message(573) + u' ' + chemin, true);
        return;
    }
    // The corpus is already written here, so the two lists are reported without stopping the
    // close. Their entries are record numbers of the model, turned back into paths for the
    // message. Unreadable files are signalled with true, like the failures above, empty ones with
    // false.
    if (!resultat.illisibles.empty()) {
        QStringList noms;
        for (size_t i : resultat.illisibles)
            noms << m_modele->Fichier(int32_t(i)).RetourneChemin();
        m_hote.Signale(message(566) + u'\n' + noms.join(u'\n'), true);
    }
    if (!resultat.vides.empty()) {
        QStringList noms;
        for (size_t i : resultat.vides)
            noms << m_modele->Fichier(int32_t(i)).RetourneChemin();
        m_hote.Signale(message(559) + u'\n' + noms.join(u'\n'), false);
    }
    // Set before accept(), so the opener finds the path as soon as the modal run returns.
    m_enregistre = chemin;
    accept();
}

void TFenCreerCorpus::ajusteColonnes(int premiere, int derniere)
{
    // Adds zeros only after a clear or on the first call; otherwise the needs already measured are
    // kept.
    m_besoins.resize(ModeleCreationCorpus::NbColonnes, 0);
    const QFontMetrics mesure(GrdFichiers->font());
    const int32_t marges = MargesCellule(GrdFichiers);
    m_besoins[ModeleCreationCorpus::ColCoche] = 29;  // the tick, as the column was drawn for it
    for (int c = ModeleCreationCorpus::ColNom; c < ModeleCreationCorpus::NbColonnes; ++c) {
        std::vector<QString> textes;
        // Both ends are clamped, so an empty model or the range 0 to -1 reads no cell.
        for (int i = std::max(premiere, 0); i <= derniere && i < m_modele->rowCount(); ++i)
            textes.push_back(m_modele->index(i, c).data().toString());
        // A column never narrows here: if earlier rows needed 180 and these need 140, it stays at
        // 180.
        m_besoins[size_t(c)] = std::max(m_besoins[size_t(c)], LargeurPlusLongs(mesure, textes, marges));
    }
    RepartitColonnes(GrdFichiers, m_besoins);
    // Before the window is shown its viewport has no final size to compare with; showEvent calls
    // again for the growth.
    if (!isVisible())
        return;
    int32_t total = 0;
    for (int c = 0; c < ModeleCreationCorpus::NbColonnes; ++c)
        total += GrdFichiers->columnWidth(c);
    // With columns of 900 in a viewport of 700, 200 are lacking and a window of 760 becomes 960,
    // or the screen's width if that is less. A negative lack counts as 0, so the window is not
    // shrunk, and without a screen it keeps its width.
    const int manque = total - GrdFichiers->viewport()->width();
    const QScreen* ecran = screen();
    const int largeur = std::min(width() + std::max(manque, 0), ecran ? ecran->availableGeometry().width() : width());
    if (largeur > width())
        resize(largeur, height());
}

void TFenCreerCorpus::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // The empty range measures no row: it lays the columns out again from the known needs, now
    // that the window counts as visible and may grow.
    ajusteColonnes(0, -1);
}

void TFenCreerCorpus::BtnAnnulerClick()
{
    reject();
}
