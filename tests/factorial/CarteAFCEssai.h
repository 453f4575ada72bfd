#pragma once
// What a reader sees of a correspondence map's part labels, measured on the pictures the window
// shows and saves: the regions of the label fill colour, each a label, apart and inside the
// frame, as many as the labels the map says it drew.

#include "CarteAFC.h"
#include "TFenGrapheAFC.h"
#include "Utilsq3.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace essai {

// The boxes of the regions of one colour (4-connected, of some size): the labels of a map.
inline std::vector<QRect> Taches(const QImage& image, const QColor& couleur)
{
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    const QRgb cible = couleur.rgb() | 0xFF000000u;
    std::vector<uint8_t> vu(size_t(im.width()) * size_t(im.height()), 0);
    std::vector<QRect> taches;
    for (int y0 = 0; y0 < im.height(); ++y0)
        for (int x0 = 0; x0 < im.width(); ++x0) {
            if (vu[size_t(y0) * size_t(im.width()) + size_t(x0)] || (im.pixel(x0, y0) | 0xFF000000u) != cible)
                continue;
            QRect boite(x0, y0, 1, 1);
            int pixels = 0;
            std::vector<QPoint> pile{{x0, y0}};
            vu[size_t(y0) * size_t(im.width()) + size_t(x0)] = 1;
            while (!pile.empty()) {
                const QPoint p = pile.back();
                pile.pop_back();
                ++pixels;
                boite = boite.united(QRect(p, QSize(1, 1)));
                for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!im.rect().contains(q))
                        continue;
                    uint8_t& v = vu[size_t(q.y()) * size_t(im.width()) + size_t(q.x())];
                    if (!v && (im.pixel(q) | 0xFF000000u) == cible) {
                        v = 1;
                        pile.push_back(q);
                    }
                }
            }
            if (pixels >= 30)
                taches.push_back(boite);
        }
    return taches;
}

// The labels of a picture of the map: the regions of the fill colour, less those that lie
// within another (the inside of a letter such as "O").
inline std::vector<QRect> EtiquettesVues(const QImage& image, const QColor& fond)
{
    const std::vector<QRect> taches = Taches(image, fond);
    std::vector<QRect> vues;
    for (size_t i = 0; i < taches.size(); ++i) {
        bool dedans = false;
        for (size_t j = 0; j < taches.size() && !dedans; ++j)
            dedans = j != i && taches[j].contains(taches[i]) && taches[j] != taches[i];
        if (!dedans)
            vues.push_back(taches[i]);
    }
    return vues;
}

// The map as shown and as saved for the report: each active part's label drawn whole, inside
// its frame line inside the picture, meeting no other; as many as the map drew. Returns that
// count.
inline size_t VerifieEtiquettesCarte(TFenGrapheAFC& carte)
{
    carte.Dispose();
    const auto& placees = carte.Modele().EtiquettesParties();
    const auto& fiches = carte.FichesParties();
    size_t attendues = 0;
    for (size_t i = 0; i < placees.size(); ++i)
        attendues += placees[i].dessinee && fiches[i].visible;
    const QColor fond = VersQColor(carte.Modele().Reglages().fondParties);
    for (const QImage& image : {carte.Surface->grab().toImage(), carte.Image()}) {
        const std::vector<QRect> vues = EtiquettesVues(image, fond);
        EXPECT_EQ(vues.size(), attendues);
        for (size_t i = 0; i < vues.size(); ++i) {
            EXPECT_TRUE(image.rect().adjusted(1, 1, -1, -1).contains(vues[i])) << vues[i].x() << "," << vues[i].y();
            for (size_t j = i + 1; j < vues.size(); ++j)
                EXPECT_FALSE(vues[i].adjusted(-1, -1, 1, 1).intersects(vues[j])) << i << " " << j;
        }
    }
    return attendues;
}

}  // namespace essai
