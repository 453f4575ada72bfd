// The item the arrows go to on a drawing: the nearest that way, those within 45 degrees of the
// direction first, the distance across it counting twice.

#include "ClavierVues.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <vector>

TEST(PlusProcheDansDirection, GoesToTheNearestItemThatWayWithinTheConeFirst)
{
    // Screen coordinates: y grows downwards.
    const std::vector<QPointF> points = {
        {0, 0},      // 0, where the keys are
        {10, 0},     // 1: right, straight on
        {30, -1},    // 2: right, further
        {6, -20},    // 3: nearer than 1 but out of the right-hand cone, in the upper one
        {-50, 40},   // 4: left and down
        {0, 100},    // 5: straight down, far
        {-40, -30},  // 6: left, a little up
    };
    struct Cas {
        int depuis, fleche, attendu;
    };
    const Cas cas[] = {
        {0, Qt::Key_Right, 1}, {0, Qt::Key_Up, 3}, {0, Qt::Key_Left, 6}, {1, Qt::Key_Right, 2},
        {2, Qt::Key_Right, -1}, {5, Qt::Key_Down, -1},
        // In the cone before nearer ones out of it.
        {0, Qt::Key_Down, 5}, {3, Qt::Key_Right, 2},
        // Nothing in the cone: the nearest of the half plane, across counting twice.
        {5, Qt::Key_Left, 4},
        // No item yet: the first; another key: none.
        {-1, Qt::Key_Left, 0}, {7, Qt::Key_Up, 0}, {0, Qt::Key_Space, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PlusProcheDansDirection(points, c.depuis, c.fleche), c.attendu) << c.depuis << " " << c.fleche;
    EXPECT_EQ(PlusProcheDansDirection({}, 0, Qt::Key_Right), -1);
}
