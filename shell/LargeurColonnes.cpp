#include "LargeurColonnes.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

int32_t LargeurTextes(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges)
{
    int32_t largeur = 0;
    for (const QString& t : textes)
        largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(t)));
    return largeur + marges;
}

int32_t LargeurNombre(const QFontMetrics& mesure, int64_t maximum, const QString& prefixe)
{
    const int chiffres = int(QString::number(std::max<int64_t>(maximum, 0)).size());
    int32_t chiffre = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        chiffre = std::max(chiffre, int32_t(mesure.horizontalAdvance(QChar(c))));
    return int32_t(mesure.horizontalAdvance(prefixe)) + chiffres * chiffre;
}

int32_t LargeurPlusLongs(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges)
{
    // The widest text is one of the longest: only those are measured.
    constexpr size_t kMesures = 64;
    if (textes.size() <= kMesures)
        return LargeurTextes(mesure, textes, marges);
    std::vector<const QString*> longs;
    longs.reserve(textes.size());
    for (const QString& t : textes)
        longs.push_back(&t);
    std::nth_element(longs.begin(), longs.begin() + kMesures, longs.end(),
                     [](const QString* a, const QString* b) { return a->size() > b->size(); });
    int32_t largeur = 0;
    for (size_t i = 0; i < kMesures; ++i)
        largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(*longs[i])));
    return largeur + marges;
}

void ElargitColonne(QTableView* vue, int colonne, int32_t largeur)
{
    const QHeaderView* entete = vue->horizontalHeader();
    // A cell has its column's width less the grid line.
    const int besoin = std::max<int>(largeur + (vue->showGrid() ? 1 : 0),
                                     entete->isHidden() ? 0 : entete->sectionSizeHint(colonne));
    if (vue->columnWidth(colonne) < besoin)
        vue->setColumnWidth(colonne, besoin);
}

void ElargitAuxContenus(QTableView* vue)
{
    QHeaderView* entete = vue->horizontalHeader();
    const QAbstractItemModel* modele = vue->model();
    if (!modele)
        return;
    for (int c = 0; c < modele->columnCount(); ++c) {
        // QTableView hides the measure of its rows; the item view's own is public.
        const int besoin = static_cast<const QAbstractItemView*>(vue)->sizeHintForColumn(c);
        if (c == modele->columnCount() - 1 && entete->stretchLastSection() && besoin > entete->sectionSize(c)) {
            const int largeur = entete->sectionSize(c);
            entete->setStretchLastSection(false);
            vue->setColumnWidth(c, largeur);
        }
        ElargitColonne(vue, c, besoin - (vue->showGrid() ? 1 : 0));
    }
}
