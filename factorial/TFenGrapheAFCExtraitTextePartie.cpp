/*
 * Shows the opening of one part of a partition in a frameless dialog, with a band of controls
 * above a read-only text view. The constructor builds the widgets, then fills them through
 * RemplitExtrait, which the length list calls again after each choice by the user. The extracted
 * text goes to a pager, which hands the view one page at a time through a callback. Double-clicks
 * reach the dialog through an event filter that hides or shows the band.
 */
#include "TFenGrapheAFCExtraitTextePartie.h"

#include "DispositionFenetre.h"
#include "InterfaceMessages.h"
#include "PartiesTexte.h"
#include "Partition.h"
#include "TexteEnPages.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The first entry of the length list: in practice the whole part.
constexpr int32_t kToutLeTexte = 1215752191;

}  // namespace

// The part number is zero-based. The partition and the messages may be null: the title, the labels
// and the text then lose what would have come from them. The child widgets get a Qt parent, which
// deletes them.
TFenGrapheAFCExtraitTextePartie::TFenGrapheAFCExtraitTextePartie(QWidget* owner, const InterfaceMessages* messages,
                                                                 int32_t limite, Partition* partition, int32_t partie,
                                                                 const QString& police, int32_t taille,
                                                                 const QString& direction,
                                                                 DialoguesUtilisateur& utilisateur)
    : QDialog(owner, Qt::FramelessWindowHint), m_messages(messages), m_limite(limite), m_partition(partition),
      m_partie(partie), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenGrapheAFCExtraitTextePartie"));
    resize(950, 652);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMaximumHeight(40);
    ColoreFond(Panel1, QColor(192, 192, 192));
    ImageChangeColorFond2 = new QToolButton(Panel1);
    ImageChangeColorFond2->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    ImageChangeColorFond2->setAutoRaise(true);
    LabelAfficher = new QLabel(message(245), Panel1);
    ComboBoxAfficher = new QComboBox(Panel1);
    LabelNbOccExtrait = new QLabel(QString::number(limite), Panel1);
    LabelPartiesContinues = new QLabel(Panel1);
    BtnEnr = new QToolButton(Panel1);
    BtnEnr->setText(QStringLiteral("&Enregistrer"));
    BtnEnr->setAutoRaise(true);
    Button1 = new QPushButton(QStringLiteral("X"), Panel1);
    Button1->setFixedWidth(32);
    auto* haut = new QHBoxLayout(Panel1);
    haut->setContentsMargins(6, 2, 6, 2);
    haut->addWidget(ImageChangeColorFond2);
    haut->addWidget(LabelAfficher);
    haut->addWidget(ComboBoxAfficher);
    haut->addSpacing(12);
    haut->addWidget(LabelNbOccExtrait);
    haut->addSpacing(12);
    haut->addWidget(LabelPartiesContinues, 1);

    RichEditExtrait = new QPlainTextEdit(this);
    RichEditExtrait->setObjectName(QStringLiteral("RichEditExtrait"));
    RichEditExtrait->setReadOnly(true);
    RichEditExtrait->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditExtrait->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // An empty family name keeps the inherited font. A size of zero or less is raised to 1,
    // because QFont needs a positive point size.
    if (!police.isEmpty())
        RichEditExtrait->setFont(QFont(police, std::max(1, taille)));
    // Only "GD" gives left to right; any other value, the empty string included, lays the text out
    // right to left.
    RichEditExtrait->setLayoutDirection(direction == QLatin1String("GD") ? Qt::LeftToRight : Qt::RightToLeft);
    // Mouse events over the text go to the viewport of a scroll area, not to the edit itself, so
    // the filter has to sit there.
    RichEditExtrait->viewport()->installEventFilter(this);
    Panel1->installEventFilter(this);
    // The whole part is a corpus-sized text: the edit holds a page of it.
    PagesExtrait = new TexteEnPages(Panel1, RichEditExtrait, [this](const QString& page) {
        RichEditExtrait->setPlainText(page);
        // Brings each new page up from its first line.
        RichEditExtrait->moveCursor(QTextCursor::Start);
    });
    // These three join the layout only now because the pager needs the edit to exist, and the
    // order of adding sets their place at the end of the band.
    haut->addWidget(PagesExtrait);
    haut->addWidget(BtnEnr);
    haut->addWidget(Button1);

    DisposeBandeauEtVue(this, Panel1, RichEditExtrait);

    QString contenu;
    // The bounds are checked before indexing; a part out of range leaves the last piece of the
    // title empty. Part 0 of a partition named P gives "P : 1 : " followed by its content.
    if (m_partition && m_partition->Base && partie >= 0 && size_t(partie) < m_partition->ContenusParties.size())
        contenu = m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(partie)]);
    setWindowTitle((m_partition ? m_partition->Nom : QString()) + QStringLiteral(" : ") + QString::number(partie + 1)
                   + QStringLiteral(" : ") + contenu);

    // The order of these entries must match the limits table in ComboBoxAfficherChange, which is
    // read by index.
    ComboBoxAfficher->addItems({message(313), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500"),
                                QStringLiteral("1000")});
    ComboBoxAfficher->setCurrentIndex(1);
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not refill the text.
    connect(ComboBoxAfficher, &QComboBox::activated, this, &TFenGrapheAFCExtraitTextePartie::ComboBoxAfficherChange);
    connect(ImageChangeColorFond2, &QToolButton::clicked, this,
            &TFenGrapheAFCExtraitTextePartie::ImageChangeColorFond2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // Must follow the creation of the labels, the edit and the pager, since it writes to all of
    // them.
    RemplitExtrait(limite);
    fixeFond(QColor(255, 255, 204));
}

QString TFenGrapheAFCExtraitTextePartie::message(int32_t numero, int32_t variante) const
{
    // Without a message table every label text taken from it is empty.
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

int TFenGrapheAFCExtraitTextePartie::Execute()
{
    return m_utilisateur.ExecuteDialogue(*this);
}

// Reloads the extract for a new limit and refreshes both labels. Without a partition the text is
// empty, the count is 0 and the continuity label says "non".
void TFenGrapheAFCExtraitTextePartie::RemplitExtrait(int32_t limite)
{
    RichEditExtrait->clear();
    m_limite = limite;
    // Parts count as continuous when there are as many sections as parts: 12 sections for 12 parts
    // gives "oui", 15 sections for 12 parts gives "non".
    const bool continues = m_partition && m_partition->NbSections == m_partition->NbParties;
    LabelPartiesContinues->setText(message(314) + (continues ? QStringLiteral(" : oui") : QStringLiteral(" : non")));
    int32_t nb = 0;
    QString texte = m_partition ? ExtraitPartie(*m_partition, m_partie, limite, nb) : QString();
    // Reads the count only after ExtraitPartie has been called, as that call receives it as an
    // argument to fill.
    LabelNbOccExtrait->setText(message(112) + QStringLiteral(" : ") + QString::number(nb));
    PagesExtrait->FixeTexte(std::move(texte));
}

void TFenGrapheAFCExtraitTextePartie::ComboBoxAfficherChange()
{
    static const int32_t limites[] = {kToutLeTexte, 100, 200, 500, 1000};
    // The index is -1 when nothing is selected, hence the lower bound. Index 2, for example,
    // refills with a limit of 200.
    const int i = ComboBoxAfficher->currentIndex();
    if (i >= 0 && i < 5)
        RemplitExtrait(limites[i]);
}

void TFenGrapheAFCExtraitTextePartie::fixeFond(const QColor& couleur)
{
    // Works on a copy of the palette, so the other colours are kept; Base is the role a text edit
    // paints its background with.
    QPalette p = RichEditExtrait->palette();
    p.setColor(QPalette::Base, couleur);
    RichEditExtrait->setPalette(p);
}

void TFenGrapheAFCExtraitTextePartie::ImageChangeColorFond2Click()
{
    const QColor depart = RichEditExtrait->palette().color(QPalette::Base);
    const QColor c = m_utilisateur.ChoixCouleur(this, depart);
    // An invalid colour leaves the present background as it is.
    if (c.isValid()) {
        fixeFond(c);
        RichEditExtrait->viewport()->update();
    }
}

void TFenGrapheAFCExtraitTextePartie::Panel1DblClick()
{
    // Once the band is hidden it can no longer be double-clicked, so the double-click on the text
    // is what brings it back.
    Panel1->setVisible(!Panel1->isVisible());
}

bool TFenGrapheAFCExtraitTextePartie::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::MouseButtonDblClick
        && (objet == Panel1 || objet == RichEditExtrait->viewport())) {
        Panel1DblClick();
        // A double-click on the band stops here, while one on the text goes on to the edit, which
        // still selects the word under the pointer.
        return objet == Panel1;
    }
    return QDialog::eventFilter(objet, evenement);
}
