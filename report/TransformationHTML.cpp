#include "TransformationHTML.h"

#include "EcritureFichier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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
struct LibereFeuille {
    void operator()(xsltStylesheet* f) const { xsltFreeStylesheet(f); }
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

// A document parsed piece by piece as `suivant` hands them out (an empty piece ends it), `lus` told
// the bytes parsed after each: the tree of a parse in one go, with progress between. Null when the
// text is not well-formed or `arret` was raised.
xmlDoc* analyseParMorceaux(const QByteArray& url, const std::function<QByteArrayView()>& suivant,
                           const std::function<void(qint64)>& lus, const std::atomic<bool>* arret = nullptr)
{
    xmlParserCtxt* contexte = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, url.constData());
    if (!contexte)
        return nullptr;
    xmlCtxtUseOptions(contexte, XML_PARSE_NONET);
    // Well-formed or not, as a parse in one go decides: a warning is no failure.
    qint64 total = 0;
    for (QByteArrayView morceau; contexte->wellFormed && !(arret && *arret) && !(morceau = suivant()).isEmpty();) {
        xmlParseChunk(contexte, morceau.data(), int(morceau.size()), 0);
        lus(total += morceau.size());
    }
    if (contexte->wellFormed)
        xmlParseChunk(contexte, nullptr, 0, 1);
    const bool ok = contexte->wellFormed && !(arret && *arret);
    xmlDoc* doc = contexte->myDoc;
    contexte->myDoc = nullptr;
    xmlFreeParserCtxt(contexte);
    if (!ok && doc) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

// The first pass over a total specificities element, a scan of its markup that parses nothing:
// the file as it stands with each row after the first replaced by an empty row, and the blanks
// between two such rows dropped, for libxslt to lay out the pages around. The sheets count and
// place rows by their elements alone, so that this copy gives the pages of the file, at a fraction
// of its nodes. It reads the file in blocks, so that only the rest of the file sits in memory. The
// second pass, a parser, checks the file; false here for anything of another shape: that file
// goes through libxslt whole.
class EsquisseGrille {
public:
    EsquisseGrille(const QString& xml, const std::function<void(qint64)>& progression)
        : m_fichier(xml), m_progression(progression)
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
                        if (m_finVide != npos && m_reste.find_first_not_of(" \t\r\n", m_finVide) == npos)
                            m_reste.resize(m_finVide);
                        m_reste += "<tgsp/>";
                        m_finVide = m_reste.size();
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
    const std::function<void(qint64)>& m_progression;
    std::string m_tampon;  // the file from the reading place m_pos on, as far as it was read
    size_t m_pos = 0;
    qint64 m_lus = 0;
    std::string m_reste;
    size_t m_finVide = npos;  // the end of the last empty row in m_reste
    size_t m_nbLignes = 0;
};

// The second pass: the rows after the first, one after another, as the sheet would write them,
// read by libxml's parser, which checks the whole file on the way.
class LignesGrille {
public:
    explicit LignesGrille(const QString& xml)
        : m_lecteur(xmlReaderForFile(QFile::encodeName(xml).constData(), nullptr, XML_PARSE_NONET))
    {
    }
    // The bytes of the file the parser has read.
    qint64 lus() const { return m_lecteur ? qint64(xmlTextReaderByteConsumed(l())) : 0; }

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
                return ligne(sortie) ? 1 : -1;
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
    bool m_dansContenu = false;
    size_t m_lignes = 0;
    std::string m_cellules;
};

// The rows read by a thread of their own, in packets, ahead of the pages that take them: a few
// megabytes at most wait.
class LignesEnAvance {
public:
    explicit LignesEnAvance(const QString& xml) : m_lignes(xml), m_fil([this] { lit(); }) {}
    ~LignesEnAvance()
    {
        {
            std::lock_guard<std::mutex> garde(m_verrou);
            m_arret = true;
        }
        m_reveil.notify_all();
        m_fil.join();
    }
    LignesEnAvance(const LignesEnAvance&) = delete;
    LignesEnAvance& operator=(const LignesEnAvance&) = delete;

    // As LignesGrille::suivante.
    int suivante(std::string& sortie)
    {
        if (m_rang == m_paquet.fins.size()) {
            std::unique_lock<std::mutex> garde(m_verrou);
            m_reveil.wait(garde, [&] { return !m_file.empty() || m_fini; });
            if (m_file.empty())
                return m_etat;
            m_octets -= m_file.front().html.size();
            m_paquet = std::move(m_file.front());
            m_file.pop_front();
            m_rang = 0;
            m_reveil.notify_all();
        }
        const size_t debut = m_rang == 0 ? 0 : m_paquet.fins[m_rang - 1];
        sortie.append(m_paquet.html, debut, m_paquet.fins[m_rang] - debut);
        ++m_rang;
        return 1;
    }
    // The bytes of the file read up to the rows handed out.
    qint64 lus() const { return m_paquet.lus; }

private:
    struct Paquet {
        std::string html;
        std::vector<size_t> fins;  // where each row ends in html
        qint64 lus = 0;
    };
    static constexpr size_t kLignesParPaquet = 256, kOctetsMax = 8 << 20;

    void lit()
    {
        Messages messages;  // the parser's complaints: the fallback gives them
        for (int r = 1; r == 1;) {
            Paquet p;
            while (p.fins.size() < kLignesParPaquet && (r = m_lignes.suivante(p.html)) == 1)
                p.fins.push_back(p.html.size());
            p.lus = m_lignes.lus();
            std::unique_lock<std::mutex> garde(m_verrou);
            m_reveil.wait(garde, [&] { return m_arret || m_octets < kOctetsMax; });
            if (m_arret)
                return;
            if (!p.fins.empty()) {
                m_octets += p.html.size();
                m_file.push_back(std::move(p));
            }
            if (r != 1) {
                m_etat = r;
                m_fini = true;
            }
            m_reveil.notify_all();
        }
    }

    LignesGrille m_lignes;
    Paquet m_paquet;
    size_t m_rang = 0;
    std::mutex m_verrou;
    std::condition_variable m_reveil;
    std::deque<Paquet> m_file;
    size_t m_octets = 0;
    int m_etat = 0;
    bool m_fini = false, m_arret = false;
    std::thread m_fil;  // last: started once the rest is set up
};

// A page written through a buffer of its own. Not a QSaveFile: its commit waits for the disk,
// page after page; a page that fails is removed, and the save reports the failure.
class SortiePage {
public:
    explicit SortiePage(const QString& chemin) : m_fichier(chemin)
    {
        m_ok = m_fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!m_ok)
            m_raison = m_fichier.errorString();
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
    // The page whole, or no page: a close that fails (the system's last write) fails the page too.
    bool termine()
    {
        vide();
        QString raison;
        if (!quorix::FermeEcriture(m_fichier, &raison) && m_ok) {
            m_ok = false;
            m_raison = raison;
        }
        if (!m_ok)
            m_fichier.remove();
        return m_ok;
    }
    // Why the page could not be written.
    QString raison() const { return m_raison; }

private:
    static constexpr size_t kTaille = 1 << 20;
    void vide()
    {
        if (m_ok && !(m_ok = quorix::EcritTout(m_fichier, m_tampon.data(), qint64(m_tampon.size()))))
            m_raison = m_fichier.errorString();
        m_tampon.clear();
    }
    QFile m_fichier;
    std::string m_tampon;
    bool m_ok;
    QString m_raison;
};

// The grid's pages laid out by libxslt on helper threads, page after page ahead of the writer,
// each thread with its own parse of the scan's copy and its own compiled sheet: libxml makes no
// promise for a document used by several threads. A page that fails ends the run there.
class FabriquePages {
public:
    struct Page {
        bool ok = false;
        QByteArray octets;
        QString suivante;
    };
    // `fais` lays out page k through a sheet over a document; `derniere` tells from a page whether
    // it is the last.
    using Fais = std::function<bool(xsltStylesheet*, xmlDoc*, int, Page&)>;
    using EstDerniere = std::function<bool(const Page&, int)>;

    FabriquePages(const std::string& texte, const QString& xml, const QString& feuille, int nbFils, Fais fais,
                  EstDerniere derniere)
        : m_texte(texte), m_xml(nomFichier(xml)), m_feuille(nomFichier(feuille)), m_fais(std::move(fais)),
          m_derniere(std::move(derniere)), m_nbFils(nbFils)
    {
        for (int i = 0; i < nbFils; ++i)
            m_fils.emplace_back([this] { travaille(); });
    }
    ~FabriquePages()
    {
        {
            std::lock_guard<std::mutex> garde(m_verrou);
            m_arret = true;
        }
        m_reveil.notify_all();
        for (std::thread& t : m_fils)
            t.join();
    }
    FabriquePages(const FabriquePages&) = delete;
    FabriquePages& operator=(const FabriquePages&) = delete;

    // Page k (1, 2, ... in turn), once a thread has made it; `attente` is called every few
    // hundredths of a second meanwhile. Not ok when it or the parse failed.
    Page prend(int k, const std::function<void()>& attente)
    {
        std::unique_lock<std::mutex> garde(m_verrou);
        m_prises = k - 1;
        m_reveil.notify_all();
        for (;;) {
            const auto it = m_pages.find(k);
            if (it != m_pages.end()) {
                Page p = std::move(it->second);
                m_pages.erase(it);
                return p;
            }
            if (m_echec || k > m_fin)
                return Page{};
            m_reveil.wait_for(garde, std::chrono::milliseconds(20));
            garde.unlock();
            attente();
            garde.lock();
        }
    }
    // The share of the copy parsed by the furthest thread, 0 to 1.
    double analyse() const { return m_texte.empty() ? 1.0 : double(m_analyse.load()) / double(m_texte.size()); }

private:
    static constexpr size_t kMorceau = 1 << 18;

    xmlDoc* analyseTexte()
    {
        Messages messages;
        size_t pos = 0;
        return analyseParMorceaux(
            m_xml,
            [&] {
                const size_t n = std::min(kMorceau, m_texte.size() - pos);
                pos += n;
                return QByteArrayView(m_texte.data() + pos - n, qsizetype(n));
            },
            [&](qint64 lus) {
                for (size_t vu = m_analyse.load(); vu < size_t(lus) && !m_analyse.compare_exchange_weak(vu, size_t(lus));)
                    ;
            },
            &m_arret);
    }

    void travaille()
    {
        std::unique_ptr<xmlDoc, LibereDoc> doc(analyseTexte());
        std::unique_ptr<xsltStylesheet, LibereFeuille> feuille;
        if (doc) {
            Messages messages;
            feuille.reset(xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(m_feuille.constData())));
        }
        if (!doc || !feuille) {
            {
                std::lock_guard<std::mutex> garde(m_verrou);
                m_echec = true;
            }
            m_reveil.notify_all();
            return;
        }
        for (;;) {
            int k;
            {
                std::unique_lock<std::mutex> garde(m_verrou);
                // Never more pages held than threads ahead of the writer.
                m_reveil.wait(garde, [&] {
                    return m_arret || m_prochaine > m_fin || m_prochaine <= m_prises + 2 * m_nbFils;
                });
                if (m_arret || m_prochaine > m_fin)
                    return;
                k = m_prochaine++;
            }
            Page p;
            p.ok = m_fais(feuille.get(), doc.get(), k, p);
            {
                std::lock_guard<std::mutex> garde(m_verrou);
                if (!p.ok || m_derniere(p, k))
                    m_fin = std::min(m_fin, k);
                m_pages[k] = std::move(p);
            }
            m_reveil.notify_all();
        }
    }

    const std::string& m_texte;
    const QByteArray m_xml, m_feuille;
    const Fais m_fais;
    const EstDerniere m_derniere;
    const int m_nbFils;
    std::atomic<size_t> m_analyse{0};
    std::mutex m_verrou;
    std::condition_variable m_reveil;
    std::map<int, Page> m_pages;
    int m_prochaine = 1, m_prises = 0, m_fin = std::numeric_limits<int>::max();
    std::atomic<bool> m_arret{false};
    bool m_echec = false;
    std::vector<std::thread> m_fils;  // last: started once the rest is set up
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
    // Three passes over the file at once: the scan; libxslt's pages over the copy it gives, on
    // helper threads; the rows, read by a parser on a thread of its own, each taking an empty
    // row's place as the page is written. Every row once, in the file's order, or the pages are
    // not the ones expected: libxslt then does it all, over the pages written here. The scan is
    // quick: an eighth of the gauge; the parse of the copy another; the rows the rest.
    const qint64 taille = QFileInfo(xml).size();
    qint64 montre = 0;
    const auto avance = [this, &montre](qint64 octets) {
        if (octets > montre && Progression)
            Progression(octets);
        montre = std::max(montre, octets);
    };
    const std::function<void(qint64)> avance1 = [&](qint64 lus) { avance(lus / 8); };
    LignesEnAvance lignes(xml);
    EsquisseGrille esquisse(xml, avance1);
    if (!esquisse.lit())
        return false;
    QStringList ecrites;
    const auto renonce = [&] {
        for (const QString& p : ecrites)
            QFile::remove(p);
        return false;
    };
    // Two threads gain a third of the time over one; more lose it to each other's memory.
    const int nbFils = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 2);
    FabriquePages fabrique(
        esquisse.reste(), xml, chemin, nbFils,
        [&](xsltStylesheet* feuille, xmlDoc* doc, int k, FabriquePages::Page& p) {
            QString erreur;
            return applique(feuille, doc, xml, &p.octets, QString(), k, &p.suivante, erreur);
        },
        [&](const FabriquePages::Page& p, int k) { return !estPageSuivante(p.suivante, html, k); });
    const auto attente = [&] { avance(taille / 8 + qint64(fabrique.analyse() * double(taille / 8))); };
    // An empty row comes out as this, which nothing else on the page can be: the sheets write
    // every other cell of a row after a heading cell, and text escaped.
    const QByteArray vide = "<tr><td></td></tr>";
    size_t attendue = 0;
    for (int k = 1;; ++k) {
        const FabriquePages::Page prise = fabrique.prend(k, attente);
        if (!prise.ok)
            return renonce();
        const QByteArray& page = prise.octets;
        const QString cible = k == 1 ? html : NomPageSuite(html, k);
        SortiePage sortie(cible);
        qsizetype ecrit = 0;
        for (qsizetype p; (p = page.indexOf(vide, ecrit)) >= 0; ++attendue) {
            sortie.ecrit(page.constData() + ecrit, size_t(p - ecrit));
            if (lignes.suivante(sortie.tampon()) != 1)
                return renonce();
            avance(taille / 4 + std::min(lignes.lus(), taille) / 8 * 6);
            sortie.videSiPlein();
            ecrit = p + vide.size();
        }
        sortie.ecrit(page.constData() + ecrit, size_t(page.size() - ecrit));
        if (!sortie.termine()) {
            renonce();
            fait = true;
            m_erreur = cible + QStringLiteral(": ") + sortie.raison();
            return false;
        }
        ecrites << cible;
        if (!estPageSuivante(prise.suivante, html, k))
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
        // Read in pieces, so that the gauge follows a long file between them: the parse is about
        // half of the page's time.
        Messages messages;
        QFile fichier(xml);
        QByteArray morceau;
        const qint64 taille = fichier.size();
        if (fichier.open(QIODevice::ReadOnly))
            doc.reset(analyseParMorceaux(
                nomFichier(xml), [&] { return QByteArrayView(morceau = fichier.read(1 << 20)); },
                [&](qint64 lus) {
                    if (Progression && lus < taille)
                        Progression(lus / 2);
                }));
        if (!doc || fichier.error() != QFileDevice::NoError) {
            m_erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte().isEmpty() ? fichier.errorString()
                                                                                   : messages.texte());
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
        if (!applique(f, doc.get(), xml, nullptr, k == 1 ? html : NomPageSuite(html, k), k, &suivante, m_erreur))
            return false;
        if (!estPageSuivante(suivante, html, k))
            return true;
    }
}

bool TransformationHTML::applique(xsltStylesheet* f, xmlDoc* doc, const QString& xml, QByteArray* page,
                                  const QString& html, int numeroPage, QString* suivante, QString& erreur)
{
    Messages messages;
    std::unique_ptr<xsltSecurityPrefs, LibereSecurite> securite(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(securite.get(), o, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, LibereContexte> contexte(xsltNewTransformContext(f, doc));
    if (!contexte || xsltSetCtxtSecurityPrefs(securite.get(), contexte.get()) != 0) {
        erreur = xml + QStringLiteral(" : ") + messages.texte();
        return false;
    }
    // The first page as the sheet gives it alone; the next ones asked for by their number.
    const std::string numero = std::to_string(numeroPage);
    const char* parametres[] = {"page", numero.c_str(), nullptr};
    std::unique_ptr<xmlDoc, LibereDoc> resultat(
        xsltApplyStylesheetUser(f, doc, numeroPage > 1 ? parametres : nullptr, nullptr, nullptr, contexte.get()));
    if (!resultat || contexte->state != XSLT_STATE_OK) {
        erreur = QStringLiteral("%1 : %2").arg(xml, messages.texte());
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
    errno = 0;
    if (xsltSaveResultToFilename(nomFichier(html).constData(), resultat.get(), f, 0) < 0) {
        const int code = errno;
        erreur = code ? html + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) : html;
        return false;
    }
    return true;
}
