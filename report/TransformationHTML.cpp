#include "TransformationHTML.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

// libxml and libxslt report through handlers of their own; libxslt keeps one for the whole
// process. One handler, installed once, hands each message to the collector of the call that
// the reporting thread is in, so that pages can be made on several threads.
class Messages {
public:
    Messages() : m_avant(s_courant)
    {
        static std::once_flag installe;
        std::call_once(installe, [] { xsltSetGenericErrorFunc(nullptr, &Messages::recoit); });
        // libxml's handler is the thread's own.
        xmlSetGenericErrorFunc(nullptr, &Messages::recoit);
        s_courant = this;
    }
    ~Messages() { s_courant = m_avant; }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    QString texte() const { return m_texte.trimmed(); }

private:
    static void recoit(void*, const char* format, ...)
    {
        Messages* moi = s_courant;
        if (!moi)
            return;
        char tampon[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(tampon, sizeof tampon, format, args);
        va_end(args);
        if (moi->m_texte.size() < 4096)
            moi->m_texte += QString::fromUtf8(tampon);
    }
    static inline thread_local Messages* s_courant = nullptr;
    Messages* const m_avant;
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
// The href of a processing instruction when it is an xml-stylesheet one, else "".
QString hrefFeuille(const xmlChar* nom, const xmlChar* contenu)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"']*)[\"']"));
    if (!nom || !contenu || qstrcmp(reinterpret_cast<const char*>(nom), "xml-stylesheet") != 0)
        return QString();
    const auto m = href.match(QString::fromUtf8(reinterpret_cast<const char*>(contenu)));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString feuilleNommee(xmlDoc* doc)
{
    for (xmlNode* n = doc->children; n; n = n->next) {
        const QString href = n->type == XML_PI_NODE ? hrefFeuille(n->name, n->content) : QString();
        if (!href.isEmpty())
            return href;
    }
    return QString();
}

// A sheet's path from the href of the page that names it.
QString cheminFeuille(const QString& xml, const QString& href)
{
    return QDir::cleanPath(QFileInfo(xml).dir().filePath(href));
}

struct LibereTexte {
    void operator()(xmlChar* t) const { xmlFree(t); }
};
struct LibereLecteur {
    void operator()(xmlTextReader* l) const { xmlFreeTextReader(l); }
};

const char* c(const xmlChar* s)
{
    return s ? reinterpret_cast<const char*>(s) : "";
}

// What libxslt's HTML output escapes in text: nothing else.
void ajouteTexteHTML(std::string& sortie, const char* s)
{
    for (; *s; ++s) {
        switch (*s) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        default: sortie += *s;
        }
    }
}

void ajouteTexteXML(std::string& sortie, const char* s, bool attribut)
{
    for (; *s; ++s) {
        switch (*s) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        case '"': sortie += attribut ? "&quot;" : "\""; break;
        // Kept as references, or the reading would make blanks of them.
        case '\t': sortie += attribut ? "&#9;" : "\t"; break;
        case '\n': sortie += attribut ? "&#10;" : "\n"; break;
        case '\r': sortie += "&#13;"; break;
        default: sortie += *s;
        }
    }
}

bool feuilleIntegree(const QString& chemin, const char* empreinte)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly)
           && QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() == empreinte;
}

// The href of the file's xml-stylesheet instruction, read from its prolog only.
QString feuilleDuProlog(const QString& xml)
{
    std::unique_ptr<xmlTextReader, LibereLecteur> l(
        xmlReaderForFile(QFile::encodeName(xml).constData(), nullptr, XML_PARSE_NONET));
    while (l && xmlTextReaderRead(l.get()) == 1) {
        const int type = xmlTextReaderNodeType(l.get());
        if (type == XML_READER_TYPE_ELEMENT)
            break;
        const QString href = type == XML_READER_TYPE_PROCESSING_INSTRUCTION
                                 ? hrefFeuille(xmlTextReaderConstName(l.get()), xmlTextReaderConstValue(l.get()))
                                 : QString();
        if (!href.isEmpty())
            return href;
    }
    return QString();
}

// One pass over a total specificities element: its rows after the first become HTML as the
// sheet would write them, handed on a few hundred at a time, and the rest of the file, with one
// marker row in their place, is kept for libxslt. At the second row, `debut` gets that rest as
// read so far, closed after the marker row, for the page's head to go out before the rows. False
// for anything of another shape: that file goes through libxslt whole.
class LectureGrille {
public:
    using Debut = std::function<bool(const std::string& provisoire)>;
    using Lignes = std::function<bool(const std::string& lignes)>;

    LectureGrille(const QString& xml, const std::string& marqueur, const std::function<void(qint64)>& progression,
                  Debut debut, Lignes ecrit)
        : m_lecteur(xmlReaderForFile(QFile::encodeName(xml).constData(), nullptr, XML_PARSE_NONET)),
          m_marqueur(marqueur), m_progression(progression), m_debut(std::move(debut)), m_ecrit(std::move(ecrit))
    {
    }

    bool lit()
    {
        if (!m_lecteur)
            return false;
        m_reste = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        m_lignes.reserve(kPaquet + (1 << 16));
        int contenus = 0, lignes = 0;
        std::vector<std::string> pile;
        int r;
        while ((r = xmlTextReaderRead(l())) == 1) {
            const int profondeur = xmlTextReaderDepth(l());
            switch (xmlTextReaderNodeType(l())) {
            case XML_READER_TYPE_ELEMENT: {
                const std::string nom = c(xmlTextReaderConstName(l()));
                if (profondeur == 0 && nom != "element")
                    return false;
                if (profondeur == 1 && nom == "contenu" && ++contenus > 1)
                    return false;
                if (profondeur == 2 && nom == "tgsp" && pile[1] == "contenu" && ++lignes > 1) {
                    if (lignes == 2) {
                        m_reste += "<tgsp><t>" + m_marqueur + "</t></tgsp>";
                        std::string provisoire = m_reste;
                        for (auto n = pile.rbegin(); n != pile.rend(); ++n)
                            provisoire += "</" + *n + '>';
                        if (!m_debut(provisoire))
                            return false;
                    }
                    if (!ligne())
                        return false;
                    if (m_lignes.size() >= kPaquet && !vide())
                        return false;
                    if (lignes % 4096 == 0 && m_progression)
                        m_progression(qint64(xmlTextReaderByteConsumed(l())));
                    break;
                }
                const bool vide = xmlTextReaderIsEmptyElement(l());
                m_reste += '<' + nom;
                while (xmlTextReaderMoveToNextAttribute(l()) == 1) {
                    m_reste += ' ';
                    m_reste += c(xmlTextReaderConstName(l()));
                    m_reste += "=\"";
                    ajouteTexteXML(m_reste, c(xmlTextReaderConstValue(l())), true);
                    m_reste += '"';
                }
                m_reste += vide ? "/>" : ">";
                if (!vide)
                    pile.push_back(nom);
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                m_reste += "</" + pile.back() + '>';
                pile.pop_back();
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                ajouteTexteXML(m_reste, c(xmlTextReaderConstValue(l())), false);
                break;
            case XML_READER_TYPE_CDATA:
                m_reste += "<![CDATA[";
                m_reste += c(xmlTextReaderConstValue(l()));
                m_reste += "]]>";
                break;
            case XML_READER_TYPE_PROCESSING_INSTRUCTION:
                m_reste += "<?";
                m_reste += c(xmlTextReaderConstName(l()));
                m_reste += ' ';
                m_reste += c(xmlTextReaderConstValue(l()));
                m_reste += "?>";
                break;
            case XML_READER_TYPE_COMMENT:
                m_reste += "<!--";
                m_reste += c(xmlTextReaderConstValue(l()));
                m_reste += "-->";
                break;
            default:
                // A document type, an entity: libxslt knows them.
                return false;
            }
        }
        // A grid without rows has nothing to gain.
        return r == 0 && pile.empty() && lignes > 1 && vide();
    }

    const std::string& reste() const { return m_reste; }

private:
    static constexpr size_t kPaquet = 1 << 20;

    xmlTextReader* l() const { return m_lecteur.get(); }
    bool vide()
    {
        const bool ok = m_lignes.empty() || m_ecrit(m_lignes);
        m_lignes.clear();
        return ok;
    }

    // The row's term (the text of its first t) and a pair of cells per c.
    bool ligne()
    {
        m_lignes += "<tr><td>";
        if (xmlTextReaderIsEmptyElement(l())) {
            m_lignes += "</td></tr>";
            return true;
        }
        const int base = xmlTextReaderDepth(l());
        std::string cellules;
        bool termeVu = false, dansTerme = false;
        int profondeurTerme = 0;
        for (;;) {
            if (xmlTextReaderRead(l()) != 1)
                return false;
            const int type = xmlTextReaderNodeType(l());
            const int profondeur = xmlTextReaderDepth(l());
            if (type == XML_READER_TYPE_END_ELEMENT && profondeur == base)
                break;
            if (dansTerme) {
                if (type == XML_READER_TYPE_END_ELEMENT && profondeur == profondeurTerme)
                    dansTerme = false;
                else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA
                         || type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE)
                    ajouteTexteHTML(m_lignes, c(xmlTextReaderConstValue(l())));
                else if (type != XML_READER_TYPE_ELEMENT && type != XML_READER_TYPE_END_ELEMENT
                         && type != XML_READER_TYPE_COMMENT && type != XML_READER_TYPE_PROCESSING_INSTRUCTION)
                    return false;
                continue;
            }
            if (type != XML_READER_TYPE_ELEMENT || profondeur != base + 1) {
                if (type == XML_READER_TYPE_ENTITY_REFERENCE || type == XML_READER_TYPE_DOCUMENT_TYPE)
                    return false;
                continue;
            }
            const char* nom = c(xmlTextReaderConstName(l()));
            if (std::strcmp(nom, "t") == 0 && !termeVu) {
                termeVu = true;
                dansTerme = !xmlTextReaderIsEmptyElement(l());
                profondeurTerme = profondeur;
            } else if (std::strcmp(nom, "c") == 0) {
                cellule(cellules);
            }
        }
        m_lignes += "</td>";
        m_lignes += cellules;
        m_lignes += "</tr>";
        return true;
    }

    void cellule(std::string& sortie) const
    {
        const std::unique_ptr<xmlChar, LibereTexte> f(xmlTextReaderGetAttribute(l(), BAD_CAST "f"));
        const std::unique_ptr<xmlChar, LibereTexte> spf(xmlTextReaderGetAttribute(l(), BAD_CAST "spf"));
        sortie += "<td class=\"nombre\">";
        ajouteTexteHTML(sortie, c(f.get()));
        const char* s = c(spf.get());
        if (*s == '+' || std::strcmp(s, "***") == 0)
            sortie += "</td><td class=\"nombre positif\">";
        else if (*s == '-')
            sortie += "</td><td class=\"nombre negatif\">";
        else
            sortie += "</td><td class=\"nombre\">";
        ajouteTexteHTML(sortie, s);
        sortie += "</td>";
    }

    std::unique_ptr<xmlTextReader, LibereLecteur> m_lecteur;
    const std::string m_marqueur;
    const std::function<void(qint64)>& m_progression;
    const Debut m_debut;
    const Lignes m_ecrit;
    std::string m_reste, m_lignes;
};

}  // namespace

QString NomPageHTML(const QString& xml)
{
    return (xml.endsWith(QLatin1String(".xml")) ? xml.chopped(4) : xml) + QStringLiteral(".html");
}

TransformationHTML::TransformationHTML()
{
    xmlInitParser();
}

void TransformationHTML::PrepareBibliotheques()
{
    xmlInitParser();
    xmlInitializeCatalog();
    xsltInit();
    xsltInitGlobals();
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
    bool fait = false;
    const bool ok = transformeGrille(xml, html, fait);
    if (fait)
        return ok;
    m_erreur.clear();
    return transformeDocument(xml, html, parDefaut);
}

bool TransformationHTML::transformeGrille(const QString& xml, const QString& html, bool& fait)
{
    const QString href = feuilleDuProlog(xml);
    if (QFileInfo(href).fileName() != QLatin1String("specif-totale.xsl"))
        return false;
    const QString chemin = cheminFeuille(xml, href);
    if (!feuilleIntegree(chemin, QUORIX_EMPREINTE_GRILLE)
        || !feuilleIntegree(QFileInfo(chemin).dir().filePath(QStringLiteral("commun.xsl")), QUORIX_EMPREINTE_COMMUN))
        return false;
    xsltStylesheet* f = feuille(chemin);
    if (!f)
        return false;
    const std::string marqueur = "quorix-lignes-" + std::to_string(QRandomGenerator::global()->generate64());
    const QByteArray ligne = QByteArray("<tr><td>") + marqueur.c_str() + "</td></tr>";
    // The page made from the file without its rows, cut at the marker row; -1 when the marker
    // is not there once (the page is not the one expected: libxslt does it all).
    const auto page = [&](const std::string& reste, QByteArray& resultat) -> qsizetype {
        Messages messages;
        std::unique_ptr<xmlDoc, LibereDoc> doc(
            xmlReadMemory(reste.data(), int(reste.size()), nomFichier(xml).constData(), nullptr, XML_PARSE_NONET));
        if (!doc || !applique(f, doc.get(), xml, &resultat))
            return -1;
        const qsizetype position = resultat.indexOf(ligne);
        return position < 0 || resultat.indexOf(ligne, position + 1) >= 0 ? -1 : position;
    };
    // The rows go to the file as they are made, after the head of the page that the rows read
    // so far give; the whole file must give that same head.
    QSaveFile sortie(html);
    QByteArray tete;
    bool ecrit = true;
    const auto ecris = [&](const char* octets, qint64 n) {
        ecrit = ecrit && sortie.write(octets, n) == n;
        return ecrit;
    };
    LectureGrille lecture(
        xml, marqueur, Progression,
        [&](const std::string& provisoire) {
            QByteArray resultat;
            const qsizetype position = page(provisoire, resultat);
            if (position < 0 || !sortie.open(QIODevice::WriteOnly))
                return false;
            tete = resultat.left(position);
            return ecris(tete.constData(), tete.size());
        },
        [&](const std::string& lignes) { return ecris(lignes.data(), qint64(lignes.size())); });
    const bool lu = lecture.lit();
    if (!ecrit) {
        m_erreur = html;
        fait = true;
        return false;
    }
    if (!lu)
        return false;
    QByteArray resultat;
    const qsizetype position = page(lecture.reste(), resultat);
    if (position != tete.size() || !resultat.startsWith(tete))
        return false;
    fait = true;
    const qsizetype apres = position + ligne.size();
    if (!ecris(resultat.constData() + apres, resultat.size() - apres) || !sortie.commit()) {
        m_erreur = html;
        return false;
    }
    return true;
}

bool TransformationHTML::transformeDocument(const QString& xml, const QString& html, const QString& parDefaut)
{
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
    QString chemin = href.isEmpty() ? QString() : cheminFeuille(xml, href);
    if (!QFileInfo(chemin).isFile() && !parDefaut.isEmpty())
        chemin = parDefaut;
    if (chemin.isEmpty()) {
        m_erreur = xml + QStringLiteral(" : xml-stylesheet");
        return false;
    }
    xsltStylesheet* f = feuille(chemin);
    if (!f)
        return false;

    return applique(f, doc.get(), xml, nullptr, html);
}

bool TransformationHTML::applique(xsltStylesheet* f, xmlDoc* doc, const QString& xml, QByteArray* page,
                                  const QString& html)
{
    Messages messages;
    std::unique_ptr<xsltSecurityPrefs, LibereSecurite> securite(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(securite.get(), o, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, LibereContexte> contexte(xsltNewTransformContext(f, doc));
    if (!contexte || xsltSetCtxtSecurityPrefs(securite.get(), contexte.get()) != 0) {
        m_erreur = xml + QStringLiteral(" : ") + messages.texte();
        return false;
    }
    std::unique_ptr<xmlDoc, LibereDoc> resultat(
        xsltApplyStylesheetUser(f, doc, nullptr, nullptr, nullptr, contexte.get()));
    if (!resultat || contexte->state != XSLT_STATE_OK) {
        m_erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte());
        return false;
    }
    if (page) {
        xmlChar* texte = nullptr;
        int longueur = 0;
        if (xsltSaveResultToString(&texte, &longueur, resultat.get(), f) < 0)
            return false;
        *page = QByteArray(reinterpret_cast<const char*>(texte), longueur);
        xmlFree(texte);
        return true;
    }
    if (xsltSaveResultToFilename(nomFichier(html).constData(), resultat.get(), f, 0) < 0) {
        m_erreur = html;
        return false;
    }
    return true;
}
