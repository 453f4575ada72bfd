#include "pivotext15d.h"

#include "Collateur.h"
#include "InterfaceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstring>

using quorix::EcrivainTexte;

namespace {

constexpr char32_t kFin = 0xFFFFFFFFu;
constexpr size_t kTailleEcriture = 1 << 16;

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

}  // namespace

// The characters of the text, a surrogate pair counting as one, with one character of look-ahead.
class pivotext15d::Source {
public:
    explicit Source(quorix::LecteurTexte& lecteur) : m_lecteur(lecteur) {}

    char32_t regarde()
    {
        if (m_p == m_fin && !remplit())
            return kFin;
        const char16_t u = *m_p;
        if (QChar::isHighSurrogate(u)) {
            if (m_p + 1 == m_fin && !etend())
                return u;
            if (QChar::isLowSurrogate(m_p[1]))
                return QChar::surrogateToUcs4(u, m_p[1]);
        }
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
    // The unread part of the current chunk, for loops that go faster on it.
    const char16_t* courant() const { return m_p; }
    const char16_t* finBloc() const { return m_fin; }
    void positionne(const char16_t* p) { m_p = p; }

private:
    void pointe()
    {
        m_p = reinterpret_cast<const char16_t*>(m_bloc.constData());
        m_fin = m_p + m_bloc.size();
    }
    bool remplit()
    {
        while (m_lecteur.litBloc(m_bloc)) {
            if (!m_bloc.isEmpty()) {
                pointe();
                return true;
            }
        }
        return false;
    }
    // Keeps the unread rest (a lone high surrogate) in front of the next chunk.
    bool etend()
    {
        QString suite;
        while (m_lecteur.litBloc(suite)) {
            if (!suite.isEmpty()) {
                m_bloc = QString(reinterpret_cast<const QChar*>(m_p), m_fin - m_p) + suite;
                pointe();
                return true;
            }
        }
        return false;
    }

    quorix::LecteurTexte& m_lecteur;
    QString m_bloc;
    const char16_t* m_p = nullptr;
    const char16_t* m_fin = nullptr;
};

pivotext15d::pivotext15d() = default;

pivotext15d::~pivotext15d()
{
    m_travail.ferme();
}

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
    // Beside the base folder, so that the swap is a rename within one file system; hidden, so
    // that a folder left by a crash is never taken for a base.
    const QString rep = m_repBase.left(m_repBase.size() - 1);
    m_temporaire = std::make_unique<QTemporaryDir>(
        QFileInfo(rep).absolutePath() + QStringLiteral("/.") + m_nomBase + QStringLiteral("-XXXXXX"));
    if (!m_temporaire->isValid()) {
        m_temporaire.reset();
        return false;
    }
    QFile::setPermissions(m_temporaire->path(), QFileInfo(rep).permissions());
    m_repTravail = m_temporaire->path() + u'/';
    return true;
}

bool pivotext15d::remplaceBase()
{
    const QString rep = m_repBase.left(m_repBase.size() - 1);
    const QString nouveau = m_repTravail.left(m_repTravail.size() - 1);
    const QString ancien = nouveau + QStringLiteral("-ancien");
    if (!renomme(rep, ancien))
        return false;
    if (!renomme(nouveau, rep)) {
        renomme(ancien, rep);
        return false;
    }
    m_temporaire->setAutoRemove(false);
    m_temporaire.reset();
    m_repTravail.clear();
    // What else the old folder held stays with the base.
    QDir vieux(ancien);
    const QStringList base = {m_nomBase + QStringLiteral(".par"), m_nomBase + QStringLiteral(".dic"),
                              m_nomBase + QStringLiteral(".num")};
    for (const QString& e : vieux.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!base.contains(e) && !QFileInfo::exists(m_repBase + e))
            QDir().rename(vieux.filePath(e), m_repBase + e);
    }
    vieux.removeRecursively();
    return true;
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

// ------------------------------------------------------------------ tokenizer

QString pivotext15d::Segmente()
{
    // A folder the user made read-only keeps its base.
    if (!valide() || !QFileInfo(m_repBase).isWritable())
        return {};
    quorix::LecteurTexte lecteur;
    if (!lecteur.ouvre(m_cheminTexte))
        return {};
    m_pasProgression = int32_t(std::max<qint64>(700, QFileInfo(m_cheminTexte).size() / 700));

    m_travail.ferme();
    if (!ouvreTravail()
        || !m_travail.ouvre(m_repTravail + QLatin1String(kFichierTravail), quorix::OptionsEcriture{false, false})) {
        m_temporaire.reset();
        m_repTravail.clear();
        return {};
    }
    m_tamponTravail.clear();
    videDictionnaire(1 << 12);
    m_numSuivant = m_nbItems = m_nbMots = m_nbArticles = 0;
    m_nbFormes = m_nbPonct = m_nbCles = m_nbContenus = m_nbHapax = m_freqMax = 0;
    m_finLigneVue = m_cleMalFormee = false;
    m_clesCorrectes = true;
    m_debut.start();

    m_controle = {};
    Source source(lecteur);
    tokenise(source);
    m_controle = lecteur.controle();
    lecteur.ferme();
    m_travail.ecritOctets(m_tamponTravail);
    m_tamponTravail.clear();
    bool ok = m_travail.ferme();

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
    m_dic.clear();
    m_dic.shrink_to_fit();
    m_textes.clear();
    m_textes.shrink_to_fit();
    return ok ? m_repBase : QString();
}

void pivotext15d::tokenise(Source& source)
{
    for (;;) {
        const char32_t c = source.lit();
        if (c == kFin)
            return;
        if (c == u'<') {
            litCle(source);
            continue;
        }
        const uint8_t k = classe(c);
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

void pivotext15d::litMot(Source& source, char32_t premier)
{
    m_longueur = 0;
    m_tampon[m_longueur++] = u'0';
    ajouteCar(premier);
    for (;;) {
        // Plain BMP characters straight from the chunk; anything else goes the long way.
        const char16_t* p = source.courant();
        const char16_t* const fin = source.finBloc();
        while (p < fin && m_longueur < kTailleTampon) {
            const char16_t u = *p;
            if (QChar::isSurrogate(u) || (m_classes[u] & FinMot))
                break;
            m_tampon[m_longueur++] = u;
            ++p;
        }
        source.positionne(p);
        const char32_t c = source.regarde();
        if (c == kFin || (classe(c) & FinMot))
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

void pivotext15d::litCle(Source& source)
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
        m_cleMalFormee = true;
    if (arretType == Arret::FinLigne || arretType == Arret::FinTexte)
        return;

    m_longueur = 0;
    m_tampon[m_longueur++] = u'4';
    const Arret arretContenu = litPartie(u'>', lu);
    if (lu)
        enregistre();
    if (arretContenu != Arret::Attendu)
        m_cleMalFormee = true;
}

void pivotext15d::ajouteCar(char32_t c)
{
    if (c > 0xFFFF) {
        m_tampon[m_longueur++] = QChar::highSurrogate(c);
        m_tampon[m_longueur++] = QChar::lowSurrogate(c);
    } else {
        m_tampon[m_longueur++] = char16_t(c);
    }
}

void pivotext15d::enregistre()
{
    AjouteToken(reinterpret_cast<const QChar*>(m_tampon), m_longueur);
}

void pivotext15d::videDictionnaire(size_t taille)
{
    m_table.assign(taille, -1);
    m_masque = taille - 1;
    m_jetons.clear();
    m_arene.clear();
}

void pivotext15d::agrandit()
{
    m_table.assign(m_table.size() * 2, -1);
    m_masque = m_table.size() - 1;
    for (size_t p = 0; p < m_jetons.size(); ++p) {
        size_t i = m_jetons[p].hache & m_masque;
        while (m_table[i] >= 0)
            i = (i + 1) & m_masque;
        m_table[i] = int32_t(p);
    }
}

int32_t pivotext15d::AjouteToken(const QChar* token, int32_t longueur)
{
    if (longueur <= 0)
        return -1;
    if (m_table.empty())
        videDictionnaire(1 << 12);
    const auto* texte = reinterpret_cast<const char16_t*>(token);
    const char16_t genre = texte[0];
    ++m_nbItems;
    if (genre == u'0') {
        ++m_nbMots;
        if (m_nbMots % m_pasProgression == 0)
            avance(2);
    }

    const auto hache = uint32_t(qHash(QStringView(texte, longueur), 0));
    const auto n = uint32_t(longueur);
    size_t i = hache & m_masque;
    int32_t num = -1;
    for (; m_table[i] >= 0; i = (i + 1) & m_masque) {
        Jeton& j = m_jetons[size_t(m_table[i])];
        if (j.hache == hache && j.longueur == n && egaux(texte, j.texte(m_arene), n)) {
            ++j.occurrences;
            num = m_table[i];
            break;
        }
    }
    if (num < 0) {
        num = m_numSuivant++;
        m_table[i] = num;
        Jeton& j = m_jetons.emplace_back();
        j.hache = hache;
        j.longueur = n;
        j.occurrences = 1;
        if (n <= kCourt) {
            std::copy(texte, texte + n, j.court);
        } else {
            j.debut = m_arene.size();
            m_arene.insert(m_arene.end(), texte, texte + n);
        }
        if (size_t(m_numSuivant) * 2 > m_table.size())
            agrandit();
        switch (genre) {
        case u'0': ++m_nbFormes; break;
        case u'1': ++m_nbPonct; break;
        case u'2': m_finLigneVue = true; break;
        case u'3': ++m_nbCles; break;
        case u'4': ++m_nbContenus; break;
        default: break;
        }
    }

    ajouteNombre(m_tamponTravail, num);
    m_tamponTravail.push_back('\n');
    if (m_tamponTravail.size() >= kTailleEcriture) {
        m_travail.ecritOctets(m_tamponTravail);
        m_tamponTravail.clear();
    }
    return num;
}

// -------------------------------------------------------------------- writers

bool pivotext15d::EcritDic()
{
    if (m_repTravail.isEmpty())
        return false;
    avance(20);
    const size_t n = size_t(m_numSuivant);
    m_textes.assign(n, QString());
    m_dic.assign(n, tdic3{});
    for (size_t p = 0; p < n; ++p) {
        const Jeton& j = m_jetons[p];
        m_textes[p] = QString(reinterpret_cast<const QChar*>(j.texte(m_arene)),
                              qsizetype(j.longueur));
        m_dic[p] = {int32_t(p), j.occurrences, 0, 0, int32_t(p)};
    }
    m_table = {};
    m_jetons = {};
    m_arene = {};
    avance(20);

    // The kind character leads every text; grouping on it keeps the kinds apart whatever the
    // collation does with a leading digit.
    std::vector<int32_t> ordre = quorix::Collateur::instance().ordre(m_textes);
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
    for (const int32_t p : ordre) {
        const tdic3& d = m_dic[size_t(p)];
        const QString& texte = m_textes[size_t(d.indexTexte)];
        QString ligne = QString::number(d.frequence) + u'\t' + QString::number(d.rang) + u'\t';
        if (texte.at(0) == u'2')
            ligne += u'¶';
        else
            ligne += QStringView(texte).mid(1);
        dic.ecritLigne(ligne);
        if (texte.contains(u'>') || texte.size() > kLongueurMaxCle)
            correct = false;
    }
    m_clesCorrectes = correct;
    return dic.ferme();
}

bool pivotext15d::EcritNum()
{
    if (m_repTravail.isEmpty())
        return false;
    avance(20);
    const QString cheminTravail = m_repTravail + QLatin1String(kFichierTravail);
    QFile travail(cheminTravail);
    EcrivainTexte num;
    if (!travail.open(QIODevice::ReadOnly) || !num.ouvre(cheminProvisoire("num")))
        return false;

    // Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
    using Ligne = std::array<char, 16>;
    std::vector<Ligne> lignesNum(m_dic.size());
    std::string chiffres;
    for (size_t p = 0; p < m_dic.size(); ++p) {
        chiffres.clear();
        ajouteNombre(chiffres, m_dic[p].numero);
        chiffres.append("\r\n");
        std::copy(chiffres.begin(), chiffres.end(), lignesNum[p].begin());
        lignesNum[p][15] = char(chiffres.size());
    }

    std::vector<char> sortie((1 << 20) + sizeof(Ligne));
    size_t plein = 0;
    int64_t lignes = 0;
    int64_t valeur = -1;
    bool ok = true;
    const auto finLigne = [&] {
        if (valeur < 0 || valeur >= int64_t(lignesNum.size())) {
            ok = false;
            return;
        }
        const Ligne& l = lignesNum[size_t(valeur)];
        std::memcpy(sortie.data() + plein, l.data(), sizeof(Ligne));
        plein += size_t(l[15]);
        ++lignes;
        valeur = -1;
    };
    while (ok) {
        const QByteArray bloc = travail.read(1 << 20);
        if (bloc.isEmpty())
            break;
        for (const char c : bloc) {
            if (c >= '0' && c <= '9') {
                valeur = (valeur < 0 ? 0 : valeur * 10) + (c - '0');
                if (valeur > INT32_MAX)
                    ok = false;
            } else if (c == '\n') {
                finLigne();
                if (plein >= (1 << 20)) {
                    num.ecritOctets({sortie.data(), plein});
                    plein = 0;
                }
            } else if (c != '\r' && c != ' ') {
                ok = false;
            }
            if (!ok)
                break;
        }
    }
    if (ok && valeur >= 0)
        finLigne();
    num.ecritOctets({sortie.data(), plein});
    ok = num.ferme() && ok && lignes == m_nbItems;
    travail.close();
    QFile::remove(cheminTravail);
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
