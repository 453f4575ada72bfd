#pragma once
// The hourglass cursor for the length of a scope.

#include <QCursor>
#include <QGuiApplication>

class CurseurSablier {
public:
    CurseurSablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurSablier() { QGuiApplication::restoreOverrideCursor(); }
    CurseurSablier(const CurseurSablier&) = delete;
    CurseurSablier& operator=(const CurseurSablier&) = delete;
};
