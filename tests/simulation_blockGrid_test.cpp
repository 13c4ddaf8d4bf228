// The broad phase gives exactly the answers of a scan over every wall.

#include "content/niveau.h"
#include "geometry/blockGrid.h"
#include "geometry/collision.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

bool scanHits(const level& l, const rectangle& r, const rectangle* self)
{
    for (const block& b : l.blocks)
        if ((!self || !(b.rect == *self)) && isCollision(b.rect, r))
            return true;
    for (const invisibleBlock& b : l.invisibleBlocks)
        if ((!self || !(b.rect == *self)) && isCollision(b.rect, r))
            return true;
    return false;
}

bool scanContains(const level& l, const point& p)
{
    for (const block& b : l.blocks)
        if (isCollision(b.rect, p))
            return true;
    for (const invisibleBlock& b : l.invisibleBlocks)
        if (isCollision(b.rect, p))
            return true;
    return false;
}

TEST(BlockGrid, AnswersLikeAScan)
{
    useHeadlessScreen();
    std::mt19937 random(12345);
    auto coordinate = [&](int range) { return int(random() % unsigned(range)) - range / 8; };
    for (int round = 0; round < 20; ++round) {
        level l;
        int n = 50 + int(random() % 300);
        for (int i = 0; i < n; ++i) {
            // Mostly tiles, some long walls, some with negative sizes
            // (bounds in reverse order), a few huge.
            int w = random() % 4 == 0 ? int(random() % 600) - 100 : 32;
            int h = random() % 5 == 0 ? int(random() % 300) - 50 : 32;
            if (random() % 60 == 0)
                w = 100000;
            if (i % 3 == 0)
                l.invisibleBlocks.emplace_back(coordinate(3000), coordinate(2000), w, h);
            else
                l.blocks.emplace_back(coordinate(3000), coordinate(2000), w, h);
        }
        l.staticBlocks.update(l.blocks, l.invisibleBlocks);
        for (int q = 0; q < 2000; ++q) {
            rectangle r;
            if (q % 4 == 0 && !l.blocks.empty()) {
                // Boxes touching a wall exactly, or equal to it.
                const rectangle& b = l.blocks[random() % l.blocks.size()].rect;
                float dx = float(int(random() % 5) - 2) * 0.5f;
                r = random() % 3 == 0 ? b : b.shift(b.x2 - b.x1 + dx, dx);
            } else {
                float x = float(coordinate(3200)) + float(random() % 8) / 8.f;
                float y = float(coordinate(2200)) + float(random() % 8) / 8.f;
                r = rectangle(x, x + float(int(random() % 80) - 20), y, y + float(int(random() % 80) - 20));
            }
            ASSERT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr)) << round << " " << q;
            ASSERT_EQ(l.staticBlocks.anyHits(r, &r), scanHits(l, r, &r)) << round << " " << q;
            point p(r.x1, r.y2);
            ASSERT_EQ(l.staticBlocks.anyContains(p), scanContains(l, p)) << round << " " << q;
        }
    }
}

TEST(BlockGrid, QueriesThatAreNotPlainBoxesAndChangedWalls)
{
    useHeadlessScreen();
    level l;
    l.blocks.emplace_back(0, 0, 32, 32);
    l.blocks.emplace_back(1000, 1000, 32, 32);
    l.staticBlocks.update(l.blocks, l.invisibleBlocks);
    const float nan = std::nanf(""), inf = INFINITY;
    const rectangle odd[] = {rectangle(nan, 10.f, 0.f, 10.f), rectangle(-inf, inf, 5.f, 6.f),
                             rectangle(-1e30f, 1e30f, 1e30f, -1e30f), rectangle(5000.f, 6000.f, 5.f, 6.f)};
    for (const rectangle& r : odd)
        EXPECT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr));
    for (const point& p : {point(nan, 5.f), point(inf, 5.f), point(31.f, 31.f), point(32.f, 31.f)})
        EXPECT_EQ(l.staticBlocks.anyContains(p), scanContains(l, p));
    // A wall moved after the grid was built is seen at its new place.
    l.blocks[0].rect = l.blocks[0].rect.shift(500.f, 0.f);
    l.staticBlocks.update(l.blocks, l.invisibleBlocks);
    EXPECT_FALSE(l.staticBlocks.anyContains(point(10.f, 10.f)));
    EXPECT_TRUE(l.staticBlocks.anyContains(point(510.f, 10.f)));
}

} // namespace
