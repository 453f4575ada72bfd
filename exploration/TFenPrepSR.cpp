/*
 * Sets up the choice of sequence delimiters and the lowest segment frequency. The constructor
 * builds the controls and then calls FormCreate, which fits the thresholds to the base and fills
 * two tickable lists, one of punctuation and one of keys. Each item keeps its entry number as
 * data, so the results are read from numbers and not from displayed text. The dialog changes
 * nothing in the base, which it holds as a const pointer.
 */
#include "TFenPrepSR.h"

#include "InterfaceMessages.h"
#include "baseQuorix14.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QListWidget* nouvelleListe(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setViewMode(QListView::ListMode);
    l->setFlow(QListView::TopToBottom);
    // List mode does not wrap by default; wrapping lays the short items out in several columns,
    // and Adjust lays them out again when the dialog is resized.
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setToolTip(QStringLiteral("Cochez les délimiteurs de séquence"));
    return l;
}

QSpinBox* nouveauSeuil(QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setRange(2, 10);
    s->setValue(10);
    return s;
}

// Appends the entries premier to premier + nombre - 1, all ticked. Giving the list as parent
// inserts the item and passes its ownership to the list. The flags leave out selection, so a click
// can only tick.
void remplit(QListWidget* liste, const baseQuorix14& base, int32_t premier, int32_t nombre)
{
    for (int32_t e = premier; e < premier + nombre; ++e) {
        auto* item = new QListWidgetItem(base.RetourneGraphie(e, false), liste);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(TFenPrepSR::RoleEntree, e);
    }
}

}  // namespace

TFenPrepSR::TFenPrepSR(QWidget* owner, const InterfaceMessages* messages, const baseQuorix14* base)
    : QDialog(owner), m_base(base)
{
    auto message = [messages](int32_t n) { return messages ? messages->RetourneMessage(n, 0) : QString(); };
    setObjectName(QStringLiteral("FenPrepSR"));
    QFont gras = font();
    gras.setBold(true);
    setFont(gras);
    setWindowTitle(message(120));
    resize(496, 322);

    LbDelimSq = new QLabel(message(81), this);
    ListDelims = nouvelleListe(this);
    ListDelims->setObjectName(QStringLiteral("ListDelims"));
    ListCles = nouvelleListe(this);
    ListCles->setObjectName(QStringLiteral("ListCles"));
    LabelSeuilSelSR = new QLabel(message(82), this);
    EditSR = nouveauSeuil(this);
    EditSR->setObjectName(QStringLiteral("EditSR"));
    Label1 = new QLabel(this);
    EditForme = nouveauSeuil(this);
    EditForme->setObjectName(QStringLiteral("EditForme"));
    // The second threshold stays out of sight but keeps a valid value, which SeuilForme returns.
    Label1->hide();
    EditForme->hide();
    BitBtnOK = new QPushButton(message(169), this);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(message(64), this);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* seuil = new QHBoxLayout;
    seuil->addWidget(LabelSeuilSelSR);
    seuil->addWidget(EditSR);
    seuil->addWidget(Label1);
    seuil->addWidget(EditForme);
    seuil->addStretch(1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnCancel);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LbDelimSq);
    colonne->addWidget(ListDelims, 2);
    colonne->addWidget(ListCles, 1);
    colonne->addLayout(seuil);
    colonne->addLayout(boutons);

    FormCreate();
}

// Without a base the lists stay empty and the thresholds keep 2..10. It appends to the lists
// without clearing them, so a second call would double the items.
void TFenPrepSR::FormCreate()
{
    if (!m_base)
        return;
    const int32_t fmax = m_base->Fmax();
    for (QSpinBox* s : {EditForme, EditSR}) {
        // The start value is 10 or the highest frequency if that is lower: 500 gives 10 within
        // 2..500, 6 gives 6 within 2..6. With 1 the maximum is held at 2 and the box raises the
        // value to 2.
        const int32_t valeur = std::min(s->value(), fmax);
        // A base whose forms all occur once still offers the lowest threshold.
        s->setMaximum(std::max(fmax, s->minimum()));
        s->setValue(valeur);
    }
    // Punctuation entries are numbered right after the forms, and keys right after punctuation:
    // with 1000 forms and 12 marks, the marks are 1000 to 1011 and the keys start at 1012.
    remplit(ListDelims, *m_base, m_base->Nbform(), m_base->Nbponct());
    remplit(ListCles, *m_base, m_base->Nbform() + m_base->Nbponct(), m_base->Nbcle());
}

// With nothing ticked, or without a base, the set is empty.
std::set<int32_t> TFenPrepSR::DelimiteursCoches() const
{
    std::set<int32_t> d;
    for (int i = 0; i < ListDelims->count(); ++i)
        if (ListDelims->item(i)->checkState() == Qt::Checked)
            d.insert(ListDelims->item(i)->data(RoleEntree).toInt());
    return d;
}

int32_t TFenPrepSR::SeuilForme() const { return EditForme->value(); }
int32_t TFenPrepSR::SeuilSR() const { return EditSR->value(); }
