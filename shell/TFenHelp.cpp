/*
 * Finds the help page for a language and shows it in a text browser filling the dialog. The
 * constructor sets the size and then calls FormCreate, which loads the page or puts a short notice
 * in its place.
 */
#include "TFenHelp.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString CheminPageAide(const QString& repProgramme, const QString& codeLangue)
{
    QString dossier = repProgramme;
    // Accepts the folder in both forms: "/opt/q" and "/opt/q/" with "FR" both give
    // "/opt/q/aide/html/fr/index.html".
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier + QStringLiteral("aide/html/") + codeLangue.toLower() + QStringLiteral("/index.html");
}

QString PageAideDisponible(const QString& repProgramme, const QString& codeLangue)
{
    const QString page = CheminPageAide(repProgramme, codeLangue);
    if (QFileInfo(page).isFile())
        return page;
    const QString anglais = CheminPageAide(repProgramme, QStringLiteral("EN"));
    return QFileInfo(anglais).isFile() ? anglais : page;
}

TFenHelp::TFenHelp(QWidget* owner, const QString& codeLangue, const QString& repProgramme)
    : QDialog(owner), langue(codeLangue), m_repProgramme(repProgramme)
{
    setObjectName(QStringLiteral("FenHelp"));
    setWindowTitle(QStringLiteral("Aide Quorix 3"));
    CppWebBrowserDisplayHelp = new QTextBrowser(this);
    CppWebBrowserDisplayHelp->setObjectName(QStringLiteral("CppWebBrowserDisplayHelp"));
    // Pages of the web go to the user's browser; the help's own pages open here.
    CppWebBrowserDisplayHelp->setOpenExternalLinks(true);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(CppWebBrowserDisplayHelp);
    // 834 x 797, but never taller or wider than the screen leaves room for.
    QSize taille(834, 797);
    // Without an owner the primary screen is used, and it can be null. With 1280 x 720 available,
    // the limit is 1264 x 672 and the dialog becomes 834 x 672.
    if (const QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(16, 48));
    resize(taille);
    FormCreate();
}

void TFenHelp::FormCreate()
{
    m_page = PageAideDisponible(m_repProgramme, langue);
    if (QFileInfo(m_page).isFile()) {
        CppWebBrowserDisplayHelp->setSource(QUrl::fromLocalFile(m_page));
    } else {
        // The path is escaped because a folder name may contain "&" or "<", which would be read as
        // HTML.
        CppWebBrowserDisplayHelp->setHtml(QStringLiteral("<p>fichier introuvable : %1</p>").arg(m_page.toHtmlEscaped()));
    }
}
