/*
 * Lists the forms of one class in a sortable table and lets the user save them or pick a colour
 * for them. The constructor hands the forms to the model, which then serves both the view and the
 * saved file. Clicks on a header or a cell meet in one handler, where a row number tells them
 * apart. The colour chip keeps its choice here and passes it on, with the class index, when the
 * parent is a dendrogram window. File and colour dialogs go through the opener's object, so this
 * window runs none itself.
 */
#include "TFenGrapheCAHListeFormes.h"

#include "ClavierVues.h"
#include "DispositionFenetre.h"
#include "InterfaceMessages.h"
#include "ModeleListeFormesCAH.h"
#include "TFenGrapheCAHformes.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFenGrapheCAHListeFormes::TFenGrapheCAHListeFormes(QWidget* owner, const baseQuorix14* base,
                                                   const std::vector<int32_t>& formes, int32_t indiceClasse,
                                                   const QString& titre, const InterfaceMessages* messages,
                                                   int32_t taillePolice, DialoguesUtilisateur& utilisateur)
    : QDialog(owner), m_messages(messages), m_nbFormes(int32_t(formes.size())), m_taillePolice(taillePolice),
      m_base(base), m_indiceClasse(indiceClasse), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("TFenGrapheCAHListeFormes"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    setWindowTitle(titre);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ColoreFond(Panel1, QColor(255, 251, 240));
    ShPastille = new QFrame(Panel1);
    ShPastille->setObjectName(QStringLiteral("ShPastille"));
    ShPastille->setFrameShape(QFrame::Box);
    ShPastille->setFixedSize(20, 20);
    ShPastille->setToolTip(QString::fromUtf8("Couleur d'affichage des éléments de la liste\naprès projection."));
    ColoreFond(ShPastille, VersQColor(m_couleur));
    // A QFrame has no click signal, so the window watches the chip's events and reacts in
    // eventFilter.
    ShPastille->installEventFilter(this);
    BtnEnr = new QPushButton(QStringLiteral("&Enregistrer"), Panel1);
    BtnEnr->setObjectName(QStringLiteral("BtnEnr"));
    BtnEnr->setToolTip(QString::fromUtf8("Permet de sauvegarder sur disque une liste\npour usage ultérieur"));
    LabelNbFormes = new QLabel(QStringLiteral("Nb formes :"), Panel1);
    LabelNbFormes->setObjectName(QStringLiteral("LabelNbFormes"));
    auto* haut = new QHBoxLayout(Panel1);
    haut->setContentsMargins(6, 4, 6, 4);
    haut->addWidget(ShPastille);
    haut->addWidget(BtnEnr);
    haut->addWidget(LabelNbFormes, 1);

    Modele = new ModeleListeFormesCAH(base, formes, messages, this);
    StringGridCAHListeFormes = new QTableView(this);
    StringGridCAHListeFormes->setObjectName(QStringLiteral("StringGridCAHListeFormes"));
    StringGridCAHListeFormes->setModel(Modele);
    StringGridCAHListeFormes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridCAHListeFormes->verticalHeader()->hide();
    StringGridCAHListeFormes->horizontalHeader()->setSectionsClickable(true);
    StringGridCAHListeFormes->horizontalHeader()->setHighlightSections(false);
    QPalette p = StringGridCAHListeFormes->palette();
    p.setColor(QPalette::Base, QColor(255, 251, 240));
    StringGridCAHListeFormes->setPalette(p);
    QFont police = StringGridCAHListeFormes->font();
    // Zero or a negative size keeps the table's own font, because Qt requires a point size above
    // zero.
    if (m_taillePolice > 0)
        police.setPointSize(m_taillePolice);
    StringGridCAHListeFormes->setFont(police);
    StringGridCAHListeFormes->setColumnWidth(0, 250);
    StringGridCAHListeFormes->setColumnWidth(1, 70);
    // Rows are counted with the header as row 0: a header click passes 0 and sorts.
    connect(StringGridCAHListeFormes->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int colonne) { StringGridCAHListeFormesMouseUp(colonne, 0); });
    EnteteAuClavier(StringGridCAHListeFormes, message(633, 0), message(633, 1));
    // The shift by one keeps cells apart from the header: the first data row arrives as 1, so a
    // click on it sorts nothing.
    connect(StringGridCAHListeFormes, &QTableView::clicked, this,
            [this](const QModelIndex& i) { StringGridCAHListeFormesMouseUp(i.column(), i.row() + 1); });
    connect(BtnEnr, &QPushButton::clicked, this, &TFenGrapheCAHListeFormes::BtnEnrClick);

    DisposeBandeauEtVue(this, Panel1, StringGridCAHListeFormes);

    BtnEnr->setText(message(6));
    LabelNbFormes->setText(message(109) + QStringLiteral(": ") + QString::number(m_nbFormes));
    resize(360, 420);
    // The window must have its final size first, since its own centre is subtracted from that of
    // the owner's top-level window. Without an owner, no position is set.
    if (QWidget* principale = owner ? owner->window() : nullptr)
        move(principale->geometry().center() - rect().center());
}

TFenGrapheCAHListeFormes::~TFenGrapheCAHListeFormes() = default;

// Without a message table every caption is empty, but the window can still be built.
QString TFenGrapheCAHListeFormes::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TFenGrapheCAHListeFormes::StringGridCAHListeFormesMouseUp(int32_t colonne, int32_t ligne)
{
    if (ligne != 0)
        return;
    Modele->ClicEntete(colonne);
    StringGridCAHListeFormes->viewport()->update();
}

void TFenGrapheCAHListeFormes::BtnEnrClick()
{
    // The window title is handed to the dialog too. An empty path means that no file was chosen,
    // and nothing is written.
    const QString chemin = m_utilisateur.ChoixFichierEnregistrement(this, QString(), windowTitle(),
                                                                    QStringLiteral("Listes (*.lst)"),
                                                                    QStringLiteral("lst"));
    if (!chemin.isEmpty())
        EnregistreListe(chemin);
}

bool TFenGrapheCAHListeFormes::EnregistreListe(const QString& chemin) const
{
    // The texts come from the model and not from the view, so column widths and the chosen font
    // have no effect on the file.
    return quorix::EcritLignes(chemin, Modele->TextesCellules(), {.marqueOrdre = true, .crlf = false});
}

void TFenGrapheCAHListeFormes::ShPastilleMouseUp()
{
    // The dialog works on a copy, so a refusal leaves the stored colour and the chip as they were.
    TCouleur c = m_couleur;
    if (!m_utilisateur.ChoisitCouleur(this, c))
        return;
    m_couleur = c;
    ColoreFond(ShPastille, VersQColor(c));
    // Opened from the AFC map, the list has no class box to recolour.
    if (auto* dendrogramme = qobject_cast<TFenGrapheCAHformes*>(parentWidget()))
        dendrogramme->fixeCouleurClasse(m_indiceClasse, c);
}

bool TFenGrapheCAHListeFormes::eventFilter(QObject* objet, QEvent* evenement)
{
    // A release of any mouse button on the chip counts. The event still goes on to the base class,
    // so the chip handles it normally as well.
    if (objet == ShPastille && evenement->type() == QEvent::MouseButtonRelease)
        ShPastilleMouseUp();
    return QDialog::eventFilter(objet, evenement);
}
