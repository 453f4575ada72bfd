#pragma once
// The HTML pages of a saved report: browsers no longer apply XSL style sheets to local XML
// files, so each XML page is also transformed at save time, through the style sheet it names,
// into an HTML page beside it. Each sheet is compiled once per save.

#include <QString>

#include <functional>
#include <map>

struct _xmlDoc;
struct _xsltStylesheet;

class TransformationHTML {
public:
    TransformationHTML();
    ~TransformationHTML();
    // libxml and libxslt set up their globals (the catalog's lock among them) on first use,
    // which is not safe from several threads at once: called on one thread before pages are
    // made on several.
    static void PrepareBibliotheques();
    TransformationHTML(const TransformationHTML&) = delete;
    TransformationHTML& operator=(const TransformationHTML&) = delete;

    // Transforms the XML file through the sheet of its xml-stylesheet instruction (relative to
    // the file) into `html`; a page whose sheet is not there takes `parDefaut`. A sheet that cuts
    // a long page into several names the next one with rel="next" (NomPageSuite), and is given
    // the parameter "page" (2, 3, ...) for it. The sheets may read local files (document()) but
    // neither write files nor reach the network. False when the file, its sheet or the
    // transformation fails; erreur() then says why.
    bool Transforme(const QString& xml, const QString& html, const QString& parDefaut = QString());
    QString erreur() const { return m_erreur; }

    // Called every few thousand rows of a long page, with the bytes of its file read so far.
    std::function<void(qint64)> Progression;

private:
    _xsltStylesheet* feuille(const QString& chemin);
    // The total specificities grid, whose millions of cells libxslt takes seconds over: its rows
    // are written here while its sheets are the program's own. `fait` false: not such a page.
    bool transformeGrille(const QString& xml, const QString& html, bool& fait);
    bool transformeDocument(const QString& xml, const QString& html, const QString& parDefaut);
    // Page `numeroPage` of `doc` into `page`, or into the file `html` when `page` is null; the
    // address it gives as the next one into `suivante`; why it failed into `erreur`. Safe on
    // several threads at once, each over a document of its own.
    static bool applique(_xsltStylesheet* f, _xmlDoc* doc, const QString& xml, QByteArray* page, const QString& html,
                         int numeroPage, QString* suivante, QString& erreur);
    // Whether `lien` names the page after page `numero` of `html` (a sheet can name no other).
    static bool estPageSuivante(const QString& lien, const QString& html, int numero);
    static constexpr int kPagesMax = 10000;

    std::map<QString, _xsltStylesheet*> m_feuilles;  // by absolute path; null: failed to compile
    QString m_erreur;
};

// The page name of an XML page: the same name ending in ".html".
QString NomPageHTML(const QString& xml);
// Page `numero` (2, 3, ...) of a page cut into several: "elementN.html" gives "elementN-2.html".
QString NomPageSuite(const QString& html, int numero);
