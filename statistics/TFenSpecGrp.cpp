#include "TFenSpecGrp.h"

#include "InterfaceMessages.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

QString LibelleParties(const QString& noms)
{
    const QString t = noms.trimmed();
    return t.left(std::max<qsizetype>(t.size() - 1, 0));
}

ModeleSpecGrp::ModeleSpecGrp(const baseQuorix14* base, const std::vector<StructSpec>* records, QObject* parent)
    : QAbstractTableModel(parent), m_base(base), m_records(records)
{
}

void ModeleSpecGrp::FixePositifsDabord(bool positifs)
{
    beginResetModel();
    m_positifs = positifs;
    endResetModel();
}

const StructSpec* ModeleSpecGrp::Record(int32_t ligne) const
{
    const int32_t n = rowCount();
    if (ligne < 0 || ligne >= n)
        return nullptr;
    return &(*m_records)[size_t(m_positifs ? ligne : n - 1 - ligne)];
}

int ModeleSpecGrp::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_records ? 0 : int(m_records->size());
}

int ModeleSpecGrp::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ModeleSpecGrp::data(const QModelIndex& index, int role) const
{
    const StructSpec* r = Record(index.row());
    if (!r)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return m_base ? m_base->RetourneGraphie(r->num, false) : QString();
    case 1: return QString::number(r->F);
    case 2: return QString::number(r->f);
    default: return r->S > -50 && r->S < 50 ? QString::number(r->S) : QStringLiteral("***");
    }
}

QVariant ModeleSpecGrp::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && section < m_titres.size())
        return m_titres[section];
    return {};
}

TFenSpecGrp::TFenSpecGrp(QWidget* owner, std::unique_ptr<PrimSpec> calcul, const InterfaceMessages* messages,
                         const QString& actives, const QString& selectionnees)
    : QWidget(owner), m_calcul(std::move(calcul)), m_messages(messages), m_reference(LibelleParties(actives)),
      m_sousCorpus(LibelleParties(selectionnees))
{
    construit(m_calcul && m_calcul->partition() ? m_calcul->partition()->Base : nullptr,
              m_calcul ? &m_calcul->ListeSpec : nullptr);
}

TFenSpecGrp::TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSectionsSelectionnees,
                         const decoupageEnSections14* decoupage, const baseQuorix14* base, std::vector<StructSpec> liste)
    : QWidget(owner), m_messages(messages), m_liste(std::move(liste)), m_nbSections(nbSectionsSelectionnees)
{
    if (decoupage)
        m_delimiteurs = ConcateneFormesGroupe(*decoupage);
    construit(base, &m_liste);
}

const std::vector<StructSpec>& TFenSpecGrp::Liste() const
{
    return m_calcul ? m_calcul->ListeSpec : m_liste;
}

void TFenSpecGrp::construit(const baseQuorix14* base, const std::vector<StructSpec>* records)
{
    setObjectName(QStringLiteral("FenSpecGrp"));
    const auto message = [this](int32_t n, int32_t v = 0) {
        return m_messages ? m_messages->RetourneMessage(n, v) : QString();
    };
    setWindowTitle(message(235) + QStringLiteral(" : ") + m_sousCorpus);
    LbCorpRef = new QLabel(message(236) + QStringLiteral(" : ") + m_reference, this);
    LbCorpRef->setToolTip(LbCorpRef->text());
    LbParties = new QLabel(message(237) + QStringLiteral(" : ") + m_sousCorpus, this);
    LbParties->setToolTip(LbParties->text());
    for (QLabel* l : {LbCorpRef, LbParties}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
        l->setWordWrap(true);
    }
    LbSigneSpec = new QLabel(message(76), this);
    RadioButtonPos = new QRadioButton(message(238), this);
    RadioButtonNeg = new QRadioButton(message(239), this);
    RadioButtonPos->setChecked(true);
    RadioButtonPos->setStyleSheet(QStringLiteral("color: blue"));
    RadioButtonNeg->setStyleSheet(QStringLiteral("color: red"));

    Modele = new ModeleSpecGrp(base, records, this);
    Modele->FixeTitres({message(96), QStringLiteral("F       "), QStringLiteral("f       "), QStringLiteral("S       ")});
    ListeSpecifs = new QTableView(this);
    ListeSpecifs->setObjectName(QStringLiteral("ListeSpecifs"));
    ListeSpecifs->setModel(Modele);
    ListeSpecifs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListeSpecifs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeSpecifs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeSpecifs->verticalHeader()->hide();
    ListeSpecifs->verticalHeader()->setDefaultSectionSize(ListeSpecifs->fontMetrics().height() + 4);
    const int largeurs[] = {130, 62, 62, 62};
    for (int c = 0; c < 4; ++c)
        ListeSpecifs->setColumnWidth(c, largeurs[c]);

    auto* haut = new QVBoxLayout;
    haut->addWidget(LbCorpRef);
    haut->addWidget(LbParties);
    auto* signes = new QHBoxLayout;
    signes->addWidget(LbSigneSpec);
    signes->addWidget(RadioButtonPos);
    signes->addWidget(RadioButtonNeg);
    signes->addStretch();
    haut->addLayout(signes);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(2, 2, 2, 2);
    tout->addLayout(haut);
    tout->addWidget(ListeSpecifs, 1);
    connect(RadioButtonPos, &QRadioButton::toggled, this, &TFenSpecGrp::RadioButtonsClick);
}

TFenSpecGrp::~TFenSpecGrp()
{
    // The list reads the records of the computation: it goes first.
    delete ListeSpecifs;
    delete Modele;
}

void TFenSpecGrp::RadioButtonsClick()
{
    Modele->FixePositifsDabord(RadioButtonPos->isChecked());
}
