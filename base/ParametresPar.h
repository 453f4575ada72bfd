#pragma once
// What the set-up page and the corpus memo show of a base: the nine counts of its .par file
// and its two delimiter sets, read without loading the base.

#include <QString>

#include <array>
#include <cstdint>

struct ParametresPar {
    enum { Nbitem, Nbart, Nbocc, Nbform, Fmax, Nhap, Nbponct, Nbcle, Nbctnu, NbComptes };
    std::array<int32_t, NbComptes> comptes{};
    QString delimsFormes, delimsSections;
};

namespace quorix {

// Line 2 gives the counts (a number counts only when a blank follows it), lines 3 and 4 the
// delimiters, trimmed. False when the file cannot be opened; p is then all 0 and empty.
bool LitParametresPar(const QString& chemin, ParametresPar& p);

// How a header names the .par file of a base: the full path while the folder has fewer than 31
// characters, else the folder's first 30 and "...".
QString LibelleCheminPar(const QString& dossier, const QString& nomCourt);

}  // namespace quorix
