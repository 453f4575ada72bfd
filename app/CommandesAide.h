#pragma once
// The help command: the help pages opened with the user's program, and the help menu of the
// command's right click (the pages in the help window, the credits, the web links, the about box).

#include <QString>

class HoteCommandes;
class ImageCommande;
class QMenu;
struct ReglagesProgramme;

class CommandesAide {
public:
    // The references are the main window's: the settings of the run (its program folder, interface
    // language, settings and workspace) and its member that holds the help menu.
    CommandesAide(HoteCommandes& hote, const ReglagesProgramme& reglages, QMenu*& menu);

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
    const ReglagesProgramme& m_reglages;
    QMenu*& m_menu;
};
