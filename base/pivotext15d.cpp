#include "pivotext15d.h"

#include "Collateur.h"
#include "InterfaceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

using quorix::EcrivainTexte;

namespace {

constexpr char32_t kFin = 0xFFFFFFFFu;

bool egaux(const char16_t* a, const char16_t* b, uint32_t n)
{
    for (uint32_t k = 0; k < n; ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}

int unites(char32_t c)
{
    return c > 0xFFFF ? 2 : 1;
}

// Appends n in decimal.
void ajouteNombre(std::string& s, int32_t n)
{
    char chiffres[12];
    char* fin = chiffres + sizeof chiffres;
    char* p = fin;
    uint32_t v = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < 0)
        *--p = '-';
    s.append(p, size_t(fin - p));
}

// Appends the text in UTF-8; one that holds a surrogate goes through Qt, which decides what an
// unpaired one becomes.
void ajouteUtf8(std::string& s, QStringView texte)
{
    const char16_t* const debut = texte.utf16();
    const char16_t* const fin = debut + texte.size();
    if (std::any_of(debut, fin, [](char16_t u) { return QChar::isSurrogate(u); })) {
        const QByteArray octets = texte.toUtf8();
        s.append(octets.constData(), size_t(octets.size()));
        return;
    }
    for (const char16_t* p = debut; p != fin; ++p) {
        const char16_t u = *p;
        if (u < 0x80) {
            s += char(u);
        } else if (u < 0x800) {
            s += char(0xC0 | (u >> 6));
            s += char(0x80 | (u & 0x3F));
        } else {
            s += char(0xE0 | (u >> 12));
            s += char(0x80 | ((u >> 6) & 0x3F));
            s += char(0x80 | (u & 0x3F));
        }
    }
}

// Decodes well-formed UTF-8 that holds no NUL into `sortie` (room for one unit a byte) and
// returns the end of what it wrote; nullptr at the first byte that is not such (an unfinished
// sequence at the end included), for the caller to go the long way.
char16_t* decodeBienForme(const unsigned char* p, const unsigned char* const fin, char16_t* sortie)
{
    constexpr uint64_t un = 0x0101010101010101ull, haut = 0x8080808080808080ull;
    const auto suite = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (p < fin) {
        // Plain ASCII without NUL, eight bytes at a time.
        if (fin - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (!(((w - un) & ~w & haut) | (w & haut))) {
                for (int k = 0; k < 8; ++k)
                    sortie[k] = p[k];
                p += 8;
                sortie += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c == 0)
                return nullptr;
            *sortie++ = c;
            ++p;
        } else if (c < 0xC2) {
            return nullptr;
        } else if (c < 0xE0) {
            if (fin - p < 2 || !suite(p[1]))
                return nullptr;
            *sortie++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0) {
            // No overlong form, no surrogate.
            if (fin - p < 3 || p[1] < (c == 0xE0 ? 0xA0 : 0x80) || p[1] > (c == 0xED ? 0x9F : 0xBF)
                || !suite(p[2]))
                return nullptr;
            *sortie++ = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (c < 0xF5) {
            // No overlong form, nothing past U+10FFFF.
            if (fin - p < 4 || p[1] < (c == 0xF0 ? 0x90 : 0x80) || p[1] > (c == 0xF4 ? 0x8F : 0xBF)
                || !suite(p[2]) || !suite(p[3]))
                return nullptr;
            const char32_t u = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12)
                               | (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            *sortie++ = QChar::highSurrogate(u);
            *sortie++ = QChar::lowSurrogate(u);
            p += 4;
        } else {
            return nullptr;
        }
    }
    return sortie;
}

// Worker threads that take tasks in the order given; the thread that gives them waits for
// them in `attends`, which runs `pendant` on that thread at least every 100 ms (the gauge).
class Equipe {
public:
    explicit Equipe(int nbFils)
    {
        for (int f = 0; f < nbFils; ++f)
            m_fils.emplace_back([this, f] { travaille(f); });
    }
    ~Equipe()
    {
        {
            std::lock_guard verrou(m_mutex);
            m_arret = true;
        }
        m_tache.notify_all();
        for (std::thread& t : m_fils)
            t.join();
    }
    Equipe(const Equipe&) = delete;
    Equipe& operator=(const Equipe&) = delete;

    // The task gets the index of the thread that runs it.
    void confie(std::function<void(int)> tache)
    {
        {
            std::lock_guard verrou(m_mutex);
            m_file.push_back(std::move(tache));
            ++m_enCours;
        }
        m_tache.notify_one();
    }
    // Until at most n tasks are queued or running.
    void attendsAuPlus(size_t n, const std::function<void()>& pendant)
    {
        attends([this, n] { return m_enCours <= n; }, pendant);
    }
    // Until `fini` (called under the lock; it reads what finished tasks set) holds.
    void attends(const std::function<bool()>& fini, const std::function<void()>& pendant)
    {
        std::unique_lock verrou(m_mutex);
        while (!fini()) {
            m_fait.wait_for(verrou, std::chrono::milliseconds(100));
            verrou.unlock();
            pendant();
            verrou.lock();
        }
    }

private:
    void travaille(int fil)
    {
        std::unique_lock verrou(m_mutex);
        for (;;) {
            m_tache.wait(verrou, [this] { return m_arret || !m_file.empty(); });
            if (m_file.empty())
                return;
            std::function<void(int)> tache = std::move(m_file.front());
            m_file.pop_front();
            verrou.unlock();
            tache(fil);
            verrou.lock();
            --m_enCours;
            m_fait.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_tache, m_fait;
    std::deque<std::function<void(int)>> m_file;
    size_t m_enCours = 0;
    bool m_arret = false;
    std::vector<std::thread> m_fils;
};

// Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
using LigneNum = std::array<char, 16>;

}  // namespace

// The distinct tokens, numbered in order of first appearance: an open-addressing table whose
// slot holds a short text itself, so that finding a token mostly reads one cache line.
class pivotext15d::Dictionnaire {
public:
    Dictionnaire() { vide(); }

    static uint32_t hache(const char16_t* texte, uint32_t n)
    {
        return uint32_t(qHash(QStringView(texte, qsizetype(n)), 0));
    }
    // The token's number, a new one (nouveau) when it was not there; counts its occurrences.
    int32_t ajoute(const char16_t* texte, uint32_t n, uint32_t h, int32_t occurrences, bool& nouveau)
    {
        size_t i = h & m_masque;
        for (; m_cases[i].numero >= 0; i = (i + 1) & m_masque) {
            const Case& c = m_cases[i];
            if (c.hache == h && c.longueur == n && egaux(texte, this->texte(c), n)) {
                m_occurrences[size_t(c.numero)] += occurrences;
                nouveau = false;
                return c.numero;
            }
        }
        nouveau = true;
        const auto num = int32_t(m_occurrences.size());
        Case& c = m_cases[i];
        c.hache = h;
        c.numero = num;
        c.longueur = uint16_t(n);
        if (n <= kCourt) {
            std::copy(texte, texte + n, c.court);
        } else {
            const uint64_t debut = m_arene.size();
            std::memcpy(c.court, &debut, sizeof debut);
            m_arene.insert(m_arene.end(), texte, texte + n);
        }
        m_occurrences.push_back(occurrences);
        m_caseDe.push_back(uint32_t(i));
        if (m_occurrences.size() * 2 > m_cases.size())
            agrandit();
        return num;
    }
    size_t taille() const { return m_occurrences.size(); }
    // Token p's text (kind character first), length, hash and occurrences.
    const char16_t* texte(size_t p) const { return texte(m_cases[m_caseDe[p]]); }
    uint32_t longueur(size_t p) const { return m_cases[m_caseDe[p]].longueur; }
    uint32_t hache(size_t p) const { return m_cases[m_caseDe[p]].hache; }
    int32_t occurrences(size_t p) const { return m_occurrences[p]; }
    void vide()
    {
        m_cases.assign(1 << 12, Case{});
        m_masque = m_cases.size() - 1;
        m_occurrences.clear();
        m_caseDe.clear();
        m_arene.clear();
    }
    void libere()
    {
        m_cases = {};
        m_occurrences = {};
        m_caseDe = {};
        m_arene = {};
    }

private:
    static constexpr uint32_t kCourt = 11;
    struct Case {
        uint32_t hache = 0;
        int32_t numero = -1;  // -1 for an empty slot
        uint16_t longueur = 0;  // kind character included
        char16_t court[kCourt] = {};  // the text, or where it starts in m_arene
    };
    static_assert(sizeof(Case) == 32);

    const char16_t* texte(const Case& c) const
    {
        if (c.longueur <= kCourt)
            return c.court;
        uint64_t debut = 0;
        std::memcpy(&debut, c.court, sizeof debut);
        return m_arene.data() + debut;
    }
    void agrandit()
    {
        std::vector<Case> anciennes(m_cases.size() * 2);
        anciennes.swap(m_cases);
        m_masque = m_cases.size() - 1;
        for (const Case& c : anciennes) {
            if (c.numero < 0)
                continue;
            size_t i = c.hache & m_masque;
            while (m_cases[i].numero >= 0)
                i = (i + 1) & m_masque;
            m_cases[i] = c;
            m_caseDe[size_t(c.numero)] = uint32_t(i);
        }
    }

    std::vector<Case> m_cases;
    size_t m_masque = 0;
    std::vector<int32_t> m_occurrences;  // by number
    std::vector<uint32_t> m_caseDe;      // each number's slot
    std::vector<char16_t> m_arene;       // the longer texts
};

// A part of the text that ends after a line feed (or with the text): no token, key or
// character straddles two parts, and each tokenizer starts it afresh.
struct pivotext15d::Morceau {
    QByteArray octets;  // UTF-8, of which the first `longueur` bytes are the part
    qsizetype longueur = 0;
    QString unites;     // the part itself, for a text with a UTF-16 mark
    int64_t debut = 0;  // bytes of the text before it, mark left out
    bool dernier = false;

    // What its tokenizer made of it.
    int fil = -1;
    std::vector<int32_t> numeros;  // in the dictionary of tokenizer `fil`
    int64_t mots = 0;
    quorix::ControleTexte controle;
    // Its lines of the .num file, until they are written.
    std::unique_ptr<char[]> num;
    size_t tailleNum = 0;
    std::atomic<bool> pret{false};
};

// The tokenizer of one thread, with its own dictionary.
class pivotext15d::Decoupeur {
public:
    explicit Decoupeur(const pivotext15d& s) : m_s(s) {}

    void traite(Morceau& m, bool utf8);

    Dictionnaire dictionnaire;
    bool cleMalFormee = false;
    std::vector<int32_t> versGlobal;  // each token's number in the merged dictionary
    std::vector<LigneNum> lignesNum;  // each token's line of the .num file

private:
    class Source;
    void tokenise(Source& source);
    void litCle(Source& source);
    void litMot(Source& source, char32_t premier);
    void ajouteCar(char32_t c);
    void enregistre();

    const pivotext15d& m_s;
    std::vector<char16_t> m_decode;
    // The current token: kind character, then its text.
    char16_t m_tampon[kTailleTampon + 2] = {};
    int32_t m_longueur = 0;
    Morceau* m_morceau = nullptr;
};

// The characters of a part, a surrogate pair counting as one, with one character of look-ahead.
class pivotext15d::Decoupeur::Source {
public:
    Source(const char16_t* debut, const char16_t* fin) : m_p(debut), m_fin(fin) {}

    char32_t regarde() const
    {
        if (m_p == m_fin)
            return kFin;
        const char16_t u = *m_p;
        if (QChar::isHighSurrogate(u) && m_p + 1 != m_fin && QChar::isLowSurrogate(m_p[1]))
            return QChar::surrogateToUcs4(u, m_p[1]);
        return u;
    }
    void saute(char32_t c) { m_p += unites(c); }
    char32_t lit()
    {
        const char32_t c = regarde();
        if (c != kFin)
            saute(c);
        return c;
    }
    // The unread part, for loops that go faster on it.
    const char16_t* courant() const { return m_p; }
    const char16_t* finBloc() const { return m_fin; }
    void positionne(const char16_t* p) { m_p = p; }

private:
    const char16_t* m_p;
    const char16_t* m_fin;
};

pivotext15d::pivotext15d() = default;

pivotext15d::~pivotext15d() = default;

void pivotext15d::PrepareSegmentation(const QString& cheminTexte, const QString& repSortie,
                                      const QString& separateurs, const QString& delimsFixes,
                                      const QString& delimsFormes, const QString& delimsSections,
                                      bool drapeau)
{
    m_cheminTexte = cheminTexte;
    const QFileInfo info(cheminTexte);
    m_nomBase = info.completeBaseName();
    m_cheminSansExtension =
        cheminTexte.left(cheminTexte.size() - (info.fileName().size() - m_nomBase.size()));
    m_repBase =
        m_nomBase.isEmpty() ? QString() : QDir(repSortie).absoluteFilePath(m_nomBase) + u'/';

    m_separateurs = separateurs;
    m_delimsFixes = delimsFixes;
    m_delimsPonct = delimsFormes + delimsSections;
    m_delimsSections = delimsSections;
    m_drapeau = drapeau;
    classeCaracteres();

    m_repertoireCree = !m_repBase.isEmpty() && QDir().mkpath(m_repBase);
}

void pivotext15d::classeCaracteres()
{
    m_classes.assign(0x10000, 0);
    m_classesHorsBmp.clear();
    const auto marque = [this](const QString& ensemble, uint8_t c) {
        for (const char32_t u : ensemble.toUcs4()) {
            if (u <= 0xFFFF) {
                m_classes[u] |= c;
                continue;
            }
            auto it = std::find_if(m_classesHorsBmp.begin(), m_classesHorsBmp.end(),
                                   [u](const auto& e) { return e.first == u; });
            if (it == m_classesHorsBmp.end())
                m_classesHorsBmp.emplace_back(u, c);
            else
                it->second |= c;
        }
    };
    marque(m_separateurs, Separateur | FinMot);
    marque(m_delimsFixes, Fixe | FinMot);
    marque(m_delimsPonct, Ponctuation | FinMot);
    // A token text never holds a line end: it would break its line in the .dic file.
    m_classes[u'\n'] |= FinMot;
    m_classes[u'\r'] |= FinMot;
}

uint8_t pivotext15d::classe(char32_t c) const
{
    if (c <= 0xFFFF)
        return m_classes[c];
    for (const auto& [u, k] : m_classesHorsBmp) {
        if (u == c)
            return k;
    }
    return 0;
}

bool pivotext15d::valide() const
{
    return m_repertoireCree && !m_nomBase.isEmpty() && m_classes.size() == 0x10000;
}

QString pivotext15d::cheminProvisoire(const char* extension) const
{
    return m_repTravail + m_nomBase + u'.' + QLatin1String(extension);
}

bool pivotext15d::renomme(const QString& de, const QString& vers)
{
    return Renomme ? Renomme(de, vers) : QDir().rename(de, vers);
}

bool pivotext15d::ouvreTravail()
{
    // Inside the base folder, so that the swap is a rename within one file system whatever a
    // linked base folder points to; hidden, so that a folder left by a crash is never taken for
    // a base.
    m_temporaire = std::make_unique<QTemporaryDir>(m_repBase + u'.' + m_nomBase + QStringLiteral("-XXXXXX"));
    if (!m_temporaire->isValid()) {
        m_temporaire.reset();
        return false;
    }
    m_repTravail = m_temporaire->path() + u'/';
    return true;
}

bool pivotext15d::remplaceBase()
{
    // Only the base's own files change places: whatever else the folder holds stays where it
    // is, and a linked base folder stays a link. The old files wait in the work folder until
    // the new ones are in, so that a failed step puts everything back.
    static const char* const kExtensions[] = {"par", "dic", "num"};
    const auto enPlace = [this](const char* e) { return m_repBase + m_nomBase + u'.' + QLatin1String(e); };
    const auto mis = [this](const char* e) { return m_repTravail + QStringLiteral("ancien.") + QLatin1String(e); };
    for (const char* e : kExtensions) {
        const QFileInfo info(enPlace(e));
        if (info.isDir() && !info.isSymLink())
            return false;  // a folder of the user's under a base file's name
    }
    std::vector<const char*> ecartes, poses;
    bool ok = true;
    for (const char* e : kExtensions) {
        const QFileInfo info(enPlace(e));
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!(ok = renomme(enPlace(e), mis(e))))
            break;
        ecartes.push_back(e);
    }
    for (const char* e : kExtensions) {
        if (!ok)
            break;
        if ((ok = renomme(cheminProvisoire(e), enPlace(e))))
            poses.push_back(e);
    }
    if (ok)
        return true;
    bool retabli = true;
    for (const char* e : poses)
        retabli = renomme(enPlace(e), cheminProvisoire(e)) && retabli;
    for (const char* e : ecartes)
        retabli = renomme(mis(e), enPlace(e)) && retabli;
    // What could not go back is kept rather than removed with the work folder.
    if (!retabli)
        m_temporaire->setAutoRemove(false);
    return false;
}

QString pivotext15d::AvertissementTexte() const
{
    if (m_controle.premiereLigne() == 0 || !m_messages)
        return {};
    return m_messages->RetourneMessage(390, 0)
        .arg(m_controle.nbInvalides())
        .arg(m_controle.nbNuls())
        .arg(m_controle.premiereLigne());
}

void pivotext15d::avance(int32_t n) const
{
    if (AvanceJauge)
        AvanceJauge(n);
}

void pivotext15d::statut(int32_t numeroMessage) const
{
    if (TexteStatut)
        TexteStatut(m_messages ? m_messages->RetourneMessage(numeroMessage, 0) : QString());
}

// ---------------------------------------------------------------- segmentation

QString pivotext15d::Segmente()
{
    // A folder the user made read-only keeps its base.
    if (!valide() || !QFileInfo(m_repBase).isWritable())
        return {};
    QFile fichier(m_cheminTexte);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    m_pasProgression = int32_t(std::max<qint64>(700, fichier.size() / 700));
    if (!ouvreTravail()) {
        m_temporaire.reset();
        m_repTravail.clear();
        return {};
    }
    m_nbItems = m_nbMots = m_nbArticles = 0;
    m_nbFormes = m_nbPonct = m_nbCles = m_nbContenus = m_nbHapax = m_freqMax = 0;
    m_finLigneVue = m_cleMalFormee = false;
    m_clesCorrectes = true;
    m_debut.start();

    bool ok = decoupeTexte(fichier);
    avance(0);
    avance(2);
    statut(268);
    ok = ok && EcritDic();
    statut(353);
    ok = ok && EcritNum();
    avance(100);
    m_tempsSecondes = int32_t(m_debut.elapsed() / 1000);
    ok = ok && EcritPar();

    // The new base takes the place of the old one as a whole, or not at all.
    ok = ok && remplaceBase();
    if (TexteStatut)
        TexteStatut(QString());
    m_temporaire.reset();
    m_repTravail.clear();
    m_morceaux.clear();
    m_morceaux.shrink_to_fit();
    m_decoupeurs.clear();
    m_dictionnaire.reset();
    m_dic.clear();
    m_dic.shrink_to_fit();
    m_textes.clear();
    m_textes.shrink_to_fit();
    return ok ? m_repBase : QString();
}

bool pivotext15d::decoupeTexte(QFile& fichier)
{
    // The byte-order mark; it may straddle a tiny first read.
    QByteArray debut;
    while (debut.size() < 4) {
        const QByteArray suite = fichier.read(4 - debut.size());
        if (suite.isEmpty())
            break;
        debut += suite;
    }
    const bool utf16 = debut.startsWith("\xFF\xFE") || debut.startsWith("\xFE\xFF");
    const qint64 saut = debut.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    debut.remove(0, qsizetype(saut));

    m_nbFils = NbFils > 0 ? NbFils : std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    m_decoupeurs.clear();
    for (int f = 0; f < m_nbFils; ++f)
        m_decoupeurs.push_back(std::make_unique<Decoupeur>(*this));
    m_morceaux.clear();
    m_controle = {};

    // The gauge moves on this thread as the words are counted.
    std::atomic<int64_t> motsLus{0};
    int64_t tics = 0;
    const std::function<void()> pendant = [&] {
        for (const int64_t cible = motsLus.load() / m_pasProgression; tics < cible; ++tics)
            avance(2);
    };
    bool lu = true;
    {
        Equipe equipe(m_nbFils);
        const auto confie = [&](std::unique_ptr<Morceau> m) {
            // A few parts ahead of the tokenizers, no more: the text is never all in memory.
            equipe.attendsAuPlus(size_t(2 * m_nbFils), pendant);
            Morceau* p = m.get();
            m_morceaux.push_back(std::move(m));
            equipe.confie([this, p, utf16, &motsLus](int fil) {
                p->fil = fil;
                m_decoupeurs[size_t(fil)]->traite(*p, !utf16);
                motsLus += p->mots;
            });
        };
        if (utf16) {
            // Decoded here, in order, as the reader checks its units.
            fichier.close();
            quorix::LecteurTexte lecteur;
            lu = lecteur.ouvre(m_cheminTexte);
            QString reste, bloc;
            for (bool fin = !lu; !fin;) {
                fin = !lecteur.litBloc(bloc);
                if (fin)
                    bloc.clear();
                const qsizetype coupe = fin ? bloc.size() : bloc.lastIndexOf(u'\n') + 1;
                if (coupe == 0 && !fin) {
                    reste += bloc;
                    continue;
                }
                auto m = std::make_unique<Morceau>();
                m->unites = reste + bloc.left(coupe);
                reste = bloc.mid(coupe);
                m->dernier = fin;
                confie(std::move(m));
            }
            m_controle = lecteur.controle();
        } else {
            const auto taille = qsizetype(std::max<qint64>(TailleMorceau, 1));
            QByteArray reste = debut;
            int64_t position = 0;
            for (;;) {
                QByteArray bloc = std::move(reste);
                const qsizetype deja = bloc.size();
                bloc.resize(deja + taille);
                const qint64 n = fichier.read(bloc.data() + deja, taille);
                if (n < 0) {
                    lu = false;
                    break;
                }
                bloc.resize(deja + qsizetype(n));
                const bool fin = n == 0;
                // The part ends after its last line feed: a line goes on into the next read.
                // What was left over holds none.
                qsizetype coupe = bloc.size();
                if (!fin) {
                    const auto nouveau = std::string_view(bloc.constData() + deja, size_t(n));
                    const size_t i = nouveau.rfind('\n');
                    coupe = i == std::string_view::npos ? 0 : deja + qsizetype(i) + 1;
                }
                if (coupe == 0 && !fin) {
                    reste = std::move(bloc);
                    continue;
                }
                reste = bloc.mid(coupe);
                auto m = std::make_unique<Morceau>();
                m->octets = std::move(bloc);
                m->longueur = coupe;
                m->debut = position;
                m->dernier = fin;
                position += coupe;
                confie(std::move(m));
                if (fin)
                    break;
            }
        }
        equipe.attendsAuPlus(0, pendant);
    }
    pendant();
    if (!lu)
        return false;
    if (!utf16) {
        for (const auto& m : m_morceaux)
            m_controle.ajoute(m->controle);
        if (m_controle.positionPremiere() >= 0)
            m_controle.fixePremiereLigne(
                quorix::LigneDeLaPosition(m_cheminTexte, saut + m_controle.positionPremiere()));
    }
    rassemble();
    return true;
}

void pivotext15d::rassemble()
{
    int64_t items = 0, mots = 0;
    for (const auto& m : m_morceaux) {
        items += int64_t(m->numeros.size());
        mots += m->mots;
    }
    m_nbItems = int32_t(items);
    m_nbMots = int32_t(mots);

    // The first thread's dictionary becomes the whole text's; the others' tokens join it.
    const auto compte = [this](char16_t genre) {
        switch (genre) {
        case u'0': ++m_nbFormes; break;
        case u'1': ++m_nbPonct; break;
        case u'2': m_finLigneVue = true; break;
        case u'3': ++m_nbCles; break;
        case u'4': ++m_nbContenus; break;
        default: break;
        }
    };
    m_dictionnaire = std::make_unique<Dictionnaire>(std::move(m_decoupeurs[0]->dictionnaire));
    Dictionnaire& tout = *m_dictionnaire;
    for (size_t p = 0; p < tout.taille(); ++p)
        compte(tout.texte(p)[0]);
    m_decoupeurs[0]->versGlobal.resize(tout.taille());
    std::iota(m_decoupeurs[0]->versGlobal.begin(), m_decoupeurs[0]->versGlobal.end(), 0);
    for (auto& d : m_decoupeurs) {
        m_cleMalFormee = m_cleMalFormee || d->cleMalFormee;
        if (d == m_decoupeurs[0])
            continue;
        const Dictionnaire& sien = d->dictionnaire;
        d->versGlobal.resize(sien.taille());
        for (size_t p = 0; p < sien.taille(); ++p) {
            const char16_t* texte = sien.texte(p);
            bool nouveau = false;
            d->versGlobal[p] =
                tout.ajoute(texte, sien.longueur(p), sien.hache(p), sien.occurrences(p), nouveau);
            if (nouveau)
                compte(texte[0]);
        }
        d->dictionnaire.libere();
    }
}

// ------------------------------------------------------------------ tokenizer

void pivotext15d::Decoupeur::traite(Morceau& m, bool utf8)
{
    const char16_t* debut = nullptr;
    const char16_t* fin = nullptr;
    if (utf8) {
        const auto* octets = reinterpret_cast<const unsigned char*>(m.octets.constData());
        m_decode.resize(size_t(m.longueur) + 8);
        debut = m_decode.data();
        fin = decodeBienForme(octets, octets + m.longueur, m_decode.data());
        if (!fin) {
            // The long way, for a part that holds what a decoder replaces or a NUL: counted
            // and replaced as a reader of the whole text would. A part starts after a line
            // feed, where such a decoder holds nothing back.
            const QByteArrayView bloc(m.octets.constData(), m.longueur);
            m.controle.commenceA(m.debut);
            m.controle.octets(std::string_view(bloc.data(), size_t(bloc.size())));
            QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            m_decode.resize(size_t(decodeur.requiredSpace(bloc.size())) + 8);
            auto* const d = reinterpret_cast<QChar*>(m_decode.data());
            QChar* e = decodeur.appendToBuffer(d, bloc);
            if (m.dernier) {
                m.controle.fin();
                e = decodeur.appendToBuffer(e, QByteArrayView());
            }
            debut = m_decode.data();
            fin = debut + (e - d);
        }
    } else {
        debut = reinterpret_cast<const char16_t*>(m.unites.constData());
        fin = debut + m.unites.size();
    }
    // Room for most texts' tokens; what is never touched costs no memory.
    m.numeros.reserve(size_t(fin - debut) / 4 + 16);
    m_morceau = &m;
    Source source(debut, fin);
    tokenise(source);
    m_morceau = nullptr;
    m.octets = QByteArray();
    m.unites = QString();
}

void pivotext15d::Decoupeur::tokenise(Source& source)
{
    for (;;) {
        const char32_t c = source.lit();
        if (c == kFin)
            return;
        if (c == u'<') {
            litCle(source);
            continue;
        }
        const uint8_t k = m_s.classe(c);
        if (k & Separateur)
            continue;
        if (k & (Fixe | Ponctuation)) {
            m_longueur = 0;
            if (c == u'\n') {
                m_tampon[m_longueur++] = u'2';
                m_tampon[m_longueur++] = u' ';
            } else if (c == u'\r') {
                continue;
            } else {
                m_tampon[m_longueur++] = u'1';
                ajouteCar(c);
            }
            enregistre();
            continue;
        }
        if (c >= 0x21)
            litMot(source, c);
    }
}

void pivotext15d::Decoupeur::litMot(Source& source, char32_t premier)
{
    const uint8_t* const classes = m_s.m_classes.data();
    m_longueur = 0;
    m_tampon[m_longueur++] = u'0';
    ajouteCar(premier);
    for (;;) {
        // Plain BMP characters straight from the part; anything else goes the long way.
        const char16_t* p = source.courant();
        const char16_t* const fin = source.finBloc();
        while (p < fin && m_longueur < kTailleTampon) {
            const char16_t u = *p;
            if (QChar::isSurrogate(u) || (classes[u] & FinMot))
                break;
            m_tampon[m_longueur++] = u;
            ++p;
        }
        source.positionne(p);
        const char32_t c = source.regarde();
        if (c == kFin || (m_s.classe(c) & FinMot))
            break;
        // An over-long word goes on in the next token, never splitting a surrogate pair.
        if (m_longueur + unites(c) > kTailleTampon) {
            enregistre();
            m_longueur = 1;
        }
        source.saute(c);
        ajouteCar(c);
    }
    enregistre();
}

void pivotext15d::Decoupeur::litCle(Source& source)
{
    enum class Arret { Attendu, FinLigne, Limite, FinTexte };
    // Reads up to `attendu`; the character that stops the reading is not kept.
    const auto litPartie = [&](char16_t attendu, bool& lu) {
        lu = false;
        int32_t n = 0;
        for (;;) {
            const char32_t c = source.lit();
            if (c == kFin)
                return Arret::FinTexte;
            lu = true;
            if (c == attendu)
                return Arret::Attendu;
            if (c == u'\t' || c == u'\n' || c == u'\r')
                return Arret::FinLigne;
            n += unites(c);
            if (n >= kLongueurMaxCle)
                return Arret::Limite;
            ajouteCar(c);
        }
    };

    bool lu = false;
    m_longueur = 0;
    m_tampon[m_longueur++] = u'3';
    const Arret arretType = litPartie(u'=', lu);
    enregistre();
    if (arretType != Arret::Attendu)
        cleMalFormee = true;
    if (arretType == Arret::FinLigne || arretType == Arret::FinTexte)
        return;

    m_longueur = 0;
    m_tampon[m_longueur++] = u'4';
    const Arret arretContenu = litPartie(u'>', lu);
    if (lu)
        enregistre();
    if (arretContenu != Arret::Attendu)
        cleMalFormee = true;
}

void pivotext15d::Decoupeur::ajouteCar(char32_t c)
{
    if (c > 0xFFFF) {
        m_tampon[m_longueur++] = QChar::highSurrogate(c);
        m_tampon[m_longueur++] = QChar::lowSurrogate(c);
    } else {
        m_tampon[m_longueur++] = char16_t(c);
    }
}

void pivotext15d::Decoupeur::enregistre()
{
    const auto n = uint32_t(m_longueur);
    if (m_tampon[0] == u'0')
        ++m_morceau->mots;
    bool nouveau = false;
    m_morceau->numeros.push_back(
        dictionnaire.ajoute(m_tampon, n, Dictionnaire::hache(m_tampon, n), 1, nouveau));
}

// -------------------------------------------------------------------- writers

bool pivotext15d::EcritDic()
{
    if (m_repTravail.isEmpty() || !m_dictionnaire)
        return false;
    avance(20);
    const Dictionnaire& tout = *m_dictionnaire;
    const size_t n = tout.taille();
    m_textes.assign(n, QString());
    m_dic.assign(n, tdic3{});
    for (size_t p = 0; p < n; ++p) {
        m_textes[p] = QString(reinterpret_cast<const QChar*>(tout.texte(p)), qsizetype(tout.longueur(p)));
        m_dic[p] = {int32_t(p), tout.occurrences(p), 0, 0, int32_t(p)};
    }
    m_dictionnaire.reset();
    avance(20);

    // The kind character leads every text; grouping on it keeps the kinds apart whatever the
    // collation does with a leading digit.
    std::vector<int32_t> ordre = quorix::Collateur::instance().ordre(m_textes, m_nbFils);
    std::stable_sort(ordre.begin(), ordre.end(), [this](int32_t a, int32_t b) {
        return m_textes[size_t(a)].at(0) < m_textes[size_t(b)].at(0);
    });
    for (size_t r = 0; r < n; ++r)
        m_dic[size_t(ordre[r])].rang = int32_t(r);
    avance(20);

    const auto finFormes = ordre.begin() + m_nbFormes;
    std::sort(ordre.begin(), finFormes, [this](int32_t a, int32_t b) {
        const tdic3& x = m_dic[size_t(a)];
        const tdic3& y = m_dic[size_t(b)];
        if (x.frequence != y.frequence)
            return x.frequence > y.frequence;
        return x.rang < y.rang;
    });
    m_nbHapax = 0;
    for (size_t e = 0; e < n; ++e) {
        tdic3& d = m_dic[size_t(ordre[e])];
        d.numero = int32_t(e);
        if (int32_t(e) < m_nbFormes && d.frequence == 1)
            ++m_nbHapax;
    }
    m_freqMax = m_nbFormes > 0 ? m_dic[size_t(ordre[0])].frequence : 0;
    avance(20);

    EcrivainTexte dic;
    if (!dic.ouvre(cheminProvisoire("dic")))
        return false;
    bool correct = !m_cleMalFormee;
    std::string ligne;
    for (const int32_t p : ordre) {
        const tdic3& d = m_dic[size_t(p)];
        const QString& texte = m_textes[size_t(d.indexTexte)];
        ligne.clear();
        ajouteNombre(ligne, d.frequence);
        ligne += '\t';
        ajouteNombre(ligne, d.rang);
        ligne += '\t';
        if (texte.at(0) == u'2')
            ligne += "\u00B6";
        else
            ajouteUtf8(ligne, QStringView(texte).mid(1));
        ligne += "\r\n";
        dic.ecritOctets(ligne);
        if (texte.contains(u'>') || texte.size() > kLongueurMaxCle)
            correct = false;
    }
    m_clesCorrectes = correct;
    return dic.ferme();
}

bool pivotext15d::EcritNum()
{
    if (m_repTravail.isEmpty() || m_decoupeurs.empty())
        return false;
    avance(20);
    QFile num(cheminProvisoire("num"));
    if (!num.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;

    std::vector<LigneNum> lignes(m_dic.size());
    std::string chiffres;
    size_t plusLongue = 0;
    for (size_t p = 0; p < m_dic.size(); ++p) {
        chiffres.clear();
        ajouteNombre(chiffres, m_dic[p].numero);
        chiffres.append("\r\n");
        std::copy(chiffres.begin(), chiffres.end(), lignes[p].begin());
        lignes[p][15] = char(chiffres.size());
        plusLongue = std::max(plusLongue, chiffres.size());
    }
    for (auto& d : m_decoupeurs) {
        d->lignesNum.resize(d->versGlobal.size());
        for (size_t p = 0; p < d->versGlobal.size(); ++p)
            d->lignesNum[p] = lignes[size_t(d->versGlobal[p])];
        d->versGlobal = {};
    }

    // The parts' lines are made on the threads, a few ahead, and written here in order.
    bool ok = num.write("\xEF\xBB\xBF", 3) == 3;
    {
        Equipe equipe(m_nbFils);
        size_t confies = 0;
        const auto confie = [&] {
            Morceau* m = m_morceaux[confies++].get();
            equipe.confie([this, m, plusLongue](int) {
                const std::vector<LigneNum>& siennes = m_decoupeurs[size_t(m->fil)]->lignesNum;
                m->num.reset(new char[m->numeros.size() * plusLongue + sizeof(LigneNum)]);
                char* o = m->num.get();
                for (const int32_t x : m->numeros) {
                    const LigneNum& l = siennes[size_t(x)];
                    std::memcpy(o, l.data(), sizeof(LigneNum));
                    o += size_t(l[15]);
                }
                m->tailleNum = size_t(o - m->num.get());
                m->numeros = {};
                m->pret = true;
            });
        };
        for (size_t i = 0; i < m_morceaux.size(); ++i) {
            while (confies < m_morceaux.size() && confies < i + size_t(2 * m_nbFils))
                confie();
            Morceau& m = *m_morceaux[i];
            equipe.attends([&m] { return m.pret.load(); }, [] {});
            const auto taille = qint64(m.tailleNum);
            ok = ok && num.write(m.num.get(), taille) == taille;
            m.num.reset();
        }
    }
    num.close();
    ok = ok && num.error() == QFileDevice::NoError;
    avance(20);
    return ok;
}

bool pivotext15d::EcritPar()
{
    if (m_repTravail.isEmpty())
        return false;
    if (m_finLigneVue)
        ++m_nbPonct;
    m_nbArticles = m_nbFormes + m_nbPonct + m_nbCles + m_nbContenus;

    QString compteurs;
    for (const int32_t v : {m_nbItems, m_nbArticles, m_nbMots, m_nbFormes, m_freqMax, m_nbHapax,
                            m_nbPonct, m_nbCles, m_nbContenus})
        compteurs += QString::number(v) + u' ';
    compteurs += m_clesCorrectes ? QStringLiteral("1 ") : QStringLiteral("0 ");

    QStringList lignes{QStringLiteral("Q5.10 ") + m_cheminSansExtension, compteurs, m_delimsPonct,
                       m_delimsSections,
                       QStringLiteral("Tokenization:\t") + m_cheminSansExtension +
                           QStringLiteral(".txt")};
    const auto rapport = [&lignes](const char* libelle, const QString& valeur) {
        lignes.push_back(QString::fromLatin1(libelle).leftJustified(40, u' ') + u'\t' + valeur);
    };
    rapport("\tTypeDelimiters:", m_delimsPonct);
    rapport("\tSectionDelimiters:", m_delimsSections);
    rapport("\tItems:", QString::number(m_nbItems));
    rapport("\tArticles:", QString::number(m_nbArticles));
    rapport("\tTokens:", QString::number(m_nbMots));
    rapport("\tTypes:", QString::number(m_nbFormes));
    rapport("\tMaxFreq:", QString::number(m_freqMax));
    rapport("\tHapax:", QString::number(m_nbHapax));
    rapport("\tPunctuations:", QString::number(m_nbPonct));
    rapport("\tKeyTypes:", QString::number(m_nbCles));
    rapport("\tKeyContents:", QString::number(m_nbContenus));
    rapport("\tTime:", QString::number(m_tempsSecondes));
    return quorix::EcritLignes(cheminProvisoire("par"), lignes);
}
