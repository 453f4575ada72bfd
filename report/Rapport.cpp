/*
 * Keeps a report's elements and memos, and saves them as a folder of XML pages, each also made
 * into HTML. AjouteElement stores a file name with its description and hangs a tree node carrying
 * the element's index; memos are keyed by node. Sauvegarde follows the tree, not the element list,
 * so an element whose node was removed is not written. It opens a side folder, lets Ecriture fill
 * it, then puts it in place of the destination. Steps return false through echec, which records
 * the message, so they chain with "||" and "&&" and the first failure stops the save.
 */
#include "Rapport.h"

#include "Utilsq3.h"

#include "EcritureFichier.h"
#include "EcritureSure.h"
#include "FluxUtf8.h"
#include "InterfaceMessages.h"
#include "TransformationHTML.h"
#include "Utilrapport.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

using Attributs = std::initializer_list<std::pair<const char*, QString>>;

// Values are inserted as given, so a caller passing free text must escape it first. The closing
// string decides whether the tag is left open, closed at once or ends a processing instruction.
QString balise(const char* nom, Attributs attributs, const char* fermeture)
{
    QString t = u'<' + QLatin1String(nom);
    for (const auto& [cle, valeur] : attributs)
        t += u' ' + QLatin1String(cle) + QStringLiteral("=\"") + valeur + u'"';
    return t + QLatin1String(fermeture);
}

// The sheet's path is relative to the page that carries it, which is why callers pass different
// prefixes for the index, the elements and the memos.
QString enteteXML(const QString& feuille)
{
    return balise("?xml", {{"version", QStringLiteral("1.0")}, {"encoding", QStringLiteral("UTF-8")}},
                  "?>")
           + u'\n'
           + balise("?xml-stylesheet", {{"href", EchappeXML(feuille)}, {"type", QStringLiteral("text/xsl")}},
                    "?>")
           + u'\n';
}

// Pads to two digits without cutting longer numbers: 7 gives 07, 12 stays 12 and 123 stays 123.
QString numero2(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString nomElement(int n)
{
    // File names take the plain number, unlike the padded one shown: element 7 is numbered 07 but
    // lives in element7.xml.
    return QStringLiteral("element") + QString::number(n) + QStringLiteral(".xml");
}

QString nomMemo(int n)
{
    return QStringLiteral("memo") + QString::number(n) + QStringLiteral(".xml");
}

QString sommaire(int nbElements)
{
    QString t = QStringLiteral("<sommaire>");
    // A count of zero, or the -1 that callers get from a tree without a root, leaves the list
    // empty.
    for (int n = 1; n <= nbElements; ++n)
        t += balise("e", {{"num", numero2(n)}, {"file", nomElement(n)}}, " />");
    return t + QStringLiteral("</sommaire>\n");
}

QString referenceMemo(int n)
{
    return balise("memo", {{"file", nomMemo(n)}}, "/>");
}

QString ligneIndex(int n, const QString& texteNoeud)
{
    return balise("element",
                  {{"num", numero2(n)},
                   {"file", nomElement(n)},
                   {"memo", nomMemo(n)},
                   {"titre", EchappeXML(texteNoeud)}},
                  " />")
           + u'\n';
}

// The type words the windows store in French, and the message that names each in the
// interface language; the others are stored as the interface language gave them.
int32_t messageMotType(const QString& mot)
{
    // The comparison is case-sensitive: "section" and "Section" are two entries with different
    // messages.
    static const std::pair<const char*, int32_t> mots[] = {
        {"graphique", 200}, {"tableau", 258},    {"section", 65}, {"Section", 23},
        {"AFC", 127},       {"CAHF", 219},       {"Specificite", 235}, {"PCLC", 263},
    };
    for (const auto& [texte, numero] : mots)
        if (mot == QLatin1String(texte))
            return numero;
    // Zero means that the word has no message here, and ligneType then shows it as stored.
    return 0;
}

// The type words as stored, then, for the pages, each as the interface language names it
// (libelle1, libelle2...).
QString ligneType(const InfoDeRapport* x, const std::function<QString(int32_t)>& message)
{
    // A description with neither type words nor a title gives no line at all.
    if (!x || (x->getTypes().isEmpty() && x->getTitre().isEmpty()))
        return QString();
    QString t = QStringLiteral("<type");
    int k = 0;
    for (const QString& mot : x->getTypes())
        t += QStringLiteral(" type") + QString::number(++k) + QStringLiteral("=\"") + EchappeXML(mot)
             + u'"';
    if (!x->getTitre().isEmpty())
        t += QStringLiteral(" titre=\"") + EchappeXML(x->getTitre()) + u'"';
    // Counting starts again so that libelle1 goes with type1, libelle2 with type2, and so on.
    k = 0;
    for (const QString& mot : x->getTypes()) {
        const int32_t numero = messageMotType(mot);
        const QString libelle = numero > 0 ? message(numero) : QString();
        // An empty message falls back on the stored word, so no label goes blank for want of a
        // translation.
        t += QStringLiteral(" libelle") + QString::number(++k) + QStringLiteral("=\"")
             + EchappeXML(libelle.isEmpty() ? mot : libelle) + u'"';
    }
    return t + QStringLiteral(" />\n");
}

QString listeParametres(const InfoDeRapport* x)
{
    if (!x || x->getParametres().empty())
        return QString();
    QString t = QStringLiteral("<para>");
    for (const auto& [cle, valeur] : x->getParametres()) {
        // The Data parameter gets an element of its own; the others are written as key=value.
        if (cle == QLatin1String("Data"))
            t += QStringLiteral("<data>") + EchappeXML(valeur) + QStringLiteral("</data>");
        else
            t += QStringLiteral("<par>") + EchappeXML(cle) + u'=' + EchappeXML(valeur)
                 + QStringLiteral("</par>");
    }
    return t + QStringLiteral("</para>");
}

QString avecSeparateur(const QString& dossier)
{
    // An empty path stays empty: adding the slash would turn it into the root of the file system.
    return dossier.isEmpty() || dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

constexpr qint64 kTailleMorceau = 1 << 20;

// A content file copied as it stands, piece by piece through one buffer.
void copieOctets(QFile& source, FluxUtf8& cible)
{
    QByteArray morceau(kTailleMorceau, Qt::Uninitialized);
    // read gives 0 at the end and -1 on an error, and both stop the loop; ecritContenu tells them
    // apart through source.error(). A failed target stops the reading too.
    for (qint64 n; cible.ok() && (n = source.read(morceau.data(), kTailleMorceau)) > 0;)
        cible.ecritOctets(QByteArrayView(morceau.constData(), n));
}

// A data file (";"-separated UTF-8, a byte-order mark or none) made the text of an XML element.
void copieEchappee(QFile& source, FluxUtf8& cible)
{
    // One decoder serves the whole file, because it keeps the bytes of a character cut by the end
    // of a piece and completes it with the next piece. Decoding each piece alone would damage such
    // characters.
    QStringDecoder decodeur(QStringDecoder::Utf8);
    for (QByteArray morceau; cible.ok() && !(morceau = source.read(kTailleMorceau)).isEmpty();)
        cible << EchappeXML(decodeur.decode(morceau));
}

}  // namespace

// One save into one folder: the index stream is the report's, everything else is local.
class Rapport::Ecriture {
public:
    Ecriture(Rapport& r, const QString& d) : r(r), d(d), contenu(d + QStringLiteral("contenu/")) {}

    bool ecrit();

private:
    bool cree(QFile& f, const QString& chemin)
    {
        f.setFileName(chemin);
        // echec returns false, so the expression is true on success and otherwise records the
        // reason on its way to false.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) || r.echec(chemin, f.errorString());
    }
    bool ecritDans(QFile& f, const QString& texte)
    {
        // QFile buffers its writes, so a full disk may show up no earlier than the closing, which
        // is checked as well.
        return f.write(texte.toUtf8()) >= 0 || r.echec(f.fileName(), f.errorString());
    }
    // A picture, data file or style sheet the folder takes with it: a missing one is simply not
    // there; one that is there and cannot be copied fails the save.
    bool copie(const QString& source, const QString& cible)
    {
        QString enCause, raison;
        // In order: a missing source succeeds, then the copy is tried, then its failure is
        // recorded with the path the copy blamed.
        return !QFileInfo::exists(source) || quorix::CopieFichierSure(source, cible, &enCause, &raison)
               || r.echec(enCause, raison);
    }
    bool index(const QString& texte) { return ecritDans(*r.m_fluxIndex, texte); }
    QString blocParametres() const;
    QString enteteElement(int n, const InfoDeRapport* x, const QString& feuille, bool variante2) const;
    bool ecritMemos();
    bool ecritImage(int n, const QString& f, const InfoDeRapport* x);
    bool ecritContenu(int n, const QString& c, const InfoDeRapport* x, bool donnees);
    bool ferme(FluxUtf8& f);
    bool ecritPagesHTML();
    QString titreCorpus() const;
    // The gauge to `cible` of its kPasJauge steps; the element files take the first tenth.
    void jauge(int32_t cible)
    {
        // The gauge receives differences and does not go back: with 5 steps shown, a target of 8
        // sends 3, and a later target of 6 sends nothing.
        if (cible > montre && r.AvanceJauge)
            r.AvanceJauge(cible - montre);
        montre = std::max(montre, cible);
    }
    static constexpr int32_t kPasElements = kPasJauge / 10;

    Rapport& r;
    const QString d;
    const QString contenu;
    std::vector<QTreeWidgetItem*> noeuds;  // the root, then its children
    QStringList pages;                     // the XML pages written, each to be made HTML too
    int32_t montre = 0;                    // the gauge's steps shown
};

// A page is listed for HTML once it is closed without error, as the transformation reads it back
// from disk. The duplicate test matters for tdmdocsexport.xml, which ecritImage writes again for
// each picture: listed twice, two threads could produce the same HTML file at once.
bool Rapport::Ecriture::ferme(FluxUtf8& f)
{
    if (!f.ferme())
        return r.echec(f.chemin(), f.raison());
    if (!pages.contains(f.chemin()))
        pages << f.chemin();
    return true;
}

// Worker threads take pages from a shared counter, while the calling thread moves the gauge and
// then joins them. Errors are kept per page and judged after the join, so the one reported does
// not depend on which thread was faster.
bool Rapport::Ecriture::ecritPagesHTML()
{
    // An element whose window named no sheet still gets its page.
    const QString commun = contenu + QStringLiteral("styles/commun.xsl");
    // The pages are made on threads, each with its sheets, the largest first; the gauge moves
    // here over the pages by their size, and over a long page as it is read.
    std::vector<qint64> tailles;
    qint64 total = 0;
    for (const QString& page : pages) {
        // The files are closed by now, so these sizes are final; they serve both the order of work
        // and the gauge.
        tailles.push_back(QFileInfo(page).size());
        total += tailles.back();
    }
    std::vector<size_t> ordre(pages.size());
    std::iota(ordre.begin(), ordre.end(), size_t(0));
    // Page indices are sorted, not the pages, so that errors can still be read in writing order.
    // Starting with the largest avoids one long page running alone at the end.
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return tailles[a] > tailles[b]; });
    // hardware_concurrency may return 0 when it does not know, hence the floor of 1. Three pages
    // on a 16-core machine give min(3, 8) = 3 threads.
    const size_t nbFils = std::min<size_t>(ordre.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<QString> erreurs(pages.size());
    // Bytes rather than vector<bool>, which packs its flags into shared words: here threads can
    // write neighbouring slots without a data race.
    std::vector<uint8_t> echecs(pages.size(), 0);
    std::atomic<size_t> suivante{0};
    std::atomic<qint64> faits{0};
    std::vector<std::atomic<qint64>> enCours(nbFils);
    std::atomic<size_t> finis{0};
    // Each step of a thread wakes the loop below, so that the gauge follows the reading however
    // fast it goes.
    std::mutex verrou;
    std::condition_variable reveil;
    uint64_t etapes = 0;
    // The counter changes under the lock, so a step cannot slip in between the waiting loop's test
    // and its sleep.
    const auto signale = [&] {
        {
            std::lock_guard<std::mutex> garde(verrou);
            ++etapes;
        }
        reveil.notify_one();
    };
    const auto travaille = [&](size_t f) {
        TransformationHTML transformation;
        transformation.Progression = [&, f](qint64 lus) {
            enCours[f] = lus;
            signale();
        };
        // fetch_add hands out each rank once, so no two threads get the same page. A thread stops
        // when the rank passes the end.
        for (size_t k; (k = suivante.fetch_add(1)) < ordre.size();) {
            const QString& page = pages[int(ordre[k])];
            // A failure is noted in the page's own slot and the thread goes on to the next page.
            if (!transformation.Transforme(page, NomPageHTML(page), commun)) {
                echecs[ordre[k]] = 1;
                erreurs[ordre[k]] = transformation.erreur();
            }
            // The page leaves enCours before its size enters faits, and jaugePages reads faits
            // first, so a page is not counted twice. The sum may dip for a moment, which jauge
            // ignores.
            enCours[f] = 0;
            faits += tailles[ordre[k]];
        }
        // Counted before the last signal, so that the loop woken by it sees this thread as
        // finished.
        ++finis;
        signale();
    };
    const auto jaugePages = [&] {
        qint64 octets = faits;
        for (const auto& e : enCours)
            octets += e;
        // The pages share what the elements left: with half the bytes read the gauge stands at 10%
        // + 45% = 55%. The min keeps a progress report larger than the file sizes from
        // overshooting, and a total of 0 avoids the division.
        jauge(kPasElements + int32_t(total > 0 ? (kPasJauge - kPasElements) * std::min(octets, total) / total : 0));
    };
    // Runs on this thread before any worker exists, so the shared preparation is not done
    // concurrently.
    TransformationHTML::PrepareBibliotheques();
    {
        std::vector<std::thread> fils;
        for (size_t f = 0; f < nbFils; ++f)
            fils.emplace_back(travaille, f);
        std::unique_lock<std::mutex> garde(verrou);
        for (uint64_t vues = 0; finis < nbFils;) {
            // Wakes at a new step or after 20 ms. The predicate compares counters, so several
            // steps made meanwhile are caught up in one pass.
            reveil.wait_for(garde, std::chrono::milliseconds(20), [&] { return etapes != vues; });
            vues = etapes;
            // The gauge callback reaches the host's code, so it runs on the calling thread and
            // without the lock, which the workers need to signal their steps.
            garde.unlock();
            jaugePages();
            garde.lock();
        }
        // Needed before the joins: a worker counts itself finished and then takes the lock to
        // signal. Joining it while holding the lock would deadlock.
        garde.unlock();
        for (std::thread& t : fils)
            t.join();
    }
    // Brings the gauge to its final value, since the loop may end before the last bytes were
    // shown.
    jaugePages();
    // The first page that failed, in the order they were written, names the fault.
    for (size_t k = 0; k < echecs.size(); ++k)
        if (echecs[k]) {
            // With an empty reason, echec uses the transformation's message alone as the whole
            // text.
            return r.echec(erreurs[k], QString());
        }
    return true;
}

// The base records the full path of the text it was segmented from: a report travels, the
// user's folders stay home. Its short name names the corpus, as the corpus table does.
QString Rapport::Ecriture::titreCorpus() const
{
    return r.m_base ? r.m_base->getNomCourtBase() : QString();
}

// Writes the labels and the base's figures that go into the index and the element pages. Without a
// base the figures are 0 and the names empty, but the blocks keep their shape.
QString Rapport::Ecriture::blocParametres() const
{
    auto m = [this](int numero) { return EchappeXML(r.message(numero)); };
    const baseQuorix14* b = r.m_base;
    QString t = balise("paramg",
                       {{"LabelTradCorpus", m(150)},
                        {"LabelTradSommaire", m(149)},
                        {"LabelTradRapport", m(67)},
                        {"LabelTradElemsRap", m(161)},
                        {"LabelTradMemosRap", m(162)},
                        {"LabelTradEnsMemos", m(153)},
                        {"LabelTradMemoNum", m(160)},
                        {"LabelTradDate", m(151)},
                        {"LabelTradElements", m(203)},
                        {"LabelTradDonnees", m(690)}},
                       ">")
                + QStringLiteral("</paramg>\n");
    const QString prefixe = b ? b->Prefixe() : QString();
    QString ponctuations;
    if (b) {
        // Punctuation marks are numbered right after the forms: with 1000 forms and 12 marks, the
        // loop reads numbers 1000 to 1011.
        for (int32_t n = b->Nbform(); n < b->Nbform() + b->Nbponct(); ++n)
            ponctuations += b->RetourneGraphie(n, false);
    }
    auto nombre = [](int32_t v) { return QString::number(v); };
    // The File value is the prefix less its last character. The punctuation goes into a CDATA
    // section, through EchappeCDATA so that its content cannot end the section early.
    t += balise("param",
                {{"File", EchappeXML(prefixe.left(prefixe.size() - 1))},
                 {"LabelNomFichCourt", EchappeXML(b ? b->getNomCourtBase() : QString())},
                 {"LabelTradFichier", m(1)},
                 {"LabelTradNbocc", m(108)},
                 {"Nbocc", nombre(b ? b->Nbocc() : 0)},
                 {"LabelTradNbform", m(109)},
                 {"Nbform", nombre(b ? b->Nbform() : 0)},
                 {"LabelTradNbhap", m(110)},
                 {"Nhap", nombre(b ? b->Nhap() : 0)},
                 {"LabelTradFmax", m(156)},
                 {"Fmax", nombre(b ? b->Fmax() : 0)},
                 {"LabelTradFormax", m(157)},
                 {"Formax", EchappeXML(b ? b->RetourneGraphie(0, true) : QString())},
                 {"LabelTradEncodage", m(158)},
                 {"Encodage", QStringLiteral("UTF-8")},
                 {"LabelTradDelims", m(58)}},
                ">")
         + QStringLiteral("<delim><![CDATA[") + EchappeCDATA(ponctuations)
         + QStringLiteral("]]></delim></param>\n");
    t += balise("parcol",
                {{"LabelTradPartie", m(207)},
                 {"LabelTradOccurrences", m(112)},
                 {"LabelTradFormes", m(113)},
                 {"LabelTradTermes", m(14)},
                 {"LabelTradHapax", m(114)},
                 {"LabelTradFmax", m(115)},
                 {"LabelTradForme", m(116)},
                 {"LabelTradSegment", m(12)}},
                ">")
         + QStringLiteral("</parcol>\n");
    return t;
}

// Leaves the "element" tag open: the caller adds the content and the closing tag. The heading
// takes the name entete2 for the variant, which lets a sheet treat that page differently.
QString Rapport::Ecriture::enteteElement(int n, const InfoDeRapport* x, const QString& feuille,
                                         bool variante2) const
{
    // The sheet given by the caller wins, then the description's. With neither, the page names the
    // styles folder alone, and ecritPagesHTML still supplies commun.xsl.
    const QString s = !feuille.isEmpty() ? feuille : x ? x->getFeuilleStyle() : QString();
    const QString entete = variante2 ? QStringLiteral("entete2") : QStringLiteral("entete");
    return enteteXML(QStringLiteral("./styles/") + s) + QStringLiteral("<element>\n<") + entete
           + QStringLiteral(">\n") + referenceMemo(n) + sommaire(int(noeuds.size()) - 1)
           + ligneType(x, [this](int32_t numero) { return r.message(numero); }) + QStringLiteral("</") + entete + QStringLiteral(">\n") + blocParametres();
}

// Writes a memo page for each node, with or without a memo, because the index and element pages
// refer to memo files by number. The same text is also gathered in memo.xml. Number 0 is the root,
// the memo of the report as a whole.
bool Rapport::Ecriture::ecritMemos()
{
    FluxUtf8 memos(d + QStringLiteral("memo.xml"));
    memos << enteteXML(QStringLiteral("./contenu/styles/style-index-memo.xsl"))
          << u"<memos>\n<entete>\n" << sommaire(int(noeuds.size()) - 1) << u"</entete>\n";
    for (size_t n = 0; n < noeuds.size(); ++n) {
        const MemoRapport* memo = r.getMemo(noeuds[n]);
        const QString h = memo ? memo->getDateHeure().toString(QStringLiteral("yyyyMMdd-HHmmss"))
                               : QString();
        // A node without a memo gets an empty date and a lone tab for text.
        const QString texte = memo ? EchappeXML(memo->getTexte()) : QStringLiteral("\t");
        const QString element = balise("memo",
                                       {{"num", QString::number(n)},
                                        {"dateheure", h},
                                        {"titre", EchappeXML(noeuds[n]->text(0))}},
                                       ">")
                                + u'\n' + texte + QStringLiteral("\n</memo>");
        FluxUtf8 fichier(contenu + QStringLiteral("memo/") + nomMemo(int(n)));
        fichier << enteteXML(QStringLiteral("../styles/memo.xsl")) << element;
        if (!ferme(fichier))
            return false;
        memos << element;
    }
    memos << u"</memos>";
    return ferme(memos);
}

// Writes one picture's page, then copies the picture and its data file from the work folder.
bool Rapport::Ecriture::ecritImage(int n, const QString& f, const InfoDeRapport* x)
{
    FluxUtf8 element(contenu + nomElement(n));
    // Each picture truncates and rewrites this file, so after the save it describes the last
    // picture written.
    FluxUtf8 tdm(contenu + QStringLiteral("tdmdocsexport.xml"));
    // Both streams are tested before anything is written, and the one that could not be created
    // names the fault.
    if (!element.ok() || !tdm.ok())
        return element.ok() ? r.echec(tdm.chemin(), tdm.raison()) : r.echec(element.chemin(), element.raison());
    if (!index(ligneIndex(n, noeuds[size_t(n)]->text(0))))
        return false;
    const QString graphiques = QStringLiteral("graphiques.xsl");
    const QString corps = QStringLiteral("<contenu>\n") + listeParametres(x)
                          + QStringLiteral("<file>images/") + EchappeXML(f)
                          + QStringLiteral("</file>\n</contenu>\n</element>\n");
    element << enteteElement(n, x, graphiques, false) << corps;
    tdm << enteteElement(n, x, graphiques, true) << corps;
    if (!ferme(element) || !ferme(tdm))
        return false;
    const QString w = r.m_dossierTravail;
    // The data file's name comes from the picture's: the first three characters become "data" and
    // the last three "csv", so img12.jpg gives data12.csv. The qMin keeps the length to chop
    // within a very short name.
    const QString g = QStringLiteral("data") + f.mid(3).chopped(qMin<qsizetype>(3, f.mid(3).size()))
                      + QStringLiteral("csv");
    return copie(w + f, contenu + QStringLiteral("images/") + f) && copie(w + g, contenu + QStringLiteral("data/") + g);
}

// Wraps one content file of the work folder in an element page. The index row is written first, so
// a missing content file leaves the row without a page and does not fail the save.
bool Rapport::Ecriture::ecritContenu(int n, const QString& c, const InfoDeRapport* x, bool donnees)
{
    if (!index(ligneIndex(n, noeuds[size_t(n)]->text(0))))
        return false;
    QFile source(r.m_dossierTravail + c);
    if (!source.exists())
        return true;
    if (!source.open(QIODevice::ReadOnly))
        return r.echec(source.fileName(), source.errorString());
    FluxUtf8 element(contenu + nomElement(n));
    element << enteteElement(n, x, QString(), false);
    // A data file is text, not markup: its "&" and "<" would break the page.
    if (donnees)
        copieEchappee(source, element);
    else
        copieOctets(source, element);
    // The copy loops stop alike at the end and on a read error, so the error is looked for here,
    // before the page is closed as complete.
    if (source.error() != QFileDevice::NoError)
        return r.echec(source.fileName(), source.errorString());
    element << u"</element>\n";
    return ferme(element);
}

// Runs the whole save in a fixed order: folders, index heading, styles, memos, elements, index
// end, HTML pages. The index stays open throughout, as the elements add their rows to it.
bool Rapport::Ecriture::ecrit()
{
    // The root takes place 0, so a child's place in the list is its element number. Nodes deeper
    // than the root's children are not visited.
    if (QTreeWidgetItem* racine = r.m_arbre ? r.m_arbre->topLevelItem(0) : nullptr) {
        noeuds.push_back(racine);
        for (int i = 0; i < racine->childCount(); ++i)
            noeuds.push_back(racine->child(i));
    }
    // QFile does not create folders, so these must exist before the streams below open files in
    // them; mkpath makes the parent folder as well.
    for (const char* sous : {"images", "memo", "data"}) {
        const QString chemin = contenu + QLatin1String(sous);
        if (!QDir().mkpath(chemin))
            return r.echec(chemin, QString());
    }
    r.m_fluxIndex = std::make_unique<QFile>();
    if (!cree(*r.m_fluxIndex, d + QStringLiteral("index.xml")))
        return false;
    if (!index(enteteXML(QStringLiteral("./contenu/styles/style-index.xsl"))
               + QStringLiteral("<rapport>\n<entete>\n<titre>") + EchappeXML(titreCorpus())
               + QStringLiteral("</titre>\n") + blocParametres() + QStringLiteral("<date>")
               + EchappeXML(r.localeTextes().toString(QDate::currentDate(), QLocale::LongFormat))
               + QStringLiteral("</date>\n") + referenceMemo(0) + sommaire(int(noeuds.size()) - 1)
               + QStringLiteral("</entete>\n<ELEMENTS>\n")))
        return false;
    // The styles have to be in place before ecritPagesHTML, which takes commun.xsl from the copied
    // folder.
    for (const char* sous : {"illustrations", "styles"}) {
        const QString cible = contenu + QLatin1String(sous) + u'/';
        QString enCause, raison;
        if (!CopierDossier(r.m_dossierBin + QLatin1String(sous) + u'/', cible, &enCause, &raison))
            return r.echec(enCause, raison);
    }
    if (!ecritMemos())
        return false;

    // The name of an extra data file, used below for the "sr" element; empty when the parameter
    // was not set.
    const QString v = r.m_parametres.count(QStringLiteral("nomFichDataVentilSRprovisoire"))
                          ? r.m_parametres.at(QStringLiteral("nomFichDataVentilSRprovisoire"))
                          : QString();
    for (size_t n = 1; n < noeuds.size(); ++n) {
        const QVariant donnee = noeuds[n]->data(0, RoleElement);
        const qsizetype e = donnee.isValid() ? donnee.toLongLong() : -1;
        // A node without an element, or with an index outside the list, still gets its index row
        // so that the numbering has no gap.
        if (e < 0 || size_t(e) >= r.m_elements.size()) {
            if (!index(ligneIndex(int(n), noeuds[n]->text(0))))
                return false;
            continue;
        }
        const QString& f = r.m_elements[size_t(e)].first;
        const InfoDeRapport* x = r.m_elements[size_t(e)].second.get();
        bool ok = true;
        // The name is searched for each extension in turn and the first match decides; a name with
        // none of them is taken as the stem of an XML file.
        if (f.contains(QLatin1String(".jpg"))) {
            ok = ecritImage(int(n), f, x);
        } else if (f.contains(QLatin1String(".csv"))) {
            ok = ecritContenu(int(n), f, x, true);
        } else if (f.contains(QLatin1String(".xml"))) {
            // A text file of the same stem travels with the XML: abc.xml brings abc.txt if it
            // exists.
            const QString t = f.chopped(qMin<qsizetype>(4, f.size())) + QStringLiteral(".txt");
            ok = ecritContenu(int(n), f, x, false) && copie(r.m_dossierTravail + t, contenu + QStringLiteral("data/") + t);
        } else {
            // The extra file is copied for "sr" when a name was set; in other cases the test is
            // true at once and the content is written directly.
            ok = (f != QLatin1String("sr") || v.isEmpty() || copie(r.m_dossierTravail + v, contenu + QStringLiteral("data/") + v))
                 && ecritContenu(int(n), f + QStringLiteral(".xml"), x, false);
        }
        if (!ok)
            return false;
        // The divisor is at least 1 inside this loop. With 8 elements, the second brings the gauge
        // to a quarter of the elements' share.
        jauge(kPasElements * int32_t(n) / int32_t(noeuds.size() - 1));
    }
    if (!index(QStringLiteral("</ELEMENTS>\n</rapport>")))
        return false;
    QString raison;
    // Closing is checked because buffered data may reach the disk, or fail to, at this point.
    if (!quorix::FermeEcriture(*r.m_fluxIndex, &raison))
        return r.echec(r.m_fluxIndex->fileName(), raison);
    r.m_fluxIndex.reset();
    // Added after the stream is closed, as the transformation reads the file. Placed first, it is
    // also the first examined for an error.
    pages.prepend(d + QStringLiteral("index.xml"));
    return ecritPagesHTML();
}

Rapport::Rapport(const QString& dossierTravail, QTreeWidget* arbre, const baseQuorix14* base,
                 const InterfaceMessages* messages, const QString& dossierBin)
    : m_messages(messages), m_dossierBin(avecSeparateur(dossierBin)), m_base(base),
      m_dossierTravail(avecSeparateur(dossierTravail)), m_arbre(arbre)
{
}

Rapport::~Rapport()
{
    m_fluxIndex.reset();
    m_elements.clear();
    m_memos.clear();
    // Runs last, when no element or memo of this report is left.
    videDossierTravail();
}

// Only the workspace's own rapport folder (beside bin/) is ever emptied.
void Rapport::videDossierTravail() const
{
    if (m_dossierTravail.isEmpty() || m_dossierBin.isEmpty())
        return;
    // Canonical paths resolve links and ".." before the comparison, so two spellings of the same
    // folder match. A folder that does not exist gives an empty path, and the test below refuses
    // it, or two missing folders would compare equal.
    const QString travail = QFileInfo(m_dossierTravail).canonicalFilePath();
    const QString attendu = QFileInfo(m_dossierBin + QStringLiteral("../rapport")).canonicalFilePath();
    if (travail.isEmpty() || travail != attendu)
        return;
    QDir dir(travail);
    // Files are removed, hidden ones included; subfolders are left alone.
    for (const QString& nom : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(nom);
}

// Takes over the description and shows the element in the tree. Without a description nothing is
// recorded; without a tree or a root the element is recorded but gets no node, and Sauvegarde,
// which follows the nodes, does not write it.
void Rapport::AjouteElement(const QString& libelle, const QString& fichier, const QString&,
                            std::unique_ptr<InfoDeRapport> description)
{
    if (!description)
        return;
    const qsizetype index = qsizetype(m_elements.size());
    m_elements.emplace_back(fichier, std::move(description));
    if (!m_arbre)
        return;
    QTreeWidgetItem* racine = m_arbre->topLevelItem(0);
    if (!racine)
        return;
    auto* noeud = new QTreeWidgetItem(racine, QStringList{libelle});
    // The node holds the element's index, not its number in the report: the number comes from the
    // node's place at save time, so removing a node renumbers those after it.
    noeud->setData(0, RoleElement, QVariant::fromValue<qlonglong>(index));
    FixeEtatNoeud(noeud, 1);
    m_arbre->expandAll();
}

// The report keeps the memo: the pointer is good until setMemo replaces it or supprimeMemo erases
// it. The node serves as a key and is not dereferenced.
MemoRapport* Rapport::getMemo(const QTreeWidgetItem* noeud) const
{
    const auto it = m_memos.find(noeud);
    return it == m_memos.end() ? nullptr : it->second.get();
}

void Rapport::setMemo(const QTreeWidgetItem* noeud, std::unique_ptr<MemoRapport> memo)
{
    // A null memo is ignored and does not erase the old one; supprimeMemo does that.
    if (noeud && memo)
        m_memos[noeud] = std::move(memo);
}

void Rapport::supprimeMemo(const QTreeWidgetItem* noeud)
{
    m_memos.erase(noeud);
}

bool Rapport::Sauvegarde(const QString& dossier)
{
    m_erreur.clear();
    const QString d = avecSeparateur(dossier);
    // Set before anything can fail, because echec puts this name in place of the side folder's in
    // its messages.
    m_dernierDossier = d;
    m_fluxIndex.reset();
    if (AvanceJauge)
        AvanceJauge(0);
    // Written whole beside the folder, then put in its place: a save over an old report that
    // fails or is killed at any point leaves the old one as it was.
    quorix::DossierSur dossierSur(d);
    QString enCause, raison;
    bool ok = dossierSur.ouvre(&enCause, &raison) || echec(enCause, raison);
    // From here until it is cleared, echec translates paths under the side folder.
    m_aCote = dossierSur.chemin();
    ok = ok && Ecriture(*this, m_aCote).ecrit();
    // A save that stopped midway leaves the index stream open, so it is closed before the side
    // folder is moved or dropped.
    m_fluxIndex.reset();
    ok = ok && (dossierSur.metEnPlace(&enCause, &raison) || echec(enCause, raison));
    m_aCote.clear();
    // The gauge is reset on failure as well as on success.
    if (AvanceJauge)
        AvanceJauge(0);
    return ok;
}

void Rapport::FixeEtatNoeud(QTreeWidgetItem* noeud, int etat)
{
    if (!noeud)
        return;
    noeud->setData(0, RoleEtat, etat);
    // Standard icons come from the widget style, which needs a QApplication. Under a plainer
    // application object the state is recorded without an icon.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        noeud->setIcon(0, QApplication::style()->standardIcon(
                              etat == 2 ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileIcon));
}

QString Rapport::message(int numero) const
{
    return m_messages ? m_messages->RetourneMessage(numero, 0) : QString();
}

QLocale Rapport::localeTextes() const
{
    // Dates follow the language of the interface texts, or the default locale without a message
    // source.
    return m_messages ? m_messages->LocaleTextes() : QLocale();
}

bool Rapport::echec(const QString& chemin, const QString& raison)
{
    // With a reason the text reads "path: reason"; with none, the first argument stands alone and
    // may be a full message.
    m_erreur = raison.isEmpty() ? chemin : chemin + QStringLiteral(": ") + raison;
    // The user knows the folder by its own name, not by the one it is written under.
    if (!m_aCote.isEmpty())
        m_erreur.replace(m_aCote, m_dernierDossier);
    return false;
}
