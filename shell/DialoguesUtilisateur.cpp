#include "DialoguesUtilisateur.h"

#include "Utilsq3.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

int DialoguesUtilisateur::ExecuteDialogue(QDialog& dialogue)
{
    return dialogue.exec();
}

QColor DialoguesUtilisateur::ChoixCouleur(QWidget* parent, const QColor& depart)
{
    return QColorDialog::getColor(depart, parent);
}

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

bool DialoguesUtilisateur::OuvreFichier(const QString& chemin)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

void DialoguesUtilisateur::Bip()
{
    QApplication::beep();
}

DialoguesUtilisateur& DialoguesUtilisateur::Standard()
{
    static DialoguesUtilisateur standard;
    return standard;
}
