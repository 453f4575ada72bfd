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
#include <libxml/xpath.h>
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
#include <string_view>
#include <vector>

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

struct LibereXPath {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

// The address a page gives as its next one (an element with rel="next"), "" when none.
QString lienSuivant(xmlDoc* page)
{
    std::unique_ptr<xmlXPathContext, LibereXPath> contexte(xmlXPathNewContext(page));
    if (!contexte)
        return QString();
    std::unique_ptr<xmlXPathObject, LibereXPath> lien(
        xmlXPathEvalExpression(BAD_CAST "string((//*[@rel = 'next'])[1]/@href)", contexte.get()));
    return lien && lien->type == XPATH_STRING && lien->stringval
               ? QString::fromUtf8(reinterpret_cast<const char*>(lien->stringval))
               : QString();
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
// sheet would write them, and the rest of the file, with one marker row in their place, is
// kept for libxslt. False for anything of another shape: that file goes through libxslt whole.
class LectureGrille {
public:
    LectureGrille(const QString& xml, const std::string& marqueur, const std::function<void(qint64)>& progression)
        : m_lecteur(xmlReaderForFile(QFile::encodeName(xml).constData(), nullptr, XML_PARSE_NONET)),
          m_taille(QFileInfo(xml).size()), m_marqueur(marqueur), m_progression(progression)
    {
    }

    bool lit()
    {
        if (!m_lecteur)
            return false;
        m_reste = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The rows' HTML is about three times their XML.
        m_lignes.reserve(size_t(m_taille) * 3);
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
                    m_reste += "<tgsp><t>" + m_marqueur + std::to_string(m_debuts.size()) + "</t></tgsp>";
                    m_debuts.push_back(m_lignes.size());
                    if (!ligne())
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
        m_debuts.push_back(m_lignes.size());
        // A grid without rows has nothing to gain.
        return r == 0 && pile.empty() && lignes > 1;
    }

    // The file with each row after the first replaced by a marker row: the marker, then the row's
    // number from 0.
    const std::string& reste() const { return m_reste; }
    size_t nbLignes() const { return m_debuts.size() - 1; }
    std::string_view ligneHTML(size_t i) const
    {
        return std::string_view(m_lignes).substr(m_debuts[i], m_debuts[i + 1] - m_debuts[i]);
    }

private:
    xmlTextReader* l() const { return m_lecteur.get(); }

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
        sortie += "<td>";
        ajouteTexteHTML(sortie, c(f.get()));
        const char* s = c(spf.get());
        if (*s == '+')
            sortie += "</td><td class=\"positif\">";
        else if (*s == '-')
            sortie += "</td><td class=\"negatif\">";
        else
            sortie += "</td><td>";
        ajouteTexteHTML(sortie, s);
        sortie += "</td>";
    }

    std::unique_ptr<xmlTextReader, LibereLecteur> m_lecteur;
    const qint64 m_taille;
    const std::string m_marqueur;
    const std::function<void(qint64)>& m_progression;
    std::string m_reste, m_lignes;
    std::vector<size_t> m_debuts;  // where each row's HTML starts in m_lignes, then its end
};

}  // namespace

QString NomPageHTML(const QString& xml)
{
    return (xml.endsWith(QLatin1String(".xml")) ? xml.chopped(4) : xml) + QStringLiteral(".html");
}

QString NomPageSuite(const QString& html, int numero)
{
    return (html.endsWith(QLatin1String(".html")) ? html.chopped(5) : html) + u'-' + QString::number(numero)
           + QStringLiteral(".html");
}

bool TransformationHTML::estPageSuivante(const QString& lien, const QString& html, int numero)
{
    return numero < kPagesMax && !lien.isEmpty() && lien == QFileInfo(NomPageSuite(html, numero + 1)).fileName();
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
    const std::string marqueur = "quorix-ligne-" + std::to_string(QRandomGenerator::global()->generate64()) + "-";
    LectureGrille lecture(xml, marqueur, Progression);
    if (!lecture.lit())
        return false;

    Messages messages;
    std::unique_ptr<xmlDoc, LibereDoc> doc(xmlReadMemory(lecture.reste().data(), int(lecture.reste().size()),
                                                         nomFichier(xml).constData(), nullptr, XML_PARSE_NONET));
    if (!doc)
        return false;
    // The sheet lays out its pages around the markers; each row then takes its marker's place.
    std::vector<QByteArray> pages;
    for (int k = 1;; ++k) {
        QByteArray page;
        QString suivante;
        if (!applique(f, doc.get(), xml, &page, QString(), k, &suivante))
            return false;
        pages.push_back(page);
        if (!estPageSuivante(suivante, html, k))
            break;
    }
    // Every row once, in the file's order, or the pages are not the ones expected: libxslt does it all.
    const QByteArray debut = QByteArray("<tr><td>") + marqueur.c_str(), fin = "</td></tr>";
    struct Place {
        qsizetype debut, fin;
    };
    std::vector<std::vector<Place>> places(pages.size());
    size_t attendue = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        const QByteArray& page = pages[k];
        for (qsizetype p = page.indexOf(debut); p >= 0; p = page.indexOf(debut, p + 1)) {
            qsizetype q = p + debut.size();
            size_t numero = 0;
            const qsizetype chiffres = q;
            while (q < page.size() && page[q] >= '0' && page[q] <= '9' && q - chiffres < 12)
                numero = numero * 10 + size_t(page[q++] - '0');
            if (q == chiffres || numero != attendue || page.mid(q, fin.size()) != fin)
                return false;
            places[k].push_back({p, q + fin.size()});
            ++attendue;
        }
    }
    if (attendue != lecture.nbLignes())
        return false;
    fait = true;
    size_t ligne = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        const QString cible = k == 0 ? html : NomPageSuite(html, int(k) + 1);
        QSaveFile sortie(cible);
        bool ok = sortie.open(QIODevice::WriteOnly);
        qsizetype ecrit = 0;
        for (const Place& place : places[k]) {
            const std::string_view l = lecture.ligneHTML(ligne++);
            ok = ok && sortie.write(pages[k].constData() + ecrit, place.debut - ecrit) == place.debut - ecrit
                 && sortie.write(l.data(), qint64(l.size())) == qint64(l.size());
            ecrit = place.fin;
        }
        ok = ok && sortie.write(pages[k].constData() + ecrit, pages[k].size() - ecrit) == pages[k].size() - ecrit;
        if (!ok || !sortie.commit()) {
            m_erreur = cible;
            return false;
        }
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

    for (int k = 1;; ++k) {
        QString suivante;
        if (!applique(f, doc.get(), xml, nullptr, k == 1 ? html : NomPageSuite(html, k), k, &suivante))
            return false;
        if (!estPageSuivante(suivante, html, k))
            return true;
    }
}

bool TransformationHTML::applique(xsltStylesheet* f, xmlDoc* doc, const QString& xml, QByteArray* page,
                                  const QString& html, int numeroPage, QString* suivante)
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
    // The first page as the sheet gives it alone; the next ones asked for by their number.
    const std::string numero = std::to_string(numeroPage);
    const char* parametres[] = {"page", numero.c_str(), nullptr};
    std::unique_ptr<xmlDoc, LibereDoc> resultat(
        xsltApplyStylesheetUser(f, doc, numeroPage > 1 ? parametres : nullptr, nullptr, nullptr, contexte.get()));
    if (!resultat || contexte->state != XSLT_STATE_OK) {
        m_erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte());
        return false;
    }
    if (suivante)
        *suivante = lienSuivant(resultat.get());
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
