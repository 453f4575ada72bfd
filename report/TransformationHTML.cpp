#include "TransformationHTML.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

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

#include <algorithm>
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

// The first pass over a total specificities element, a scan of its markup that parses nothing:
// the file as it stands with each row after the first replaced by a marker row (the marker, then
// the row's number from 0), for libxslt to lay out the pages around. It reads the file in blocks,
// so that only the rest of the file sits in memory. The second pass, a parser, checks the file;
// false here for anything of another shape: that file goes through libxslt whole.
class EsquisseGrille {
public:
    EsquisseGrille(const QString& xml, const std::string& marqueur, const std::function<void(qint64)>& progression)
        : m_fichier(xml), m_marqueur(marqueur), m_progression(progression)
    {
    }

    bool lit()
    {
        if (!m_fichier.open(QIODevice::ReadOnly))
            return false;
        int profondeur = 0, saut = -1, contenus = 0;  // saut: the depth of the row being passed over
        size_t lignes = 0;
        bool racine = false, dansContenu = false;
        for (;;) {
            const size_t texte = trouve("<", 0);
            if (saut < 0)
                m_reste.append(m_tampon, m_pos, texte == npos ? m_tampon.size() - m_pos : texte);
            if (texte == npos)
                break;
            m_pos += texte;
            size_t fin;
            if (commencePar("<!--"))
                fin = termine("-->", 4);
            else if (commencePar("<![CDATA["))
                fin = termine("]]>", 9);
            else if (commencePar("<!"))
                return false;  // a document type: libxslt knows them
            else if (commencePar("<?"))
                fin = termine("?>", 2);
            else if (commencePar("</")) {
                fin = termine(">", 2);
                if (fin == npos || --profondeur < 0)
                    return false;
                if (saut >= 0) {
                    m_pos += fin;
                    if (profondeur == saut)
                        saut = -1;
                    continue;
                }
            } else {
                fin = finBalise();
                if (fin == npos)
                    return false;
                const bool vide = m_tampon[m_pos + fin - 2] == '/';
                if (saut < 0) {
                    const std::string_view nom = nomBalise(fin);
                    if (profondeur == 0 && (racine || nom != "element"))
                        return false;
                    racine = true;
                    if (profondeur == 1) {
                        dansContenu = nom == "contenu";
                        if (dansContenu && ++contenus > 1)
                            return false;
                    }
                    if (profondeur == 2 && dansContenu && nom == "tgsp" && ++lignes > 1) {
                        m_reste += "<tgsp><t>" + m_marqueur + std::to_string(lignes - 2) + "</t></tgsp>";
                        if (!vide)
                            saut = profondeur;
                        m_pos += fin;
                        profondeur += !vide;
                        if (lignes % 4096 == 0 && m_progression)
                            m_progression(m_lus - qint64(m_tampon.size() - m_pos));
                        continue;
                    }
                }
                profondeur += !vide;
            }
            if (fin == npos)
                return false;
            if (saut < 0)
                m_reste.append(m_tampon, m_pos, fin);
            m_pos += fin;
        }
        m_nbLignes = lignes > 0 ? lignes - 1 : 0;
        // A grid without rows has nothing to gain.
        return racine && profondeur == 0 && saut < 0 && m_nbLignes > 0 && m_fichier.error() == QFileDevice::NoError;
    }

    const std::string& reste() const { return m_reste; }
    size_t nbLignes() const { return m_nbLignes; }

private:
    static constexpr size_t npos = std::string::npos;
    static constexpr qint64 kBloc = 1 << 20;

    // Drops what was read and adds the next block; false at the end of the file.
    bool remplit()
    {
        m_tampon.erase(0, m_pos);
        m_pos = 0;
        const size_t avant = m_tampon.size();
        m_tampon.resize(avant + size_t(kBloc));
        const qint64 n = m_fichier.read(m_tampon.data() + avant, kBloc);
        m_tampon.resize(avant + size_t(std::max<qint64>(n, 0)));
        m_lus += std::max<qint64>(n, 0);
        return n > 0;
    }

    // Where `motif` starts from `depuis`, both counted from the reading place; npos when the file
    // has no more of it.
    size_t trouve(std::string_view motif, size_t depuis)
    {
        for (;;) {
            const size_t p = std::string_view(m_tampon).substr(m_pos).find(motif, depuis);
            if (p != npos)
                return p;
            depuis = std::max(depuis, (m_tampon.size() - m_pos) - std::min(m_tampon.size() - m_pos, motif.size() - 1));
            if (!remplit())
                return npos;
        }
    }

    bool commencePar(std::string_view debut)
    {
        while (m_tampon.size() - m_pos < debut.size())
            if (!remplit())
                return false;
        return std::string_view(m_tampon).substr(m_pos, debut.size()) == debut;
    }

    // The length of a construct that ends with `fin`, searched from `depuis`; npos when unclosed.
    size_t termine(std::string_view fin, size_t depuis)
    {
        const size_t p = trouve(fin, depuis);
        return p == npos ? npos : p + fin.size();
    }

    // The length of the start tag at the reading place: to its '>', quoted values passed over.
    size_t finBalise()
    {
        char guillemet = 0;
        for (size_t i = 1;; ++i) {
            if (m_pos + i >= m_tampon.size() && !remplit())
                return npos;
            const char ch = m_tampon[m_pos + i];
            if (guillemet)
                guillemet = ch == guillemet ? 0 : guillemet;
            else if (ch == '"' || ch == '\'')
                guillemet = ch;
            else if (ch == '>')
                return i + 1;
        }
    }

    std::string_view nomBalise(size_t longueur) const
    {
        const std::string_view balise = std::string_view(m_tampon).substr(m_pos + 1, longueur - 2);
        return balise.substr(0, balise.find_first_of(" \t\r\n/"));
    }

    QFile m_fichier;
    const std::string m_marqueur;
    const std::function<void(qint64)>& m_progression;
    std::string m_tampon;  // the file from the reading place m_pos on, as far as it was read
    size_t m_pos = 0;
    qint64 m_lus = 0;
    std::string m_reste;
    size_t m_nbLignes = 0;
};

// The second pass: the rows after the first, one after another, as the sheet would write them,
// read by libxml's parser, which checks the whole file on the way.
class LignesGrille {
public:
    LignesGrille(const QString& xml, const std::function<void(qint64)>& progression)
        : m_lecteur(xmlReaderForFile(QFile::encodeName(xml).constData(), nullptr, XML_PARSE_NONET)),
          m_progression(progression)
    {
    }

    // Appends the next row's HTML to `sortie`: 1; 0 when no row is left and the file ends well;
    // -1 for a fault or a row of another shape.
    int suivante(std::string& sortie)
    {
        if (!m_lecteur)
            return -1;
        int r;
        while ((r = xmlTextReaderRead(l())) == 1) {
            if (xmlTextReaderNodeType(l()) != XML_READER_TYPE_ELEMENT)
                continue;
            const int profondeur = xmlTextReaderDepth(l());
            const char* nom = c(xmlTextReaderConstName(l()));
            if (profondeur == 1)
                m_dansContenu = std::strcmp(nom, "contenu") == 0;
            else if (profondeur == 2 && m_dansContenu && std::strcmp(nom, "tgsp") == 0 && ++m_lignes > 1) {
                if (!ligne(sortie))
                    return -1;
                if (m_lignes % 4096 == 0 && m_progression)
                    m_progression(qint64(xmlTextReaderByteConsumed(l())));
                return 1;
            }
        }
        return r == 0 ? 0 : -1;
    }

private:
    xmlTextReader* l() const { return m_lecteur.get(); }

    // The row's term (the text of its first t) and a pair of cells per c.
    bool ligne(std::string& sortie)
    {
        sortie += "<tr><td>";
        if (xmlTextReaderIsEmptyElement(l())) {
            sortie += "</td></tr>";
            return true;
        }
        const int base = xmlTextReaderDepth(l());
        m_cellules.clear();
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
                    ajouteTexteHTML(sortie, c(xmlTextReaderConstValue(l())));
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
                cellule(m_cellules);
            }
        }
        sortie += "</td>";
        sortie += m_cellules;
        sortie += "</tr>";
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
    const std::function<void(qint64)>& m_progression;
    bool m_dansContenu = false;
    size_t m_lignes = 0;
    std::string m_cellules;
};

// A page written through a buffer of its own. Not a QSaveFile: its commit waits for the disk,
// page after page; a page that fails is removed, and the save reports the failure.
class SortiePage {
public:
    explicit SortiePage(const QString& chemin) : m_fichier(chemin)
    {
        m_ok = m_fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m_tampon.reserve(kTaille + (kTaille >> 2));
    }
    ~SortiePage()
    {
        if (m_fichier.isOpen()) {
            m_fichier.close();
            m_fichier.remove();
        }
    }
    SortiePage(const SortiePage&) = delete;
    SortiePage& operator=(const SortiePage&) = delete;
    std::string& tampon() { return m_tampon; }
    void ecrit(const char* octets, size_t n) { m_tampon.append(octets, n); }
    void videSiPlein()
    {
        if (m_tampon.size() >= kTaille)
            vide();
    }
    // The page whole, or no page.
    bool termine()
    {
        vide();
        m_ok = m_ok && m_fichier.flush();
        if (!m_ok)
            return false;
        m_fichier.close();
        return true;
    }

private:
    static constexpr size_t kTaille = 1 << 20;
    void vide()
    {
        m_ok = m_ok && m_fichier.write(m_tampon.data(), qint64(m_tampon.size())) == qint64(m_tampon.size());
        m_tampon.clear();
    }
    QFile m_fichier;
    std::string m_tampon;
    bool m_ok;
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
    // The scan is quick beside the parser: an eighth of the gauge, the rows the rest.
    const qint64 taille = QFileInfo(xml).size();
    const std::function<void(qint64)> avance1 = [this](qint64 lus) {
        if (Progression)
            Progression(lus / 8);
    };
    const std::function<void(qint64)> avance2 = [this, taille](qint64 lus) {
        if (Progression)
            Progression(taille / 8 + std::min(lus, taille) / 8 * 7);
    };
    EsquisseGrille esquisse(xml, marqueur, avance1);
    if (!esquisse.lit())
        return false;
    // The parser's complaints are the fallback's to give.
    Messages messages;
    std::unique_ptr<xmlDoc, LibereDoc> doc(xmlReadMemory(esquisse.reste().data(), int(esquisse.reste().size()),
                                                         nomFichier(xml).constData(), nullptr, XML_PARSE_NONET));
    if (!doc)
        return false;

    // The sheet lays out each page around its markers; each row then takes its marker's place,
    // read from the file as the page is written. Every row once, in the file's order, or the pages
    // are not the ones expected: libxslt then does it all, over the pages written here.
    LignesGrille lignes(xml, avance2);
    QStringList ecrites;
    const auto renonce = [&] {
        for (const QString& p : ecrites)
            QFile::remove(p);
        return false;
    };
    const QByteArray debut = QByteArray("<tr><td>") + marqueur.c_str(), fin = "</td></tr>";
    size_t attendue = 0;
    for (int k = 1;; ++k) {
        QByteArray page;
        QString suivante;
        if (!applique(f, doc.get(), xml, &page, QString(), k, &suivante))
            return renonce();
        struct Place {
            qsizetype debut, fin;
        };
        std::vector<Place> places;
        for (qsizetype p = page.indexOf(debut); p >= 0; p = page.indexOf(debut, p + 1)) {
            qsizetype q = p + debut.size();
            size_t numero = 0;
            const qsizetype chiffres = q;
            while (q < page.size() && page[q] >= '0' && page[q] <= '9' && q - chiffres < 12)
                numero = numero * 10 + size_t(page[q++] - '0');
            if (q == chiffres || numero != attendue + places.size() || page.mid(q, fin.size()) != fin)
                return renonce();
            places.push_back({p, q + fin.size()});
        }
        const QString cible = k == 1 ? html : NomPageSuite(html, k);
        SortiePage sortie(cible);
        qsizetype ecrit = 0;
        for (const Place& place : places) {
            sortie.ecrit(page.constData() + ecrit, size_t(place.debut - ecrit));
            if (lignes.suivante(sortie.tampon()) != 1)
                return renonce();
            sortie.videSiPlein();
            ecrit = place.fin;
        }
        attendue += places.size();
        sortie.ecrit(page.constData() + ecrit, size_t(page.size() - ecrit));
        if (!sortie.termine()) {
            renonce();
            fait = true;
            m_erreur = cible;
            return false;
        }
        ecrites << cible;
        if (!estPageSuivante(suivante, html, k))
            break;
    }
    // The file must hold no more rows than the pages took, and end well.
    std::string reste;
    if (attendue != esquisse.nbLignes() || lignes.suivante(reste) != 0)
        return renonce();
    fait = true;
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
