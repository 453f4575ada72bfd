#pragma once
// What the main window shows while it waits for a program of the tools folder: a timer samples
// its gauge (a timer fires only while the thread handles events, so only if the window stays
// live during the run) and the gauge's paints are counted. The program is made to take its time
// by a script that waits, then runs the installed one.

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QProgressBar>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace essai {

// Long enough that a loaded machine, which may leave the thread without a core for a few hundred
// milliseconds, still lets it handle events many times during the wait.
constexpr double kAttenteOutil = 1.5;

inline bool RalentitOutil(const QString& repUtils, const QString& nom, double secondes)
{
    const QString outil = repUtils + nom, installe = outil + QStringLiteral(".installe");
    if (!QFile::rename(outil, installe))
        return false;
    QFile f(outil);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\nsleep " + QByteArray::number(secondes) + "\nexec '" + installe.toUtf8() + "'\n");
    f.close();
    return QFile::setPermissions(outil, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class ObservateurJauge : public QObject {
public:
    explicit ObservateurJauge(QProgressBar* jauge) : m_jauge(jauge)
    {
        jauge->installEventFilter(this);
        connect(&m_minuterie, &QTimer::timeout, this, [this] {
            ++tops;
            valeurs.insert(m_jauge->value());
        });
        m_minuterie.start(10);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++peintures;
        return false;
    }
    // After a command that waited kAttenteOutil for its program: the thread handled events
    // every 30 ms or so, the gauge moved and was painted, and it is back at its start.
    void VerifieAttenteVivante() const
    {
        EXPECT_GE(tops, 5);
        EXPECT_GE(valeurs.size(), 3u);
        EXPECT_GE(peintures, 2);
        EXPECT_EQ(m_jauge->value(), m_jauge->minimum());
    }

    int tops = 0, peintures = 0;
    std::set<int> valeurs;

private:
    QProgressBar* m_jauge;
    QTimer m_minuterie;
};

}  // namespace essai
