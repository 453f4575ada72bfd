/*
 * Writes a base's numbered text back as readable text, whole or by sections, and gathers the
 * content numbers that choose those sections. Both exports first encode every entry once in
 * OctetsEntrees, then copy its bytes for each item of the text through an EcrivainTexte, whose
 * ferme gives the final result. The choice of contents comes from names, from a partition's active
 * parts or from elsewhere, and its order is the order of the sections in the file.
 */
#include "ExportTexte.h"

#include "Partition.h"
#include "TexteUtf8.h"
#include "baseQuorix14.h"

#include <string_view>

namespace quorix {

namespace {

constexpr std::string_view kFinLigne = "\n";

// The bytes every entry is written as, encoded once: ten million items cost ten million copies,
// not ten million conversions.
class OctetsEntrees {
public:
    // Entry numbers run by kind: forms and punctuation below a, keys below b, contents below c.
    // With 100 forms, 10 punctuations, 3 keys and 5 contents, the limits are 110, 113 and 118.
    // Entries from c to n get an empty range, so their items write nothing.
    OctetsEntrees(const baseQuorix14& base, std::string_view pied)
    {
        const int32_t a = base.Nbform() + base.Nbponct();
        const int32_t b = a + base.Nbcle();
        const int32_t c = b + base.Nbctnu();
        const int32_t n = base.Nbart();
        m_debuts.reserve(size_t(n) + 1);
        for (int32_t e = 0; e < n; ++e) {
            m_debuts.push_back(m_octets.size());
            const QByteArray texte = base.RetourneGraphie(e).toUtf8();
            if (e < a) {
                // The pilcrow entry is written as pied alone, without the space that follows other
                // forms.
                if (texte == "\xC2\xB6") {
                    m_octets.append(pied.data(), qsizetype(pied.size()));
                } else {
                    m_octets += texte;
                    m_octets += ' ';
                }
            } else if (e < b) {
                m_octets += '<';
                m_octets += texte;
                m_octets += '=';
            } else if (e < c) {
                m_octets += texte;
                m_octets += '>';
            }
        }
        // One offset more than there are entries, so that the last entry's end is read like the
        // others'.
        m_debuts.push_back(m_octets.size());
    }

    std::string_view operator[](int32_t e) const
    {
        // A number outside the entries gives an empty view. The others point into m_octets and
        // last only as long as this object.
        if (e < 0 || size_t(e) + 1 >= m_debuts.size())
            return {};
        const qsizetype debut = m_debuts[size_t(e)];
        return std::string_view(m_octets.constData() + debut, size_t(m_debuts[size_t(e) + 1] - debut));
    }

private:
    QByteArray m_octets;
    std::vector<qsizetype> m_debuts;
};

void EcritItems(EcrivainTexte& ecrivain, const OctetsEntrees& octets, const std::vector<int32_t>& texte,
                int32_t debut, int32_t fin)
{
    for (int32_t p = debut; p < fin; ++p)
        ecrivain.ecritOctets(octets[texte[size_t(p)]]);
}

struct Bloc {
    int32_t debut;  // first item after the header
    int32_t fin;    // one past the last item
};

}  // namespace

bool ExporteCorpusTexte(const baseQuorix14& base, const QString& chemin)
{
    EcrivainTexte ecrivain;
    if (!ecrivain.ouvre(chemin))
        return false;
    const OctetsEntrees octets(base, kFinLigne);
    const std::vector<int32_t>& texte = base.TexteNumerote();
    EcritItems(ecrivain, octets, texte, 0, int32_t(texte.size()));
    return ecrivain.ferme();
}

bool ExporteSections(const baseQuorix14& base, int32_t cle, const std::vector<int32_t>& contenus,
                     const QString& chemin)
{
    EcrivainTexte ecrivain;
    if (!ecrivain.ouvre(chemin))
        return false;
    const int32_t premierContenu = base.Nbform() + base.Nbponct() + base.Nbcle();
    const int32_t nbContenus = base.Nbctnu();
    const std::vector<int32_t>& texte = base.TexteNumerote();
    const int32_t n = int32_t(texte.size());

    // One walk gathers the sections of every content: a section opens at an occurrence of the
    // key followed by a content other than the open one's, and closes at the next such opening.
    std::vector<std::vector<Bloc>> blocs(size_t(std::max(nbContenus, 0)));
    if (cle >= 0) {
        int32_t ouvert = -1;  // index of the open section's content, -1 when none
        int32_t debut = 0;
        for (int32_t p = 0; p < n; ++p) {
            if (texte[size_t(p)] != cle)
                continue;
            // Negative at the text's end or when the next item is numbered below the contents; the
            // upper bound is checked further down.
            const int32_t suivant = p + 1 < n ? texte[size_t(p) + 1] - premierContenu : -1;
            if (ouvert >= 0 && suivant == ouvert)
                continue;  // the same content again: an ordinary key inside the section
            // For key, C1, x, y, key, C2, z at positions 0 to 6, C1 gets the items 2 to 3 as {2,
            // 4}, and C2 gets {6, 7} after the loop.
            if (ouvert >= 0)
                blocs[size_t(ouvert)].push_back({debut, p});
            // A key followed by something other than a content closes the open section and opens
            // none: the items up to the next opening belong to no section.
            ouvert = suivant >= 0 && suivant < nbContenus ? suivant : -1;
            debut = p + 2;
        }
        if (ouvert >= 0)
            blocs[size_t(ouvert)].push_back({debut, n});
    }

    // A line mark inside a section becomes a space, so that the line ends written before each
    // section are the only ones added here.
    const OctetsEntrees octets(base, " ");
    const std::string_view typeCle = cle >= 0 ? octets[cle] : std::string_view();
    // Sections come out grouped by content in the caller's order, and a content given twice is
    // written twice. Numbers outside the contents' range are skipped.
    for (int32_t c : contenus) {
        const int32_t i = c - premierContenu;
        if (c < 0 || i < 0 || i >= nbContenus)
            continue;
        for (const Bloc& b : blocs[size_t(i)]) {
            ecrivain.ecritOctets(kFinLigne);
            ecrivain.ecritOctets(typeCle);  // "<type="
            ecrivain.ecritOctets(octets[c]);  // "content>"
            EcritItems(ecrivain, octets, texte, b.debut, b.fin);
        }
    }
    return ecrivain.ferme();
}

// One number per name, in the same order, with getNumCtnu's answer kept as it comes;
// ExporteSections does the range check.
std::vector<int32_t> ContenusNommes(const baseQuorix14& base, const QStringList& noms)
{
    std::vector<int32_t> contenus;
    contenus.reserve(size_t(noms.size()));
    for (const QString& nom : noms)
        contenus.push_back(base.getNumCtnu(nom));
    return contenus;
}

std::vector<int32_t> ContenusPartiesActives(const Partition& partition)
{
    std::vector<int32_t> contenus;
    // The two lists run in parallel, and the shorter one ends the walk.
    for (size_t j = 0; j < partition.ContenusParties.size() && j < partition.PartiesActives.size(); ++j)
        if (partition.PartiesActives[j])
            contenus.push_back(partition.ContenusParties[j]);
    return contenus;
}

bool LitFichierOrdre(const QString& chemin, FichierOrdre& ordre)
{
    // Emptied first, so that a failed opening leaves nothing of an earlier order.
    ordre = FichierOrdre();
    LecteurTexte lecteur;
    if (!lecteur.ouvre(chemin))
        return false;
    QString ligne;
    bool premiere = true;
    while (lecteur.litLigne(ligne)) {
        const QString rognee = ligne.trimmed();
        // The first line is the key type even when blank; only later blank lines are skipped.
        if (premiere)
            ordre.typeCle = rognee;
        else if (!rognee.isEmpty())
            ordre.parties << rognee;
        premiere = false;
    }
    return true;
}

}  // namespace quorix
