/*
 * Shows three picture buttons side by side and ends with a result code that tells which was
 * chosen. An event filter on the buttons turns mouse and focus events into calls to the MouseEnter
 * and MouseLeave methods, which colour the panel, set the hint and tell the owner which picture to
 * show. The filter also handles Return and the arrow keys. Clicks, whether from the mouse or from
 * Return, reach the Click methods, which close the dialog through done().
 */
#include "TFenChoixFormatFichier.h"

#include "InterfaceMessages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum class Pictogramme { Texte, Dossier, Autres };

// Draws a white sheet with four text lines at sixths of its height: a sheet 48 high has them 8,
// 16, 24 and 32 below its top. With clefs set, a red mark is centred in the lower half, its
// letters a fifth of the sheet's height.
void page(QPainter& g, const QRectF& r, bool clefs)
{
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(r);
    for (int i = 1; i <= 4; ++i) {
        const qreal y = r.top() + i * r.height() / 6;
        g.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
    }
    if (clefs) {
        g.setPen(QColor(200, 40, 40));
        QFont f = g.font();
        f.setPixelSize(int(r.height() / 5));
        f.setBold(true);
        g.setFont(f);
        g.drawText(r.adjusted(0, r.height() / 2, 0, 0), Qt::AlignCenter, QStringLiteral("<k>"));
    }
}

// The pictures of the three choices: the captions go under them, where they can wrap.
QIcon DessinChoix(Pictogramme p)
{
    QPixmap image(64, 64);
    // A new pixmap has undefined content, so it must be cleared before anything is drawn around
    // the edges.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    switch (p) {
    case Pictogramme::Texte:
        page(g, QRectF(12, 4, 40, 56), true);
        break;
    case Pictogramme::Dossier:
        g.setPen(QPen(QColor(150, 110, 20), 1.5));
        g.setBrush(QColor(240, 200, 90));
        g.drawRect(QRectF(6, 12, 22, 8));
        g.drawRect(QRectF(6, 18, 52, 36));
        break;
    case Pictogramme::Autres:
        // The back sheet is drawn first; the white fill of the second then covers the part where
        // they overlap.
        page(g, QRectF(20, 4, 36, 48), false);
        page(g, QRectF(8, 12, 36, 48), false);
        break;
    }
    return QIcon(image);
}

}  // namespace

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
    // Return takes the choice the focus is on, never the close button.
    ButtonCancel->setAutoDefault(false);
    ButtonCancel->setAccessibleName(message(64));
    grille->addWidget(LabelTitreFormatEntree, 0, 0, 1, 2);
    grille->addWidget(ButtonCancel, 0, 2, Qt::AlignRight);

    // Builds one choice in the given column and stores its widgets in the members passed by
    // reference. The event filter and the colouring methods compare or use those members, so each
    // call must be given its own three.
    const auto choix = [&](const char* nom, const QString& titre, Pictogramme dessin, int colonne,
                           QWidget*& panneau, QToolButton*& image, QLabel*& etiquette) {
        panneau = new QWidget(this);
        panneau->setObjectName(QStringLiteral("Panel") + QLatin1String(nom));
        panneau->setAutoFillBackground(true);
        auto* v = new QVBoxLayout(panneau);
        image = new QToolButton(panneau);
        image->setObjectName(QStringLiteral("Image") + QLatin1String(nom));
        image->setFixedSize(96, 96);
        image->setText(titre);
        image->setIcon(DessinChoix(dessin));
        image->setIconSize(QSize(64, 64));
        // The title set above is not drawn in this style; the label under the button shows it.
        image->setToolButtonStyle(Qt::ToolButtonIconOnly);
        image->installEventFilter(this);
        etiquette = new QLabel(titre, panneau);
        etiquette->setObjectName(QStringLiteral("LabelTitre") + QLatin1String(nom));
        etiquette->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Wrapping works against the fixed width set next: a caption 300 pixels long gets 300 / 2
        // + 16 = 166, while one of 150 would get 91 and is raised to 120.
        etiquette->setWordWrap(true);
        // Room for two lines of a long caption; no word is cut.
        etiquette->setFixedWidth(std::max(120, etiquette->fontMetrics().horizontalAdvance(titre) / 2 + 16));
        etiquette->setMinimumHeight(2 * etiquette->fontMetrics().lineSpacing());
        v->addWidget(image, 0, Qt::AlignHCenter);
        v->addWidget(etiquette, 0, Qt::AlignHCenter);
        grille->addWidget(panneau, 1, colonne);
        colore(panneau, kCreme);
    };
    choix("Quorix", message(369), Pictogramme::Texte, 0, PanelSelecQuorix, ImageQuorix, LabelTitreQuorix);
    // The lambda has named this panel "PanelQuorix"; the name is replaced to match its member.
    PanelSelecQuorix->setObjectName(QStringLiteral("PanelSelecQuorix"));
    choix("Repertoire", message(365), Pictogramme::Dossier, 1, PanelRepertoire, ImageRepertoire,
          LabelTitreRepertoire);
    choix("Autres", message(366), Pictogramme::Autres, 2, PanelAutres, ImageAutres, LabelTitreAutres);
    LabelHint = new QLabel(this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    LabelHint->setWordWrap(true);
    // Two lines of the longest hint, so that moving from one choice to another keeps the size.
    LabelHint->setMinimumHeight(2 * LabelHint->fontMetrics().lineSpacing() + 4);
    grille->addWidget(LabelHint, 2, 0, 1, 3);

    connect(ImageQuorix, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageQuorixClick);
    connect(ImageRepertoire, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageRepertoireClick);
    connect(ImageAutres, &QToolButton::clicked, this, &TFenChoixFormatFichier::ImageAutresClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFenChoixFormatFichier::ButtonCancelClick);
    // Lights the first choice from the start. It writes to LabelHint, so it must follow the
    // creation of the label, and it already calls the owner's function, which must be usable
    // before the constructor returns.
    ImageQuorixMouseEnter();
}

QString TFenChoixFormatFichier::message(int32_t numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero) : QString();
}

void TFenChoixFormatFichier::colore(QWidget* panneau, uint32_t couleur)
{
    QPalette p = panneau->palette();
    // fromRgb ignores the alpha byte and gives an opaque colour, so the 0xRRGGBB constants can be
    // passed as they are. The colour shows because the panels fill their own background.
    p.setColor(QPalette::Window, QColor::fromRgb(couleur));
    panneau->setPalette(p);
}

uint32_t TFenChoixFormatFichier::CouleurPanneau(const QWidget* panneau)
{
    // rgb() puts the alpha in the top byte: cream comes back as 0xFFFFFBF0, and the mask makes it
    // 0xFFFBF0, comparable with kCreme.
    return panneau->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

void TFenChoixFormatFichier::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Each showing starts again on the first choice, and the focus given next lets Return take it
    // at once.
    ImageQuorixMouseEnter();
    ImageQuorix->setFocus(Qt::ActiveWindowFocusReason);
}

void TFenChoixFormatFichier::reject()
{
    // The base method would end with QDialog::Rejected, which is 0; going through done() gives
    // Annule, 2, for Escape and for a window close as well.
    ButtonCancelClick();
}

bool TFenChoixFormatFichier::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* image = qobject_cast<QToolButton*>(objet);
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (image && (touche == Qt::Key_Return || touche == Qt::Key_Enter)) {
            // click() emits the same signal as the mouse, so the key follows the same path.
            // Returning true keeps the key from also reaching the dialog's default button.
            image->click();
            return true;
        }
        // The arrows go from one choice to the next, as Tab does.
        QToolButton* const ordre[] = {ImageQuorix, ImageRepertoire, ImageAutres};
        const int pas = touche == Qt::Key_Right ? 1 : touche == Qt::Key_Left ? -1 : 0;
        const auto ici = std::find(std::begin(ordre), std::end(ordre), image);
        if (pas != 0 && ici != std::end(ordre)) {
            // The position is held within 0 to 2 with no wrapping: Right on the last choice gives
            // 3, brought back to 2, and Left on the first gives -1, brought back to 0.
            const auto i = std::clamp<std::ptrdiff_t>(ici - std::begin(ordre) + pas, 0, 2);
            // Moving the focus sends FocusOut and FocusIn through this same filter, which
            // recolours the panels; nothing needs colouring here.
            ordre[i]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The focus shows a choice as the mouse over it does.
    const bool entree = evenement->type() == QEvent::Enter || evenement->type() == QEvent::FocusIn;
    if (entree || evenement->type() == QEvent::Leave || evenement->type() == QEvent::FocusOut) {
        if (objet == ImageQuorix)
            entree ? ImageQuorixMouseEnter() : ImageQuorixMouseLeave();
        else if (objet == ImageRepertoire)
            entree ? ImageRepertoireMouseEnter() : ImageRepertoireMouseLeave();
        else if (objet == ImageAutres)
            entree ? ImageAutresMouseEnter() : ImageAutresMouseLeave();
    }
    // Mouse and focus events are watched but not consumed, so the buttons still do their own
    // handling.
    return QDialog::eventFilter(objet, evenement);
}

void TFenChoixFormatFichier::ImageQuorixMouseEnter()
{
    colore(PanelSelecQuorix, kBleu);
    LabelHint->setText(message(360));
    // The owner may pass an empty function, and calling one would throw.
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
    // The result code carries the choice to the caller: 6 here, 7 for the folder, 12 for other
    // formats.
    done(FormatQuorix);
}

void TFenChoixFormatFichier::ImageRepertoireMouseEnter()
{
    // The first panel is lit at opening without the mouse being on it, so no Leave event would put
    // it out. This comes before the hint is set, because it also clears the hint.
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
    // Puts out the first panel too, in case it is still lit from the opening.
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
