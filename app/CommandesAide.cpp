/*
 * Opens the help pages, the credits and the about box in the interface language. OuvrePages first
 * hands the page to the user's own program and falls back on the built-in reader, LitPage, if the
 * user agrees. The windows are local objects run modally through the host, so each is gone when
 * its method returns. Only the menu lasts, held in the main window's member.
 */
#include "CommandesAide.h"

#include "DialoguesUtilisateur.h"
#include "HoteCommandes.h"
#include "ImageCommande.h"
#include "ReglagesProgramme.h"
#include "TFenHelp.h"

#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

CommandesAide::CommandesAide(HoteCommandes& hote, const ReglagesProgramme& reglages, QMenu*& menu)
    : m_hote(hote), m_reglages(reglages), m_menu(menu)
{
}

QString CommandesAide::LangueAide() const
{
    const QString& langue = m_reglages.langueCourante;
    // An empty current language gives way to the configured one; without a configuration either,
    // the result is empty. With "fr" configured and "en" current, the answer is "en".
    return langue.isEmpty() && m_reglages.config ? m_reglages.config->langueInterface : langue;
}

void CommandesAide::OuvrePages()
{
    const QString page = PageAideDisponible(m_reglages.repProgramme, LangueAide());
    // isFile also turns down a folder of that name, so the user gets the message with the path
    // instead of a failed opening.
    if (!QFileInfo(page).isFile()) {
        m_hote.Signale(QStringLiteral("fichier introuvable : ") + page, true);
        return;
    }
    if (m_hote.Utilisateur().OuvreFichier(page))
        return;
    // Reached only when the outside program did not take the page; a refusal here ends the command
    // without showing anything.
    if (m_hote.Utilisateur().Question(m_hote.Proprietaire(), QStringLiteral("Quorix"),
                                      m_hote.Message(592) + page + u'\n' + m_hote.Message(664)))
        LitPage(page);
}

void CommandesAide::LitPage(const QString& page)
{
    TFenHelp fenetre(m_hote.Proprietaire(), LangueAide(), m_reglages.repProgramme);
    fenetre.MontrePage(page);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::ConstruitMenu(ImageCommande* image)
{
    QWidget* proprietaire = m_hote.Proprietaire();
    // The owner widget is the menu's Qt parent and deletes it; m_menu only refers to the main
    // window's pointer, which the right-click handler reads at the moment of the click.
    m_menu = new QMenu(proprietaire);
    m_menu->setObjectName(QStringLiteral("PopupMenuHelp"));
    // Offered on the help image's right click; its left click opens the same pages outside.
    if (image)
        image->MenuContextuel = [this](const QPoint& p) { m_menu->popup(p); };
}

void CommandesAide::AfficheAideEnLigne()
{
    TFenHelp fenetre(m_hote.Proprietaire(), LangueAide(), m_reglages.repProgramme);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::AfficheCredits(const QString& ancre)
{
    TFrmCredits fenetre(m_hote.Proprietaire(), LangueAide(), m_reglages.repProgramme, ancre);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::AfficheAPropos()
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("About Quorix3"),
                      TexteAPropos(m_reglages.espace ? m_reglages.espace->LitFichierVersion() : QString()),
                      QMessageBox::Ok, m_hote.Proprietaire());
    boite.setObjectName(QStringLiteral("APropos"));
    // Set explicitly so that Qt reads the text as markup instead of guessing its format from the
    // content.
    boite.setTextFormat(Qt::RichText);
    m_hote.ExecuteDialogueModal(boite);
}
