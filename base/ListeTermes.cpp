/*
 * Keeps a group of terms in insertion order without duplicates, and fills it from a text search
 * over a base. The vector holds the order and the set answers membership; both change together in
 * Ajoute and Vide, and the other edits build a new vector and pass it to Remplace, so the two stay
 * in step.
 */
#include "ListeTermes.h"

#include "Collateur.h"
#include "InterfaceSegRep.h"
#include "baseQuorix14.h"

bool ListeTermes::Ajoute(int32_t terme)
{
    if (!m_presents.insert(terme).second)
        return false;
    m_termes.push_back(terme);
    return true;
}

void ListeTermes::Vide()
{
    m_termes.clear();
    m_presents.clear();
}

void ListeTermes::RetireLignes(const std::vector<int32_t>& lignes)
{
    // Rows are marked before any is taken out, so a row given twice does no harm and the numbers
    // do not shift: {7, 3, 9} without rows {2, 0, 2} leaves {3}.
    std::vector<bool> retiree(m_termes.size(), false);
    for (int32_t l : lignes)
        if (l >= 0 && l < Taille())
            retiree[size_t(l)] = true;
    std::vector<int32_t> restants;
    for (size_t i = 0; i < m_termes.size(); ++i)
        if (!retiree[i])
            restants.push_back(m_termes[i]);
    Remplace(restants);
}

void ListeTermes::Reordonne(const std::vector<int32_t>& ordre)
{
    // A row missing from ordre drops out of the group, and one named twice is kept once.
    std::vector<int32_t> termes;
    termes.reserve(ordre.size());
    for (int32_t i : ordre)
        if (i >= 0 && i < Taille())
            termes.push_back(m_termes[size_t(i)]);
    Remplace(termes);
}

void ListeTermes::Remplace(const std::vector<int32_t>& termes)
{
    // termes must not be the list's own vector, which is emptied here before it is read.
    Vide();
    m_termes.reserve(termes.size());
    for (int32_t t : termes)
        Ajoute(t);
}

void ChercheTermes(const baseQuorix14& base, const QString& motif, ModeRecherche mode, ListeTermes& termes)
{
    if (mode == ModeRecherche::Exact) {
        // Exact ends after this one lookup, without searching the segments.
        const int32_t n = base.LocFormDic(motif, true);
        if (n >= 0)
            termes.Ajoute(n);
        return;
    }
    quorix::Collateur& collateur = quorix::Collateur::instance();
    for (int32_t i = 0; i < base.Nbform(); ++i) {
        const QString texte = base.RetourneGraphie(i, true);
        bool retenue = false;
        if (mode == ModeRecherche::Debut)
            retenue = texte.startsWith(motif);
        else if (mode == ModeRecherche::Fin)
            retenue = texte.size() >= motif.size() && collateur.egalLocale(QStringView(texte).right(motif.size()), motif);
        else
            retenue = texte.contains(motif);
        if (retenue)
            termes.Ajoute(i);
    }
    InterfaceSegRep* segments = base.SegmentsAttaches();
    if (!segments)
        return;
    for (int32_t k = 0; k < segments->nbSR(); ++k) {
        QString texte;
        for (int32_t f : segments->FormesSegment(k))
            texte += base.RetourneGraphie(f, false) + u' ';
        // Each form is followed by a blank, the last one too, so motif may span several forms or
        // end in a blank. With Nbart at 100, segment 0 becomes term 101.
        if (texte.contains(motif))
            termes.Ajoute(base.Nbart() + 1 + k);
    }
}
