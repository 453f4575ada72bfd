/*
 * Shows the parameters of a corpus base as a read-only card of twelve rows under a header with its
 * name and path. The constructor reads the parameter file first, then builds the widgets and has
 * remplitGrille write the values, so the reading must stay ahead of the filling. The grid has no
 * scroll bars: largeursColonnes fits the columns after the filling and again at each resize of the
 * viewport, caught by eventFilter, and the constructor fits the height.
 */
#include "TFenMemoCorpusPar.h"

#include "FicheParametres.h"
#include "InterfaceMessages.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kCreme(255, 251, 240);
constexpr int kMarge = 6;  // on each side of a cell's text

// A page of text, or a stack of disks for a base.
QPixmap image(bool texte)
{
    QPixmap p(50, 50);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    if (texte) {
        g.setBrush(Qt::white);
        g.drawRect(11, 4, 28, 42);
        // Five lines of writing, at y = 12, 18, 24, 30 and 36.
        for (int y = 12; y <= 38; y += 6)
            g.drawLine(15, y, 35, y);
    } else {
        g.setBrush(QColor(120, 170, 220));
        // Drawn from the bottom up, at y = 32, 20 and 8, so that each disk overlaps the one below;
        // the side comes before the top face, which covers its upper edge.
        for (int y = 32; y >= 8; y -= 12) {
            g.drawRect(8, y + 5, 34, 6);
            g.drawEllipse(8, y, 34, 10);
        }
    }
    return p;
}

}  // namespace

TFenMemoCorpusPar::TFenMemoCorpusPar(QWidget* owner, const InfosMemoCorpus& infos)
    : QDialog(owner, Qt::Tool), m_infos(infos)
{
    setObjectName(QStringLiteral("FenMemoCorpusPar"));
    setWindowTitle(QStringLiteral("Corpus"));
    resize(576, 409);

    // An empty name or "0" means there is no base: no file is read and no error is noted.
    const bool aucune = infos.nomCourtBase.isEmpty() || infos.nomCourtBase == QLatin1String("0");
    if (!aucune) {
        // A failed reading does not stop the window; it is kept in m_lu, with a message naming the
        // path in m_erreur.
        m_lu = quorix::LitParametresPar(CheminPar(), parametres);
        if (!m_lu)
            m_erreur = message(575) + u' ' + CheminPar();
    }

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* haut = new QHBoxLayout(Panel1);
    ImageCorpusTexte = new QLabel(Panel1);
    ImageCorpusTexte->setObjectName(QStringLiteral("ImageCorpusTexte"));
    ImageCorpusTexte->setPixmap(image(true));
    ImageCorpusBase = new QLabel(Panel1);
    ImageCorpusBase->setObjectName(QStringLiteral("ImageCorpusBase"));
    ImageCorpusBase->setPixmap(image(false));
    for (QLabel* l : {ImageCorpusTexte, ImageCorpusBase}) {
        l->setFixedSize(50, 50);
        haut->addWidget(l);
    }
    auto* entete = new QGridLayout;
    LabelCorpus = new QLabel(message(150), Panel1);
    LabelCorpus->setObjectName(QStringLiteral("LabelCorpus"));
    LabelCorpus2 = new EtiquetteChemin(infos.nomCourtBase, Panel1);
    LabelCorpus2->setObjectName(QStringLiteral("LabelCorpus2"));
    LabelChemin = new QLabel(message(338), Panel1);
    LabelChemin->setObjectName(QStringLiteral("LabelChemin"));
    LabelChemin2 = new EtiquetteChemin(quorix::LibelleCheminPar(infos.dossierBase, infos.nomCourtBase), Panel1);
    LabelChemin2->setObjectName(QStringLiteral("LabelChemin2"));
    // The label shows the text made by LibelleCheminPar, the tip the very path that was read.
    LabelChemin2->setToolTip(CheminPar());
    entete->addWidget(LabelCorpus, 0, 0);
    entete->addWidget(LabelCorpus2, 0, 1);
    entete->addWidget(LabelChemin, 1, 0);
    entete->addWidget(LabelChemin2, 1, 1);
    entete->setColumnStretch(1, 1);
    haut->addLayout(entete, 1);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    haut->addWidget(BitBtnOK, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Both images sit in the layout, but exactly one is visible, and the hidden one takes no room.
    // The colour of the name follows the same flag: blue with the page, green with the disks.
    ImageCorpusTexte->setVisible(infos.parametrage);
    ImageCorpusBase->setVisible(!infos.parametrage);
    QPalette p = LabelCorpus2->palette();
    p.setColor(QPalette::WindowText, infos.parametrage ? QColor(0, 0, 255) : QColor(0, 128, 0));
    LabelCorpus2->setPalette(p);

    Panel25 = new QWidget(this);
    Panel25->setObjectName(QStringLiteral("Panel25"));
    auto* bas = new QVBoxLayout(Panel25);
    bas->setContentsMargins(0, 0, 0, 0);
    StringGridFiche = new QTableWidget(12, 3, Panel25);
    StringGridFiche->setObjectName(QStringLiteral("StringGridFiche"));
    StringGridFiche->horizontalHeader()->hide();
    StringGridFiche->verticalHeader()->hide();
    StringGridFiche->setShowGrid(false);
    StringGridFiche->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridFiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridFiche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridFiche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette creme = StringGridFiche->palette();
    creme.setColor(QPalette::Base, kCreme);
    StringGridFiche->setPalette(creme);
    QFont f = StringGridFiche->font();
    if (!infos.policeInterface.isEmpty())
        f.setFamily(infos.policeInterface);
    // Three points below the interface's size, but at least 1, since Qt refuses a size of 0 or
    // less: 10 gives 7, and 3 gives 1.
    f.setPointSize(std::max(1, infos.taillePoliceInterface - 3));
    StringGridFiche->setFont(f);
    StringGridFiche->setWordWrap(false);
    StringGridFiche->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font just set: a font 14 pixels high gives rows of 22.
    StringGridFiche->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 8);
    bas->addWidget(StringGridFiche);
    // The filter is on the viewport, whose width the columns share, and not on the table around
    // it.
    StringGridFiche->viewport()->installEventFilter(this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Panel1);
    v->addWidget(Panel25, 1);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    remplitGrille();
    // No scroll bars: the window is tall enough for the twelve rows, within the screen.
    int hauteur = 2 * StringGridFiche->frameWidth();
    for (int r = 0; r < StringGridFiche->rowCount(); ++r)
        hauteur += StringGridFiche->rowHeight(r);
    StringGridFiche->setMinimumHeight(hauteur);
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int plafond = ecran ? ecran->availableGeometry().height() : 800;
    // The window takes the larger of its height and its hint, then the screen's limit: 409 with a
    // hint of 460 gives 460, but 400 on a screen offering only 400.
    resize(width(), std::min(std::max(height(), sizeHint().height()), plafond));
}

// Without a message table the captions are empty and the values still show.
QString TFenMemoCorpusPar::message(int32_t numero) const
{
    return m_infos.messages ? m_infos.messages->RetourneMessage(numero) : QString();
}

void TFenMemoCorpusPar::remplitGrille()
{
    const auto ligne = [this](int rang, int32_t numero, const QString& valeur) {
        LigneFiche(StringGridFiche, rang, message(numero), valeur);
    };
    ligne(0, 41, parametres.delimsFormes);
    ligne(1, 165, parametres.delimsSections);
    // Each message number is paired with the index of its count in parametres.comptes; the order
    // here is the order of the rows.
    const std::pair<int32_t, int> comptes[] = {
        {143, ParametresPar::Nbitem}, {171, ParametresPar::Nbart},   {108, ParametresPar::Nbocc},
        {109, ParametresPar::Nbform}, {115, ParametresPar::Fmax},    {110, ParametresPar::Nhap},
        {58, ParametresPar::Nbponct}, {332, ParametresPar::Nbcle},   {333, ParametresPar::Nbctnu}};
    // Rows 0 and 1 hold the delimiters, the nine counts take 2 to 10, and the duration goes to 11.
    // Another count would need a row more in the table and a new place for the duration.
    int rang = 2;
    for (const auto& [numero, compte] : comptes)
        ligne(rang++, numero, QString::number(parametres.comptes[size_t(compte)]));
    ligne(11, 298, m_infos.dureeSegmentation);
    StringGridFiche->clearSelection();
    largeursColonnes();
}

void TFenMemoCorpusPar::largeursColonnes()
{
    // Shares of the width, but never narrower than the texts: there is no scroll bar.
    const QFontMetrics fm(StringGridFiche->font());
    int libelles = 0, valeurs = 0;
    for (int r = 0; r < StringGridFiche->rowCount(); ++r) {
        for (int c : {1, 2}) {
            const QTableWidgetItem* item = StringGridFiche->item(r, c);
            // A cell without an item counts as 0; a text 80 wide needs 92 with its margins.
            const int l = item ? fm.horizontalAdvance(item->text()) + 2 * kMarge : 0;
            (c == 1 ? libelles : valeurs) = std::max(c == 1 ? libelles : valeurs, l);
        }
    }
    const int largeur = StringGridFiche->viewport()->width();
    const int premiere = largeur * 10 / 100;
    // The value column is settled before the label column, which gets what remains. In a viewport
    // of 560, with labels needing 200 and values 100, the columns are 56, 364 and 140.
    const int valeur = std::max(largeur * 25 / 100, valeurs);
    StringGridFiche->setColumnWidth(0, premiere);
    StringGridFiche->setColumnWidth(2, valeur);
    StringGridFiche->setColumnWidth(1, std::max(largeur - premiere - valeur, libelles));
    // Keeps the layout from squeezing the texts. The minimum depends on the font and the texts,
    // not on the current width, so a resize it causes comes back here with the same value and
    // settles.
    StringGridFiche->setMinimumWidth(2 * StringGridFiche->frameWidth() + fm.horizontalAdvance(u'x') * 2 + libelles + valeurs);
}

bool TFenMemoCorpusPar::eventFilter(QObject* objet, QEvent* evenement)
{
    // The viewport already has its new width when this event arrives. The event is then passed on,
    // not consumed, so the table still handles its own resize.
    if (objet == StringGridFiche->viewport() && evenement->type() == QEvent::Resize)
        largeursColonnes();
    return QDialog::eventFilter(objet, evenement);
}
