// The broad phase gives exactly the answers of a scan over every wall.

#include "content/niveau.h"
#include "geometry/blockGrid.h"
#include "geometry/collision.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Checks the wall grid of a level against plain loops over both wall lists. The scan functions
// give the expected answers for boxes, points and segments. Most tests fill a level with
// pseudo-random walls, call update to build the grid, then put the same query to the grid and to
// the scan. The update has to follow every change to the walls, since the grid is built from the
// lists as they are at that call. The seeds are fixed, so a failure comes back with the same round
// and query number.
bool scanHits(const level& l, const rectangle& r, const rectangle* self)
{
    // A wall is left out when its box equals *self by value, not by address, so several walls with
    // that same box are all left out. A null self leaves out none.
    for (const block& b : l.blocks)
        if ((!self || !(b.rect == *self)) && isCollision(b.rect, r))
            return true;
    for (const invisibleBlock& b : l.invisibleBlocks)
        if ((!self || !(b.rect == *self)) && isCollision(b.rect, r))
            return true;
    return false;
}

// The expected answer for anyContains. There is no self here: a point is tested against every wall
// in both lists.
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
    // An eighth of the range lies below zero: for 3000 the results run from -375 to 2624, so walls
    // and queries also fall on negative coordinates.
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
            // A third of the walls go to the invisible list, so a grid that missed either list
            // would soon differ from the scan. With at least 50 walls, both lists are filled.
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
                // One of -1, -0.5, 0, 0.5 and 1.
                float dx = float(int(random() % 5) - 2) * 0.5f;
                // Shifting by the wall's own width plus dx puts the left edge at b.x2 + dx: at 0
                // the two boxes share an edge, at 0.5 they are just apart, at -0.5 they overlap
                // slightly.
                r = random() % 3 == 0 ? b : b.shift(b.x2 - b.x1 + dx, dx);
            } else {
                // Eighths are exact in a float at this size, so no rounding blurs which side of an
                // edge a query is on.
                float x = float(coordinate(3200)) + float(random() % 8) / 8.f;
                float y = float(coordinate(2200)) + float(random() % 8) / 8.f;
                // Sizes run from -20 to 59, so about a quarter of them put the bounds in reverse
                // order.
                r = rectangle(x, x + float(int(random() % 80) - 20), y, y + float(int(random() % 80) - 20));
            }
            ASSERT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr)) << round << " " << q;
            // Passing the query as self matters when r is a copy of a wall: that wall no longer
            // counts, but others overlapping it still do.
            ASSERT_EQ(l.staticBlocks.anyHits(r, &r), scanHits(l, r, &r)) << round << " " << q;
            // A corner of the query box, which for a copied wall is a corner of the wall itself.
            point p(r.x1, r.y2);
            ASSERT_EQ(l.staticBlocks.anyContains(p), scanContains(l, p)) << round << " " << q;
            // The box it names is one that holds the point.
            const rectangle* holder = l.staticBlocks.boxContaining(p);
            // Walls may overlap, so which of them is named is left open; the check is only that a
            // named box holds the point.
            ASSERT_TRUE(!holder || isCollision(*holder, p)) << round << " " << q;
        }
    }
}

// The expected answer for anyMeets, again over both lists and with no wall left out.
bool scanMeets(const level& l, const line& s)
{
    for (const block& b : l.blocks)
        if (isCollision(b.rect, s))
            return true;
    for (const invisibleBlock& b : l.invisibleBlocks)
        if (isCollision(b.rect, s))
            return true;
    return false;
}

TEST(BlockGrid, SegmentsMeetTheWallsAsAScanSays)
{
    useHeadlessScreen();
    std::mt19937 random(678);
    auto coordinate = [&](int range) { return int(random() % unsigned(range)) - range / 8; };
    auto fraction = [&] { return float(random() % 8) / 8.f; };
    for (int round = 0; round < 20; ++round) {
        level l;
        int n = 20 + int(random() % 200);
        for (int i = 0; i < n; ++i) {
            // Tiles, long walls, walls of one pixel (no width once the level
            // file's x + w - 1 is taken), bounds in reverse order, a few huge.
            int w = random() % 4 == 0 ? int(random() % 600) - 100 : 32;
            int h = random() % 5 == 0 ? int(random() % 300) - 50 : 32;
            if (random() % 15 == 0)
                w = 1;
            if (random() % 60 == 0)
                w = 100000;
            if (i % 3 == 0)
                l.invisibleBlocks.emplace_back(coordinate(3000), coordinate(2000), w, h);
            else
                l.blocks.emplace_back(coordinate(3000), coordinate(2000), w, h);
        }
        l.staticBlocks.update(l.blocks, l.invisibleBlocks);
        for (int q = 0; q < 3000; ++q) {
            // One branch is a temporary, so the expression yields a copy of the box, and the
            // reference keeps that copy alive for the whole pass.
            const rectangle& b = l.blocks.empty() ? rectangle() : l.blocks[random() % l.blocks.size()].rect;
            float x = float(coordinate(3200)) + fraction(), y = float(coordinate(2200)) + fraction();
            line s;
            // Each kind of segment gets 500 of the 3000 queries in a round.
            switch (q % 6) {
            case 0: // anywhere, any length
                s = line(x, y, x + float(coordinate(2400)) + fraction(), y + float(coordinate(1600)) + fraction());
                break;
            case 1: { // a beam step as the laser takes it, at a whole angle
                // The angle is turned from degrees to radians. The length halves from 1000
                // downwards, and a shift by 10 gives 0, a beam step that is a single point.
                float a = float(random() % 360) * 0.0174532925f, length = float(1000 >> (random() % 11));
                // Both ends are cut to whole pixels, so the segment's real slope differs a little
                // from the angle, most of all for short steps.
                s = line(std::trunc(x), std::trunc(y), std::trunc(std::trunc(x) + length * std::cos(a)),
                         std::trunc(std::trunc(y) - length * std::sin(a)));
                break;
            }
            case 2: // flat or upright on the line of a wall's edge, near or far
                // The segment runs exactly along an edge coordinate, where a strict and a
                // non-strict comparison give different answers.
                s = random() % 2 ? line(x, b.y1, x + float(coordinate(400)), b.y1)
                                 : line(b.x2, y, b.x2, y + float(coordinate(400)));
                break;
            case 3: // a point: on a wall's edge line, or anywhere
                s = random() % 2 ? line(x, b.y2, x, b.y2) : line(b.x1, y, b.x1, y);
                if (random() % 3 == 0)
                    s = line(x, y, x, y);
                break;
            case 4: // almost flat or almost upright, long
                // Over 2000 pixels the other coordinate changes by 0, 1 or 2, so the segment
                // crosses a long row or column of cells with hardly any slope.
                s = random() % 2 ? line(x, y, x + 2000.f, y + float(random() % 3))
                                 : line(x, y, x + float(random() % 3), y - 2000.f);
                break;
            default: // from a wall's corner
                s = line(b.x1, b.y1, x, y);
                break;
            }
            // The ends are printed as well, so that a failing segment can be tried by itself.
            ASSERT_EQ(l.staticBlocks.anyMeets(s), scanMeets(l, s))
                << round << " " << q << ": " << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
        }
        // Segments the grid leaves to the scan: far off, not numbers, tiny.
        const float nan = std::nanf(""), inf = INFINITY;
        // The last one is really a point: 5 + 1e-30 rounds to 5 in a float. The one before it is
        // 300 high but only a millionth wide, which makes its slope extreme.
        const line odd[] = {line(nan, 0.f, 10.f, 10.f), line(-inf, 5.f, inf, 5.f), line(-1e30f, 3.f, 1e30f, 4.f),
                            line(0.f, 0.f, 1e-6f, 300.f), line(5.f, 5.f, 5.f + 1e-30f, 5.f)};
        for (const line& s : odd)
            ASSERT_EQ(l.staticBlocks.anyMeets(s), scanMeets(l, s)) << round;
    }
}

TEST(BlockGrid, FewWallsFarApartMakeASmallGridThatStillAnswersLikeAScan)
{
    useHeadlessScreen();
    std::mt19937 random(99);
    // The two corner walls added below come on top of these counts.
    for (int walls : {2, 5, 40}) {
        level l;
        for (int i = 0; i < walls; ++i)
            l.blocks.emplace_back(int(random() % 300000u) - 150000, int(random() % 300000u) - 150000, 32, 32);
        // This wall and the next pin the extent to about 300000 pixels each way, however the
        // random ones fall.
        l.blocks.emplace_back(-150000, -150000, 32, 32);
        l.blocks.emplace_back(150000, 150000, 32, 32);
        l.staticBlocks.update(l.blocks, l.invisibleBlocks);
        // A full-sized grid would hold 1024 x 1024 cells.
        EXPECT_LE(l.staticBlocks.cellCount(), 17000u) << walls;
        for (int q = 0; q < 3000; ++q) {
            // Queries are placed within 100 pixels of a wall's corner. Spread over the whole area,
            // nearly all would hit nothing and prove little.
            const rectangle& b = l.blocks[random() % l.blocks.size()].rect;
            float x = b.x1 + float(int(random() % 200) - 100), y = b.y1 + float(int(random() % 200) - 100);
            rectangle r(x, x + float(random() % 64), y, y + float(random() % 64));
            ASSERT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr)) << walls << " " << q;
            ASSERT_EQ(l.staticBlocks.anyContains(point(x, y)), scanContains(l, point(x, y))) << walls << " " << q;
            // The segment ends near the opposite corner of the same wall, so many cross it and
            // many just pass by.
            line s(x, y, b.x2 + float(int(random() % 400) - 200), b.y2 + float(int(random() % 400) - 200));
            ASSERT_EQ(l.staticBlocks.anyMeets(s), scanMeets(l, s)) << walls << " " << q;
        }
    }
}

TEST(BlockGrid, AFewWallsLookedThroughAnswerLikeTheScanToo)
{
    // Levels of a few dozen walls are looked through instead of their cells;
    // walls given in reverse order, touching the query, equal to it, reaching
    // to infinity, and a wall that is not a number among them.
    useHeadlessScreen();
    std::mt19937 random(7);
    const float inf = INFINITY, nan = std::nanf("");
    // The counts go up one by one around 32 and 48, so an answer that depends on the exact number
    // of walls shows up against the scan.
    for (int walls : {1, 2, 12, 31, 32, 33, 34, 47, 48, 49}) {
        // Pass 0 leaves the walls as made, pass 1 makes the first one infinitely wide with its y
        // bounds reversed, and pass 2 gives it a left bound that is not a number.
        for (int odd = 0; odd < 3; ++odd) {
            level l;
            for (int i = 0; i < walls; ++i) {
                int w = random() % 3 == 0 ? -int(random() % 96) : int(random() % 96);
                int h = random() % 3 == 0 ? -int(random() % 96) : int(random() % 96);
                l.blocks.emplace_back(int(random() % 600), int(random() % 400), w, h);
            }
            if (odd == 1)
                l.blocks[0].rect = rectangle(-inf, inf, 100.f, 90.f);
            if (odd == 2)
                l.blocks[0].rect = rectangle(nan, 50.f, 100.f, 140.f);
            // Has to come after the first wall's box is replaced, or the grid would be built from
            // the old one.
            l.staticBlocks.update(l.blocks, l.invisibleBlocks);
            for (int q = 0; q < 3000; ++q) {
                rectangle r;
                // A reference to the wall's own box, not a copy, so the last check below can pass
                // that very box as self.
                const rectangle& b = l.blocks[random() % l.blocks.size()].rect;
                switch (q % 4) {
                case 0:
                    r = b;
                    break;
                case 1: {
                    // Touching an edge, or just off it, from either side.
                    float dx = float(int(random() % 3) - 1) * 0.5f;
                    r = b.shift(b.x2 - b.x1 + dx, 0.f);
                    break;
                }
                default: {
                    float x = float(int(random() % 700) - 50) + float(random() % 4) / 4.f;
                    float y = float(int(random() % 500) - 50) + float(random() % 4) / 4.f;
                    r = rectangle(x, x + float(int(random() % 80) - 40), y, y + float(int(random() % 80) - 40));
                    // Minus zero compares equal to zero but has other bits, so code that looked at
                    // the sign bit alone would go wrong here.
                    if (random() % 10 == 0)
                        r.x1 = -0.f;
                }
                }
                ASSERT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr)) << walls << " " << odd << " " << q;
                ASSERT_EQ(l.staticBlocks.anyHits(r, &r), scanHits(l, r, &r)) << walls << " " << odd << " " << q;
                // Here the wall left out need not equal the query: a box touching b must still
                // find b's neighbours but not b.
                ASSERT_EQ(l.staticBlocks.anyHits(r, &b), scanHits(l, r, &b)) << walls << " " << odd << " " << q;
            }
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
    // The last box is an ordinary one that lies wholly to the right of both walls; the third
    // covers an enormous area with its y bounds reversed.
    const rectangle odd[] = {rectangle(nan, 10.f, 0.f, 10.f), rectangle(-inf, inf, 5.f, 6.f),
                             rectangle(-1e30f, 1e30f, 1e30f, -1e30f), rectangle(5000.f, 6000.f, 5.f, 6.f)};
    for (const rectangle& r : odd)
        EXPECT_EQ(l.staticBlocks.anyHits(r, nullptr), scanHits(l, r, nullptr));
    // The last two points lie on either side of the first wall's right edge: 32 pixels from 0 end
    // at 31.
    for (const point& p : {point(nan, 5.f), point(inf, 5.f), point(31.f, 31.f), point(32.f, 31.f)})
        EXPECT_EQ(l.staticBlocks.anyContains(p), scanContains(l, p));
    // A wall moved after the grid was built is seen at its new place.
    l.blocks[0].rect = l.blocks[0].rect.shift(500.f, 0.f);
    l.staticBlocks.update(l.blocks, l.invisibleBlocks);
    EXPECT_FALSE(l.staticBlocks.anyContains(point(10.f, 10.f)));
    EXPECT_TRUE(l.staticBlocks.anyContains(point(510.f, 10.f)));
}

} // namespace
