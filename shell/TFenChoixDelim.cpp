/*
 * Offers two pages, one listing the cuttings already in the registry, the other the punctuation
 * entries to cut with. The constructor builds both pages, then FormCreate fills them and chooses
 * the one shown. The confirming buttons and the double clicks all end in BtnCreerClick, which
 * looks at the current page to know whether to gather delimiters or bring up an existing window.
 * Rows of the first page are tied to registry entries by m_decoupages, rows of the second to entry
 * numbers by their user data.
 */
#include "TFenChoixDelim.h"

#include "Corpus.h"
#include "InterfaceMessages.h"
#include "baseQuorix14.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

TFenChoixDelim::TFenChoixDelim(QWidget* owner, const baseQuorix14* base, const Corpus* registre,
                               const InterfaceMessages* messages, QStatusBar* barre, QProgressBar* progression,
                               QWidget* onglet)
    : QDialog(owner), barreStatut(barre), jauge(progression), ongletHote(onglet), m_base(base), m_registre(registre),
      m_messages(messages)
{
    setObjectName(QStringLiteral("FenChoixDelim"));
    setWindowTitle(message(193));
    auto* tout = new QVBoxLayout(this);
    PgC = new QTabWidget(this);
    tout->addWidget(PgC);

    TSOld = new QWidget;
    auto* ancien = new QVBoxLayout(TSOld);
    LBoxSect = new QListWidget(TSOld);
    BitBtnAfficher = new QPushButton(message(107), TSOld);
    BitBtnAnnuler = new QPushButton(message(64), TSOld);
    ancien->addWidget(LBoxSect);
    auto* boutonsAncien = new QHBoxLayout;
    boutonsAncien->addWidget(BitBtnAfficher);
    boutonsAncien->addWidget(BitBtnAnnuler);
    ancien->addLayout(boutonsAncien);

    TSNew = new QWidget;
    auto* nouveau = new QVBoxLayout(TSNew);
    LbDelDispo = new QLabel(message(62), TSNew);
    ListDelims = new QListWidget(TSNew);
    ListDelims->setSelectionMode(QAbstractItemView::MultiSelection);
    ListDelims->setViewMode(QListView::ListMode);
    ListDelims->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnCreer = new QPushButton(message(63), TSNew);
    BtnAnnuler = new QPushButton(message(64), TSNew);
    nouveau->addWidget(LbDelDispo);
    nouveau->addWidget(ListDelims);
    auto* boutonsNouveau = new QHBoxLayout;
    boutonsNouveau->addWidget(BtnCreer);
    boutonsNouveau->addWidget(BtnAnnuler);
    nouveau->addLayout(boutonsNouveau);

    PgC->addTab(TSOld, message(100));
    PgC->addTab(TSNew, message(104));
    // Enter presses the confirming button of the page shown.
    const auto defaut = [this] { (PgC->currentWidget() == TSNew ? BtnCreer : BitBtnAfficher)->setDefault(true); };
    // Adding the first tab made it current before the connection below exists, so the default
    // button is set once by hand.
    defaut();
    connect(PgC, &QTabWidget::currentChanged, this, defaut);

    connect(BtnCreer, &QPushButton::clicked, this, &TFenChoixDelim::BtnCreerClick);
    connect(BitBtnAfficher, &QPushButton::clicked, this, &TFenChoixDelim::BtnCreerClick);
    connect(ListDelims, &QListWidget::itemDoubleClicked, this, &TFenChoixDelim::BtnCreerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFenChoixDelim::BtnAnnulerClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFenChoixDelim::BtnAnnulerClick);
    connect(LBoxSect, &QListWidget::itemDoubleClicked, this, &TFenChoixDelim::LBoxSectDblClick);
    // Comes last: it fills the lists built above, and its change of page must reach the connected
    // handler so that the default button follows.
    FormCreate();
}

QString TFenChoixDelim::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero) : QString();
}

void TFenChoixDelim::FormCreate()
{
    if (m_base) {
        // Punctuation entries are numbered straight after the forms: with 1000 forms and 12
        // punctuation entries, this runs from 1000 to 1011.
        for (int32_t e = m_base->Nbform(); e < m_base->Nbform() + m_base->Nbponct(); ++e) {
            auto* item = new QListWidgetItem(m_base->RetourneGraphie(e), ListDelims);
            // The entry number travels with the item, so the results never have to be worked out
            // from a row or a text.
            item->setData(Qt::UserRole, e);
        }
    }
    const bool decoupages = m_registre && !m_registre->Decoupages.empty();
    if (decoupages) {
        for (const auto& info : m_registre->Decoupages) {
            // Cuttings without a tree node, or whose node is labelled "0", get no line. Rows can
            // therefore differ from registry positions: with A, "0", B in the registry, row 1 is
            // B.
            if (!info->noeud || info->noeud->text(0) == QLatin1String("0"))
                continue;
            LBoxSect->addItem(info->noeud->text(0));
            // Must be pushed together with the line just added, since BtnCreerClick indexes this
            // vector by row. The pointers are borrowed from the registry.
            m_decoupages.push_back(info.get());
        }
        PgC->setCurrentWidget(TSOld);
    } else {
        PgC->setCurrentWidget(TSNew);
        PgC->setTabVisible(PgC->indexOf(TSOld), false);
    }
}

void TFenChoixDelim::BtnCreerClick()
{
    nbSelection = int32_t(ListDelims->selectedItems().size());
    numeros.clear();
    numeros.reserve(size_t(nbSelection));
    delimiteurs.clear();
    // Walking the rows, instead of reading selectedItems, gives list order whatever the order of
    // the clicks: "?" picked on row 3, then "," on row 0, gives ",?". The numbers follow the same
    // order.
    if (PgC->currentWidget() != TSOld) {
        for (int i = 0; i < ListDelims->count(); ++i) {
            const QListWidgetItem* item = ListDelims->item(i);
            if (!item->isSelected())
                continue;
            delimiteurs += item->text();
            numeros.push_back(item->data(Qt::UserRole).toInt());
        }
        accept();
        return;
    }
    const int ligne = LBoxSect->currentRow();
    // With no line selected the dialog stays open; a current row alone is not enough.
    if (ligne < 0 || size_t(ligne) >= m_decoupages.size() || LBoxSect->selectedItems().isEmpty())
        return;
    for (const auto& fenetre : m_decoupages[size_t(ligne)]->fenetres) {
        // The cast gives null for an entry that holds no widget, so the loop goes on to the first
        // one that can be shown and stops there.
        if (auto* w = qobject_cast<QWidget*>(fenetre.data())) {
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
            w->show();
            w->raise();
            break;
        }
    }
    accept();
}

void TFenChoixDelim::BtnAnnulerClick()
{
    reject();
}

void TFenChoixDelim::LBoxSectDblClick()
{
    BtnCreerClick();
}

void TFenChoixDelim::SelectionneDelims(const QString& texte)
{
    for (int i = 0; i < ListDelims->count(); ++i) {
        QListWidgetItem* item = ListDelims->item(i);
        // Only items of a single UTF-16 unit can match: ".," selects "." and ",", but never an
        // item "...". Items already selected stay so.
        if (item->text().size() == 1 && texte.contains(item->text()))
            item->setSelected(true);
    }
    BtnCreerClick();
}
