/*
 * Builds and runs two modal dialogs of the section map, whose public controls and accessors hand
 * the choices back. The settings dialog fills its controls with fixed starting values, connects
 * the signals, then puts in the owner's values, so the handlers already act on those. The group
 * colour goes into a swatch at once, while its three shades are worked out when the dialog is
 * shown. The export dialog lists five kinds of sections with their counts and copies the ticks
 * into plain flags when OK is pressed; Cancel leaves the flags false.
 */
#include "TFenParamCarte.h"

#include "InterfaceMessages.h"
#include "TFenCarteParag.h"
#include "Utilsq3.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// A square swatch of fixed side. Auto fill is needed because a child widget does not paint its own
// palette background otherwise.
QFrame* nouvellePastille(QWidget* parent, int cote)
{
    auto* f = new QFrame(parent);
    f->setFixedSize(cote, cote);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    return f;
}

// A null message table gives empty captions, so the dialog can be built without one.
QString texte(const InterfaceMessages* m, int32_t n) { return m ? m->RetourneMessage(n) : QString(); }

// The picture beside a choice of the export dialog: a box in one, two or no colours.
QLabel* illustration(QWidget* parent, int nbCouleurs)
{
    // The pixmap starts transparent, so the margin round the box shows the dialog's background
    // instead of uninitialised pixels.
    QPixmap image(18, 18);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setPen(Qt::black);
    g.setBrush(nbCouleurs > 0 ? QColor(0, 0, 255) : QColor(Qt::white));
    g.drawRect(1, 1, 15, 15);
    // The outline covers pixels 1 to 16, so the inside runs from 2 to 15, 14 pixels wide; a red
    // band 7 wide from x = 2 fills its left half and leaves blue on the right.
    if (nbCouleurs == 2)
        g.fillRect(2, 2, 7, 14, QColor(255, 0, 0));
    // Painting must end before the label takes the pixmap: a pixmap is not to be shared or copied
    // while a painter is active on it.
    g.end();
    auto* l = new QLabel(parent);
    l->setPixmap(image);
    return l;
}

}  // namespace

// The owner may be null, in which case the boxes per row start at 10. The message table is not
// owned.
TFenParamCarte::TFenParamCarte(TFenCarteParag* owner, const InterfaceMessages* messages, bool presence_,
                               int32_t echelle)
    : QDialog(owner), m_messages(messages), m_presence(presence_)
{
    setObjectName(QStringLiteral("FenParamCarte"));
    setWindowTitle(QStringLiteral("Réglages"));
    auto* grille = new QGridLayout(this);

    LabelCouleur = new QLabel(texte(messages, 15), this);
    Shape1 = nouvellePastille(this, 24);
    ShCol1 = nouvellePastille(this, 18);
    ShCol2 = nouvellePastille(this, 18);
    ShCol3 = nouvellePastille(this, 18);
    auto* pastilles = new QHBoxLayout;
    pastilles->addWidget(Shape1);
    pastilles->addSpacing(8);
    for (QFrame* f : {ShCol1, ShCol2, ShCol3})
        pastilles->addWidget(f);
    pastilles->addStretch();
    grille->addWidget(LabelCouleur, 0, 0);
    grille->addLayout(pastilles, 0, 1);

    LbSpec1 = new QLabel(texte(messages, 72), this);
    Edit1 = new QLineEdit(QStringLiteral("5"), this);
    LbSpec2 = new QLabel(texte(messages, 73), this);
    Edit2 = new QLineEdit(QStringLiteral("2"), this);
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaximumWidth(60);
    grille->addWidget(LbSpec1, 1, 0);
    grille->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    grille->addWidget(LbSpec2, 2, 0);
    grille->addWidget(Edit2, 2, 1, Qt::AlignLeft);

    ChkRetourBoiteNonAbsolu = new QCheckBox(texte(messages, 75), this);
    grille->addWidget(ChkRetourBoiteNonAbsolu, 3, 0, 1, 2);

    LbTailleBoite = new QLabel(texte(messages, 272), this);
    TrackBarEchelle = new QSlider(Qt::Horizontal, this);
    // The slider holds any scale to 2..25, so RetourneEchelle cannot leave that range, whatever
    // echelle the caller passes.
    TrackBarEchelle->setRange(2, 25);
    TrackBarEchelle->setValue(9);
    grille->addWidget(LbTailleBoite, 4, 0);
    grille->addWidget(TrackBarEchelle, 4, 1);

    // The box carries no text of its own; its caption is the separate label beside it.
    CheckBoxPresence = new QCheckBox(this);
    LabelPresence = new QLabel(texte(messages, 74), this);
    auto* presenceLigne = new QHBoxLayout;
    presenceLigne->addWidget(CheckBoxPresence);
    presenceLigne->addWidget(LabelPresence);
    presenceLigne->addStretch();
    grille->addLayout(presenceLigne, 5, 0, 1, 2);

    EditNbBoitesLigne = new QLineEdit(QStringLiteral("100"), this);
    EditNbBoitesLigne->setMaximumWidth(60);
    TrackBarSectionsParLigne = new QSlider(Qt::Horizontal, this);
    // Keys and page clicks move by 10 and so stay on multiples of 10, but dragging can stop on any
    // value; TrackBarSectionsParLigneChange brings those back.
    TrackBarSectionsParLigne->setRange(10, 100);
    TrackBarSectionsParLigne->setSingleStep(10);
    TrackBarSectionsParLigne->setPageStep(10);
    TrackBarSectionsParLigne->setTickInterval(10);
    TrackBarSectionsParLigne->setTickPosition(QSlider::TicksBelow);
    TrackBarSectionsParLigne->setValue(10);
    LabelSectionsParLigne = new QLabel(this);
    grille->addWidget(LabelSectionsParLigne, 6, 0);
    auto* parLigne = new QHBoxLayout;
    parLigne->addWidget(TrackBarSectionsParLigne, 1);
    parLigne->addWidget(EditNbBoitesLigne);
    grille->addLayout(parLigne, 6, 1);

    BitBtnOK = new QPushButton(texte(messages, 169), this);
    BitBtnAnnuler = new QPushButton(texte(messages, 64), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);
    grille->addLayout(boutons, 7, 0, 1, 2);
    grille->setColumnStretch(1, 1);

    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps m_presence equal to the box, so presence() is right after the dialog closes. It
    // follows the box at each toggle, even when the dialog is then cancelled.
    connect(CheckBoxPresence, &QCheckBox::toggled, this, [this](bool coche) { m_presence = coche; });
    connect(TrackBarSectionsParLigne, &QSlider::valueChanged, this, &TFenParamCarte::TrackBarSectionsParLigneChange);

    TrackBarEchelle->setValue(echelle);
    CheckBoxPresence->setChecked(m_presence);
    const int32_t parLigneOwner = owner ? owner->NbBoitesLigne() : 10;
    EditNbBoitesLigne->setText(QString::number(parLigneOwner));
    // The slider limits the owner's number to 10..100, and the handler connected above lowers it
    // to a multiple of 10: 45 becomes 40, 250 becomes 100.
    TrackBarSectionsParLigne->setValue(parLigneOwner);
    // Called by hand because the slider already stands at 10: setting 10 again emits no signal,
    // and the label would stay empty.
    TrackBarSectionsParLigneChange();
    FixeCouleurForme(m_couleurForme);
}

int32_t TFenParamCarte::RetourneEchelle() const { return TrackBarEchelle->value(); }

int32_t TFenParamCarte::RetourneNbSectionsLigne() const { return TrackBarSectionsParLigne->value(); }

// Changes the group's swatch alone. The three shades, and what Teinte returns, stay as they were
// until FormShow runs, so a caller needing them without showing the dialog must call FormShow or
// Teintes.
void TFenParamCarte::FixeCouleurForme(TCouleur couleur)
{
    m_couleurForme = couleur;
    ColoreFond(Shape1, VersQColor(couleur));
}

void TFenParamCarte::Teintes(TCouleur c, TCouleur t[3])
{
    // Each component moves part of its distance to 255, in whole numbers rounded down. For 100 the
    // distance is 155: halfway gives 100 + 77 = 177, two thirds gives 100 + 103 = 203. A component
    // at 255 stays there, so white has three equal shades, and no result can overflow a byte.
    const auto moitie = [](int x) { return uint8_t(x + (255 - x) / 2); };
    const auto deuxTiers = [](int x) { return uint8_t(x + (255 - x) * 2 / 3); };
    t[0] = c;
    t[1] = CouleurRGB(moitie(RougeDe(c)), moitie(VertDe(c)), moitie(BleuDe(c)));
    t[2] = CouleurRGB(deuxTiers(RougeDe(c)), deuxTiers(VertDe(c)), deuxTiers(BleuDe(c)));
}

void TFenParamCarte::FormShow()
{
    Teintes(m_couleurForme, m_teintes);
    ColoreFond(ShCol1, VersQColor(m_teintes[0]));
    ColoreFond(ShCol2, VersQColor(m_teintes[1]));
    ColoreFond(ShCol3, VersQColor(m_teintes[2]));
}

// The shades are refreshed before the base class handles the event, so the swatches are coloured
// by the first paint. A repeated show just recomputes the same values.
void TFenParamCarte::showEvent(QShowEvent* evenement)
{
    FormShow();
    QDialog::showEvent(evenement);
}

void TFenParamCarte::TrackBarSectionsParLigneChange()
{
    const int position = TrackBarSectionsParLigne->value();
    // For 47 the remainder is 7 and the slider goes to 40; the nested call writes the label, and
    // this one must return so as not to overwrite it with 47. The minimum, 10, is itself a
    // multiple, so the lowered value stays in range.
    if (position % 10 != 0) {
        // Lowered to its multiple of 10; the change comes back here once more.
        TrackBarSectionsParLigne->setValue(position - position % 10);
        return;
    }
    LabelSectionsParLigne->setText(QStringLiteral("Sections par ligne : ") + QString::number(position));
}

TFenParamsCarteExport::TFenParamsCarteExport(QWidget* owner, int32_t colorees, int32_t bicolores,
                                             int32_t noncolorees, int32_t marquees, int32_t selectionnees)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FenParamsCarteExport"));
    auto* tout = new QVBoxLayout(this);
    LabelExporterTexte = new QLabel(QStringLiteral("Export sections"), this);
    tout->addWidget(LabelExporterTexte);

    CheckBoxExportSectionsColor = new QCheckBox(QString::number(colorees), this);
    CheckBoxExportSectionsBiColor = new QCheckBox(QString::number(bicolores), this);
    CheckBoxExportSectionsNonColor = new QCheckBox(QString::number(noncolorees), this);
    CheckBoxExportSectionsMarquees = new QCheckBox(QString::number(marquees) + QStringLiteral(" sections marquées"), this);
    CheckBoxExportSectionsSelectionnees =
        new QCheckBox(QString::number(selectionnees) + QStringLiteral(" sections sélectionnées"), this);
    // Pairs each box with the number of colours of its picture; -1 means a row without a picture,
    // since 0 already stands for the uncoloured box.
    const struct {
        QCheckBox* case_;
        int couleurs;
    } lignes[] = {{CheckBoxExportSectionsColor, 1},
                  {CheckBoxExportSectionsBiColor, 2},
                  {CheckBoxExportSectionsNonColor, 0},
                  {CheckBoxExportSectionsMarquees, -1},
                  {CheckBoxExportSectionsSelectionnees, -1}};
    for (const auto& l : lignes) {
        auto* ligne = new QHBoxLayout;
        if (l.couleurs >= 0)
            ligne->addWidget(illustration(this, l.couleurs));
        ligne->addWidget(l.case_, 1);
        tout->addLayout(ligne);
    }

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);
    tout->addLayout(boutons);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFenParamsCarteExport::BitBtnOKClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// The flags are filled before accept(), which emits the dialog's signals: a slot connected to
// them, like the caller after exec(), finds the final choices.
void TFenParamsCarteExport::BitBtnOKClick()
{
    exporteColorees = CheckBoxExportSectionsColor->isChecked();
    exporteBicolores = CheckBoxExportSectionsBiColor->isChecked();
    exporteNonColorees = CheckBoxExportSectionsNonColor->isChecked();
    exporteMarquees = CheckBoxExportSectionsMarquees->isChecked();
    exporteSelectionnees = CheckBoxExportSectionsSelectionnees->isChecked();
    accept();
}
