#include "TOptionsOpenDialog.h"

#include "HoteParametrageCorpus.h"
#include "TFenCreerCorpus.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TOptionsOpenDialog::TOptionsOpenDialog(QWidget* owner, HoteParametrageCorpus* hote)
    : QFileDialog(owner), m_proprietaire(owner), m_hote(hote)
{
    // Our own dialog, so that the strip can be laid into it.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);

    bande = new QWidget(this);
    bande->setObjectName(QStringLiteral("BandeOptions"));
    bande->setFixedHeight(kHauteurBande);
    auto* h = new QHBoxLayout(bande);
    h->setContentsMargins(2, 2, 2, 2);
    bouton = new QPushButton(QStringLiteral("Options..."), bande);
    bouton->setObjectName(QStringLiteral("BoutonOptions"));
    bouton->setToolTip(QStringLiteral("Options avancées (Regroupement de textes, etc.)"));
    legende = new QLabel(QStringLiteral("Quorix 5"), bande);
    QFont f(QStringLiteral("Times New Roman"), 14);
    legende->setFont(f);
    QPalette p = legende->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    legende->setPalette(p);
    h->addWidget(bouton);
    h->addWidget(legende, 1);
    if (auto* grille = qobject_cast<QGridLayout*>(layout()))
        grille->addWidget(bande, grille->rowCount(), 0, 1, grille->columnCount());
    bouton->setEnabled(m_hote != nullptr);
    connect(bouton, &QPushButton::clicked, this, &TOptionsOpenDialog::OptionsClick);
}

void TOptionsOpenDialog::showEvent(QShowEvent* evenement)
{
    QFileDialog::showEvent(evenement);
    // Taller by the strip, centred vertically, same left edge and width.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int hauteurEcran = ecran ? ecran->availableGeometry().height() : 0;
    const int hauteur = height() + kHauteurBande;
    const QRect cadre = frameGeometry();
    resize(width(), hauteur);
    move(cadre.x(), std::max(0, (hauteurEcran - (cadre.height() + kHauteurBande)) / 2));
}

void TOptionsOpenDialog::OptionsClick()
{
    if (!m_hote)
        return;
    TFenCreerCorpus fen(m_proprietaire, 0, *m_hote);
    fen.Execute();
    const QFileInfo enregistre(fen.FichierEnregistre());
    if (fen.FichierEnregistre().isEmpty())
        return;
    // Wherever it was saved, the dialog goes to its folder and selects it, ready to open.
    setDirectory(enregistre.absolutePath());
    // The name field takes a selection only while it has not the focus.
    bouton->setFocus();
    selectFile(enregistre.fileName());
}
