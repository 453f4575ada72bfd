/*
 * Loads a corpus base into a pending object, then swaps it in for the main window's current one.
 * Charge fills m_chargee and, on failure, records a message number, a detail and a path that
 * TexteEchec later turns into text. Installe has retire take the old base out of the registry,
 * then moves m_chargee into the window's own pointer. Each withdrawal also drops the section
 * cutting, so DecoupeSections has to run again on the new base.
 */
#include "OuvertureBase.h"

#include "Corpus.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"
#include "gestionnaireFiches14.h"

#include <QFileInfo>


OuvertureBase::OuvertureBase(Corpus& corpus, std::unique_ptr<baseQuorix14>& base,
                             std::unique_ptr<decoupageEnSections14>& decoupage)
    : m_corpus(corpus), m_base(base), m_decoupage(decoupage)
{
}

QString OuvertureBase::ChoixFichier(const QString& chemin)
{
    const QFileInfo info(chemin);
    dossierBase = info.absolutePath();
    // absolutePath gives no final "/" except at a root, where adding one would double it.
    if (!dossierBase.endsWith(u'/'))
        dossierBase += u'/';
    // "corpus.par" gives "corpus". The cut is capped at the name's length because chopped must not
    // be asked for more characters than there are; a name of three gives "".
    nomCourtBase = info.fileName().chopped(std::min<qsizetype>(4, info.fileName().size()));
    parametrage = false;
    partitionPremierOnglet = false;
    // A key error found by an earlier set-up says nothing about this base.
    erreurCles = false;
    return dossierBase + nomCourtBase + QStringLiteral(".par");
}

int32_t OuvertureBase::Charge(const QString& cheminPar, const std::function<void(int32_t)>& avance)
{
    // A base loaded earlier but never installed is freed here. m_detail keeps its old text, which
    // is read only after a failure has set it again.
    m_chargee = std::make_unique<baseQuorix14>();
    m_fichierEnFaute.clear();
    m_messageEchec = 0;
    const int32_t code = m_chargee->ChargeBase(cheminPar, avance);
    if (code != 0) {
        const QString prefixe = m_chargee->Prefixe();
        // Code 1 names the path as given, 2 the prefix with "dic", any other failure the prefix
        // with "num".
        m_fichierEnFaute = code == 1 ? cheminPar : prefixe + (code == 2 ? QStringLiteral("dic") : QStringLiteral("num"));
        using Refus = baseQuorix14::Refus;
        // The folder this account cannot read is what the user must see to.
        m_detail = m_chargee->DetailEnCause();
        // For these refusals the folder replaces the file just named. SansVerrou does so only with
        // a detail, the same test that picks message 611 over 599 below.
        if (m_chargee->MotifRefus() == Refus::DossierIllisible || m_chargee->MotifRefus() == Refus::Etranger
            || m_chargee->MotifRefus() == Refus::AutreUtilisateur
            || (m_chargee->MotifRefus() == Refus::SansVerrou && !m_detail.isEmpty()))
            m_fichierEnFaute = m_chargee->DossierEnCause();
        // There is no default: a new Refus value needs its case here, or the number stays 0 and
        // TexteEchec returns "" as after a success.
        switch (m_chargee->MotifRefus()) {
        case Refus::Aucun:
        case Refus::Absent: m_messageEchec = 335; break;
        case Refus::Malforme: m_messageEchec = 374; break;
        case Refus::Comptes: m_messageEchec = 375; break;
        case Refus::Ordre: m_messageEchec = 376; break;
        case Refus::Doublon: m_messageEchec = 377; break;
        case Refus::Rangs: m_messageEchec = 378; break;
        case Refus::Inacheve: m_messageEchec = 379; break;
        case Refus::Occupee: m_messageEchec = 598; break;
        case Refus::SansVerrou: m_messageEchec = m_detail.isEmpty() ? 599 : 611; break;
        case Refus::DossierIllisible: m_messageEchec = 600; break;
        case Refus::Etranger: m_messageEchec = 605; break;
        case Refus::AutreUtilisateur: m_messageEchec = 608; break;
        }
        // Dropped only now, since the prefix, detail and folder were read from it. With m_chargee
        // null, Installe refuses to run.
        m_chargee.reset();
    }
    return code;
}

QString OuvertureBase::TexteEchec(const std::function<QString(int32_t numero)>& message) const
{
    if (m_messageEchec == 0)
        return {};
    // The damaged file's kinds follow one opening sentence; the others are sentences of their own.
    const bool abime = m_messageEchec >= 374 && m_messageEchec <= 378;
    // Message 376, for example, gives message 373, a space, message 376, then the path on the next
    // line.
    QString texte = abime ? message(373) + u' ' + message(m_messageEchec) : message(m_messageEchec);
    // Only these two texts have a place for the detail; arg on a text without a marker would make
    // Qt log a warning.
    if (m_messageEchec == 608 || m_messageEchec == 611)
        texte = texte.arg(m_detail);
    return m_fichierEnFaute.isEmpty() ? texte : texte + u'\n' + m_fichierEnFaute;
}

void OuvertureBase::retire()
{
    // Called even when there is no current base, so the callback can receive null.
    if (AvantRetrait)
        AvantRetrait(m_base.get());
    // The cutting and everything the registry built on the base point into it.
    m_decoupage.reset();
    // This must come before the move below, which leaves m_base null.
    if (m_base)
        m_corpus.RetireBase(m_base.get());
    if (m_base)
        m_remplacees.push_back(std::move(m_base));
}

bool OuvertureBase::Installe()
{
    if (!m_chargee)
        return false;
    retire();
    // The move empties m_chargee, so a second Installe without a new Charge returns false and
    // leaves the current base in place.
    m_base = std::move(m_chargee);
    m_corpus.AjouteBase(m_base.get());
    delimiteursSections = m_base->DelimiteursSections();
    return true;
}

int32_t OuvertureBase::OuvreBase(const QString& cheminPar)
{
    const int32_t code = Charge(cheminPar);
    if (code == 0)
        Installe();
    return code;
}

void OuvertureBase::NouvelleBase()
{
    retire();
    // Unlike in Installe, the new base is not added to the registry and the delimiters are left as
    // they were.
    m_base = std::make_unique<baseQuorix14>();
}

void OuvertureBase::ReinitialiseBase(const QString& delimFormes, const QString& delimSections)
{
    NouvelleBase();
    delimiteursFormes = delimFormes;
    delimiteursSections = delimSections;
}

decoupageEnSections14* OuvertureBase::DecoupeSections(const QString& delimiteurs, int32_t parametre)
{
    std::vector<int32_t> entrees;
    entrees.reserve(size_t(delimiteurs.size()));
    // One entry per character, in the text's order, repeats included: for ".§" with only the
    // period in the dictionary, the list is the period's entry, then -1.
    for (const QChar c : delimiteurs)
        entrees.push_back(m_base ? m_base->LocFormDic(QString(c), true) : -1);
    // The old cutting goes even when there is no base to cut, so pointers returned by earlier
    // calls end here.
    m_decoupage.reset();
    if (!m_base)
        return nullptr;
    m_decoupage = std::make_unique<decoupageEnSections14>(m_base.get(), entrees.data(),
                                                          int32_t(entrees.size()), parametre);
    m_decoupage->setNom(delimiteurs);
    return m_decoupage.get();
}

namespace {

// A list shorter than the tabs gives the remaining sheets an empty title.
QString titre(const QStringList& titres, int i) { return i < titres.size() ? titres[i] : QString(); }

}  // namespace

void OuvertureBase::EnregistreFichesPreparation(gestionnaireFiches14& fiches, const QStringList& titres)
{
    // The position in this array is the tab number and also picks the title, so reordering it
    // moves the sheets.
    const char* types[] = {"INVTYPO", "INVQUORIX", "INVCLEFS", "INVCARTE_SECTIONS"};
    for (int t = 0; t < 4; ++t)
        fiches.AjouteFiche(QString::fromLatin1(types[t]), QStringLiteral("PREPCORPUS"), titre(titres, t), 0, t, 0,
                           false);
}

void OuvertureBase::EnregistreFichesCorpus(gestionnaireFiches14& fiches, const QStringList& titres)
{
    const char* types[] = {"CARTE_SECTIONS", "CONCORDANCES", "ACC_VOC", "PARETO"};
    for (int t = 0; t < 4; ++t) {
        fiches.AjouteFiche(QString::fromLatin1(types[t]), QStringLiteral("CORPUS"), titre(titres, t), 1, t, 0, t == 0);
        if (t == 0)
            fiches.AjouteHistorique(1, 0);
    }
}
