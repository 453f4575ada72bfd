/*
 * Shows a frameless start-up picture with the version line, and can hold the calling thread while
 * it is displayed. The constructor puts up a drawn picture first, then FormCreate centres the
 * window and swaps in the installed picture if it loads. Attends keeps events flowing, so that a
 * click can close the window and end the wait.
 */
#include "TSplashScreen.h"

#include "TexteUtf8.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>

namespace {

// Stands for the picture the program ships when the installed one is missing.
QPixmap imageParDefaut()
{
    QPixmap p(410, 269);
    p.fill(QColor(255, 251, 240));
    QPainter g(&p);
    g.setPen(QColor(0, 83, 251));
    QFont f = g.font();
    f.setPixelSize(56);
    f.setBold(true);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Quorix"));
    return p;
}

}  // namespace

TSplashScreen::TSplashScreen(QWidget* owner, bool topoTex, const QString& repProgramme)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_topoTex(topoTex), m_repProgramme(repProgramme)
{
    setWindowTitle(QStringLiteral("SplashScreen"));
    setFixedSize(421, 290);
    // The folder is joined as it stands, so repProgramme must end with a separator. Set before
    // LitVersion, which reads version.txt from there.
    m_repConfig = m_repProgramme + QStringLiteral("Q5Workspace/config/profond/");

    ImageSplash = new QLabel(this);
    ImageSplash->setGeometry(3, 23, 410, 269 - 23 + 3);
    ImageSplash->setScaledContents(true);
    ImageSplash->setPixmap(imageParDefaut());

    auto* marque = new QLabel(QStringLiteral("Quorix"), this);
    marque->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    marque->move(8, 270);

    LbVersion = new QLabel(this);
    LbVersion->setStyleSheet(QStringLiteral("color: blue; font-style: italic; font-size: 13px; background: transparent;"));
    LbVersion->setText(QStringLiteral("version ") + LitVersion());
    LbVersion->adjustSize();
    LbVersion->move(307, 272);
    FormCreate();
}

QString TSplashScreen::LitVersion() const
{
    QStringList lignes;
    // A file that is unreadable or empty gives an empty string, and the label then shows only the
    // word version.
    if (!quorix::LitPremieresLignes(m_repConfig + QStringLiteral("version.txt"), 1, lignes) || lignes.isEmpty())
        return {};
    return lignes.first();
}

void TSplashScreen::FormCreate()
{
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        // Relies on the fixed size set earlier: on a 1920 by 1080 screen the 421 by 290 window
        // goes to 750, 395.
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
    const QString image = m_repProgramme + QStringLiteral("Q5Workspace/bin/illustrations/splash5.bmp");
    if (QFileInfo::exists(image)) {
        QPixmap p(image);
        // A file that exists but cannot be decoded leaves the drawn picture in place.
        if (!p.isNull())
            ImageSplash->setPixmap(p);
    }
}

void TSplashScreen::mousePressEvent(QMouseEvent*)
{
    // A click anywhere on the picture closes the splash.
    close();
}

bool TSplashScreen::Attends(int32_t millisecondes)
{
    QElapsedTimer attente;
    attente.start();
    // The window must be shown beforehand, as a hidden one ends the wait at once with true. The
    // short sleep keeps the loop from occupying the processor.
    while (isVisible() && attente.elapsed() < millisecondes) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return !isVisible();
}
