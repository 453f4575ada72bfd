#pragma once
// The start-up picture with the version line, shown before the main window exists.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;

class TSplashScreen : public QDialog {
    Q_OBJECT
public:
    // repProgramme: the program folder, where the workspace's files are found.
    TSplashScreen(QWidget* owner, bool topoTex, const QString& repProgramme);

    QString LitVersion() const;
    // Lets the splash show for that time, the user-interface thread waiting; a click on the
    // picture closes it and ends the wait. True when the click came first.
    bool Attends(int32_t millisecondes);
    QLabel* LbVersion = nullptr;
    QLabel* ImageSplash = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void FormCreate();

    bool m_topoTex = false;
    QString m_repProgramme;
    QString m_repConfig;
};
