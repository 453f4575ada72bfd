#include "Partition.h"

#include "InterfaceSegRep.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <algorithm>
#include <numeric>

Partition::Partition(baseQuorix14* base, int32_t cle) : Base(base), Cle(cle)
{
    m_nbLignes = std::max(Base->Nbform(), 0);
    if (cle < 0) {
        construitCorpusEntier();
        return;
    }
    Nom = Base->RetourneGraphie(cle, false);

    const std::vector<int32_t>& texte = Base->TexteNumerote();
    const int32_t nbItem = int32_t(texte.size());
    const int32_t nbForm = m_nbLignes;
    const int32_t nbArt = Base->Nbart();
    const int32_t premierContenu = Base->Nbform() + Base->Nbponct() + Base->Nbcle();

    // One walk: parts are numbered as they appear, then renumbered by content.
    std::vector<int32_t> partieDuContenu(size_t(std::max(nbArt - premierContenu, 0)), -1);
    std::vector<int32_t> contenus, tailles;
    int32_t courante = -1, premiereCle = -1;
    for (int32_t p = 0; p < nbItem; ++p) {
        const int32_t e = texte[size_t(p)];
        if (e >= 0 && e < nbForm && courante >= 0) {
            ++m_freqParties[size_t(courante)][size_t(e)];
            ++tailles[size_t(courante)];
        }
        if (e != cle || p + 1 >= nbItem)
            continue;
        // A key without a content after it opens nothing.
        const int32_t contenu = texte[size_t(p) + 1];
        if (contenu < premierContenu || contenu >= nbArt)
            continue;
        int32_t& partie = partieDuContenu[size_t(contenu - premierContenu)];
        if (partie < 0) {
            partie = int32_t(contenus.size());
            contenus.push_back(contenu);
            tailles.push_back(0);
            m_freqParties.emplace_back(size_t(nbForm), 0);
        }
        if (premiereCle < 0)
            premiereCle = p;
        courante = partie;
        Sections.push_back({partie, p + 2, 0});
    }
    // What precedes the first key (and the key item itself) counts with the first section.
    if (premiereCle >= 0) {
        const size_t premiere = size_t(Sections.front().partie);
        for (int32_t p = 0; p <= premiereCle; ++p) {
            const int32_t e = texte[size_t(p)];
            if (e >= 0 && e < nbForm) {
                ++m_freqParties[premiere][size_t(e)];
                ++tailles[premiere];
            }
        }
    }

    NbParties = int32_t(contenus.size());
    NbSections = int32_t(Sections.size());
    std::vector<int32_t> ordre(static_cast<size_t>(NbParties));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(),
              [&](int32_t a, int32_t b) { return contenus[size_t(a)] < contenus[size_t(b)]; });
    std::vector<int32_t> rang(static_cast<size_t>(NbParties));
    std::vector<std::vector<int32_t>> lignes(static_cast<size_t>(NbParties));
    ContenusParties.resize(size_t(NbParties));
    TaillesParties.resize(size_t(NbParties));
    for (int32_t i = 0; i < NbParties; ++i) {
        const size_t ancien = size_t(ordre[size_t(i)]);
        rang[ancien] = i;
        lignes[size_t(i)] = std::move(m_freqParties[ancien]);
        ContenusParties[size_t(i)] = contenus[ancien];
        TaillesParties[size_t(i)] = tailles[ancien];
    }
    m_freqParties = std::move(lignes);
    for (SectionPartition& s : Sections)
        s.partie = rang[size_t(s.partie)];
    Sections.push_back({NbSections + 1, nbItem, 0});

    calculeStatistiques();
}

void Partition::construitCorpusEntier()
{
    Nom = QStringLiteral("CORPUS--");
    NbParties = 1;
    NbSections = 1;
    Sections = {{0, 0, 0}, {NbSections + 1, Base->Nbitem(), 0}};
    m_freqParties.assign(1, std::vector<int32_t>(size_t(m_nbLignes)));
    for (int32_t i = 0; i < m_nbLignes; ++i)
        m_freqParties[0][size_t(i)] = std::max(Base->RetourneFrq(i), 0);
    ContenusParties = {0};
    TaillesParties = {Base->Nbocc()};
    NbFormesParties = {Base->Nbform()};
    NbHapaxParties = {Base->Nhap()};
    FmaxParties = {Base->Fmax()};
    FormeFmaxParties = {0};
    PartiesActives.assign(1, 1);
    PartiesSelectionnees.assign(1, 0);
    CouleursParties.assign(1, 0xFF0000);
    m_sectionsParPartie = {{0}};
}

void Partition::calculeStatistiques()
{
    const size_t n = size_t(NbParties);
    NbFormesParties.assign(n, 0);
    NbHapaxParties.assign(n, 0);
    FmaxParties.assign(n, 0);
    FormeFmaxParties.assign(n, 0);
    for (size_t j = 0; j < n; ++j) {
        const std::vector<int32_t>& ligne = m_freqParties[j];
        int32_t nbFormes = 0, nbHapax = 0, fmax = 0, formeFmax = 0;
        for (int32_t i = 0; i < m_nbLignes; ++i) {
            const int32_t c = ligne[size_t(i)];
            nbFormes += c != 0;
            nbHapax += c == 1;
            if (c > fmax) {
                fmax = c;
                formeFmax = i;
            }
        }
        NbFormesParties[j] = nbFormes;
        NbHapaxParties[j] = nbHapax;
        FmaxParties[j] = fmax;
        FormeFmaxParties[j] = formeFmax;
    }
    PartiesActives.assign(n, 1);
    PartiesSelectionnees.assign(n, 0);
    CouleursParties.assign(n, 0xFF0000);
    m_sectionsParPartie.assign(n, {});
    for (int32_t s = 0; s < NbSections; ++s)
        m_sectionsParPartie[size_t(Sections[size_t(s)].partie)].push_back(s);
}

std::vector<uint8_t> Partition::RetourneMasque() const
{
    std::vector<uint8_t> masque(size_t(std::max(Base->Nbitem(), 0)), 0);
    for (int32_t s = 0; s < NbSections; ++s) {
        const int32_t partie = Sections[size_t(s)].partie;
        if (partie < 0 || partie >= int32_t(PartiesSelectionnees.size()) ||
            !PartiesSelectionnees[size_t(partie)])
            continue;
        const int32_t fin = std::min(Sections[size_t(s) + 1].debut, int32_t(masque.size()));
        for (int32_t p = debutCompte(s); p < fin; ++p)
            masque[size_t(p)] = 1;
    }
    return masque;
}

void Partition::ReinitListe(std::map<int32_t, std::string>)
{
    ListeNumTextes.clear();
}

void Partition::AssocieDecoupage(decoupageEnSections14* decoupage)
{
    Decoupage = decoupage;
    if (!decoupage)
        return;
    const std::vector<int32_t>& bornes = decoupage->Bornes;
    const int32_t nbUnites = decoupage->NbSections;
    if (NbSections > 0) {
        Sections[0].debut = 0;
        Sections[0].unite = 0;
    }
    for (int32_t s = 1; s < NbSections; ++s) {
        // The unit u with bornes[u] <= debut < bornes[u+1]; a section at Nbitem is in the last.
        const auto it = std::upper_bound(bornes.begin(), bornes.end(), Sections[size_t(s)].debut);
        const int32_t u = int32_t(it - bornes.begin()) - 1;
        Sections[size_t(s)].unite = std::clamp(u, 0, std::max(nbUnites - 1, 0));
    }
    Sections[size_t(NbSections)].unite = nbUnites;
}

int32_t Partition::RetournePartieItem(int32_t position) const
{
    if (position < 0 || position >= Base->Nbitem() || NbSections == 0)
        return -1;
    const auto fin = Sections.begin() + NbSections;
    const auto it = std::upper_bound(
        Sections.begin(), fin, position,
        [](int32_t p, const SectionPartition& s) { return p < s.debut; });
    const auto s = it == Sections.begin() ? it : it - 1;
    return s->partie;
}

int32_t Partition::NbOccSection(const int32_t* positions, int32_t nb, int32_t s) const
{
    if (!positions || nb <= 0 || s < 0 || s >= NbSections)
        return 0;
    const int32_t* debut = std::lower_bound(positions, positions + nb, debutCompte(s));
    const int32_t* fin = std::lower_bound(debut, positions + nb, Sections[size_t(s) + 1].debut);
    return int32_t(fin - debut);
}

int32_t Partition::NbOccPositionsPartie(const std::vector<int32_t>& positions,
                                        int32_t partie) const
{
    if (partie < 0 || partie >= NbParties)
        return 0;
    int32_t n = 0;
    for (int32_t s : m_sectionsParPartie[size_t(partie)])
        n += NbOccSection(positions.data(), int32_t(positions.size()), s);
    return n;
}

int32_t Partition::NbOccTgenPartie(const Tgen* tgen, int32_t partie) const
{
    return tgen ? NbOccPositionsPartie(tgen->OccurrencesTriees(), partie) : 0;
}

std::vector<int32_t> Partition::NbOccTgenParties(const Tgen* tgen) const
{
    std::vector<int32_t> nb(size_t(NbParties), 0);
    if (!tgen || NbSections == 0)
        return nb;
    int32_t s = 0;
    for (int32_t p : tgen->OccurrencesTriees()) {
        if (p < 0)
            continue;
        while (s < NbSections && p >= Sections[size_t(s) + 1].debut)
            ++s;
        if (s == NbSections)
            break;
        ++nb[size_t(Sections[size_t(s)].partie)];
    }
    return nb;
}

int32_t frequenceEntiteDansPartie(const Partition* partition, int32_t entite, int32_t partie)
{
    if (!partition || entite < 0 || partie < 0 || partie >= partition->NbParties)
        return 0;
    const baseQuorix14* base = partition->Base;
    if (entite < base->Nbform())
        return partition->FreqForme(entite, partie);
    if (entite == base->Nbart())
        return 0;
    if (entite > base->Nbart()) {
        const InterfaceSegRep* segments = base->SegmentsAttaches();
        if (!segments || entite - base->Nbart() - 1 >= segments->nbSR())
            return 0;
    }
    std::vector<int32_t> positions = base->LocOccFor(entite);
    if (!std::is_sorted(positions.begin(), positions.end()))
        std::sort(positions.begin(), positions.end());
    return partition->NbOccPositionsPartie(positions, partie);
}
