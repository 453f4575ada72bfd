#include "pivotext15d.h"

#include "Decoupeur.h"
#include "EcritureDic.h"
#include "EcritureFichier.h"
#include "EcritureNum.h"
#include "EcriturePar.h"
#include "EquipeFils.h"
#include "FusionDictionnaires.h"
#include "InterfaceMessages.h"
#include "RemplacementBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

static_assert(pivotext15d::kTailleTampon == quorix::kUnitesMaxJeton);
static_assert(pivotext15d::kLongueurMaxCle == quorix::kUnitesMaxCle);

pivotext15d::pivotext15d() = default;

pivotext15d::~pivotext15d()
{
    AttendsRetrait();
}

void pivotext15d::AttendsRetrait()
{
    if (m_retrait.joinable())
        m_retrait.join();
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
    m_classes.fixe(m_separateurs, m_delimsFixes, m_delimsPonct);

    errno = 0;
    m_repertoireCree = !m_repBase.isEmpty() && QDir().mkpath(m_repBase);
    m_codeDossier = m_repertoireCree ? 0 : errno;
}

bool pivotext15d::valide() const
{
    return m_repertoireCree && !m_nomBase.isEmpty() && m_classes.pretes();
}

QString pivotext15d::cheminProvisoire(const char* extension) const
{
    return m_travail ? m_travail->nouveau(extension) : QString();
}

bool pivotext15d::note(bool ok, int code, const char* extension)
{
    if (ok)
        return true;
    if (!m_echec.echec())
        m_echec = quorix::EchecFichier::DeCode(code > 0 ? code : EIO,
                                               m_repBase + m_nomBase + u'.' + QLatin1String(extension));
    return false;
}

bool pivotext15d::remplaceBase()
{
    return m_travail->remplace(
        [](const QString& de, const QString& vers) { return Renomme ? Renomme(de, vers) : quorix::DeplaceFichier(de, vers); });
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

namespace {

// The sync of a file just written, on a thread of its own while the caller goes on; where no
// thread can start, it runs at once. An empty path syncs nothing.
class SynchroAPart {
public:
    explicit SynchroAPart(const QString& chemin) : m_chemin(chemin)
    {
        if (m_chemin.isEmpty())
            return;
        try {
            m_fil = std::thread([this] { m_ok = synchronise(); });
        } catch (const std::system_error&) {
            m_ok = synchronise();
        }
    }
    ~SynchroAPart() { attends(); }
    SynchroAPart(const SynchroAPart&) = delete;
    SynchroAPart& operator=(const SynchroAPart&) = delete;

    // Whether the file is on the disk.
    bool attends()
    {
        if (m_fil.joinable())
            m_fil.join();
        return m_ok;
    }
    // errno of the failure.
    int code() const { return m_code; }

private:
    bool synchronise()
    {
        errno = 0;
        const int fd = ::open(QFile::encodeName(m_chemin).constData(), O_RDONLY | O_CLOEXEC);
        bool ok = fd >= 0 && quorix::Synchronise(fd);
        m_code = ok ? 0 : errno;
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            ok = false;
            m_code = errno;
        }
        return ok;
    }

    QString m_chemin;
    bool m_ok = true;
    int m_code = 0;
    std::thread m_fil;
};

}  // namespace

QString pivotext15d::Segmente()
{
    AttendsRetrait();
    m_sansMot = false;
    m_echec = {};
    if (!m_repBase.isEmpty() && !m_repertoireCree)
        m_echec = quorix::EchecFichier::DeCode(m_codeDossier > 0 ? m_codeDossier : EIO, m_repBase);
    // A folder the user made read-only keeps its base.
    else if (m_repertoireCree && !QFileInfo(m_repBase).isWritable())
        m_echec = quorix::EchecFichier::DeCode(EACCES, m_repBase);
    if (!valide() || m_echec.echec())
        return {};
    QFile fichier(m_cheminTexte);
    if (!fichier.open(QIODevice::ReadOnly)) {
        m_echec = quorix::EchecFichier::Lecture(m_cheminTexte);
        return {};
    }
    m_pasProgression = int32_t(std::max<qint64>(700, fichier.size() / 700));
    // Inside the base folder, so that the swap is a rename within one file system whatever a
    // linked base folder points to.
    m_travail = std::make_unique<quorix::TravailBase>();
    if (!m_travail->ouvre(m_repBase, m_nomBase)) {
        // Its folder could not be made; a base in the way says its own.
        if (m_travail->echec() == quorix::EtatBase::Entiere)
            m_echec = quorix::EchecFichier::DeCode(m_travail->erreur(), m_travail->dossierEnCause());
        m_travail.reset();
        return {};
    }
    m_nbItems = m_nbMots = m_nbArticles = 0;
    m_nbFormes = m_nbPonct = m_nbCles = m_nbContenus = m_nbHapax = m_freqMax = 0;
    m_finLigneVue = m_cleMalFormee = false;
    m_clesCorrectes = true;
    m_debut.start();
    m_nbFils = NbFils > 0 ? NbFils : quorix::CoeursPermis();
    bool ok = false;
    try {
        m_fusion = std::make_unique<quorix::FusionDictionnaires>();
        m_equipe = std::make_unique<quorix::EquipeFils>(m_nbFils, LanceFil);
        ok = decoupeTexte(fichier);
        if (!ok)
            m_echec = quorix::EchecFichier::Lecture(m_cheminTexte);
        m_sansMot = ok && RefuseSansMot && m_nbMots == 0;
        ok = ok && !m_sansMot;
        avance(0);
        avance(2);
        statut(268);
        ok = ok && ordonne();
        // The .num first: the disk takes its bytes while the .dic and the .par are made and
        // saved; the replacement then finds it on the disk.
        statut(353);
        ok = ok && EcritNum();
        SynchroAPart num(ok ? cheminProvisoire("num") : QString());
        ok = ok && EcritDic();
        avance(100);
        m_tempsSecondes = int32_t(m_debut.elapsed() / 1000);
        ok = ok && EcritPar();
        ok = note(num.attends(), num.code(), "num") && ok;
    } catch (const std::exception&) {
        // No memory on this thread or a worker, or a thread that would not start: the work
        // folder goes with what it holds, and the old base stays.
        ok = false;
    }

    // The new base takes the place of the old one as a whole, or not at all. Each file was
    // synced by its writer, which would have failed the run.
    if (ok)
        for (const char* x : {"par", "dic", "num"})
            m_travail->surLeDisque(x);
    if (ok && !remplaceBase()) {
        ok = false;
        if (m_travail->echec() == quorix::EtatBase::Entiere && m_travail->erreur() != 0)
            m_echec = quorix::EchecFichier::DeCode(m_travail->erreur(), m_travail->dossierEnCause());
    }
    if (TexteStatut)
        TexteStatut(QString());
    m_equipe.reset();
    if (ok) {
        // The old files go on a thread of their own while the caller opens the new base: on a
        // disk that discards what is freed, removing a file takes about as long as writing it.
        // Where no thread can start, the task that the failed start drops removes them here.
        try {
            m_retrait = std::thread([travail = std::move(m_travail)]() mutable { travail.reset(); });
        } catch (const std::system_error&) {
        }
    }
    m_travail.reset();
    m_morceaux.clear();
    m_morceaux.shrink_to_fit();
    m_decoupeurs.clear();
    m_zone.reset();
    m_fusion.reset();
    m_entrees.entrees.libere();
    m_entrees.ordre = {};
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

    m_decoupeurs.clear();
    m_zone = std::make_unique<quorix::ZoneNumeros>();
    for (int f = 0; f < m_nbFils; ++f)
        m_decoupeurs.push_back(std::make_unique<quorix::Decoupeur>(m_classes, m_cheminTexte, *m_zone));
    if (m_nbFils == 1)
        m_decoupeurs[0]->seul();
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
    std::atomic<bool> echec{false};
    {
        quorix::EquipeFils& equipe = *m_equipe;
        // Should this thread throw, the tasks given end before what they read goes away.
        struct Fin {
            quorix::EquipeFils& equipe;
            ~Fin() { equipe.acheve(); }
        } fin{equipe};
        if (utf16) {
            // Decoded here, in order, as the reader checks its units; a few parts ahead of the
            // tokenizers, no more.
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
                auto m = std::make_unique<quorix::Morceau>();
                m->unites = reste + bloc.left(coupe);
                reste = bloc.mid(coupe);
                m->dernier = fin;
                quorix::Morceau* p = m.get();
                m_morceaux.push_back(std::move(m));
                const auto traite = [this, p, &motsLus, &echec](int fil) {
                    p->fil = fil;
                    if (!m_decoupeurs[size_t(fil)]->traiteUnites(*p))
                        echec = true;
                    motsLus += p->mots;
                };
                // The first part goes to a worker as the others do: a worker that cannot get its
                // memory fails the run whichever worker takes the parts.
                if (m_morceaux.size() == 1) {
                    equipe.confie(traite);
                    equipe.attendsAuPlus(0, pendant);
                    if (m_nbFils > 1)
                        m_fusion->partage(m_decoupeurs, m_morceaux, *m_equipe);
                    continue;
                }
                equipe.attendsAuPlus(size_t(2 * m_nbFils), pendant);
                equipe.confie(traite);
            }
            equipe.attendsAuPlus(0, pendant);
            m_controle = lecteur.controle();
        } else {
            // Each thread reads the parts it takes: part k starts after the first line end of
            // its share of the bytes, and ends after the first one of the next share.
            const int64_t taille = std::max<qint64>(TailleMorceau, 1);
            const int64_t octets = fichier.size() - saut;
            const int64_t nb = std::max<int64_t>(1, (octets + taille - 1) / taille);
            fichier.close();
            for (const auto& d : m_decoupeurs)
                d->prevois(std::min(taille, octets));
            for (int64_t k = 0; k < nb; ++k)
                m_morceaux.push_back(std::make_unique<quorix::Morceau>());
            const auto traite = [&](size_t k, int fil) {
                quorix::Morceau& m = *m_morceaux[k];
                m.fil = fil;
                if (!m_decoupeurs[size_t(fil)]->litMorceau(m, int64_t(k) * taille, taille, saut))
                    echec = true;
                motsLus += m.mots;
            };
            // A first part on each thread, each with a dictionary of its own: merged, they
            // give the dictionary that the others read first. As large as the others, these
            // parts hold most of a text's tokens: the later ones seldom look a token up twice
            // (there, then in their own) nor grow their own dictionary. A single tokenizer
            // keeps its own to the end, with nothing to merge: a text of many forms would look
            // most of its tokens up twice.
            const auto premiers = m_nbFils > 1 ? std::min<size_t>(size_t(nb), size_t(m_nbFils)) : size_t(nb);
            equipe.pourChaque(premiers, traite, pendant);
            if (m_nbFils > 1)
                m_fusion->partage(m_decoupeurs, m_morceaux, *m_equipe);
            equipe.pourChaque(size_t(nb) - premiers, [&](size_t k, int fil) { traite(k + premiers, fil); }, pendant);
            for (const auto& m : m_morceaux)
                m_controle.ajoute(m->controle);
            if (m_controle.positionPremiere() >= 0)
                m_controle.fixePremiereLigne(
                    quorix::LigneDeLaPosition(m_cheminTexte, saut + m_controle.positionPremiere()));
        }
    }
    pendant();
    if (!lu || echec)
        return false;
    const quorix::ComptesJetons c = m_fusion->rassemble(m_decoupeurs, m_morceaux, *m_equipe, m_nbFils);
    m_nbItems = c.items;
    m_nbMots = c.mots;
    m_nbFormes = c.formes;
    m_nbPonct = c.ponctuations;
    m_nbCles = c.cles;
    m_nbContenus = c.contenus;
    m_finLigneVue = c.finLigneVue;
    m_cleMalFormee = c.cleMalFormee;
    return true;
}

// ---------------------------------------------------------------- the writers

bool pivotext15d::ordonne()
{
    if (!m_travail || !m_equipe || !m_fusion || !m_fusion->dictionnaire())
        return false;
    quorix::NumeroteEntrees(*m_fusion->dictionnaire(), m_nbFormes, m_nbFils, *m_equipe,
                            [this](int32_t n) { avance(n); }, m_entrees);
    m_nbHapax = m_entrees.nbHapax;
    m_freqMax = m_entrees.freqMax;
    return true;
}

bool pivotext15d::EcritDic()
{
    if (!m_travail || !m_equipe || !m_fusion || !m_fusion->dictionnaire()
        || m_entrees.ordre.size() != m_entrees.entrees.size())
        return false;
    int code = 0;
    const bool ok = quorix::EcritFichierDic(cheminProvisoire("dic"), *m_fusion->dictionnaire(), m_entrees, m_nbFils,
                                            *m_equipe, m_cleMalFormee, m_clesCorrectes, &code);
    m_fusion->libere();
    return note(ok, code, "dic");
}

bool pivotext15d::EcritNum()
{
    if (!m_travail || !m_equipe || !m_fusion || m_decoupeurs.empty()
        || m_entrees.ordre.size() != m_entrees.entrees.size())
        return false;
    int code = 0;
    const bool ok = quorix::EcritFichierNum(cheminProvisoire("num"), m_entrees, m_morceaux, m_decoupeurs,
                                            m_fusion->nbCommuns(), m_nbFils, *m_equipe,
                                            [this](int32_t n) { avance(n); }, &code);
    return note(ok, code, "num");
}

bool pivotext15d::EcritPar()
{
    if (!m_travail)
        return false;
    if (m_finLigneVue)
        ++m_nbPonct;
    m_nbArticles = m_nbFormes + m_nbPonct + m_nbCles + m_nbContenus;
    const quorix::FiguresBase f{.items = m_nbItems, .articles = m_nbArticles, .mots = m_nbMots, .formes = m_nbFormes,
                                .freqMax = m_freqMax, .hapax = m_nbHapax, .ponctuations = m_nbPonct, .cles = m_nbCles,
                                .contenus = m_nbContenus, .clesCorrectes = m_clesCorrectes,
                                .tempsSecondes = m_tempsSecondes};
    int code = 0;
    return note(quorix::EcritFichierPar(cheminProvisoire("par"), m_cheminSansExtension, m_delimsPonct,
                                        m_delimsSections, f, &code),
                code, "par");
}
