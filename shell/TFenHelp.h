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
// The page to show for a language: its own when installed, else the English one (help is
// written in a few languages only), else its own path, which the caller reports missing.
QString PageAideDisponible(const QString& repProgramme, const QString& codeLangue);

class TFenHelp : public QDialog {
    Q_OBJECT
public:
    // repProgramme: the program folder, with or without its final "/".
    TFenHelp(QWidget* owner, const QString& codeLangue, const QString& repProgramme);

    void FormCreate();
    // The page opened at creation.
    QString Page() const { return m_page; }

    QTextBrowser* CppWebBrowserDisplayHelp = nullptr;
    QString langue;

private:
    QString m_repProgramme;
    QString m_page;
};
