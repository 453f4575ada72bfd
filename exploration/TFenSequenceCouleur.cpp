/*
 * Shows ten colours of a palette at a time, from index decalage on, and lets the user pick one or
 * accept. AffichePastilles records what each swatch holds, and the OK handler reads that record
 * back into couleurs. Plain frames have no click signal, so the event filter turns their mouse
 * events into handler calls. Releasing the mouse over a swatch passes its palette index to the
 * dictionary window at once, before OK.
 */
#include "TFenSequenceCouleur.h"

#include "InterfaceMessages.h"
#include "TFenDicNum.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The bar's own colour records which set is in view: blue for the first ten, this one for the
// second. PanelJeuCouleursClick compares against it, so the two must stay different.
const QColor kBleuCiel(166, 202, 240);
const QColor kBleu(0, 0, 255);

// Only the Window role changes, which a frame paints itself only when autoFillBackground is on, as
// it is for the bar and the swatches.
void fond(QFrame* f, const QColor& c)
{
    QPalette p = f->palette();
    p.setColor(QPalette::Window, c);
    f->setPalette(p);
}

}  // namespace

TFenSequenceCouleur::TFenSequenceCouleur(TFenDicNum* owner, const std::vector<TCouleur>& palette,
                                         const InterfaceMessages* messages)
    : QDialog(owner), couleurs(palette), m_dictionnaire(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(518, 113);
    setFont(QFont(QStringLiteral("Tahoma")));
    if (messages)
        setWindowTitle(messages->RetourneMessage(277, 1));

    auto* grille = new QGridLayout(this);
    PanelJeuCouleurs = new QFrame(this);
    PanelJeuCouleurs->setObjectName(QStringLiteral("PanelJeuCouleurs"));
    PanelJeuCouleurs->setFixedSize(12, 52);
    PanelJeuCouleurs->setAutoFillBackground(true);
    PanelJeuCouleurs->setFrameShape(QFrame::Box);
    fond(PanelJeuCouleurs, kBleu);
    PanelJeuCouleurs->installEventFilter(this);
    // A bar after the last swatch: a blue square before the first would read as swatch 1, and
    // every number would then seem to sit under the next swatch.
    grille->addWidget(PanelJeuCouleurs, 0, 10, 2, 1);
    for (int k = 0; k < 10; ++k) {
        auto* p = new QFrame(this);
        // The number in this name, from 1, is read back by pastilleCouleur1MouseUp to find the
        // colour; changing the prefix here means changing it there too.
        p->setObjectName(QStringLiteral("pastilleCouleur") + QString::number(k + 1));
        p->setFixedSize(30, 30);
        p->setFrameShape(QFrame::Box);
        p->setAutoFillBackground(true);
        p->setToolTip(QStringLiteral("Couleur d'affichage des éléments de la liste\naprès projection."));
        p->installEventFilter(this);
        pastilles[size_t(k)] = p;
        grille->addWidget(p, 0, k, Qt::AlignCenter);
        auto* numero = new QLabel(QString::number(k + 1), this);
        numero->setObjectName(QStringLiteral("numeroCouleur") + QString::number(k + 1));
        grille->addWidget(numero, 1, k, Qt::AlignCenter);
    }
    BitBtnOKCorpus = new QPushButton(QStringLiteral("OK"), this);
    grille->addWidget(BitBtnOKCorpus, 0, 11, 2, 1);
    connect(BitBtnOKCorpus, &QPushButton::clicked, this, &TFenSequenceCouleur::BitBtnOKCorpusClick);

    // Comes last because it paints every frame in pastilles.
    AffichePastilles();
}

void TFenSequenceCouleur::AffichePastilles()
{
    for (size_t k = 0; k < pastilles.size(); ++k) {
        // With decalage at 10, swatch k = 3 shows colour 13; in a palette of 12 colours, only k =
        // 0 and 1 are then coloured.
        const size_t i = size_t(decalage) + k;
        // The palette holds ten colours: a swatch past its end shows none.
        m_colorees[k] = i < couleurs.size();
        if (m_colorees[k]) {
            const TCouleur c = couleurs[i];
            m_teintes[k] = c;
            fond(pastilles[k], QColor(RougeDe(c), VertDe(c), BleuDe(c)));
        } else {
            // m_teintes keeps its former value here, so m_colorees must be tested before reading
            // it.
            fond(pastilles[k], palette().color(QPalette::Button));
        }
    }
}

void TFenSequenceCouleur::PanelJeuCouleursClick()
{
    if (PanelJeuCouleurs->palette().color(QPalette::Window) != kBleuCiel) {
        fond(PanelJeuCouleurs, kBleuCiel);
        decalage = 10;
    } else {
        fond(PanelJeuCouleurs, kBleu);
        decalage = 0;
    }
    AffichePastilles();
}

void TFenSequenceCouleur::pastilleCouleur1MouseDown(QFrame*) { enfonce = true; }

void TFenSequenceCouleur::pastilleCouleur1MouseUp(QFrame* pastille)
{
    enfonce = false;
    const QString nom = pastille->objectName();
    bool ok = false;
    const int32_t numero = nom.mid(int(qstrlen("pastilleCouleur"))).toInt(&ok);
    // The name counts from 1 and the palette from 0: swatch 3 of the second set gives 3 - 1 + 10 =
    // 12.
    if (ok && m_dictionnaire)
        m_dictionnaire->ChoisitCouleurPalette(numero - 1 + decalage);
}

void TFenSequenceCouleur::BitBtnOKCorpusClick()
{
    std::vector<TCouleur> choisies;
    for (size_t k = 0; k < pastilles.size(); ++k)
        if (m_colorees[k])
            choisies.push_back(m_teintes[k]);
    // Swatches without a colour hand nothing back; with none at all the palette stays.
    if (!choisies.empty())
        couleurs = choisies;
    done(QDialog::Accepted);
}

bool TFenSequenceCouleur::eventFilter(QObject* objet, QEvent* evenement)
{
    const bool bas = evenement->type() == QEvent::MouseButtonPress;
    const bool haut = evenement->type() == QEvent::MouseButtonRelease;
    if (bas || haut) {
        if (objet == PanelJeuCouleurs) {
            // The set changes on release; the press is swallowed too.
            if (haut)
                PanelJeuCouleursClick();
            return true;
        }
        for (QFrame* p : pastilles)
            if (objet == p) {
                if (bas)
                    pastilleCouleur1MouseDown(p);
                else
                    pastilleCouleur1MouseUp(p);
                return true;
            }
    }
    return QDialog::eventFilter(objet, evenement);
}
