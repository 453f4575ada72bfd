/*
 * Catches exceptions that escape the delivery of an event and sends them to one reporting routine,
 * which calls the installed handler or shows a critical message box.
 */
#include "TApplicationQuorix.h"

#include <QMessageBox>

#include <exception>

TApplicationQuorix::TApplicationQuorix(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TApplicationQuorix::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        SignaleException(destinataire, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        SignaleException(destinataire, QString());
    }
    // The event counts as not handled, and the event loop goes on.
    return false;
}

void TApplicationQuorix::SignaleException(QObject* source, const QString& message)
{
    if (GestionnaireExceptions)
        GestionnaireExceptions(source, message);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Quorix"), TexteException(message, source));
}

QString TexteException(const QString& message, const QObject* source)
{
    // A null source leaves the class name empty; "boom" from a QWidget gives "boom
    // classnameQWidget".
    const QString classe = source ? QString::fromLatin1(source->metaObject()->className()) : QString();
    return message + QStringLiteral(" classname") + classe;
}
