#include "TransformationHTML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

// libxml and libxslt report through global handlers: the messages of one call are collected.
class Messages {
public:
    Messages()
    {
        xmlSetGenericErrorFunc(this, &Messages::recoit);
        xsltSetGenericErrorFunc(this, &Messages::recoit);
    }
    ~Messages()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    QString texte() const { return m_texte.trimmed(); }

private:
    static void recoit(void* contexte, const char* format, ...)
    {
        char tampon[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(tampon, sizeof tampon, format, args);
        va_end(args);
        auto* moi = static_cast<Messages*>(contexte);
        if (moi->m_texte.size() < 4096)
            moi->m_texte += QString::fromUtf8(tampon);
    }
    QString m_texte;
};

struct LibereDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LibereContexte {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct LibereSecurite {
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};

QByteArray nomFichier(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// The href of the document's xml-stylesheet instruction, "" when it has none.
QString feuilleNommee(xmlDoc* doc)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"']*)[\"']"));
    for (xmlNode* n = doc->children; n; n = n->next) {
        if (n->type != XML_PI_NODE || !n->name
            || qstrcmp(reinterpret_cast<const char*>(n->name), "xml-stylesheet") != 0)
            continue;
        const auto m = href.match(QString::fromUtf8(reinterpret_cast<const char*>(n->content)));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

}  // namespace

QString NomPageHTML(const QString& xml)
{
    return (xml.endsWith(QLatin1String(".xml")) ? xml.chopped(4) : xml) + QStringLiteral(".html");
}

TransformationHTML::TransformationHTML()
{
    xmlInitParser();
}

TransformationHTML::~TransformationHTML()
{
    for (auto& [chemin, f] : m_feuilles)
        if (f)
            xsltFreeStylesheet(f);
}

_xsltStylesheet* TransformationHTML::feuille(const QString& chemin)
{
    const auto it = m_feuilles.find(chemin);
    if (it != m_feuilles.end())
        return it->second;
    Messages messages;
    xsltStylesheet* f = nullptr;
    if (QFileInfo(chemin).isFile())
        f = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(nomFichier(chemin).constData()));
    if (!f)
        m_erreur = QStringLiteral("%1 : %2").arg(chemin, messages.texte());
    m_feuilles[chemin] = f;
    return f;
}

bool TransformationHTML::Transforme(const QString& xml, const QString& html, const QString& parDefaut)
{
    m_erreur.clear();
    std::unique_ptr<xmlDoc, LibereDoc> doc;
    {
        Messages messages;
        doc.reset(xmlReadFile(nomFichier(xml).constData(), nullptr, XML_PARSE_NONET));
        if (!doc) {
            m_erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte());
            return false;
        }
    }
    const QString href = feuilleNommee(doc.get());
    QString chemin = href.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(xml).dir().filePath(href));
    if (!QFileInfo(chemin).isFile() && !parDefaut.isEmpty())
        chemin = parDefaut;
    if (chemin.isEmpty()) {
        m_erreur = xml + QStringLiteral(" : xml-stylesheet");
        return false;
    }
    xsltStylesheet* f = feuille(chemin);
    if (!f)
        return false;

    Messages messages;
    std::unique_ptr<xsltSecurityPrefs, LibereSecurite> securite(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(securite.get(), o, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, LibereContexte> contexte(xsltNewTransformContext(f, doc.get()));
    if (!contexte || xsltSetCtxtSecurityPrefs(securite.get(), contexte.get()) != 0) {
        m_erreur = xml + QStringLiteral(" : ") + messages.texte();
        return false;
    }
    std::unique_ptr<xmlDoc, LibereDoc> resultat(
        xsltApplyStylesheetUser(f, doc.get(), nullptr, nullptr, nullptr, contexte.get()));
    if (!resultat || contexte->state != XSLT_STATE_OK) {
        m_erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte());
        return false;
    }
    if (xsltSaveResultToFilename(nomFichier(html).constData(), resultat.get(), f, 0) < 0) {
        m_erreur = html;
        return false;
    }
    return true;
}
