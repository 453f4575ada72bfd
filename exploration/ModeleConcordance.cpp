/*
 * Turns text positions into the rows of a concordance and serves them to a Qt view. PlanFormes
 * lays the rows out as small tagged references, ChargeFormes or ChargeSegments stores them with
 * the tables they index, and data() then goes through texte() to the context functions, cell by
 * cell. A reference can only be read with its genre: its value is a position for an occurrence, an
 * index into m_titresListe for a title, and one into m_fixes and m_positionsFixes for a fixed row.
 * The loaders therefore replace all of these inside one model reset. The base is not owned and
 * must stay alive until Vide or another load.
 */
#include "ModeleConcordance.h"

#include "GenerateurEnteteParties.h"
#include "Partition.h"
#include "baseQuorix14.h"

#include <QBrush>
#include <QColor>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// The contexts over any source of word texts: graphie(q) gives the text at position q, empty
// for the items that are not words. Each is built in a buffer on the stack and made a string
// once: a report writes the contexts of hundreds of thousands of rows.
using Tampon = QVarLengthArray<char16_t, 512>;

// Texts that would pass the current capacity go through append, which may move the buffer to the
// heap. The resize further down therefore stays within the capacity and moves nothing.
template <class Texte>
void ajoute(Tampon& t, const Texte& w)
{
    const auto* p = reinterpret_cast<const char16_t*>(w.data());
    const qsizetype n = w.size();
    if (t.size() + n > t.capacity() || n > 32) {
        t.append(p, n);
        return;
    }
    // Words are short: a plain loop beats a call to memcpy.
    const qsizetype debut = t.size();
    t.resize(debut + n);
    char16_t* cible = t.data() + debut;
    for (qsizetype i = 0; i < n; ++i)
        cible[i] = p[i];
}

// Two passes are needed, because the cut is known only once the lengths are summed. With "le chat
// dort" before p and L = 6, the backward pass counts 5 for " dort" and 5 for " chat", stops at 10
// and leaves coupe = 4: the blank and "cha" are dropped, which gives "t dort". With L = 20 the
// three words make 13, and 7 blanks go in front.
template <class Graphie>
QString contexteGauche(const Graphie& graphie, int32_t p, int32_t L)
{
    // The first word that fits, found backwards; then the words read forwards from it, each
    // with a blank in front.
    L = std::max(L, 0);
    qsizetype longueur = 0;
    // When no word precedes p, debut stays at p, the copying loop does not run and the result is L
    // blanks.
    int32_t debut = p;
    for (int32_t q = p - 1; longueur < L && q >= 0; --q) {
        const auto w = graphie(q);
        if (w.isEmpty())
            continue;
        longueur += 1 + w.size();
        debut = q;
    }
    Tampon g;
    for (qsizetype i = longueur; i < L; ++i)
        g.append(u' ');
    // What passes L lies in the first word and its blank: only the rest of it is copied, so a
    // word as long as a line of text costs no more than a short one.
    qsizetype coupe = std::max<qsizetype>(0, longueur - L);
    for (int32_t q = debut; q < p; ++q) {
        // Held by value for the whole turn: the view made from w below would dangle if it pointed
        // into a string already destroyed.
        const auto w = graphie(q);
        if (w.isEmpty())
            continue;
        // A coupe above 0 has already taken the blank of the first word. With coupe = 1 only that
        // blank goes and the word is kept whole; the words after it are copied in full, as coupe
        // is then 0.
        if (coupe == 0)
            g.append(u' ');
        ajoute(g, QStringView(w).mid(std::max<qsizetype>(coupe - 1, 0)));
        coupe = 0;
    }
    return QString(reinterpret_cast<const QChar*>(g.data()), g.size());
}

// With L = 5 the cap is 10. After "le " (3 characters), a word of 14 would reach 17, so its first
// 7 are kept and the result has 10. "chat " has 5 characters and ends the loop by itself. An L of
// 0 or less gives an empty string, as the loop condition fails at once.
template <class Graphie>
QString contexteDroit(const Graphie& graphie, int32_t n, int32_t p, int32_t L)
{
    // The last word may pass L, by L characters at most: a word as long as a line of text is cut.
    const qsizetype plafond = 2 * qsizetype(std::max(L, 0));
    Tampon d;
    for (int32_t q = p + 1; d.size() < L && q < n; ++q) {
        const auto w = graphie(q);
        if (w.isEmpty())
            continue;
        // The size is still below L here, so more than L characters are left under the cap, and
        // the test ensures that w has at least as many as first() is asked for.
        if (d.size() + w.size() >= plafond) {
            ajoute(d, QStringView(w).first(plafond - d.size()));
            break;
        }
        ajoute(d, w);
        d.append(u' ');
    }
    return QString(reinterpret_cast<const QChar*>(d.data()), d.size());
}

}  // namespace

// Joins the texts of the entries and notes where each begins: "le" then "chat" give the offsets 0,
// 2 and 6, so entry 1 is the slice from 2 to 6. m_tnum is a reference and not a copy, so the
// numbered text of the base must outlive the table.
TableGraphies::TableGraphies(const baseQuorix14& base)
    : m_tnum(base.TexteNumerote()), m_nbitem(base.Nbitem())
{
    const int32_t n = base.Nbform() + base.Nbponct();
    m_debuts.reserve(size_t(n) + 1);
    for (int32_t e = 0; e < n; ++e) {
        m_debuts.push_back(m_textes.size());
        m_textes += base.RetourneGraphie(e, true);
    }
    m_debuts.push_back(m_textes.size());
}

// The view points into m_textes, so it must not be kept longer than the table.
QStringView TableGraphies::GraphieAtPos(int32_t q) const
{
    if (q < 0 || size_t(q) >= m_tnum.size())
        return {};
    const int32_t e = m_tnum[size_t(q)];
    // An entry numbered past the forms and punctuation has no slice in the block. The empty view
    // makes the context functions pass over the item.
    if (e < 0 || size_t(e) + 1 >= m_debuts.size())
        return {};
    return QStringView(m_textes).mid(m_debuts[size_t(e)], m_debuts[size_t(e) + 1] - m_debuts[size_t(e)]);
}

QString ContexteGauche(const baseQuorix14& base, int32_t p, int32_t L)
{
    return contexteGauche([&base](int32_t q) { return base.RetourneGraphieAtPos(q, true); }, p, L);
}

QString ContexteGauche(const TableGraphies& table, int32_t p, int32_t L)
{
    return contexteGauche([&table](int32_t q) { return table.GraphieAtPos(q); }, p, L);
}

QString ContexteDroit(const baseQuorix14& base, int32_t p, int32_t L)
{
    return contexteDroit([&base](int32_t q) { return base.RetourneGraphieAtPos(q, true); }, base.Nbitem(), p, L);
}

QString ContexteDroit(const TableGraphies& table, int32_t p, int32_t L)
{
    return contexteDroit([&table](int32_t q) { return table.GraphieAtPos(q); }, table.Nbitem(), p, L);
}

// With 2 occurrences in part 0, none in part 1 and 1 in part 2, the plan has 7 rows: blank, title
// 0, two occurrences, blank, title 1, one occurrence. A null partition gives the occurrences
// alone, without titles.
PlanConcordance PlanFormes(const std::vector<int32_t>& positions, const Partition* partition)
{
    PlanConcordance plan;
    if (!partition) {
        plan.refs.reserve(positions.size());
        for (int32_t p : positions)
            plan.refs.push_back({PlanConcordance::Occurrence, p});
        return plan;
    }
    // One walk puts each occurrence under its part, keeping the group's order inside a part.
    std::vector<std::vector<int32_t>> parParties(size_t(std::max(partition->NbParties, 0)));
    for (int32_t p : positions) {
        // A position whose part number is out of range is left out, so a plan by parts can hold
        // fewer occurrences than it was given.
        const int32_t k = partition->RetournePartieItem(p);
        if (k >= 0 && k < int32_t(parParties.size()))
            parParties[size_t(k)].push_back(p);
    }
    for (size_t k = 0; k < parParties.size(); ++k) {
        const std::vector<int32_t>& occ = parParties[k];
        if (occ.empty())
            continue;
        // The name stays empty when the partition has no base or no content for this part; the
        // title row is still made, with its count.
        QString nom;
        if (partition->Base && k < partition->ContenusParties.size())
            nom = partition->Base->RetourneGraphie(partition->ContenusParties[k], false);
        plan.refs.push_back({PlanConcordance::Vide, 0});
        // The index is the place the title is about to take in titres, so it must be read before
        // the push below. It is not k: skipped parts have no title, and the two numbers drift
        // apart.
        plan.refs.push_back({PlanConcordance::Titre, int32_t(plan.titres.size())});
        plan.titres.push_back({nom, int32_t(occ.size())});
        for (int32_t p : occ)
            plan.refs.push_back({PlanConcordance::Occurrence, p});
    }
    return plan;
}

// The 8 characters skipped are the line feed, the 4 of "<br>" and the 3 of "<b>". If the closing
// tags are not found in the slice, the slice is kept whole.
QString TitreListe(const QString& nom, int32_t nombre, const InterfaceMessages* messages)
{
    // The group row keeps the 1000 characters after the heading's "\n<br><b>", up to "</b><br>".
    const QString t = GenerateurEntetePartiesHtml().GenereEntete(nom, messages, nombre).mid(8, 1000);
    const qsizetype fin = t.indexOf(QStringLiteral("</b><br>"));
    return QStringLiteral("-- ") + (fin < 0 ? t : t.left(fin));
}

ModeleConcordance::ModeleConcordance(QObject* parent) : QAbstractTableModel(parent) {}

// Drops the rows and the base pointer. The display settings (direction, pole colour, captions,
// context length) are kept for the next load.
void ModeleConcordance::Vide()
{
    beginResetModel();
    m_base = nullptr;
    m_plan = {};
    m_fixes.clear();
    m_positionsFixes.clear();
    m_titresListe.clear();
    m_segments = false;
    endResetModel();
}

void ModeleConcordance::ChargeFormes(const baseQuorix14* base, PlanConcordance plan, int32_t L,
                                     const InterfaceMessages* messages)
{
    beginResetModel();
    m_base = base;
    m_messages = messages;
    m_plan = std::move(plan);
    m_L = L;
    m_fixes.clear();
    m_positionsFixes.clear();
    m_segments = false;
    // Unlike the contexts, the titles are made at load time. They must follow the order of
    // plan.titres, since a title row uses the same index in both.
    m_titresListe.clear();
    for (const auto& t : m_plan.titres)
        m_titresListe.push_back(TitreListe(t.nom, t.nombre, messages));
    endResetModel();
}

void ModeleConcordance::ChargeSegments(std::vector<ligneConc> lignes,
                                       std::vector<std::vector<int32_t>> positions)
{
    beginResetModel();
    m_base = nullptr;
    m_plan = {};
    m_titresListe.clear();
    m_fixes = std::move(lignes);
    m_positionsFixes = std::move(positions);
    // PositionsLigne indexes this vector without a check, so it needs one list per row: missing
    // lists become empty ones, surplus ones are dropped.
    m_positionsFixes.resize(m_fixes.size());
    m_segments = true;
    m_plan.refs.reserve(m_fixes.size());
    for (size_t i = 0; i < m_fixes.size(); ++i)
        m_plan.refs.push_back({PlanConcordance::Fixe, int32_t(i)});
    endResetModel();
}

// The sides are the logical ones: gauche is the left context whatever the display direction, which
// only texte() applies. Both contexts are built again at each call.
ligneConc ModeleConcordance::Ligne(int32_t i) const
{
    if (i < 0 || i >= NbLignes())
        return {};
    const PlanConcordance::Ref& r = m_plan.refs[size_t(i)];
    switch (r.genre) {
    case PlanConcordance::Occurrence:
        if (!m_base)
            return {};
        return {QString::number(r.valeur), ContexteGauche(*m_base, r.valeur, m_L),
                ContexteDroit(*m_base, r.valeur, m_L), m_base->RetourneGraphieAtPos(r.valeur, false)};
    case PlanConcordance::Vide:
        return {};
    case PlanConcordance::Titre:
        return {QString(), m_titresListe[size_t(r.valeur)], QString(), QString()};
    case PlanConcordance::Fixe:
        return m_fixes[size_t(r.valeur)];
    }
    return {};
}

// Reads the pole alone, without the cost of the two contexts that Ligne builds. Blank and title
// rows have none.
QString ModeleConcordance::Pole(int32_t i) const
{
    if (i < 0 || i >= NbLignes())
        return {};
    const PlanConcordance::Ref& r = m_plan.refs[size_t(i)];
    if (r.genre == PlanConcordance::Occurrence)
        return m_base ? m_base->RetourneGraphieAtPos(r.valeur, false) : QString();
    if (r.genre == PlanConcordance::Fixe)
        return m_fixes[size_t(r.valeur)].pole;
    return {};
}

std::vector<int32_t> ModeleConcordance::PositionsLigne(int32_t i) const
{
    if (i < 0 || i >= NbLignes())
        return {};
    const PlanConcordance::Ref& r = m_plan.refs[size_t(i)];
    if (r.genre == PlanConcordance::Occurrence)
        return {r.valeur};
    if (r.genre == PlanConcordance::Fixe)
        return m_positionsFixes[size_t(r.valeur)];
    return {};
}

int32_t ModeleConcordance::LignePoleLePlusLong() const
{
    // Poles are entry texts: their lengths are looked up once per entry, not once per row.
    int32_t meilleure = -1;
    // Starting at -1 lets the first row win even with an empty pole. The strict comparison below
    // keeps the earliest row on a tie: lengths 3, 5, 5 give row 1.
    qsizetype longueur = -1;
    std::vector<int32_t> longueurs;
    for (int32_t i = 0; i < NbLignes(); ++i) {
        const PlanConcordance::Ref& r = m_plan.refs[size_t(i)];
        qsizetype l = 0;
        if (r.genre == PlanConcordance::Occurrence && m_base) {
            const int32_t e = m_base->Tnum(r.valeur);
            if (e >= 0) {
                // The cache grows to the highest entry met, and -1 marks an entry not measured
                // yet, as 0 is a real length.
                if (size_t(e) >= longueurs.size())
                    longueurs.resize(size_t(e) + 1, -1);
                if (longueurs[size_t(e)] < 0)
                    longueurs[size_t(e)] = int32_t(m_base->RetourneGraphie(e, false).size());
                l = longueurs[size_t(e)];
            }
        } else if (r.genre == PlanConcordance::Fixe) {
            l = m_fixes[size_t(r.valeur)].pole.size();
        }
        if (l > longueur) {
            longueur = l;
            meilleure = i;
        }
    }
    return meilleure;
}

void ModeleConcordance::FixeDroiteAGauche(bool dg)
{
    if (dg == m_dg)
        return;
    m_dg = dg;
    // The two context columns trade their texts, so every column is announced; texte() applies the
    // new direction when the view reads again. Without rows there is no last row to make an index
    // from.
    if (NbLignes() > 0)
        emit dataChanged(index(0, 0), index(NbLignes() - 1, 3));
}

void ModeleConcordance::FixeCouleurPole(TCouleur c)
{
    m_couleurPole = c;
    // Announcing only the foreground of the pole column spares the view from asking for the
    // contexts again.
    if (NbLignes() > 0)
        emit dataChanged(index(0, ColPole), index(NbLignes() - 1, ColPole), {Qt::ForegroundRole});
}

void ModeleConcordance::FixeTitresColonnes(const QString& gauche, const QString& pole,
                                           const QString& droite)
{
    m_titres[0] = gauche;
    m_titres[1] = pole;
    m_titres[2] = droite;
    emit headerDataChanged(Qt::Horizontal, 1, 3);
}

int ModeleConcordance::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbLignes();
}

int ModeleConcordance::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

// The context columns index refs without a check, so the caller must pass a valid row, as data()
// does.
QString ModeleConcordance::texte(int32_t ligne, int colonne) const
{
    if (colonne == ColCachee)
        return {};
    if (colonne == ColPole)
        return Pole(ligne);
    const PlanConcordance::Ref& r = m_plan.refs[size_t(ligne)];
    // Without m_dg, ColGauche takes the left side and ColDroite the right; with it, the two are
    // exchanged. Part titles and segment rows follow the same exchange.
    const bool gauche = (colonne == ColGauche) != m_dg;
    switch (r.genre) {
    case PlanConcordance::Occurrence:
        if (!m_base)
            return {};
        return gauche ? ContexteGauche(*m_base, r.valeur, m_L) : ContexteDroit(*m_base, r.valeur, m_L);
    case PlanConcordance::Vide:
        return {};
    case PlanConcordance::Titre:
        return gauche ? m_titresListe[size_t(r.valeur)] : QString();
    case PlanConcordance::Fixe:
        return gauche ? m_fixes[size_t(r.valeur)].gauche : m_fixes[size_t(r.valeur)].droite;
    }
    return {};
}

QVariant ModeleConcordance::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= NbLignes())
        return {};
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return texte(index.row(), c);
    case Qt::TextAlignmentRole:
        if (c == ColGauche)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (c == ColPole)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (c == ColPole)
            return QBrush(QColor(RougeDe(m_couleurPole), VertDe(m_couleurPole), BleuDe(m_couleurPole)));
        // The colour depends on the text itself, so for an occurrence this request builds the
        // context once more.
        if (c == ColGauche && texte(index.row(), c).startsWith(QStringLiteral(":::")))
            return QBrush(QColor(0, 0, 255));
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant ModeleConcordance::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The contexts are wider than the view, which shows them beside the pole: their captions
    // stand there too.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && (section == ColGauche || section == ColDroite))
        return int(Qt::AlignVCenter | (section == ColGauche ? Qt::AlignRight : Qt::AlignLeft));
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Sections 1 to 3 read m_titres 0 to 2. The hidden column gets an empty caption rather than
    // the default section number.
    if (section >= 1 && section <= 3)
        return m_titres[section - 1];
    return QString();
}
