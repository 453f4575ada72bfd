/*
 * Collects the sizes of a correspondence analysis, writes the engine's input and runs the engine
 * from the dialog itself. The minimum frequency drives the count of forms (NI), which with the
 * number of parts drives the count of factors (NF). OK goes through ecrireFichierCadon first: a
 * refusal is explained by TexteRefus and leaves the dialog open, while an accepted table leads to
 * the run, whose failure is explained by TexteEchec. The same tools folder serves both steps, so
 * the table has to be written before the engine starts.
 */
#include "TFenParamAFC.h"

#include "CurseurSablier.h"
#include "HoteCalculExterne.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

// The base comes from the partition, so both are null together when no partition is given; the
// methods below test for that and fall back to zero counts.
TFenParamAFC::TFenParamAFC(QWidget* owner, const InterfaceMessages* messages, Partition* partition,
                           const QString& repUtils, const QString& policeInterface,
                           std::unique_ptr<HoteCalculExterne> hote)
    : QDialog(owner),
      m_messages(messages),
      m_policeInterface(policeInterface),
      m_partition(partition),
      m_base(partition ? partition->Base : nullptr),
      m_repUtils(repUtils),
      m_hote(std::move(hote))
{
    setObjectName(QStringLiteral("FenParamAFC"));
    setWindowTitle(QStringLiteral("Paramètrage de l'AFC"));
    ColoreFond(this, QColor(255, 251, 240));

    LbTitre = new QLabel(QStringLiteral("Titre de l'analyse :"), this);
    EdTitre = new QLineEdit(this);
    LbNI1 = new QLabel(QStringLiteral("NI"), this);
    LbNJ = new QLabel(QStringLiteral("NJ"), this);
    LbNI2 = new QLabel(QStringLiteral("NI2"), this);
    LbNF = new QLabel(QStringLiteral("NF"), this);
    LbNJ2 = new QLabel(QStringLiteral("NJ2"), this);
    EdNI = new QSpinBox(this);
    // The engine analyses the columns the partition has: the count is shown, not chosen.
    EdNJ = new QLineEdit(this);
    EdNJ->setReadOnly(true);
    EdNI2 = new QLineEdit(this);
    EdNF = new QSpinBox(this);
    // This range also limits later setValue calls: a computed NF above the maximum number of parts
    // is cut to it.
    EdNF->setRange(0, TableCadon::kPartiesMax);
    EdNJ2 = new QLineEdit(this);
    LabelFqMin = new QLabel(QStringLiteral("FreqMin :"), this);
    CSpinEdit1 = new QSpinBox(this);
    // Arrows only: the text itself is not edited.
    if (auto* texte = CSpinEdit1->findChild<QLineEdit*>())
        texte->setReadOnly(true);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);

    auto* grille = new QGridLayout;
    grille->addWidget(LbTitre, 0, 0);
    grille->addWidget(EdTitre, 0, 1, 1, 5);
    grille->addWidget(LbNI1, 1, 0);
    grille->addWidget(EdNI, 1, 1);
    grille->addWidget(LbNJ, 1, 2);
    grille->addWidget(EdNJ, 1, 3);
    grille->addWidget(LbNI2, 2, 0);
    grille->addWidget(EdNI2, 2, 1);
    grille->addWidget(LbNF, 2, 2);
    grille->addWidget(EdNF, 2, 3);
    grille->addWidget(LbNJ2, 2, 4);
    grille->addWidget(EdNJ2, 2, 5);
    grille->addWidget(LabelFqMin, 3, 0);
    grille->addWidget(CSpinEdit1, 3, 1);
    for (int c : {1, 3, 5})
        grille->setColumnStretch(c, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addStretch();
    tout->addLayout(boutons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFenParamAFC::BitBtnOKClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFenParamAFC::BitBtnAnnulerClick);
    // The first values are set before the two connections below, so filling the boxes does not
    // call the slots halfway through; FormCreate calls CSpinEdit1Change itself once everything is
    // in place.
    FormCreate();
    connect(CSpinEdit1, &QSpinBox::valueChanged, this, &TFenParamAFC::CSpinEdit1Change);
    connect(EdNI, &QSpinBox::valueChanged, this, &TFenParamAFC::ajusteFacteurs);
}

TFenParamAFC::~TFenParamAFC() = default;

int TFenParamAFC::Execute()
{
    return utilisateur().ExecuteDialogue(*this);
}

DialoguesUtilisateur& TFenParamAFC::utilisateur() const
{
    return m_hote->Utilisateur();
}

QString TFenParamAFC::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero, 0) : QString();
}

// The box belongs to the dialog's owner rather than to the dialog, which is already hidden when a
// failed run is reported.
void TFenParamAFC::signale(const QString& texte, bool erreur)
{
    utilisateur().BoiteMessage(parentWidget(), windowTitle(), texte,
                               erreur ? DialoguesUtilisateur::Boite::Avertissement
                                      : DialoguesUtilisateur::Boite::Information);
}

void TFenParamAFC::FormCreate()
{
    const int32_t p = m_partition ? m_partition->NbParties : 0;
    const int32_t nbFormes = m_base ? m_base->Nbform() : 0;
    // The range comes before the value, because a spin box cuts a value to its current range, 0 to
    // 99 by default. Using at least 1 keeps the range valid for an empty or absent base.
    EdNI->setRange(1, std::max(nbFormes, 1));
    EdNI->setValue(std::max(nbFormes, 1));
    EdNJ->setText(QString::number(p));
    if (m_base && m_partition)
        EdTitre->setText(m_base->getNomCourtBase() + QStringLiteral(" : ") + m_base->RetourneGraphie(m_partition->Cle));
    EdNF->setValue(std::max(p - 1, 0));
    EdNI2->setText(QStringLiteral("0"));
    // Inactive parts are the zero entries of PartiesActives: 1, 0, 1, 0 shows 2.
    const int32_t inactives =
        m_partition ? int32_t(std::count(m_partition->PartiesActives.begin(), m_partition->PartiesActives.end(), 0))
                    : 0;
    EdNJ2->setText(QString::number(inactives));

    CSpinEdit1->setRange(1, std::max(m_base ? m_base->Fmax() : 1, 1));
    // The start value 10 is cut to the highest frequency in the base: if no form occurs more than
    // 6 times, the box shows 6.
    CSpinEdit1->setValue(10);
    // NI still holds the total number of forms here; this call replaces it with the forms that
    // reach the frequency just set, and NF with the matching count.
    CSpinEdit1Change();

    if (m_messages) {
        setWindowTitle(message(128));
        LbTitre->setText(message(129));
        LabelFqMin->setText(message(121));
        BitBtnOK->setText(message(169));
        BitBtnAnnuler->setText(message(64));
    }
    // An empty font name leaves the default font on all four controls.
    for (QWidget* w : std::initializer_list<QWidget*>{LbTitre, LabelFqMin, BitBtnOK, BitBtnAnnuler}) {
        if (m_policeInterface.isEmpty())
            break;
        QFont f = w->font();
        f.setFamily(m_policeInterface);
        w->setFont(f);
    }
    // The size must be settled after the captions and fonts, as the centring below uses it: a
    // dialog 400 wide on a screen 1920 wide goes to x = 960 - 200 = 760.
    adjustSize();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
}

void TFenParamAFC::CSpinEdit1Change()
{
    if (m_base)
        EdNI->setValue(m_base->RetourneNbFormesSupEgalFqMin(CSpinEdit1->value()));
    // Setting NI calls ajusteFacteurs only when its value changes and the connection exists; the
    // direct call covers the other cases.
    ajusteFacteurs();
}

void TFenParamAFC::ajusteFacteurs()
{
    const int32_t p = m_partition ? m_partition->NbParties : 0;
    // With 8 parts, 500 forms give min(8, 500) - 1 = 7 factors and 5 forms give 4. Without a
    // partition the result would be -1, so it is raised to 0. A value typed into NF is replaced at
    // the next change of NI or of the frequency.
    EdNF->setValue(std::max(std::min(p, EdNI->value()) - 1, 0));
}

RefusCadon TFenParamAFC::ecrireFichierCadon()
{
    if (!m_partition || !m_base)
        return RefusCadon::Parametres;
    bool ok = false;
    // On failure toInt returns 0, so ok is kept to pass an unreadable column count as -1 instead.
    const int32_t nj = EdNJ->text().toInt(&ok);
    const TableCadon table(*m_partition, EdNI->value());
    // Cleared before each attempt, so that TexteRefus cannot add the file error of an earlier OK
    // to a new refusal.
    m_echecEcriture = {};
    return CalculAFC(m_repUtils).Prepare(table, EdNF->value(), ok ? nj : -1, &m_echecEcriture);
}

QString TFenParamAFC::TexteRefus(RefusCadon refus) const
{
    switch (refus) {
    case RefusCadon::Aucun:
        return {};
    case RefusCadon::PartiesActives:
        return message(500);
    case RefusCadon::TropDeParties:
        return message(501);
    case RefusCadon::TropDeCellules:
        return message(597);
    case RefusCadon::TropPeuDeFormes:
        return message(657).arg(EdNI->value()).arg(CSpinEdit1->value());
    case RefusCadon::Facteurs:
        return message(658).arg(EdNF->value()).arg(EdNI->value()).arg(EdNJ->text());
    case RefusCadon::Ecriture:
        return m_echecEcriture.echec() ? message(660) + u'\n' + m_echecEcriture.Texte(m_messages) : message(660);
    // Leaves the switch for the message below, which sets the requested forms and columns beside
    // those available.
    case RefusCadon::Parametres:
        break;
    }
    return message(659)
        .arg(EdNI->value())
        .arg(m_base ? m_base->Nbform() : 0)
        .arg(EdNJ->text())
        .arg(m_partition ? m_partition->NbParties : 0);
}

QString TFenParamAFC::TexteEchec(const EchecAFC& e) const
{
    const QString debut = message(502) + u' ';
    const ErreurLecture& l = e.lecture;
    // The place reads "file:12" when a line number is known, and the file name alone when it is 0.
    const QString lieu = l.ligne > 0 ? l.fichier + u':' + QString::number(l.ligne) : l.fichier;
    switch (e.genre) {
    case EchecAFC::Aucun:
        return {};
    case EchecAFC::NonLance:
        return debut + message(507);
    case EchecAFC::Statut:
        return debut + message(503) + u' ' + QString::number(e.statut)
               + (e.raison.isEmpty() ? QString() : QStringLiteral(" (") + e.raison + u')');
    case EchecAFC::SansValeurs:
        return message(195);
    // A failure in the results is described by the reading error, so it goes on to the second
    // switch.
    case EchecAFC::Resultats:
        break;
    }
    switch (l.genre) {
    case ErreurLecture::Etoiles:
        return debut + message(505) + QStringLiteral(" (") + lieu + u')';
    case ErreurLecture::Incomplet:
        return debut + message(506) + QStringLiteral(" (") + lieu + u')';
    default:
        return debut + message(504) + QStringLiteral(" (") + lieu + u')';
    }
}

void TFenParamAFC::BitBtnOKClick()
{
    const RefusCadon refus = ecrireFichierCadon();
    if (refus != RefusCadon::Aucun) {
        // The dialog stays open, its numbers to be corrected.
        signale(TexteRefus(refus), true);
        return;
    }
    // Set before the run, so that it also stays true when the run fails.
    m_moteurLance = true;
    EchecAFC echec;
    {
        // The block ends before the error box, so the hourglass object is gone by the time the
        // user has to answer.
        const CurseurSablier sablier;
        hide();
        // The partition needs no null test here, since ecrireFichierCadon has refused a null one.
        // The callback lets the host wait while the engine works.
        echec = CalculAFC(m_repUtils).Execute(*m_partition, m_resultats, [this] { m_hote->Attente(); });
    }
    if (echec.echec()) {
        signale(TexteEchec(echec), true);
        done(QDialog::Rejected);
        return;
    }
    done(QDialog::Accepted);
}

void TFenParamAFC::BitBtnAnnulerClick()
{
    done(QDialog::Rejected);
}
