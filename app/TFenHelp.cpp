/*
 * Shows the installed help and credits pages in two small browser dialogs and supplies the text of
 * the about box. Page paths are built from the program folder and the language code, with English
 * as the fallback, and both dialogs share the same functions for finding a page, making the
 * browser and loading it. A page that is not installed is reported inside the browser, not in a
 * message box.
 */
#include "TFenHelp.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>

namespace {

QString DossierProgramme(const QString& repProgramme)
{
    // Accepts both forms of the folder: "/opt/q" and "/opt/q/" give "/opt/q/".
    return repProgramme.endsWith(u'/') ? repProgramme : repProgramme + u'/';
}

QString CheminPageCredits(const QString& repProgramme, const QString& codeLangue)
{
    return DossierProgramme(repProgramme) + QStringLiteral("aide/credits/credits.") + codeLangue.toLower()
           + QStringLiteral(".htm");
}

// The language's own page when installed, else the English one, else the language's path.
QString PageDisponible(QString (*chemin)(const QString&, const QString&), const QString& repProgramme,
                       const QString& codeLangue)
{
    // The path builder is passed in, so help and credits pages follow one fallback rule. For "FR"
    // the French file is tried, then the "EN" one; if neither exists, the French path is returned
    // and Affiche names it.
    const QString page = chemin(repProgramme, codeLangue);
    if (QFileInfo(page).isFile())
        return page;
    const QString anglais = chemin(repProgramme, QStringLiteral("EN"));
    return QFileInfo(anglais).isFile() ? anglais : page;
}

// A browser window of the help, never larger than the screen leaves room for.
QTextBrowser* NavigateurDialogue(QDialog* d, QWidget* owner, const QString& nom, QSize taille)
{
    auto* navigateur = new QTextBrowser(d);
    navigateur->setObjectName(nom);
    // Pages of the web go to the user's browser; the help's own pages open here.
    navigateur->setOpenExternalLinks(true);
    auto* disposition = new QVBoxLayout(d);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(navigateur);
    if (const QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(16, 48));
    // The size was first limited to the free screen area less 16 by 48 pixels: with 1366 by 768
    // available, 834 by 797 becomes 834 by 720.
    d->resize(taille);
    return navigateur;
}

void Affiche(QTextBrowser* navigateur, const QString& page, const QString& ancre = QString())
{
    if (QFileInfo(page).isFile()) {
        QUrl url = QUrl::fromLocalFile(page);
        // The anchor is set as the URL's fragment, apart from the file path, so the file test
        // above sees the plain path.
        if (!ancre.isEmpty())
            url.setFragment(ancre);
        navigateur->setSource(url);
    } else {
        // The path is escaped because it goes into HTML, where a "<" or "&" in a folder name would
        // be read as markup.
        navigateur->setHtml(QStringLiteral("<p>fichier introuvable : %1</p>").arg(page.toHtmlEscaped()));
    }
}

}  // namespace

QString CheminPageAide(const QString& repProgramme, const QString& codeLangue)
{
    return DossierProgramme(repProgramme) + QStringLiteral("aide/html/") + codeLangue.toLower()
           + QStringLiteral("/index.html");
}

QString PageAideDisponible(const QString& repProgramme, const QString& codeLangue)
{
    return PageDisponible(CheminPageAide, repProgramme, codeLangue);
}

QString PageCreditsDisponible(const QString& repProgramme, const QString& codeLangue)
{
    return PageDisponible(CheminPageCredits, repProgramme, codeLangue);
}

TFenHelp::TFenHelp(QWidget* owner, const QString& codeLangue, const QString& repProgramme)
    : QDialog(owner), langue(codeLangue), m_repProgramme(repProgramme)
{
    setObjectName(QStringLiteral("FenHelp"));
    setWindowTitle(QStringLiteral("Aide Quorix 3"));
    CppWebBrowserDisplayHelp = NavigateurDialogue(this, owner, QStringLiteral("CppWebBrowserDisplayHelp"), QSize(834, 797));
    // Needs the browser made just above, since it loads the first page into it.
    FormCreate();
}

void TFenHelp::FormCreate()
{
    MontrePage(PageAideDisponible(m_repProgramme, langue));
}

void TFenHelp::MontrePage(const QString& page)
{
    // Stored before loading, so Page() gives the requested path even when the file is missing.
    m_page = page;
    Affiche(CppWebBrowserDisplayHelp, m_page);
}

TFrmCredits::TFrmCredits(QWidget* owner, const QString& codeLangue, const QString& repProgramme, const QString& ancre)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmCredits"));
    setWindowTitle(QStringLiteral("Credits"));
    CreditsHTML = NavigateurDialogue(this, owner, QStringLiteral("CreditsHTML"), QSize(640, 600));
    m_page = PageCreditsDisponible(repProgramme, codeLangue);
    Affiche(CreditsHTML, m_page, ancre);
}

QString TexteAPropos(const QString& version)
{
    // The Qt version is that of the library running now; those of libxml2 and libxslt come from
    // the headers used to build. The single arg call fills all the markers at once, so a "%2"
    // inside the version text is left as it is.
    return QStringLiteral("<p><b>Quorix %1</b></p>"
                          "<p>Qt %2, libxml2 %3, libxslt %4, C++20</p>")
        .arg(version.toHtmlEscaped(), QString::fromLatin1(qVersion()), QStringLiteral(LIBXML_DOTTED_VERSION),
             QStringLiteral(LIBXSLT_DOTTED_VERSION));
}
