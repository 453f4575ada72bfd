/*
 * Cuts the numbered text into sections after each occurrence of one key, groups the sections into
 * parts by the content that follows the key, and counts the forms of each part. The constructor
 * records the sections, numbers the parts, indexes the sections by part, then counts; with a
 * negative key it makes one part and takes its figures from the base. Later queries read form
 * counts from a full table or from sparse pairs, while other entries are counted by locating their
 * ascending positions between section starts. These searches depend on Sections staying ordered by
 * debut and ending with the closing record.
 */
#include "Partition.h"

#include "InterfaceSegRep.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

void Partition::alloueTable()
{
    // One zeroed block: untouched pages cost nothing, and large ones go to huge pages.
    const size_t nb = std::max<size_t>(size_t(m_nbLignes) * size_t(NbParties), 1);
    auto* table = static_cast<int32_t*>(std::calloc(nb, sizeof(int32_t)));
    if (!table)
        throw std::bad_alloc();
    // The owner's deleter calls free, matching calloc. A non-null m_table is also what tells
    // FreqForme and PourChaqueForme that the counts are dense.
    m_table.reset(table);
#ifdef __linux__
    // The advice covers only whole 2 MiB blocks inside the table, so the start is rounded up and
    // the end down. A block from 0x10 to 0x500000 gives 0x200000 to 0x400000; a table that holds
    // no whole block gives no range and is skipped.
    constexpr uintptr_t grande = uintptr_t(2) << 20;
    const uintptr_t debut = (reinterpret_cast<uintptr_t>(table) + grande - 1) & ~(grande - 1);
    const uintptr_t fin = (reinterpret_cast<uintptr_t>(table + nb)) & ~(grande - 1);
    if (fin > debut)
        madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
#endif
}

Partition::Partition(baseQuorix14* base, int32_t cle, Stockage stockage, const Jauge& jauge) : Base(base), Cle(cle)
{
    m_nbLignes = std::max(Base->Nbform(), 0);
    if (cle < 0) {
        construitCorpusEntier();
        return;
    }
    Nom = Base->RetourneGraphie(cle, false);

    const std::vector<int32_t>& texte = Base->TexteNumerote();
    const int32_t* t = texte.data();
    const int32_t nbItem = int32_t(texte.size());
    const int32_t nbArt = Base->Nbart();
    const int32_t premierContenu = Base->Nbform() + Base->Nbponct() + Base->Nbcle();

    // The keys and their contents. A key without a content after it opens nothing.
    constexpr int32_t absent = -1, present = -2;
    // Indexed by content number minus premierContenu. A slot goes from absent to present when its
    // content is met, then receives the part's index once all the contents are known.
    std::vector<int32_t> partieDuContenu(size_t(std::max(nbArt - premierContenu, 0)), absent);
    constexpr int32_t bloc = 32;
    for (int32_t p = 0; p + 1 < nbItem; ++p) {
        // Keys are rare: skip whole blocks that hold none (the test vectorises).
        if (p % bloc == 0 && p + bloc < nbItem) {
            int32_t nb = 0;
            for (int32_t i = 0; i < bloc; ++i)
                nb += t[p + i] == cle;
            if (nb == 0) {
                // With the loop's own increment this lands on the next multiple of 32: from 0, p
                // becomes 31, then 32. A block that holds a key is read item by item instead.
                p += bloc - 1;
                continue;
            }
        }
        if (t[p] != cle)
            continue;
        const int32_t contenu = t[p + 1];
        if (contenu < premierContenu || contenu >= nbArt)
            continue;
        // The partie field holds the content's entry number for now; it becomes a part index once
        // the parts are numbered. For the items k c1 a b k c2 a, where k is the key, the sections
        // start at 2 and 6 and the closing record at 7.
        Sections.push_back({contenu, p + 2, 0});
        partieDuContenu[size_t(contenu - premierContenu)] = present;
    }
    // Parts in the order of their content entry numbers.
    for (size_t c = 0; c < partieDuContenu.size(); ++c)
        if (partieDuContenu[c] == present) {
            partieDuContenu[c] = int32_t(ContenusParties.size());
            ContenusParties.push_back(premierContenu + int32_t(c));
        }
    NbParties = int32_t(ContenusParties.size());
    NbSections = int32_t(Sections.size());
    for (SectionPartition& s : Sections)
        s.partie = partieDuContenu[size_t(s.partie - premierContenu)];
    // A section ends where the next record starts, so this record gives the last section its end.
    // It belongs to no part, and loops over the sections stop at NbSections.
    Sections.push_back({NbSections + 1, nbItem, 0});
    initialiseParties();
    comptePartiesAPartie(stockage, jauge);
}

void Partition::comptePartiesAPartie(Stockage stockage, const Jauge& jauge)
{
    // Part after part, so that the row being counted stays in the cache; each item is read
    // once, the items before the first key with the first section.
    const int32_t* t = Base->TexteNumerote().data();
    const int32_t nbForm = m_nbLignes;
    const size_t n = size_t(NbParties);
    // The product is taken in 64 bits so that it cannot overflow. With 100,000 forms, Auto keeps
    // the table for 600 parts (60 million cells) and goes sparse for 700 (70 million), the limit
    // being 67,108,864.
    const bool dense = stockage == Stockage::Dense
                       || (stockage == Stockage::Auto && int64_t(nbForm) * int64_t(n) <= kCellulesDenses);
    // Sparse: one row counts the part, then gives its pairs and is cleared where it was written.
    std::vector<int32_t> ligneCreuse;
    std::vector<int32_t> vues;
    if (dense) {
        alloueTable();
    } else {
        ligneCreuse.assign(size_t(nbForm), 0);
        m_debutsCreux.assign(n + 1, 0);
    }
    TaillesParties.assign(n, 0);
    NbFormesParties.assign(n, 0);
    NbHapaxParties.assign(n, 0);
    FmaxParties.assign(n, 0);
    FormeFmaxParties.assign(n, 0);
    // At least 1, so that a text under 100 items does not divide by zero below. Only forms advance
    // the count, so a text with many other items gives fewer than kPasJauge calls.
    const int64_t parPas = std::max<int64_t>(1, int64_t(Base->TexteNumerote().size()) / kPasJauge);
    int64_t comptes = 0, signales = 0;
    for (size_t j = 0; j < n; ++j) {
        // A dense part has its own zeroed row. Sparse parts share one row, which must be back to
        // zero before the next part starts.
        int32_t* ligne = dense ? m_table.get() + j * size_t(nbForm) : ligneCreuse.data();
        // Branch-free running counts: forms seen, forms seen once, highest count.
        int32_t taille = 0, nbFormes = 0, nbHapax = 0, fmax = 0;
        for (int32_t s : m_sectionsParPartie[j]) {
            const int32_t fin = Sections[size_t(s) + 1].debut;
            for (int32_t p = debutCompte(s); p < fin; ++p) {
                const int32_t e = t[p];
                if (e >= 0 && e < nbForm) {
                    const int32_t c = ++ligne[e];
                    ++taille;
                    nbFormes += c == 1;
                    // A form adds one at its first occurrence, takes it back at its second and
                    // changes nothing afterwards, so the total is right without a second pass over
                    // the row.
                    nbHapax += int32_t(c == 1) - int32_t(c == 2);
                    fmax = std::max(fmax, c);
                    if (!dense && c == 1)
                        vues.push_back(e);
                }
            }
        }
        int32_t formeFmax = 0;
        // Searching upwards from form 0 gives the lowest form that reaches the maximum. The test
        // on fmax matters: in a part without forms, form 0 would match a maximum of zero by
        // accident of the row being empty.
        if (dense) {
            if (fmax > 0)
                while (ligne[formeFmax] != fmax)
                    ++formeFmax;
        } else {
            // The forms seen in increasing order: sorted when they are few, else read off the row.
            if (int64_t(vues.size()) * 16 < nbForm) {
                // With 160,000 forms, fewer than 10,000 distinct ones are sorted; from there on
                // one pass over the row rebuilds the same list in order. Increasing order is
                // required by the binary search in freqCreuse.
                std::sort(vues.begin(), vues.end());
            } else {
                vues.clear();
                for (int32_t e = 0; e < nbForm; ++e)
                    if (ligne[e] != 0)
                        vues.push_back(e);
            }
            // Walking down from the highest form leaves the lowest of those tied at the maximum,
            // the same choice as in the dense case.
            for (auto it = vues.rbegin(); it != vues.rend(); ++it)
                if (ligne[*it] == fmax)
                    formeFmax = *it;
            for (int32_t e : vues) {
                m_formesCreuses.push_back(e);
                m_comptesCreux.push_back(ligne[e]);
                ligne[e] = 0;
            }
            vues.clear();
            // The end of this part is the start of the next. A part without forms gets two equal
            // bounds, hence an empty range.
            m_debutsCreux[j + 1] = m_formesCreuses.size();
        }
        comptes += taille;
        // Catches up on all the steps this part completed. With 1,000 items a step is 10 forms, so
        // a first part of 250 forms makes 25 calls at once. The cap holds when rounding makes the
        // steps too short: 150 items give steps of 1 but at most 100 calls.
        for (; jauge && signales < std::min<int64_t>(comptes / parPas, kPasJauge); ++signales)
            jauge(1);
        TaillesParties[j] = taille;
        NbFormesParties[j] = nbFormes;
        NbHapaxParties[j] = nbHapax;
        FmaxParties[j] = fmax;
        FormeFmaxParties[j] = formeFmax;
    }
}

int32_t Partition::freqCreuse(int32_t forme, int32_t partie) const
{
    if (m_debutsCreux.size() <= size_t(partie) + 1)
        return 0;
    // The bounds are offsets into the pairs of all the parts, and the two arrays run in parallel,
    // so the offset of the form found is also that of its count.
    const int32_t* debut = m_formesCreuses.data() + m_debutsCreux[size_t(partie)];
    const int32_t* fin = m_formesCreuses.data() + m_debutsCreux[size_t(partie) + 1];
    const int32_t* it = std::lower_bound(debut, fin, forme);
    return it != fin && *it == forme ? m_comptesCreux[size_t(it - m_formesCreuses.data())] : 0;
}

void Partition::construitCorpusEntier()
{
    Nom = QStringLiteral("CORPUS--");
    NbParties = 1;
    NbSections = 1;
    Sections = {{0, 0, 0}, {NbSections + 1, Base->Nbitem(), 0}};
    // NbParties must be set before this call, which sizes the table from it. The single row is
    // dense whatever storage was asked for.
    alloueTable();
    for (int32_t i = 0; i < m_nbLignes; ++i)
        m_table[size_t(i)] = std::max(Base->RetourneFrq(i), 0);
    ContenusParties = {0};
    TaillesParties = {Base->Nbocc()};
    NbFormesParties = {Base->Nbform()};
    NbHapaxParties = {Base->Nhap()};
    FmaxParties = {Base->Fmax()};
    FormeFmaxParties = {0};
    initialiseParties();
}

// Needs NbParties, NbSections and the final part indexes in Sections. Each part's list comes out
// in text order because the sections are visited in that order.
void Partition::initialiseParties()
{
    const size_t n = size_t(NbParties);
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
        // The range runs up to the next section's start, so the key and content that open the next
        // section are marked with this one. In k c1 a b k c2 a, selecting the part of c1 marks
        // positions 0 to 5.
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
        // The first section is stretched back to the start of the text, in agreement with
        // debutCompte, so the counts do not change.
        Sections[0].debut = 0;
        Sections[0].unite = 0;
    }
    for (int32_t s = 1; s < NbSections; ++s) {
        // The unit u with bornes[u] <= debut < bornes[u+1]; a section at Nbitem is in the last.
        const auto it = std::upper_bound(bornes.begin(), bornes.end(), Sections[size_t(s)].debut);
        // With bounds 0, 10, 20 and two units, a section starting at 10 gives unit 1. One starting
        // at 20 gives 2, which the clamp brings back to 1. The bounds must ascend.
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
    // The section wanted is the one before the first that starts after the position. With starts 2
    // and 6, position 5 falls in section 0, and position 1, which has nothing before it, is given
    // to section 0 too.
    const auto s = it == Sections.begin() ? it : it - 1;
    return s->partie;
}

int32_t Partition::NbOccSection(const int32_t* positions, int32_t nb, int32_t s) const
{
    if (!positions || nb <= 0 || s < 0 || s >= NbSections)
        return 0;
    // Both searches need ascending positions. For positions 1, 3, 6 and a first section ending
    // before 6, they stop at indexes 0 and 2, hence 2 occurrences.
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
    // The section index only moves forward, which is right because the positions ascend. Once it
    // passes the last section, the remaining positions lie beyond the text.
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

void Partition::ComptesPositionsParPartie(const std::vector<int32_t>& positions,
                                          std::vector<std::pair<int32_t, int32_t>>& comptes) const
{
    comptes.clear();
    if (NbSections == 0)
        return;
    // Positions ascend, so each one's section is searched from the previous one's onwards.
    std::vector<int32_t> parties;
    parties.reserve(positions.size());
    // The closing record is included in the search, so a position at or past the end of the text
    // finds no later start and stops the loop.
    const auto fin = Sections.begin() + NbSections + 1;
    auto suivante = Sections.begin() + 1;  // the first section starting after the position
    for (int32_t p : positions) {
        if (p < 0)
            continue;
        if (suivante != fin && suivante->debut <= p)
            suivante = std::upper_bound(suivante, fin, p,
                                        [](int32_t x, const SectionPartition& s) { return x < s.debut; });
        if (suivante == fin)
            break;
        parties.push_back((suivante - 1)->partie);
    }
    // Sections of different parts can alternate, so equal parts must be brought together before
    // runs are measured: 2, 0, 2 becomes 0, 2, 2 and gives the pairs (0, 1) and (2, 2).
    std::sort(parties.begin(), parties.end());
    for (size_t i = 0; i < parties.size();) {
        size_t k = i;
        while (k < parties.size() && parties[k] == parties[i])
            ++k;
        comptes.emplace_back(parties[i], int32_t(k - i));
        i = k;
    }
}

namespace {

// The sorted positions of an entry that is not a form; false when it has none to count.
bool positionsTriees(const baseQuorix14* base, int32_t entite, std::vector<int32_t>& positions)
{
    if (entite == base->Nbart())
        return false;
    // Numbers above Nbart stand for repeated segments, counted from Nbart + 1: with Nbart at 1000,
    // entity 1001 is segment 0. Nbart itself names nothing.
    if (entite > base->Nbart()) {
        const InterfaceSegRep* segments = base->SegmentsAttaches();
        if (!segments || entite - base->Nbart() - 1 >= segments->nbSR())
            return false;
    }
    positions = base->LocOccFor(entite);
    if (!std::is_sorted(positions.begin(), positions.end()))
        std::sort(positions.begin(), positions.end());
    return true;
}

}  // namespace

int32_t frequenceEntiteDansPartie(const Partition* partition, int32_t entite, int32_t partie)
{
    if (!partition || entite < 0 || partie < 0 || partie >= partition->NbParties)
        return 0;
    const baseQuorix14* base = partition->Base;
    // Forms already have their count per part; any other entry must have its positions fetched and
    // located in the part's sections.
    if (entite < base->Nbform())
        return partition->FreqForme(entite, partie);
    std::vector<int32_t> positions;
    return positionsTriees(base, entite, positions) ? partition->NbOccPositionsPartie(positions, partie) : 0;
}

void frequencesEntiteDansParties(const Partition* partition, int32_t entite, const std::vector<int32_t>& parties,
                                 std::vector<int32_t>& frequences)
{
    frequences.assign(parties.size(), 0);
    if (!partition || !partition->Base || entite < 0)
        return;
    const bool forme = entite < partition->Base->Nbform();
    std::vector<int32_t> positions;
    // The positions are fetched before the loop and reused for each part. Leaving early, or
    // meeting a part out of range, keeps the zeros set above.
    if (!forme && !positionsTriees(partition->Base, entite, positions))
        return;
    for (size_t j = 0; j < parties.size(); ++j) {
        const int32_t partie = parties[j];
        if (partie >= 0 && partie < partition->NbParties)
            frequences[j] = forme ? partition->FreqForme(entite, partie)
                                  : partition->NbOccPositionsPartie(positions, partie);
    }
}

QString TexteFormeFmaxPartie(const Partition& partition, int32_t partie)
{
    if (!partition.Base || partie < 0 || size_t(partie) >= partition.FmaxParties.size()
        || size_t(partie) >= partition.FormeFmaxParties.size() || partition.FmaxParties[size_t(partie)] <= 0)
        return {};
    return partition.Base->RetourneGraphie(partition.FormeFmaxParties[size_t(partie)]);
}
