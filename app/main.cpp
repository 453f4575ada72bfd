// The entry of mirlen: the splash for the configured time, then the main window and the loop.

#include "Configuration.h"
#include "EcritureSure.h"
#include "TApplicationQuorix.h"
#include "TFenPrinc.h"
#include "TSplashScreen.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

int Lance(TApplicationQuorix& application)
{
    // The start-up settings come from the program's own folder, whatever the current folder is.
    const QString repProgramme = QCoreApplication::applicationDirPath() + u'/';
    const ReglagesDemarrage reglages = LitReglagesDemarrage(repProgramme + QStringLiteral("quorix5.ini"));

    std::unique_ptr<TSplashScreen> splash;
    if (reglages.tempsSplash > 0) {
        splash = std::make_unique<TSplashScreen>(nullptr, reglages.topoTex, repProgramme);
        splash->show();
        splash->repaint();
        splash->Attends(reglages.tempsSplash);
    }

    auto fenetre = std::make_unique<TFenPrinc>(nullptr, repProgramme);
    if (splash) {
        splash->hide();
        splash.reset();
    }
    if (!fenetre->ErreurDemarrage().isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorix"), fenetre->ErreurDemarrage());
        return 0;
    }
    fenetre->showMaximized();
    // For the documentation: QUORIX_CAPTURE names a PNG file that receives the window's own
    // picture once it is up, and the program then ends.
    const QString capture = qEnvironmentVariable("QUORIX_CAPTURE");
    if (!capture.isEmpty())
        QTimer::singleShot(1500, fenetre.get(), [&fenetre, capture] {
            quorix::EcritImageSure(fenetre->grab().toImage(), capture, "PNG");
            QCoreApplication::quit();
        });
    application.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    TApplicationQuorix application(argc, argv);
    try {
        return Lance(application);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorix"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorix"), QString());
    }
    return 0;
}
