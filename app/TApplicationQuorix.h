#pragma once
// The application object of mirlen: the last resort for an exception that reaches the
// message loop, which goes to the handler the main window installs.

#include <QApplication>
#include <QString>

#include <functional>

class TApplicationQuorix : public QApplication {
    Q_OBJECT
public:
    TApplicationQuorix(int& argc, char** argv);

    bool notify(QObject* destinataire, QEvent* evenement) override;

    // The object that raised it and the exception's message ("" for a thrown non-exception).
    using Gestionnaire = std::function<void(QObject* source, const QString& message)>;
    static inline Gestionnaire GestionnaireExceptions;

    // Without an installed handler: the standard error box.
    static void SignaleException(QObject* source, const QString& message);
};

// The text of the error box: the message, " classname", then the class name of the source.
QString TexteException(const QString& message, const QObject* source);
