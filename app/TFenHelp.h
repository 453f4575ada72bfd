#pragma once
// The on-line help: the installed HTML pages of the interface language, shown in the program's
// own browser (no script runs), and the path of those pages, which the help command opens in the
// user's browser too.

#include <QDialog>
#include <QString>

class QTextBrowser;

// The help's first page for a language code: <program folder>aide/html/<code in lower case>/index.html.
// Found from the program folder, never from the current folder.
QString CheminPageAide(const QString& repProgramme, const QString& codeLangue);
// The page to show for a language: its own when installed, else the English one (the debugging
// language has no pages), else its own path, which the caller reports missing.
QString PageAideDisponible(const QString& repProgramme, const QString& codeLangue);
// The credits page of a language, <program folder>aide/credits/credits.<code in lower case>.htm,
// or the English one when the language has none; the same fallback as the help pages.
QString PageCreditsDisponible(const QString& repProgramme, const QString& codeLangue);

class TFenHelp : public QDialog {
    Q_OBJECT
public:
    // repProgramme: the program folder, with or without its final "/".
    TFenHelp(QWidget* owner, const QString& codeLangue, const QString& repProgramme);

    void FormCreate();
    // The page shown: the help's first one from its creation on, until another is shown.
    QString Page() const { return m_page; }
    void MontrePage(const QString& page);

    QTextBrowser* CppWebBrowserDisplayHelp = nullptr;
    QString langue;

private:
    QString m_repProgramme;
    QString m_page;
};

// The credits: who made the program and what it is built on, with the addresses of those
// projects (anchor "liens", which the web-links item opens).
class TFrmCredits : public QDialog {
    Q_OBJECT
public:
    TFrmCredits(QWidget* owner, const QString& codeLangue, const QString& repProgramme,
                const QString& ancre = QString());

    QString Page() const { return m_page; }

    QTextBrowser* CreditsHTML = nullptr;

private:
    QString m_page;
};

// The about box's text: the program's name, its version and the libraries it runs on.
QString TexteAPropos(const QString& version);
