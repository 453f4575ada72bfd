/*
 * Lays out, draws and hit-tests a map with one box per section of a text cutting, and writes
 * chosen sections to export files. InitSections builds the records, showing a group fills its
 * presence and specificity in them, and Dispose turns records, partition and sizes into
 * coordinates, rows and texts. Hit-testing and drawing rely on that last layout, so a new
 * partition, box size or row length needs Dispose again. Selected and marked flags and the current
 * section are read live, so a change to them needs only a redraw. The group counts per section
 * also date from the last Dispose.
 */
#include "ModeleCarteSections.h"

#include "Partition.h"
#include "SectionsTexte.h"
#include "Specif.h"
#include "Tgen.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// Left where a box was never laid out, so that no point hits it.
constexpr int32_t kHorsCarte = -1'000'000;

// White stands for a group without a colour of its own. The mask drops the top byte, so only the
// three colour bytes decide.
bool blanc(TCouleur c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

// Ordered from full to light, because the drawing takes index 3 - level: level 3 reads entry 0,
// level 1 reads entry 2.
std::array<TCouleur, 3> teintes(TCouleur c) { return {c, EclaircirCouleur(c, 2.0f), EclaircirCouleur(c, 1.5f)}; }

}  // namespace

// Both sizes are raised to at least 1: the row length is a divisor in the layout, and a side of 0
// would give a step of 0. The fields are public, so later writes must keep them at 1 or more.
ModeleCarteSections::ModeleCarteSections(baseQuorix14* base_, decoupageEnSections14* decoupage_,
                                         int32_t taille, int32_t nbParLigne)
    : base(base_), decoupage(decoupage_), tailleBoite(std::max(taille, 1)), nbBoitesLigne(std::max(nbParLigne, 1))
{
    // The sizes of the design's fonts 6 and 8, in pixels so that every device draws alike.
    m_policeNumeros.setPixelSize(8);
    m_policePartition.setPixelSize(11);
    InitSections();
}

ModeleCarteSections::~ModeleCarteSections() = default;

// The section records still describe the former cutting until InitSections runs. AfficheTgen
// rebuilds them by itself only when the number of sections differs, so a new cutting with the same
// number needs the explicit call.
void ModeleCarteSections::FixePartition(decoupageEnSections14* nouveau)
{
    decoupage = nouveau;
    if (partitionGroupement)
        partitionGroupement->AssocieDecoupage(decoupage);
}

void ModeleCarteSections::InitSections()
{
    // A null cutting or a negative count gives an empty map, on which the loops over sections do
    // nothing.
    const size_t n = decoupage ? size_t(std::max(decoupage->NbSections, 0)) : 0;
    m_sections.assign(n, EtatSection());
    // The last layout numbered the old sections.
    m_rangees.clear();
    m_rangeeDepuisY.clear();
    m_textes.clear();
    m_traits.clear();
    basCarte = 0;
    // The first section is the selected one and the current one, so that the text shown and the
    // sections the specificities read agree.
    if (n > 0)
        m_sections[0].selectionnee = true;
    sectionCourante = 0;

    // Form occurrences of every section, read once for all the groups to come.
    if (base && decoupage && decoupage->Bornes.size() > n) {
        // Section s covers the items from Bornes[s] up to, but not including, Bornes[s + 1], hence
        // the test above that there is one more bound than sections.
        const std::vector<int32_t>& texte = base->TexteNumerote();
        const int32_t nbForm = base->Nbform();
        for (size_t s = 0; s < n; ++s) {
            // Bounds are cut to the text's length: with bounds 0, 4, 9 and a text of 8 items,
            // section 1 counts items 4 to 7.
            const int32_t fin = std::min<int32_t>(decoupage->Bornes[s + 1], int32_t(texte.size()));
            int32_t compte = 0;
            // Only values from 0 to nbForm - 1 are forms; other items of the text leave the count
            // unchanged.
            for (int32_t p = std::max(decoupage->Bornes[s], 0); p < fin; ++p)
                compte += texte[size_t(p)] >= 0 && texte[size_t(p)] < nbForm;
            m_sections[s].formes = compte;
        }
    }
    // Fetched again at each rebuild, since its size follows the number of occurrences in the base.
    if (base)
        m_lnFact = TableLnFact::partagee(int64_t(std::max(base->Nbocc(), 0)) + 1);
}

void ModeleCarteSections::Reinitialise()
{
    InitSections();
    tgen1.reset();
    tgenSup.reset();
}

// Compares f with what the whole corpus leads one to expect: T occurrences in the corpus, t forms
// in the section, F occurrences of the group. Here t is the count made by InitSections, so that
// must have run on the current cutting. Without a base, or for a section out of range, the result
// is 0.
int32_t ModeleCarteSections::SpecifSection(const Tgen& groupe, int32_t s, int32_t f) const
{
    if (!base || s < 0 || s >= NbSections())
        return 0;
    const double T = base->Nbocc(), t = m_sections[size_t(s)].formes;
    const double F = double(groupe.OccurrencesTriees().size());
    return m_lnFact ? m_lnFact->SpecifArrondie(T, t, F, f, 0.05, -50) : SpecifArrondie(T, t, F, f, 0.05, -50);
}

// The member pointers let one loop serve both groups. Every section is rewritten, so nothing
// remains of the group shown before.
void ModeleCarteSections::presences(const Tgen& groupe, bool EtatSection::*presence, int32_t EtatSection::*specif)
{
    const std::vector<int32_t> nb = decoupage ? decoupage->NbOccTgenSections(&groupe) : std::vector<int32_t>();
    for (int32_t s = 0; s < NbSections(); ++s) {
        const int32_t f = size_t(s) < nb.size() ? nb[size_t(s)] : 0;
        EtatSection& e = m_sections[size_t(s)];
        e.*presence = f > 0;
        // An absent group gets 0 without any computation; a group that is present can still have a
        // negative specificity, which shades as level 1.
        e.*specif = f > 0 ? SpecifSection(groupe, s, f) : 0;
    }
}

void ModeleCarteSections::AfficheTgen(std::shared_ptr<Tgen> groupe)
{
    // A cutting replaced without InitSections: the arrays follow it first.
    if (decoupage && decoupage->NbSections != NbSections())
        InitSections();
    // The flags are cleared after the possible InitSections, so that section 0, which it selects,
    // does not stay selected. A null group stops after this clearing and simply removes the first
    // group from the map.
    tgen1 = std::move(groupe);
    for (EtatSection& e : m_sections) {
        e.selectionnee = e.marquee = e.avecTgen1 = false;
        e.specifTgen1 = 0;
    }
    if (!tgen1)
        return;
    presences(*tgen1, &EtatSection::avecTgen1, &EtatSection::specifTgen1);
    // The shades are computed once, here. If the group's colour changes later, shaded boxes follow
    // only after another call, while unshaded ones read the colour directly.
    teintesTgen1 = teintes(TCouleur(tgen1->Couleur));
}

// Unlike the first group, this one leaves the selected and marked flags alone. If the number of
// sections has changed, however, InitSections resets them and also wipes the first group's
// presences; RetrouveGroupes or AfficheTgen then has to fill those again.
void ModeleCarteSections::AfficheTgenSup(std::shared_ptr<Tgen> groupe)
{
    if (decoupage && decoupage->NbSections != NbSections())
        InitSections();
    tgenSup = std::move(groupe);
    for (EtatSection& e : m_sections) {
        e.avecTgenSup = false;
        e.specifTgenSup = 0;
    }
    if (!tgenSup)
        return;
    presences(*tgenSup, &EtatSection::avecTgenSup, &EtatSection::specifTgenSup);
    teintesTgenSup = teintes(TCouleur(tgenSup->Couleur));
}

// A group that is null is skipped without clearing its members, which InitSections has already set
// to absent. The shades are kept as they were.
void ModeleCarteSections::RetrouveGroupes()
{
    if (tgen1)
        presences(*tgen1, &EtatSection::avecTgen1, &EtatSection::specifTgen1);
    if (tgenSup)
        presences(*tgenSup, &EtatSection::avecTgenSup, &EtatSection::specifTgenSup);
}

// Flags are only added, never removed, so several calls accumulate.
void ModeleCarteSections::SelectionneIntervalles(const std::vector<std::pair<int32_t, int32_t>>& intervalles)
{
    const int32_t nbSections = NbSections();
    if (!decoupage || nbSections == 0)
        return;
    const std::vector<int32_t>& bornes = decoupage->Bornes;
    for (const auto& [premier, dernier] : intervalles) {
        // From the section that holds the interval's first item to the one that holds its last:
        // both ends are items of the interval.
        int32_t s = int32_t(std::upper_bound(bornes.begin(), bornes.end(), premier) - bornes.begin()) - 1;
        // The search gives the last section starting at or before the first item. With bounds 0,
        // 10, 20, 30 and the interval 12 to 20, it starts at section 1, takes section 2 because it
        // begins at 20, and stops there. An interval starting before the first bound gives -1,
        // raised to 0.
        for (s = std::max(s, 0); s < nbSections && bornes[size_t(s)] <= dernier; ++s)
            if (premier <= bornes[size_t(s) + 1] - 1)
                m_sections[size_t(s)].selectionnee = m_sections[size_t(s)].marquee = true;
    }
}

// Dispose uses the partition's starting units as section indexes, so the association with the
// current cutting comes before any layout. Null returns to the plain layout.
void ModeleCarteSections::FixePartitionGroupement(Partition* partition)
{
    partitionGroupement = partition;
    if (partitionGroupement)
        partitionGroupement->AssocieDecoupage(decoupage);
}

// Alt acts on the marked flags instead of the selected ones, with the same Shift and Ctrl rules
// for both.
bool ModeleCarteSections::Clic(int32_t i, bool shift, bool ctrl, bool alt)
{
    const int32_t nbSections = NbSections();
    if (i < 0 || i >= nbSections)
        return false;
    bool EtatSection::*drapeau = alt ? &EtatSection::marquee : &EtatSection::selectionnee;
    if (shift) {
        if (i == sectionCourante)
            return false;
        // Walks from the clicked box towards the current one, which is left as it is: with section
        // 2 current and a click on 5, sections 5, 4 and 3 are set.
        const int32_t sens = i < sectionCourante ? 1 : -1;
        for (int32_t j = i; j != sectionCourante && j >= 0 && j < nbSections; j += sens)
            m_sections[size_t(j)].*drapeau = true;
    } else {
        if (!ctrl)
            for (EtatSection& e : m_sections)
                e.*drapeau = false;
        bool& d = m_sections[size_t(i)].*drapeau;
        // After a plain click everything has just been cleared, so this always sets the flag, even
        // on a box that was already selected. Only Ctrl can turn a flag off.
        d = !d;
    }
    // The current section moves with every accepted click, so the next Shift click extends from
    // here.
    sectionCourante = i;
    return true;
}

// Only reports the section: the current one is neither tested nor moved. The minimum keeps the
// search inside the records if the current index lies beyond them.
int32_t ModeleCarteSections::OccurrencePrecedente() const
{
    if (!tgen1)
        return -1;
    for (int32_t k = std::min(sectionCourante, NbSections()) - 1; k >= 0; --k)
        if (m_sections[size_t(k)].avecTgen1)
            return k;
    return -1;
}

// Mirrors OccurrencePrecedente, starting just after the current section.
int32_t ModeleCarteSections::OccurrenceSuivante() const
{
    if (!tgen1)
        return -1;
    for (int32_t k = std::max(sectionCourante + 1, 0); k < NbSections(); ++k)
        if (m_sections[size_t(k)].avecTgen1)
            return k;
    return -1;
}

// With thresholds 5 and 2, a specificity of 7 gives level 3, 3 gives level 2, and 1 or -4 gives
// level 1. The first threshold must not be below the second, or level 2 is never reached. Without
// shading every group gets the full colour.
int32_t ModeleCarteSections::niveau(int32_t specif) const
{
    if (!seuilActif)
        return 3;
    return specif >= seuilsTeinte[0] ? 3 : specif >= seuilsTeinte[1] ? 2 : 1;
}

// Starts by freezing each section's group count and level code, then discards the old layout
// before building the new one.
void ModeleCarteSections::Dispose()
{
    const int32_t nbSections = NbSections();
    for (EtatSection& e : m_sections) {
        int32_t code = 0, nb = 0;
        if (e.avecTgen1 && tgen1) {
            // A group without a colour of its own is drawn black and not counted.
            nb += !blanc(TCouleur(tgen1->Couleur));
            // The tens digit belongs to the first group and the units to the supplementary one:
            // levels 3 and 1 give 31. A colourless first group still gets its digit here although
            // it is not counted.
            code = 10 * niveau(e.specifTgen1);
        }
        if (tgenSup && e.avecTgenSup) {
            ++nb;
            code += niveau(e.specifTgenSup);
        }
        e.nbGroupes = nb;
        e.codeNiveaux = code;
        // Sections that no run of the partition covers, such as those before its first start, keep
        // this position and cannot be hit.
        e.x = e.y = kHorsCarte;
    }
    m_rangees.clear();
    m_textes.clear();
    m_traits.clear();

    const Partition* p = partitionGroupement;
    if (!p || p->Sections.empty()) {
        // Without a partition the whole map is a single run, for which alignment by section number
        // and by rank come to the same.
        basCarte = disposeSuite(0, nbSections, 20, 5, true);
        finTextes();
        indexeRangees();
        return;
    }
    const double pas = tailleBoite * 1.3;
    // Right end of the red line above each run; the part's name starts 5 pixels after it. With
    // boxes of 10 and 20 per row this is 260 + 28 = 288.
    const int32_t droite = int32_t(nbBoitesLigne * pas + 20 + 8);
    const QFontMetrics mesure(m_policePartition);
    const QString cle = p->Nom;
    int32_t y = 5;
    for (int32_t k = 0; k < p->NbSections && size_t(k) < p->Sections.size(); ++k) {
        const SectionPartition& sp = p->Sections[size_t(k)];
        // A run goes from its own start to the start of the next, the last one to the end of the
        // map: starts 0, 12 and 30 over 40 sections give 0-11, 12-29 and 30-39. The second clamp
        // has the first section as its lower limit, so a run cannot have a negative length.
        const int32_t premiere = std::clamp(sp.unite, 0, nbSections);
        const int32_t derniere = size_t(k) + 1 < p->Sections.size()
                                     ? std::clamp(p->Sections[size_t(k) + 1].unite, premiere, nbSections)
                                     : nbSections;
        y += 5;
        m_textes.push_back({20, y - 3, cle, true});
        m_traits.push_back({20 + mesure.horizontalAdvance(cle) + 2, droite, y + 2});
        // A part number outside the partition's list, or a missing base, leaves the name empty
        // instead of reading out of bounds.
        const bool partieValide = sp.partie >= 0 && size_t(sp.partie) < p->ContenusParties.size();
        const QString partie =
            partieValide && base ? base->RetourneGraphie(p->ContenusParties[size_t(sp.partie)], false) : QString();
        m_textes.push_back({droite + 5, y - 3, partie, true});
        y += 12;
        // In absolute position a section keeps the column it would have on the plain map: section
        // index 23 with 20 boxes per row starts in column 3. The loop below then advances x past
        // the columns left empty.
        const int32_t colonneDepart = positionAbsolue ? premiere % nbBoitesLigne : 0;
        int32_t x = 20;
        for (int32_t c = 0; c < colonneDepart; ++c) {
            x = int32_t(x + pas);
            if ((c + 1) % 10 == 0)
                x += 2;
        }
        y = disposeSuite(premiere, derniere, x, y, positionAbsolue);
        // The returned height is the top of a row, so one step clears that row and half a box
        // separates it from the next heading. A run ending on a full row has already moved down
        // and leaves a larger gap.
        y = int32_t(y + pas + tailleBoite / 2);
    }
    basCarte = y;
    finTextes();
    indexeRangees();
}

// Each text is measured in the font it will be drawn with. It must run once all texts are placed,
// since TaillePaintBox widens the map from this result.
void ModeleCarteSections::finTextes()
{
    m_finTextes = 0;
    const QFontMetrics numeros(m_policeNumeros), partition(m_policePartition);
    for (const TexteCarte& t : m_textes)
        m_finTextes = std::max(m_finTextes, t.x + (t.partition ? partition : numeros).horizontalAdvance(t.texte));
}

// One pass fills the table because rows come by increasing height. With rows at 5 and 18, pixels 0
// to 5 give row 0, 6 to 18 give row 1, and those below give 2, which is the end position.
void ModeleCarteSections::indexeRangees()
{
    const int32_t hauteur = std::max(basCarte, m_rangees.empty() ? 0 : m_rangees.back().y) + 1;
    m_rangeeDepuisY.assign(size_t(hauteur), 0);
    size_t r = 0;
    for (int32_t y = 0; y < hauteur; ++y) {
        while (r < m_rangees.size() && m_rangees[r].y < y)
            ++r;
        m_rangeeDepuisY[size_t(y)] = int32_t(r);
    }
}

// A height above the map gives the first row and one beyond the table gives the end, so callers
// can pass a zone that overflows. Before any layout both are the same, and loops find nothing.
std::vector<ModeleCarteSections::Rangee>::const_iterator ModeleCarteSections::rangeeDepuis(int32_t y) const
{
    if (y <= 0 || m_rangeeDepuisY.empty())
        return m_rangees.begin();
    if (size_t(y) >= m_rangeeDepuisY.size())
        return m_rangees.end();
    return m_rangees.begin() + m_rangeeDepuisY[size_t(y)];
}

// Places sections premiere to derniere - 1 from (x, y) and returns the top of the last row, or of
// the next one when the last row is full. The row records and texts are appended, so runs must be
// laid out from top to bottom.
int32_t ModeleCarteSections::disposeSuite(int32_t premiere, int32_t derniere, int32_t x, int32_t y, bool aligne)
{
    const int32_t pas = Pas();
    bool nouvelleRangee = true;
    int32_t k = 0;
    for (int32_t i = premiere; i < derniere; ++i, ++k) {
        m_sections[size_t(i)].x = x;
        m_sections[size_t(i)].y = y;
        // The height is compared as well because the extra 2 pixels after every hundredth box can
        // fall in mid-row: with 30 boxes per row, box 100 is followed by boxes 2 pixels lower,
        // which need a record of their own.
        if (nouvelleRangee || m_rangees.back().y != y)
            m_rangees.push_back({y, i, 0});
        ++m_rangees.back().nb;
        nouvelleRangee = false;
        x += pas;
        if ((i + 1) % 10 == 0)
            x += 2;
        // Aligned rows break on the section number, others on the rank within the run. For a run
        // starting at index 23 with 20 per row, the first row ends at section 40 when aligned, at
        // section 43 otherwise.
        const int32_t rang = aligne ? i + 1 : k + 1;
        if (rang % nbBoitesLigne == 0) {
            // Only a completed row gets the number of its last section; an unfinished last row has
            // none.
            m_textes.push_back({x + 5, y - 2, QString::number(i + 1), false});
            y += pas;
            x = 20;
        }
        if (rang % 100 == 0)
            y += 2;
    }
    return y;
}

// Valid after Dispose. The height adds two box sides because basCarte can be the top of the last
// row, not its bottom.
QSize ModeleCarteSections::TaillePaintBox() const
{
    return QSize(std::max(int32_t(nbBoitesLigne * tailleBoite * 1.35 + 125), m_finTextes + 10),
                 2 * tailleBoite + basCarte);
}

// Predicts the width without touching the layout, so a caller can try several sizes. It repeats
// the arithmetic of Dispose, disposeSuite and TaillePaintBox, and must change along with them.
int32_t ModeleCarteSections::LargeurPourBoites(int32_t taille) const
{
    // A full row: its boxes, 2 pixels more after every tenth, and the last section's number after
    // them; with a partition, the part's name after the red line.
    const int32_t pas = int32_t(taille * 1.3);
    // For boxes of 10 and 20 per row: 20 + 260 + 4 + 5 = 289, where disposeSuite writes the
    // number, plus the width of the highest section number.
    int32_t fin = 20 + nbBoitesLigne * pas + 2 * (nbBoitesLigne / 10) + 5
                  + QFontMetrics(m_policeNumeros).horizontalAdvance(QString::number(std::max(NbSections(), 1)));
    const Partition* p = partitionGroupement;
    if (p && base) {
        const QFontMetrics mesure(m_policePartition);
        int32_t nom = 0;
        // All the partition's parts are measured, whether or not a run shows them, so the result
        // may be wider than needed.
        for (int32_t contenu : p->ContenusParties)
            nom = std::max(nom, int32_t(mesure.horizontalAdvance(base->RetourneGraphie(contenu, false))));
        fin = std::max(fin, int32_t(nbBoitesLigne * taille * 1.3 + 20 + 8) + 5 + nom);
    }
    return std::max(int32_t(nbBoitesLigne * taille * 1.35 + 125), fin + 10);
}

// Gives a range that may be too wide but leaves out no box, so callers test or draw each
// candidate. It can be empty, with the first index above the second.
std::pair<int32_t, int32_t> ModeleCarteSections::colonnes(const Rangee& r, int32_t x1, int32_t x2) const
{
    // The gap after every tenth section keeps a box within 2 pixels of x0 + j (step + 0.2).
    const double largeur = Pas() + 0.2;
    const int32_t x0 = m_sections[size_t(r.premiere)].x;
    // The side is subtracted because a box starting left of x1 can still reach it. With side 10,
    // step 13, x0 = 20 and x = 100, the range is 3 to 8, and the box found is 6, from 98 to 108.
    const int32_t j1 = int32_t(std::floor((x1 - tailleBoite - x0) / largeur)) - 2;
    const int32_t j2 = int32_t(std::floor((x2 - x0) / largeur)) + 2;
    return {std::max(j1, 0), std::min(j2, r.nb - 1)};
}

std::vector<int32_t> ModeleCarteSections::SectionsEn(int32_t x, int32_t y) const
{
    std::vector<int32_t> touchees;
    // A row starting up to one side above y can still contain it. Both edges count as inside, so
    // boxes that touch share a pixel and are both returned.
    for (auto r = rangeeDepuis(y - tailleBoite); r != m_rangees.end() && r->y <= y; ++r) {
        const auto [j1, j2] = colonnes(*r, x, x);
        for (int32_t j = j1; j <= j2; ++j) {
            const int32_t i = r->premiere + j;
            const EtatSection& e = m_sections[size_t(i)];
            if (e.x <= x && x <= e.x + tailleBoite && e.y <= y && y <= e.y + tailleBoite)
                touchees.push_back(i);
        }
    }
    // Keeps the result in section order whatever the order of the rows.
    std::sort(touchees.begin(), touchees.end());
    return touchees;
}

// Layers go from bottom to top: fill and outline, then the marking, then the supplementary group,
// whose fill covers part of the marking's cross.
void ModeleCarteSections::dessineBoite(QPainter& peintre, int32_t i) const
{
    const EtatSection& e = m_sections[size_t(i)];
    const int32_t x = e.x, y = e.y, t = tailleBoite;
    const bool premier = e.avecTgen1 && tgen1;
    QColor fond = Qt::white;
    if (premier) {
        // A group without a colour would be invisible on the white map, so it is drawn black,
        // whatever its level.
        const TCouleur c = TCouleur(tgen1->Couleur);
        if (blanc(c))
            fond = Qt::black;
        else
            fond = VersQColor(seuilActif ? teintesTgen1[size_t(3 - niveau(e.specifTgen1))] : c);
    }
    // The current section takes precedence over the selection. A marked section that is selected
    // gets no blue outline, since the green frame is drawn in its place.
    QPen crayon(Qt::black, 1);
    if (i == sectionCourante)
        crayon = QPen(QColor(0, 0, 255), 3);
    else if (e.selectionnee && !e.marquee)
        crayon = QPen(QColor(0, 0, 255), 2);
    peintre.setPen(crayon);
    peintre.setBrush(fond);
    // Qt draws the outline one pixel beyond the rectangle's width, so t - 1 makes the box cover t
    // pixels.
    peintre.drawRect(QRect(x, y, t - 1, t - 1));
    if (e.marquee) {
        peintre.setPen(QPen(QColor(0, 128, 0), 2));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(QRect(x, y, t - 1, t - 1));
        const int32_t milieu = t / 2;
        peintre.drawLine(x, y + milieu, x + t - 2, y + milieu);
        peintre.drawLine(x + milieu, y, x + milieu, y + t - 2);
    }
    if (tgenSup && e.avecTgenSup) {
        const TCouleur c = TCouleur(tgenSup->Couleur);
        const TCouleur teinte = seuilActif ? teintesTgenSup[size_t(3 - niveau(e.specifTgenSup))] : c;
        // Both groups: the supplementary one on the left half.
        const int32_t interieur = premier ? t / 2 + 1 : t - 1;
        // The rectangle is given by inclusive corners. With t = 10, columns 1 to 5 are filled when
        // both groups are present and 1 to 8 otherwise; smaller values than those tested would
        // give an empty rectangle.
        if (interieur >= 2 && t >= 3)
            peintre.fillRect(QRect(QPoint(x + 1, y + 1), QPoint(x + interieur - 1, y + t - 2)), VersQColor(teinte));
    }
}

void ModeleCarteSections::Dessine(QPainter& peintre, const QRect& zoneDemandee) const
{
    const QRect zone = zoneDemandee.isNull() ? QRect(QPoint(0, 0), TaillePaintBox()) : zoneDemandee;
    // Saved and restored so that the caller finds its own pen, brush and font again.
    peintre.save();
    peintre.fillRect(zone, Qt::white);
    // Outlines reach up to 2 pixels out of their box.
    for (auto r = rangeeDepuis(zone.top() - tailleBoite - 3); r != m_rangees.end() && r->y <= zone.bottom() + 3; ++r) {
        // The 3 pixels of margin redraw boxes just outside the zone whose outline reaches into it.
        const auto [j1, j2] = colonnes(*r, zone.left() - 3, zone.right() + 3);
        for (int32_t j = j1; j <= j2; ++j)
            dessineBoite(peintre, r->premiere + j);
    }
    peintre.setPen(QColor(255, 0, 0));
    for (const Trait& t : m_traits)
        if (t.y >= zone.top() - 1 && t.y <= zone.bottom() + 1)
            peintre.drawLine(t.x1, t.y, t.x2 - 1, t.y);
    for (const TexteCarte& t : m_textes) {
        const QFont& police = t.partition ? m_policePartition : m_policeNumeros;
        const QFontMetrics mesure(police);
        // Texts are skipped by height only; their stored y is the top, whereas drawText expects
        // the baseline, hence the ascent added below.
        if (t.y > zone.bottom() || t.y + mesure.height() < zone.top())
            continue;
        peintre.setFont(police);
        peintre.setPen(t.partition ? QColor(255, 0, 0) : QColor(0, 0, 0));
        peintre.drawText(QPoint(t.x, t.y + mesure.ascent()), t.texte);
    }
    peintre.restore();
}

// Changes neither the current section nor the marked flag.
void ModeleCarteSections::Selectionne(int32_t s, bool selectionnee)
{
    if (s >= 0 && s < NbSections())
        m_sections[size_t(s)].selectionnee = selectionnee;
}

void ModeleCarteSections::Marque(int32_t s, bool marquee)
{
    if (s >= 0 && s < NbSections())
        m_sections[size_t(s)].marquee = marquee;
}

std::vector<uint8_t> ModeleCarteSections::Selectionnees() const
{
    std::vector<uint8_t> drapeaux(m_sections.size());
    std::transform(m_sections.begin(), m_sections.end(), drapeaux.begin(),
                   [](const EtatSection& e) { return e.selectionnee; });
    return drapeaux;
}

std::vector<uint8_t> ModeleCarteSections::Marquees() const
{
    std::vector<uint8_t> drapeaux(m_sections.size());
    std::transform(m_sections.begin(), m_sections.end(), drapeaux.begin(), [](const EtatSection& e) { return e.marquee; });
    return drapeaux;
}

// Counts what the last Dispose recorded: a section holding only a colourless first group counts as
// having none.
int32_t ModeleCarteSections::NbSectionsAvecGroupe() const
{
    return int32_t(std::count_if(m_sections.begin(), m_sections.end(), [](const EtatSection& e) { return e.nbGroupes != 0; }));
}

int32_t ModeleCarteSections::NbSectionsDeuxGroupes() const
{
    return int32_t(std::count_if(m_sections.begin(), m_sections.end(), [](const EtatSection& e) { return e.nbGroupes == 2; }));
}

int32_t ModeleCarteSections::NbSectionsMarquees() const
{
    return int32_t(std::count_if(m_sections.begin(), m_sections.end(), [](const EtatSection& e) { return e.marquee; }));
}

int32_t ModeleCarteSections::NbSectionsSelectionnees() const
{
    return int32_t(
        std::count_if(m_sections.begin(), m_sections.end(), [](const EtatSection& e) { return e.selectionnee; }));
}

// Works from the group counts of the last Dispose, with one flag per section, the form EcritPaire
// takes.
std::vector<uint8_t> ModeleCarteSections::SectionsSelonGroupes(bool unGroupe, bool deuxGroupes, bool aucunGroupe) const
{
    std::vector<uint8_t> choisies(m_sections.size());
    for (size_t s = 0; s < choisies.size(); ++s) {
        const int32_t nb = m_sections[s].nbGroupes;
        choisies[s] = (unGroupe && nb == 1) || (deuxGroupes && nb == 2) || (aucunGroupe && nb == 0);
    }
    return choisies;
}

// Reads the live flags, not the layout's counts, so a colourless first group does count here. The
// supplementary group plays no part, and a section meeting several criteria appears once.
std::vector<int32_t> ModeleCarteSections::SectionsAExporter(bool selectionnees, bool avecPremierGroupe,
                                                             bool niUnNiAutre) const
{
    std::vector<int32_t> choisies;
    for (int32_t s = 0; s < NbSections(); ++s) {
        const bool sel = m_sections[size_t(s)].selectionnee, groupe = m_sections[size_t(s)].avecTgen1;
        if ((selectionnees && sel) || (avecPremierGroupe && groupe) || (niUnNiAutre && !sel && !groupe))
            choisies.push_back(s);
    }
    return choisies;
}

// Requires a base. The supplementary group is named only alongside a first one. Names are escaped
// so that characters such as < do not break the page.
QString ModeleCarteSections::PageRapport(const QString& titre) const
{
    QString description =
        QStringLiteral("<center><h3>") + titre.toHtmlEscaped() + QStringLiteral("</h3></center><br />\n");
    if (tgen1) {
        description += QStringLiteral("Terme = ") + tgen1->Libelle.toHtmlEscaped();
        if (tgenSup)
            description += QStringLiteral(", ") + tgenSup->Libelle.toHtmlEscaped();
        description += QStringLiteral("<br />");
    }
    description += QStringLiteral("<table width=\"100%\" align=\"CENTER\" border=\"1\"><td>Corpus : ")
                   + base->NomBase().toHtmlEscaped() + QStringLiteral("</td>\n") + QStringLiteral("<td>Date : ")
                   + QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral(" - ")
                   + QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral("</td>\n");
    if (partitionGroupement)
        description += QStringLiteral("<td>Partition = ") + partitionGroupement->Nom.toHtmlEscaped()
                       + QStringLiteral("</td>\n");
    description += QStringLiteral("</table><br />\n");
    return description;
}

QString ModeleCarteSections::NomPaireExport(int32_t numero)
{
    return QStringLiteral("exportSection") + QString::number(numero);
}

// Section indexes beyond the end of the flags count as not chosen. When nothing is chosen the pair
// is still created and its name returned.
QString ModeleCarteSections::EcritPaire(const QString& dossier, int32_t numero,
                                        const std::vector<uint8_t>& choisies) const
{
    if (!base || !decoupage)
        return QString();
    const QString nom = NomPaireExport(numero);
    quorix::EcrivainTexte texte(dossier + nom + QStringLiteral(".txt"));
    quorix::EcrivainTexte xml(dossier + nom + QStringLiteral(".xml"));
    if (!texte.estOuvert() || !xml.estOuvert())
        return QString();
    // The data paragraph goes with the first section actually written, which need not be section
    // 0.
    bool premiere = true;
    for (int32_t s = 0; s < NbSections() && size_t(s) < choisies.size(); ++s) {
        if (!choisies[size_t(s)])
            continue;
        texte.ecritLigne(QStringLiteral("<s=") + QString::number(s + 1) + u'>');
        texte.ecritLigne(SectionTexteExport(*base, *decoupage, s));
        xml.ecritLigne(SectionXML(*base, *decoupage, s, tgen1.get(), tgenSup.get(),
                                  premiere ? ParagrapheDonneesExport(numero) : QString()));
        premiere = false;
    }
    // Write errors surface only at closing, so the name is returned only once both files have
    // closed properly.
    if (!texte.ferme() || !xml.ferme())
        return QString();
    return nom + QStringLiteral(".xml");
}

// The section numbers start at 0 and are passed on unchecked; SectionsAExporter gives valid ones.
// The separate flag lets the caller tell a file that would not open from one that failed while
// being written.
bool ModeleCarteSections::EcritSectionsTexte(const QString& fichier, const std::vector<int32_t>& sections,
                                             bool& ouvert) const
{
    ouvert = false;
    if (!base || !decoupage)
        return false;
    quorix::EcrivainTexte ecrivain(fichier);
    ouvert = ecrivain.estOuvert();
    if (!ouvert)
        return false;
    for (int32_t s : sections)
        ecrivain.ecritLigne(SectionTexteSimple(*base, *decoupage, s));
    return ecrivain.ferme();
}
