#pragma once
// The help command: the help pages opened with the user's program, and the help menu of the
// command's right click (the pages in the help window, the credits, the web links, the about box).

#include <QString>

#include <memory>

class Configuration;
class EspaceTravail;
class HoteCommandes;
class ImageCommande;
class QMenu;

class CommandesAide {
public:
    // The references are the main window's: its program folder, its interface language ("" until
    // one is chosen), its settings and workspace (null until the start-up made them) and its
    // member that holds the help menu.
    CommandesAide(HoteCommandes& hote, const QString& repProgramme,
                  const QString& langueCourante, const std::unique_ptr<Configuration>& config,
                  const std::unique_ptr<EspaceTravail>& espace, QMenu*& menu);

    // The language code of the help pages: the current language, else the configured one.
    QString LangueAide() const;
    // The help pages in the user's browser; where none takes them, the user may read them in the
    // program's own reader.
    void OuvrePages();
    // A page in the program's own reader, modally.
    void LitPage(const QString& page);
    // The menu, empty, offered on the right click of the command's image (when there is one); the
    // command table gives its items.
    void ConstruitMenu(ImageCommande* image);
    void AfficheAideEnLigne();
    // The credits window, opened at an anchor of its page (none: its top).
    void AfficheCredits(const QString& ancre);
    void AfficheAPropos();

private:
    HoteCommandes& m_hote;
    const QString& m_repProgramme;
    const QString& m_langueCourante;
    const std::unique_ptr<Configuration>& m_config;
    const std::unique_ptr<EspaceTravail>& m_espace;
    QMenu*& m_menu;
};
