#include "CommandesAide.h"

#include "Configuration.h"
#include "DialoguesUtilisateur.h"
#include "EspaceTravail.h"
#include "HoteCommandes.h"
#include "ImageCommande.h"
#include "TFenHelp.h"

#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

CommandesAide::CommandesAide(HoteCommandes& hote, const QString& repProgramme,
                             const QString& langueCourante, const std::unique_ptr<Configuration>& config,
                             const std::unique_ptr<EspaceTravail>& espace, QMenu*& menu)
    : m_hote(hote),
      m_repProgramme(repProgramme),
      m_langueCourante(langueCourante),
      m_config(config),
      m_espace(espace),
      m_menu(menu)
{
}

QString CommandesAide::LangueAide() const
{
    return m_langueCourante.isEmpty() && m_config ? m_config->langueInterface : m_langueCourante;
}

void CommandesAide::OuvrePages()
{
    const QString page = PageAideDisponible(m_repProgramme, LangueAide());
    if (!QFileInfo(page).isFile()) {
        m_hote.Signale(QStringLiteral("fichier introuvable : ") + page, true);
        return;
    }
    if (m_hote.Utilisateur().OuvreFichier(page))
        return;
    if (m_hote.Utilisateur().Question(m_hote.Proprietaire(), QStringLiteral("Quorix"),
                                      m_hote.Message(592) + page + u'\n' + m_hote.Message(664)))
        LitPage(page);
}

void CommandesAide::LitPage(const QString& page)
{
    TFenHelp fenetre(m_hote.Proprietaire(), LangueAide(), m_repProgramme);
    fenetre.MontrePage(page);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::ConstruitMenu(ImageCommande* image)
{
    QWidget* proprietaire = m_hote.Proprietaire();
    m_menu = new QMenu(proprietaire);
    m_menu->setObjectName(QStringLiteral("PopupMenuHelp"));
    // Offered on the help image's right click; its left click opens the same pages outside.
    if (image)
        image->MenuContextuel = [this](const QPoint& p) { m_menu->popup(p); };
}

void CommandesAide::AfficheAideEnLigne()
{
    TFenHelp fenetre(m_hote.Proprietaire(), LangueAide(), m_repProgramme);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::AfficheCredits(const QString& ancre)
{
    TFrmCredits fenetre(m_hote.Proprietaire(), LangueAide(), m_repProgramme, ancre);
    m_hote.ExecuteDialogueModal(fenetre);
}

void CommandesAide::AfficheAPropos()
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("About Quorix3"),
                      TexteAPropos(m_espace ? m_espace->LitFichierVersion() : QString()), QMessageBox::Ok,
                      m_hote.Proprietaire());
    boite.setObjectName(QStringLiteral("APropos"));
    boite.setTextFormat(Qt::RichText);
    m_hote.ExecuteDialogueModal(boite);
}
