#include "TFenChoixFormatFichier.h"

#include "InterfaceMessages.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFenChoixFormatFichier::TFenChoixFormatFichier(QWidget* owner, const InterfaceMessages* messages,
                                               std::function<void(int32_t)> afficheImage)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      m_messages(messages),
      m_afficheImage(std::move(afficheImage))
{
    setObjectName(QStringLiteral("FenChoixFormatFichier"));
    setWindowTitle(QStringLiteral("Format de fichier"));
    auto* grille = new QGridLayout(this);
    LabelTitreFormatEntree = new QLabel(message(368), this);
    ButtonCancel = new QPushButton(QStringLiteral("X"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setFixedWidth(28);
    grille->addWidget(LabelTitreFormatEntree, 0, 0, 1, 2);
    grille->addWidget(ButtonCancel, 0, 2, Qt::AlignRight);

    const auto choix = [&](const char* nom, const QString& titre, int colonne, QWidget*& panneau,
                           QToolButton*& image, QLabel*& etiquette) {
        panneau = new QWidget(this);
        panneau->setObjectName(QStringLiteral("Panel") + QLatin1String(nom));
        panneau->setAutoFillBackground(true);
        auto* v = new QVBoxLayout(panneau);
        image = new QToolButton(panneau);
        image->setObjectName(QStringLiteral("Image") + QLatin1String(nom));
        image->setFixedSize(96, 96);
        image->setText(titre);
        image->installEventFilter(this);
        etiquette = new QLabel(titre, panneau);
        etiquette->setObjectName(QStringLiteral("LabelTitre") + QLatin1String(nom));
        etiquette->setWordWrap(true);
        v->addWidget(image, 0, Qt::AlignHCenter);
        v->addWidget(etiquette, 0, Qt::AlignHCenter);
        grille->addWidget(panneau, 1, colonne);
        colore(panneau, kCreme);
    };
    choix("Quorix", message(369), 0, PanelSelecQuorix, ImageQuorix, LabelTitreQuorix);
    PanelSelecQuorix->setObjectName(QStringLiteral("PanelSelecQuorix"));
    choix("Repertoire", message(365), 1, PanelRepertoire, ImageRepertoire, LabelTitreRepertoire);
    choix("Autres", message(366), 2, PanelAutres, ImageAutres, LabelTitreAutres);
    LabelHint = new QLabel(this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    LabelHint->setWordWrap(true);
    grille->addWidget(LabelHint, 2, 0, 1, 3);

    connect(ImageQuorix, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageQuorixClick);
    connect(ImageRepertoire, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageRepertoireClick);
    connect(ImageAutres, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageAutresClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFenChoixFormatFichier::ButtonCancelClick);
    ImageQuorixMouseEnter();
}

QString TFenChoixFormatFichier::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero) : QString();
}

void TFenChoixFormatFichier::colore(QWidget* panneau, uint32_t couleur)
{
    QPalette p = panneau->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(couleur));
    panneau->setPalette(p);
}

uint32_t TFenChoixFormatFichier::CouleurPanneau(const QWidget* panneau)
{
    return panneau->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

void TFenChoixFormatFichier::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    ImageQuorixMouseEnter();
}

bool TFenChoixFormatFichier::eventFilter(QObject* objet, QEvent* evenement)
{
    const bool entree = evenement->type() == QEvent::Enter;
    if (entree || evenement->type() == QEvent::Leave) {
        if (objet == ImageQuorix)
            entree ? ImageQuorixMouseEnter() : ImageQuorixMouseLeave();
        else if (objet == ImageRepertoire)
            entree ? ImageRepertoireMouseEnter() : ImageRepertoireMouseLeave();
        else if (objet == ImageAutres)
            entree ? ImageAutresMouseEnter() : ImageAutresMouseLeave();
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFenChoixFormatFichier::ImageQuorixMouseEnter()
{
    colore(PanelSelecQuorix, kBleu);
    LabelHint->setText(message(360));
    if (m_afficheImage)
        m_afficheImage(1);
}

void TFenChoixFormatFichier::ImageQuorixMouseLeave()
{
    colore(PanelSelecQuorix, kCreme);
    LabelHint->clear();
}

void TFenChoixFormatFichier::ImageQuorixClick()
{
    done(FormatQuorix);
}

void TFenChoixFormatFichier::ImageRepertoireMouseEnter()
{
    ImageQuorixMouseLeave();
    colore(PanelRepertoire, kBleu);
    LabelHint->setText(message(361));
    if (m_afficheImage)
        m_afficheImage(2);
}

void TFenChoixFormatFichier::ImageRepertoireMouseLeave()
{
    colore(PanelRepertoire, kCreme);
    LabelHint->clear();
}

void TFenChoixFormatFichier::ImageRepertoireClick()
{
    if (m_afficheImage)
        m_afficheImage(-1);
    done(Repertoire);
}

void TFenChoixFormatFichier::ImageAutresMouseEnter()
{
    colore(PanelAutres, kBleu);
    LabelHint->setText(message(362));
    if (m_afficheImage)
        m_afficheImage(3);
}

void TFenChoixFormatFichier::ImageAutresMouseLeave()
{
    ImageQuorixMouseLeave();
    colore(PanelAutres, kCreme);
    LabelHint->clear();
}

void TFenChoixFormatFichier::ImageAutresClick()
{
    if (m_afficheImage)
        m_afficheImage(-1);
    done(Autres);
}

void TFenChoixFormatFichier::ButtonCancelClick()
{
    done(Annule);
}
