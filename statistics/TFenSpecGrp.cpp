#include "TFenSpecGrp.h"

#include "InterfaceFenPrinc.h"
#include "InterfaceMessages.h"
#include "PrimSpec.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

ModeleSpecGrp::ModeleSpecGrp(const baseQuorix14* base, std::vector<StructSpec> liste, QObject* parent)
    : QAbstractTableModel(parent), m_base(base), m_liste(std::move(liste))
{
}

int ModeleSpecGrp::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_liste.size()); }

int ModeleSpecGrp::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

const StructSpec& ModeleSpecGrp::Enregistrement(int ligne) const
{
    return m_liste[m_positifs ? size_t(ligne) : m_liste.size() - 1 - size_t(ligne)];
}

QString ModeleSpecGrp::TexteTerme(int32_t entite) const
{
    return m_base ? m_base->RetourneGraphie(entite, false) : QString();
}

QVariant ModeleSpecGrp::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_liste.size())
        return {};
    const StructSpec& r = Enregistrement(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    if (role == Qt::UserRole)
        return r.num;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return TexteTerme(r.num);
    case 1:
        return QString::number(r.F);
    case 2:
        return QString::number(r.f);
    default:
        return r.S > -50 && r.S < 50 ? QString::number(r.S) : QStringLiteral("***");
    }
}

QVariant ModeleSpecGrp::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titres[section];
}

bool ModeleSpecGrp::setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section > 3 || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_titres[section] = valeur.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void ModeleSpecGrp::FixePositifsEnTete(bool positifs)
{
    if (positifs == m_positifs)
        return;
    beginResetModel();
    m_positifs = positifs;
    endResetModel();
}

TFenSpecGrp::TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSectionsSelectionnees,
                         const decoupageEnSections14* decoupage, const baseQuorix14* base,
                         std::vector<StructSpec> liste)
    : QWidget(owner), m_messages(messages), m_base(base), m_nbSections(nbSectionsSelectionnees)
{
    setObjectName(QStringLiteral("FenSpecGrp"));
    if (decoupage)
        m_delimiteurs = ConcateneFormesGroupe(*decoupage);
    m_modele = new ModeleSpecGrp(base, std::move(liste), this);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(65);
    auto* haut = new QHBoxLayout(Panel1);
    haut->setContentsMargins(2, 2, 2, 2);
    Panel2 = new QFrame(Panel1);
    Panel2->setAutoFillBackground(true);
    QPalette creme = Panel2->palette();
    creme.setColor(QPalette::Window, QColor(255, 251, 240));
    Panel2->setPalette(creme);
    auto* etiquettes = new QVBoxLayout(Panel2);
    etiquettes->setContentsMargins(4, 2, 4, 2);
    LbCorpRef = new QLabel(Panel2);
    LbParties = new QLabel(Panel2);
    for (QLabel* l : {LbCorpRef, LbParties}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
        // A long label must not widen the left panel.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        etiquettes->addWidget(l);
    }
    haut->addWidget(Panel2, 1);
    auto* signe = new QVBoxLayout;
    LbSigneSpec = new QLabel(Panel1);
    RadioButtonPos = new QRadioButton(Panel1);
    RadioButtonNeg = new QRadioButton(Panel1);
    RadioButtonPos->setChecked(true);
    RadioButtonPos->setStyleSheet(QStringLiteral("color: blue"));
    RadioButtonNeg->setStyleSheet(QStringLiteral("color: red"));
    signe->addWidget(LbSigneSpec);
    signe->addWidget(RadioButtonPos);
    signe->addWidget(RadioButtonNeg);
    haut->addLayout(signe);
    BtnSpfAddRap = new QToolButton(Panel1);
    BtnSpfAddRap->setText(QStringLiteral("+"));
    haut->addWidget(BtnSpfAddRap);
    tout->addWidget(Panel1);

    ListeSpecifs = new QTableView(this);
    ListeSpecifs->setObjectName(QStringLiteral("ListeSpecifs"));
    ListeSpecifs->setModel(m_modele);
    ListeSpecifs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListeSpecifs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeSpecifs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeSpecifs->setShowGrid(true);
    ListeSpecifs->verticalHeader()->hide();
    tout->addWidget(ListeSpecifs, 1);
    connect(RadioButtonPos, &QRadioButton::toggled, this, &TFenSpecGrp::RadioButtonsClick);

    setWindowTitle(message(77));
    // The layout step: the section case has empty part labels.
    setWindowTitle(message(235) + QStringLiteral(" : "));
    LbCorpRef->setText(message(236));
    LbCorpRef->setToolTip(message(236) + QStringLiteral(" : "));
    LbParties->setText(message(237));
    LbParties->setToolTip(message(237) + QStringLiteral(" : "));
    LbSigneSpec->setText(message(76));
    RadioButtonPos->setText(message(238));
    RadioButtonNeg->setText(message(239));
    BtnSpfAddRap->setToolTip(message(135, 1));
    m_modele->setHeaderData(0, Qt::Horizontal, message(96));
    m_modele->setHeaderData(1, Qt::Horizontal, QStringLiteral("F       "));
    m_modele->setHeaderData(2, Qt::Horizontal, QStringLiteral("f       "));
    m_modele->setHeaderData(3, Qt::Horizontal, QStringLiteral("S       "));
    const int largeurs[] = {130, 62, 62, 62};
    for (int c = 0; c < 4; ++c)
        ListeSpecifs->setColumnWidth(c, largeurs[c]);
    FormCreate();
}

TFenSpecGrp::~TFenSpecGrp() = default;

QString TFenSpecGrp::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TFenSpecGrp::FormCreate()
{
    RadioButtonPos->setChecked(true);
    if (QTabWidget* gauche = FenPrincipale ? FenPrincipale->ControleListesGauche() : nullptr) {
        gauche->addTab(this, windowTitle());
        gauche->setCurrentIndex(gauche->count() - 1);
    }
}

void TFenSpecGrp::RadioButtonsClick()
{
    m_modele->FixePositifsEnTete(RadioButtonPos->isChecked());
}
