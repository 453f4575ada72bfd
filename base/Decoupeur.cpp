#include "Decoupeur.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace quorix {

using utf8::kMarge;

namespace {

// The text of a line end's token, with the bytes a token may read past its end.
const uint8_t blanc[kMarge + 1] = " ";

}  // namespace

uint16_t* ZoneNumeros::garde(Suite<uint16_t>& tampon, size_t n)
{
    uint16_t* p = nullptr;
    {
        const std::lock_guard verrou(m_verrou);
        if (n >= kAPart) {
            // Behind the block being filled, which goes on taking the small parts.
            p = tampon.data();
            m_blocs.insert(m_blocs.empty() ? m_blocs.end() : m_blocs.end() - 1, tampon.cede());
            return p;
        }
        if (m_blocs.empty() || m_libre < n) {
            m_blocs.emplace_back();
            m_blocs.back().reserve(kBloc * sizeof(uint16_t));
            m_suite = m_faits = static_cast<uint16_t*>(m_blocs.back().donnees());
            m_libre = kBloc;
        }
        p = m_suite;
        m_suite += n;
        m_libre -= n;
        // The pages the part lacks are made here, up to the end of their huge page: the copies,
        // out of the lock, never fault a fresh page, which two threads would each clear.
        if (m_suite > m_faits) {
            constexpr size_t g = Memoire::kGrandePage;
            const uintptr_t bout = (reinterpret_cast<uintptr_t>(m_suite) + g - 1) / g * g;
            uint16_t* const jusqua = std::min(m_suite + m_libre, reinterpret_cast<uint16_t*>(bout));
            Memoire::fais(m_faits, size_t(jusqua - m_faits) * sizeof(uint16_t));
            m_faits = jusqua;
        }
    }
    std::copy(tampon.data(), tampon.data() + n, p);
    return p;
}

Decoupeur::Decoupeur(const ClassesCaracteres& classes, const QString& cheminTexte, ZoneNumeros& zone)
    : m_classes(classes), m_bmp(classes.bmp()), m_cheminTexte(cheminTexte), m_pas(pas(classes)),
      m_actions(actions(classes, m_pas)), m_masque(m_pas.data()), m_zone(zone)
{
}

std::array<uint8_t, 256> Decoupeur::pas(const ClassesCaracteres& classes)
{
    const uint8_t* const bmp = classes.bmp();
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const bool ascii = b > 0 && b < 0x80 && !(bmp[size_t(b)] & ClassesCaracteres::FinMot);
        // Two-byte characters whose lead byte ends no word whatever follows it.
        bool sur = b >= 0xC2 && b < 0xE0;
        for (int suite = 0; sur && suite < 64; ++suite)
            sur = !(bmp[size_t(((b & 0x1F) << 6) | suite)] & ClassesCaracteres::FinMot);
        t[size_t(b)] = uint8_t(ascii ? 1 : sur ? 2 : 0);
    }
    return t;
}

std::array<uint8_t, 256> Decoupeur::actions(const ClassesCaracteres& classes, const std::array<uint8_t, 256>& pas)
{
    // What the long way does with an ASCII character, which it decodes as its byte. A NUL, a
    // key's '<' and the bytes that start longer characters take the long way.
    std::array<uint8_t, 256> t{};
    for (char32_t c = 1; c < 0x80; ++c) {
        const uint8_t k = classes.classe(c);
        uint8_t& a = t[size_t(c)];
        if (c == u'<')
            a = Lent;
        else if (k & ClassesCaracteres::Separateur)
            a = Saute;
        else if (k & (ClassesCaracteres::Fixe | ClassesCaracteres::Ponctuation))
            a = c == u'\n' ? Ligne : c == u'\r' ? Saute : Ponct;
        else if (c >= 0x21)
            a = pas[size_t(c)] == 1 ? Mot : Lent;
        else
            a = Saute;
    }
    return t;
}

bool Decoupeur::lit(int64_t position, size_t n)
{
    // Room for the bytes asked, and kMarge more that tokens may read past their end.
    const size_t deja = m_lu.size() >= kMarge ? m_lu.size() - kMarge : 0;
    m_lu.resize(deja + n + kMarge);
    size_t lus = 0;
    // One call a read, with its position: a seek and a read are two.
    const int fd = m_fichier.handle();
    while (lus < n) {
        const ssize_t r = ::pread(fd, m_lu.data() + deja + lus, n - lus, off_t(position) + off_t(deja + lus));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            break;
        lus += size_t(r);
    }
    m_lu.resize(deja + lus + kMarge);
    std::fill(m_lu.end() - kMarge, m_lu.end(), uint8_t(0));
    m_finAtteinte = lus < n;
    return true;
}

namespace {

// Past a share's end, the bytes read at once to find the line end where its part ends.
constexpr size_t kSuite = 1 << 12;

}  // namespace

void Decoupeur::prevois(int64_t taille)
{
    // A part is its share and the start of the next one's, up to a line end.
    const size_t octets = size_t(std::max<int64_t>(taille, 0)) + 2 * kSuite;
    m_lu.reserve(octets + kMarge);
    m_bits.reserve((octets + 63) / 64 + 1);
    m_numeros.reserve(numeros::kUnitesMax * (octets + 1), Memoire::Pages::AuBesoin);
}

bool Decoupeur::litMorceau(Morceau& m, int64_t debutPart, int64_t taille, int64_t saut)
{
    if (!m_fichier.isOpen()) {
        m_fichier.setFileName(m_cheminTexte);
        if (!m_fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
    }
    // The bytes from the share's start on, and a little more to find where the part ends.
    const int64_t a = saut + debutPart;
    m_lu.clear();
    if (!lit(a, size_t(taille) + kSuite))
        return false;
    const auto lus = [this] { return m_lu.size() - kMarge; };
    const auto finLigne = [this](size_t de, size_t jusqua) {
        const uint8_t* it = std::find_if(m_lu.begin() + de, m_lu.begin() + jusqua,
                                         [](uint8_t c) { return c == '\n' || c == '\r'; });
        return size_t(it - m_lu.begin());
    };
    size_t debut = 0;
    if (debutPart > 0) {
        const size_t part = std::min(size_t(taille), lus());
        debut = finLigne(0, part) + 1;
        // No line ends in its share: the part before takes it all.
        if (debut > part)
            return true;
    }
    size_t fin = 0;
    for (size_t de = size_t(taille);;) {
        if (de < lus()) {
            fin = finLigne(de, lus());
            if (fin < lus()) {
                ++fin;
                break;
            }
            de = lus();
        }
        if (m_finAtteinte) {
            fin = lus();
            m.dernier = true;
            break;
        }
        if (!lit(a, kSuite << 4))
            return false;
    }
    if (fin < debut)
        fin = debut;
    m.debut = a + int64_t(debut) - saut;
    const bool ok = traiteOctets(m, m_lu.data() + debut, m_lu.data() + fin);
    rendsGrands();
    return ok;
}

bool Decoupeur::traiteOctets(Morceau& m, const uint8_t* debut, const uint8_t* fin)
{
    // Never more tokens than bytes.
    if (!commence(size_t(fin - debut) + 1))
        return false;
    const bool cles = cleMalFormee;
    m_verifie = true;
    m_faute = false;
    tokenise(debut, fin);
    m_verifie = false;
    if (m_faute) {
        // The long way, for a part that holds what a decoder replaces or a NUL: counted and
        // replaced as a reader of the whole text would. A part starts after a line end, where
        // such a decoder holds nothing back.
        annule();
        cleMalFormee = cles;
        m_faute = false;
        const QByteArrayView bloc(reinterpret_cast<const char*>(debut), fin - debut);
        m.controle.commenceA(m.debut);
        m.controle.octets(std::string_view(bloc.data(), size_t(bloc.size())));
        if (m.dernier)
            m.controle.fin();
        decodeLentement(bloc, m.dernier);
        tokenise(m_octets.data(), m_octets.data() + m_octets.size() - kMarge);
    }
    termine(m);
    return true;
}

void Decoupeur::decodeLentement(const QByteArrayView& bloc, bool dernier)
{
    constexpr qsizetype kTranche = qsizetype(1) << 20;
    const bool long_ = bloc.size() > 4 * kTranche;
    const auto* const lu = reinterpret_cast<const uint8_t*>(bloc.data());
    QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    m_octets.clear();
    m_octets.reserve(size_t(bloc.size()) * 3 + kMarge);
    // A high surrogate that ends a slice waits for its low one in the next.
    size_t retenue = 0;
    for (qsizetype de = 0;;) {
        const qsizetype n = std::min(kTranche, bloc.size() - de);
        const bool fini = de + n == bloc.size();
        m_decode.resize(retenue + size_t(decodeur.requiredSpace(n)) + 8);
        auto* const d = reinterpret_cast<QChar*>(m_decode.data());
        QChar* e = decodeur.appendToBuffer(d + retenue, bloc.sliced(de, n));
        if (fini && dernier)
            e = decodeur.appendToBuffer(e, QByteArrayView());
        auto taille = size_t(e - d);
        retenue = !fini && taille > 0 && QChar::isHighSurrogate(m_decode[taille - 1]) ? 1 : 0;
        utf8::ajouteOctets(m_decode.data(), m_decode.data() + taille - retenue, m_octets);
        if (retenue)
            m_decode[0] = m_decode[taille - 1];
        if (long_)
            m_lu.rends(size_t(lu - m_lu.data()), size_t(lu - m_lu.data() + de + n));
        de += n;
        if (fini)
            break;
    }
    m_octets.insert(m_octets.end(), kMarge, uint8_t(0));
}

void Decoupeur::rendsGrands()
{
    constexpr size_t kGrand = size_t(4) << 20;
    if (m_lu.size() > kGrand)
        m_lu.libere();
    if (m_octets.size() > kGrand)
        std::vector<uint8_t>().swap(m_octets);
    if (m_bits.size() * 64 > kGrand)
        m_bits.libere();
}

bool Decoupeur::traiteUnites(Morceau& m)
{
    const auto* p = reinterpret_cast<const char16_t*>(m.unites.constData());
    utf8::versOctets(p, p + m.unites.size(), m_octets);
    m.unites = QString();
    if (!commence(m_octets.size() - kMarge + 1))
        return false;
    tokenise(m_octets.data(), m_octets.data() + m_octets.size() - kMarge);
    termine(m);
    rendsGrands();
    return true;
}

void Decoupeur::rendsComptes()
{
    for (size_t i = 0; i < m_comptesFrequents.size(); ++i) {
        if (m_comptesFrequents[i] != 0)
            dictionnaire.compte(size_t(m_propres->numero(i)), std::exchange(m_comptesFrequents[i], 0));
    }
}

bool Decoupeur::commence(size_t auPlus)
{
    videPartage();
    // Made again each time the text read has grown fourfold: a small first part does not
    // choose the frequent tokens of the whole text.
    if (m_seul && dictionnaire.taille() > 0 && m_octetsLus >= m_frequentsA) {
        rendsComptes();
        m_propres = std::make_unique<JetonsFrequents>(dictionnaire, JetonsFrequents::kNombre);
        m_frequents = m_propres.get();
        m_comptesFrequents.assign(m_propres->places(), 0);
        m_frequentsA = 4 * m_octetsLus;
    }
    m_octetsLus += int64_t(auPlus);
    m_numeros.reserve(numeros::kUnitesMax * auPlus, Memoire::Pages::AuBesoin);
    m_sortie = m_debutSortie = m_numeros.data();
    m_mots = 0;
    m_jetons = 0;
    m_trous = true;
    return m_sortie != nullptr;
}

void Decoupeur::annule()
{
    vide();
    const auto communs = int32_t(comptesCommun.size());
    for (const uint16_t* p = m_debutSortie; p != m_sortie;) {
        int32_t n = 0;
        p = numeros::lit(p, n);
        if (n < communs)
            --comptesCommun[size_t(n)];
        else
            dictionnaire.compte(size_t(n - communs), -1);
    }
    m_sortie = m_debutSortie;
    m_mots = 0;
    m_jetons = 0;
}

void Decoupeur::termine(Morceau& m)
{
    vide();
    m.nbUnites = size_t(m_sortie - m_debutSortie);
    m.nbNumeros = m_jetons;
    m.numeros = m_zone.garde(m_numeros, m.nbUnites);
    m.mots = m_mots;
    m_sortie = nullptr;
}

void Decoupeur::attends(Attente a)
{
    // The frequent ones are found at once; only the others wait for their slots.
    if (a.frequent < 0) {
        if (m_commun)
            m_commun->prepare(a.h);
        dictionnaire.prepare(a.h);
    }
    if (m_trous) {
        // Whatever the tokens waiting before it add, its number stays below this bound.
        if (comptesCommun.size() + dictionnaire.taille() + kAttente < numeros::kLong) {
            a.trou = m_sortie++;
            ++m_jetons;
        } else {
            vide();
            m_trous = false;
        }
    }
    if (m_enAttente == kAttente)
        numerote(m_attente[m_premier++ % kAttente]);
    else
        ++m_enAttente;
    m_attente[(m_premier + m_enAttente - 1) % kAttente] = a;
}

void Decoupeur::tokenise(const uint8_t* p, const uint8_t* const fin)
{
    // A line end just past the part stops the words' loop (the byte is in a buffer of ours).
    auto* const apres = const_cast<uint8_t*>(fin);
    const uint8_t garde = *apres;
    *apres = '\n';
    const auto n = size_t(fin - p) + 1;
    m_bits.resize((n + 63) / 64);
    m_masque.calcule(p, n, m_bits.data());
    m_debutBits = p;
    // A fault is noted only by the reading of a word or the long way: checked after those.
    while (p < fin) {
        const uint8_t action = m_actions[*p];
        if (action == Mot) {
            p = litMot(p, fin);
            if (m_faute)
                break;
            continue;
        }
        if (action == Saute) {
            ++p;
            continue;
        }
        if (action == Ligne) {
            enregistreOctet('2', blanc);
            ++p;
            continue;
        }
        if (action == Ponct) {
            enregistreOctet('1', p);
            ++p;
            continue;
        }
        p = caractere(p, fin);
        if (!p || m_faute)
            break;
    }
    *apres = garde;
}

const uint8_t* Decoupeur::caractere(const uint8_t* p, const uint8_t* const fin)
{
    char32_t c = 0;
    const int l = lit(p, fin, c);
    if (l == 0)
        return nullptr;
    if (c == u'<')
        return litCle(p + 1, fin);
    const uint8_t k = classe(c);
    if (k & ClassesCaracteres::Separateur)
        return p + l;
    if (k & (ClassesCaracteres::Fixe | ClassesCaracteres::Ponctuation)) {
        if (c == u'\n')
            enregistreOctet('2', blanc);
        else if (c != u'\r')
            enregistre('1', p, size_t(l));
        return p + l;
    }
    if (c >= 0x21)
        return litMot(p, fin);
    return p + l;
}

const uint8_t* Decoupeur::litMot(const uint8_t* p, const uint8_t* const fin)
{
    // A word's text holds at most this many units: a longer one goes on in the next token,
    // never splitting a surrogate pair.
    constexpr int32_t kMax = kUnitesMaxJeton - 1;
    const uint8_t* const debut = p;
    for (;;) {
        // Characters that surely go on the word, up to the line end placed at the part's end
        // at most; a two-byte one must have its second byte.
        p = m_debutBits + MasqueMots::premierArret(m_bits.data(), size_t(p - m_debutBits));
        // Every ASCII byte but a NUL that goes on a word is among the bits: one that stops them
        // ends the word (the line end placed at the part's end too).
        if (uint8_t(*p - 1) < 0x7F) {
            if (p - debut >= kMax)
                return litMotLong(debut, fin);
            break;
        }
        if (m_pas[*p] == 2)
            m_faute = m_verifie;
        // Fewer bytes than the limit hold fewer units.
        if (p - debut >= kMax || m_faute)
            return litMotLong(debut, fin);
        if (p == fin)
            break;
        char32_t c = 0;
        const int l = lit(p, fin, c);
        if (l == 0)
            return p;  // the part is read again
        if (classe(c) & ClassesCaracteres::FinMot)
            break;
        p += l;
    }
    enregistre('0', debut, size_t(p - debut));
    return p;
}

const uint8_t* Decoupeur::litMotLong(const uint8_t* p, const uint8_t* const fin)
{
    constexpr int32_t kMax = kUnitesMaxJeton - 1;
    m_faute = false;
    const uint8_t* debut = p;
    int32_t unites = 0;
    for (;;) {
        char32_t c = 0;
        if (p == fin)
            break;
        const int l = lit(p, fin, c);
        if (l == 0)
            return p;  // the part is read again
        if (classe(c) & ClassesCaracteres::FinMot)
            break;
        const int32_t u = c > 0xFFFF ? 2 : 1;
        if (unites + u > kMax) {
            enregistre('0', debut, size_t(p - debut));
            debut = p;
            unites = 0;
        }
        unites += u;
        p += l;
    }
    enregistre('0', debut, size_t(p - debut));
    return p;
}

Decoupeur::Arret Decoupeur::litPartie(const uint8_t*& p, const uint8_t* const fin,
                                                                char16_t attendu, bool& lu,
                                                                const uint8_t*& garde)
{
    // The character that stops the reading is not kept.
    lu = false;
    int32_t n = 0;
    for (;;) {
        garde = p;
        if (p >= fin)
            return Arret::FinTexte;
        char32_t c = 0;
        const int l = lit(p, fin, c);
        if (l == 0)
            return Arret::Faute;
        p += l;
        lu = true;
        if (c == attendu)
            return Arret::Attendu;
        if (c == u'\t' || c == u'\n' || c == u'\r')
            return Arret::FinLigne;
        n += c > 0xFFFF ? 2 : 1;
        if (n >= kUnitesMaxCle)
            return Arret::Limite;
    }
}

const uint8_t* Decoupeur::litCle(const uint8_t* p, const uint8_t* const fin)
{
    bool lu = false;
    const uint8_t* debut = p;
    const uint8_t* garde = p;
    const Arret arretType = litPartie(p, fin, u'=', lu, garde);
    if (arretType == Arret::Faute)
        return p;
    enregistre('3', debut, size_t(garde - debut));
    if (arretType != Arret::Attendu)
        cleMalFormee = true;
    if (arretType == Arret::FinLigne || arretType == Arret::FinTexte)
        return p;

    debut = p;
    const Arret arretContenu = litPartie(p, fin, u'>', lu, garde);
    if (arretContenu == Arret::Faute)
        return p;
    if (lu)
        enregistre('4', debut, size_t(garde - debut));
    if (arretContenu != Arret::Attendu)
        cleMalFormee = true;
    return p;
}

}  // namespace quorix
