/*
 * Answers the windows' requests with Qt's own modal dialogs and message boxes, each call returning
 * once the user has replied. Opening a file goes another way: it starts the desktop's opener as a
 * separate process and waits briefly in a local event loop to learn whether it failed, leaving it
 * to Qt when no such opener is found.
 */
#include "DialoguesUtilisateur.h"

#include "Utilsq3.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

int DialoguesUtilisateur::ExecuteDialogue(QDialog& dialogue)
{
    return dialogue.exec();
}

QColor DialoguesUtilisateur::ChoixCouleur(QWidget* parent, const QColor& depart)
{
    return QColorDialog::getColor(depart, parent);
}

// Goes through the virtual ChoixCouleur, so an override of that call answers here too. Only red,
// green and blue are carried back.
bool DialoguesUtilisateur::ChoisitCouleur(QWidget* parent, TCouleur& couleur)
{
    const QColor c = ChoixCouleur(parent, VersQColor(couleur));
    if (!c.isValid())
        return false;
    couleur = CouleurRGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    return true;
}

QString DialoguesUtilisateur::ChoixDossier(QWidget* parent, const QString& titre, const QString& depart)
{
    return QFileDialog::getExistingDirectory(parent, titre, depart);
}

QString DialoguesUtilisateur::ChoixFichierOuverture(QWidget* parent, const QString& titre, const QString& depart,
                                                    const QString& filtre)
{
    return QFileDialog::getOpenFileName(parent, titre, depart, filtre);
}

QString DialoguesUtilisateur::ChoixFichierEnregistrement(QWidget* parent, const QString& titre, const QString& propose,
                                                         const QString& filtre, const QString& suffixe)
{
    if (suffixe.isEmpty())
        return QFileDialog::getSaveFileName(parent, titre, propose, filtre);
    // The static dialog has no default suffix.
    QFileDialog dialogue(parent, titre, propose, filtre);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(suffixe);
    // An accepted dialog with no file selected counts as a cancel, which keeps first() off an
    // empty list.
    return dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty() ? dialogue.selectedFiles().first()
                                                                                        : QString();
}

void DialoguesUtilisateur::BoiteMessage(QWidget* parent, const QString& titre, const QString& texte, Boite genre)
{
    switch (genre) {
    case Boite::Information:
        QMessageBox::information(parent, titre, texte);
        break;
    case Boite::Avertissement:
        QMessageBox::warning(parent, titre, texte);
        break;
    case Boite::Erreur:
        QMessageBox::critical(parent, titre, texte);
        break;
    }
}

// Yes is the default button, so Enter accepts; any result other than Yes counts as a no.
bool DialoguesUtilisateur::Question(QWidget* parent, const QString& titre, const QString& texte)
{
    return QMessageBox::question(parent, titre, texte, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

bool DialoguesUtilisateur::OuvreFichier(const QString& chemin)
{
    // Qt starts the same opener but never hears how it ended: a browser that refused to run
    // (as root, without its sandbox) would pass for an open page.
    const QString ouvreur = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (ouvreur.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
    constexpr int kAttenteOuvreur = 2000;
    return LanceOuvreur(ouvreur, {chemin}, kAttenteOuvreur);
}

// The process outlives the wait, but the loop and the state are locals. The handlers that capture
// them take the loop as their context object, so Qt disconnects them when it is destroyed and a
// process ending later only deletes itself.
bool LanceOuvreur(const QString& programme, const QStringList& arguments, int attente)
{
    // Owned by the application, so that a browser still open outlives this call; with no pipe
    // to this program, it outlives the program too.
    auto* processus = new QProcess(QCoreApplication::instance());
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(processus, &QProcess::finished, processus, &QObject::deleteLater);
    enum { EnCours, Reussi, Echoue } etat = EnCours;
    QEventLoop boucle;
    QObject::connect(processus, &QProcess::finished, &boucle, [&](int code, QProcess::ExitStatus statut) {
        etat = statut == QProcess::NormalExit && code == 0 ? Reussi : Echoue;
        boucle.quit();
    });
    // Only a failed start is handled here, since finished() is not emitted for it: the state, the
    // deletion and the end of the wait must all be done by hand. A crash is followed by
    // finished(), whose handler judges it.
    QObject::connect(processus, &QProcess::errorOccurred, &boucle, [&](QProcess::ProcessError erreur) {
        if (erreur != QProcess::FailedToStart)
            return;
        etat = Echoue;
        processus->deleteLater();
        boucle.quit();
    });
    processus->start(programme, arguments);
    // The failure may be signalled during start() itself; quit() has no effect on a loop not yet
    // running, so entering it then would wait the whole delay for nothing.
    if (etat == EnCours) {
        QTimer::singleShot(attente, &boucle, &QEventLoop::quit);
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Still running when the delay expires counts as a success.
    return etat != Echoue;
}

void DialoguesUtilisateur::Bip()
{
    QApplication::beep();
}
