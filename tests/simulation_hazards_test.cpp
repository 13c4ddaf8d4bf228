// Creepers, their blast, arrow traps and arrows.

#include "support_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class Hazards : public ::testing::Test {
protected:
    void SetUp() override { holdKeys({}); }
};

const std::string floorLine = "b 0 200 4000 32\n";

TEST_F(Hazards, CreeperWalksAndTurnsAtAWall)
{
    // The probe point 7 steps (14 pixels) ahead, at the creeper's own height.
    auto l = levelFromText(floorLine + "b 0 0 32 200\ncreeper 60 199\n");
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        l->step();
        xs.push_back(l->creepers[0].x);
    }
    EXPECT_EQ(xs[0], 58.f);
    // At x = 46 the probe (32, 199) is just outside the wall (its box ends
    // at 31); at 44 the probe (30, 199) is inside it.
    EXPECT_EQ(xs[6], 46.f);
    EXPECT_EQ(xs[7], 44.f);
    EXPECT_EQ(xs[8], 44.f) << "the turning frame does not move";
    EXPECT_EQ(l->creepers[0].vx, 2.f);
    EXPECT_EQ(xs[9], 46.f);
}

TEST_F(Hazards, CreeperTurnsAtAHeroAsAtAWall)
{
    // The hero's box ends at x = 279; the probe is 14 pixels ahead.
    auto l = levelFromText(floorLine + "creeper 300 199\nh 250 170\n");
    const float expected[] = {298.f, 296.f, 294.f, 292.f, 292.f, 294.f};
    for (float x : expected) {
        l->step();
        EXPECT_EQ(l->creepers[0].x, x);
    }
    EXPECT_EQ(l->creepers[0].state, 1) << "by then it is lit";
}

TEST_F(Hazards, CreeperLitByAHeroExplodesTwentyOneFramesLater)
{
    // |dx| + |dy| from the hero's corner to the creeper: 60 + 29, less than 100.
    auto l = levelFromText(floorLine + "creeper 300 199\nh 360 170\n");
    l->creepers[0].vx = 0.f;
    l->step();
    ASSERT_EQ(l->creepers[0].state, 1);
    EXPECT_EQ(l->creepers[0].frame, 0);
    for (int i = 0; i < 20; ++i) {
        l->step();
        ASSERT_EQ(l->creepers.size(), 1u) << i;
    }
    l->heroes[0].x = 3000.f; // far away: the blast does nothing to it
    l->heroes[0].updateGeometry();
    std::size_t particlesBefore = l->particules.size();
    l->step();
    EXPECT_TRUE(l->creepers.empty());
    EXPECT_EQ(l->particules.size(), particlesBefore + 21);
    EXPECT_EQ(l->heroes[0].life, 7);
}

TEST_F(Hazards, CreeperLitByABlockExplodesTwoFramesLater)
{
    // A block whose box reaches the creeper's head height (y - 15).
    auto l = levelFromText("creeper 300 199\nb 290 150 40 35\n");
    l->creepers[0].vx = 0.f;
    l->step();
    EXPECT_EQ(l->creepers[0].state, 1);
    EXPECT_EQ(l->creepers[0].frame, 19);
    l->step();
    EXPECT_EQ(l->creepers.size(), 1u);
    l->step();
    EXPECT_TRUE(l->creepers.empty());
}

TEST_F(Hazards, TwoCreepersLitTogetherExplodeOnSuccessiveFrames)
{
    auto l = levelFromText("creeper 300 199\ncreeper 400 199\n");
    for (creeper& c : l->creepers) {
        c.vx = 0.f;
        c.state = 1;
        c.frame = 20;
    }
    l->step();
    ASSERT_EQ(l->creepers.size(), 1u);
    EXPECT_EQ(l->creepers[0].x, 400.f);
    EXPECT_EQ(l->creepers[0].frame, 20) << "not processed in the frame of the first blast";
    l->step();
    EXPECT_TRUE(l->creepers.empty());
}

struct blastCase {
    float dx;
    float dy;
    int lifeAfter;
    float vxAfter;
    float vyAfter;
};

TEST_F(Hazards, BlastPushesByTheInverseSquareAndHurts)
{
    // Hero positions relative to an exploding creeper.
    const blastCase cases[] = {
        {40.f, 0.f, 7 - 18, 20.f, 0.f},                  // clamped to 20, loses 30000 / 1600
        {50.f, 0.f, 7 - 12, 20.f, 0.f},                  // 30, clamped; loses 12 and dies
        {-70.f, 0.f, 7 - 6, -20.f, 0.f},
        {0.f, 200.f, 7, 0.f, 1500.f * 200.f / 40000.f}, // beyond 173 pixels: no damage
        {0.f, 0.f, 7 - 30000, 0.f, 0.f},                // at the very centre: no push, dead
        {0.5f, 0.f, 7 - 30000, 20.f, 0.f},              // closer than a pixel counts as one
    };
    for (const blastCase& c : cases) {
        auto l = levelFromText("creeper 1000 1000\nh 0 0\n");
        creeper& cr = l->creepers[0];
        cr.vx = 0.f;
        cr.state = 1;
        cr.frame = 20;
        hero& h = l->heroes[0];
        // The hero stands still on a floor of its own, so the hero phase
        // leaves it where it is.
        l->blocks.emplace_back(int(1000.f + c.dx) - 10, int(1000.f + c.dy) + 30, 60, 10, false);
        h.x = 1000.f + c.dx;
        h.y = 1000.f + c.dy;
        h.updateGeometry();
        l->step();
        ASSERT_TRUE(l->creepers.empty());
        // The hero phase moved it by nothing (standing, no speed).
        ASSERT_EQ(h.x, 1000.f + c.dx);
        ASSERT_EQ(h.y, 1000.f + c.dy);
        EXPECT_EQ(h.life, c.lifeAfter) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(h.vx, c.vxAfter) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(h.vy, c.vyAfter) << c.dx << "," << c.dy;
        EXPECT_TRUE(std::isfinite(h.vx) && std::isfinite(h.vy));
    }
}

TEST_F(Hazards, OneShotTrapFiresOnceAndTheArrowMovesInTheSameFrame)
{
    // A launcher pointing left (180 degrees); the zone covers the hero.
    auto l = levelFromText(floorLine + "h 100 170\narrowLauncher 600 100 180\n"
                                       "arrowLauncherDetector 90 150 50 50 1 0\n");
    l->step();
    ASSERT_EQ(l->arrows.size(), 1u);
    EXPECT_EQ(l->arrowLauncherDetectors[0].mode, 0);
    const arrow& a = l->arrows.front();
    EXPECT_EQ(a.vx, float(17 * std::cos(180 * 0.0174532925)));
    EXPECT_EQ(a.x, 616.f + a.vx) << "fired by the trap zones, moved by the arrows phase of the same step";
    stepFrames(*l, 5);
    EXPECT_EQ(l->arrows.size(), 1u);
}

TEST_F(Hazards, RepeatingTrapReloadsForThirtyTwoFrames)
{
    auto l = levelFromText("v -4000 0 4000 480\n" + floorLine + "h 100 170\narrowLauncher 600 100 0\n"
                                       "arrowLauncherDetector 90 150 50 50 2 0\n");
    std::vector<int> shots;
    std::size_t arrows = 0;
    for (int frame = 1; frame <= 80; ++frame) {
        l->step();
        if (l->arrows.size() != arrows) {
            shots.push_back(frame);
            arrows = l->arrows.size();
        }
    }
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots[0], 1);
    // Reloading counts 0 to 31 and rearms on the 32nd frame after the shot;
    // the armed zone fires on the frame after that.
    EXPECT_EQ(shots[1], 34);
    EXPECT_EQ(shots[2], 67);
}

TEST_F(Hazards, NegativeModeFiresEveryFrameAndBadIndexFiresNothing)
{
    auto every = levelFromText(floorLine + "h 100 170\narrowLauncher 600 100 0\n"
                                           "arrowLauncherDetector 90 150 50 50 -1 0\n");
    stepFrames(*every, 4);
    EXPECT_EQ(every->arrows.size(), 4u);
    EXPECT_EQ(every->arrowLauncherDetectors[0].mode, -1);
    auto bad = levelFromText(floorLine + "h 100 170\narrowLauncher 600 100 0\n"
                                         "arrowLauncherDetector 90 150 50 50 1 5\n"
                                         "arrowLauncherDetector 90 150 50 50 2 -1\n");
    bad->step();
    EXPECT_TRUE(bad->arrows.empty());
    EXPECT_EQ(bad->arrowLauncherDetectors[0].mode, 0);
    EXPECT_EQ(bad->arrowLauncherDetectors[1].mode, 3);
}

TEST_F(Hazards, ArrowSticksInAWallATenthOfItsSpeedDeep)
{
    // A wall whose right side is at x = 131; the arrow flies left at 17.
    auto l = levelFromText("b 100 0 32 400\n");
    l->arrows.emplace_front(300.f, 100.f, -17.f, 0.f);
    std::size_t trail = 0;
    for (int i = 0; i < 20; ++i) {
        l->step();
        if (!l->arrows.front().stuck)
            ++trail;
    }
    const arrow& a = l->arrows.front();
    ASSERT_TRUE(a.stuck);
    EXPECT_EQ(a.vx, 0.f);
    EXPECT_EQ(a.vy, 0.f);
    EXPECT_LE(a.x, 131.f);
    EXPECT_GT(a.x, 131.f - 1.7f - 1e-3f);
    EXPECT_EQ(a.alpha, 255);
    EXPECT_GT(trail, 0u);
}

// A stuck arrow's wall is not looked for again while the walls stay the
// same; once they change, it is: the arrow falls when no wall holds its tip.
TEST_F(Hazards, ArrowInAWallFallsOnceNoWallHoldsIt)
{
    struct wallCase {
        const char* name;
        bool replace;   // the wall is replaced by this one (else taken away)
        int x, y, w, h; // the new wall
        bool falls;
    };
    const wallCase cases[] = {
        {"taken away", false, 0, 0, 0, 0, true},
        {"moved away from the tip", true, 100, 200, 32, 100, true},
        {"replaced by a wider one around the tip", true, 90, 0, 60, 400, false},
    };
    for (const wallCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = levelFromText("b 100 0 32 400\n");
        l->arrows.emplace_front(300.f, 100.f, -17.f, 0.f);
        for (int i = 0; i < 30; ++i)
            l->step();
        const arrow& a = l->arrows.front();
        ASSERT_TRUE(a.stuck);
        ASSERT_EQ(a.alpha, 255) << "held all along";
        l->blocks.clear();
        if (c.replace)
            l->blocks.emplace_back(c.x, c.y, c.w, c.h);
        l->step();
        EXPECT_EQ(a.vy, c.falls ? 1.f : 0.f);
        EXPECT_EQ(a.alpha, c.falls ? 245 : 255);
    }
}

// A falling arrow that comes into a wall is held there but keeps its speed,
// so it goes on through the wall (at the speed it had) and falls again below.
TEST_F(Hazards, AFallingArrowGoesOnThroughAWallItFallsInto)
{
    auto l = levelFromText("b 100 0 32 100\nb 0 300 400 50\n");
    l->arrows.emplace_front(300.f, 50.f, -17.f, 0.f);
    stepFrames(*l, 10);
    const arrow& a = l->arrows.front();
    ASSERT_TRUE(a.stuck);
    ASSERT_EQ(a.vy, 0.f);
    l->blocks.erase(l->blocks.begin());
    int inWall = 0;
    float speedInWall = 0.f;
    for (int i = 0; i < 30; ++i) {
        l->step();
        if (a.y >= 300.f && a.y <= 350.f) {
            if (inWall++ > 0) {
                EXPECT_EQ(a.vy, speedInWall) << "held, it neither stops nor speeds up";
            }
            speedInWall = a.vy;
        }
    }
    EXPECT_GT(inWall, 1);
    EXPECT_GT(a.y, 350.f) << "through the wall";
    EXPECT_GT(a.vy, speedInWall);
}

TEST_F(Hazards, ArrowKillsAHeroAndFallsOnceTheHeroIsGone)
{
    auto l = levelFromText(floorLine + "h 200 170\n");
    l->arrows.emplace_front(300.f, 185.f, -17.f, 0.f);
    int frame = 0;
    while (l->heroes[0].life > 0 && frame < 20) {
        l->step();
        ++frame;
    }
    ASSERT_EQ(l->heroes[0].life, 7 - 100);
    const arrow& a = l->arrows.front();
    EXPECT_TRUE(a.stuck);
    EXPECT_TRUE(l->heroes[0].rect.x2 >= a.x && a.x >= l->heroes[0].rect.x1) << "stuck in the hero";
    l->step(); // the hero is removed, the arrow is free
    EXPECT_TRUE(l->heroes.empty());
    EXPECT_EQ(a.vy, 1.f);
    EXPECT_EQ(a.alpha, 245);
    for (int i = 0; i < 30; ++i)
        l->step();
    EXPECT_EQ(a.alpha, 0);
    EXPECT_EQ(l->arrows.size(), 1u) << "a faded arrow near the camera region stays";
}

TEST_F(Hazards, ArrowsFarOutsideTheCameraRegionAndMovingAwayAreDropped)
{
    // Camera region 0..1000 x 0..600; a view is 640 x 480.
    struct arrowCase {
        const char* what;
        float x, y, vx, vy;
        bool stuck, kept;
    } cases[] = {
        {"inside", 500, 300, -17, 0, false, true},
        {"left, within a view", -600, 300, -17, 0, false, true},
        {"left beyond a view, flying away", -660, 300, -17, 0, false, false},
        {"left beyond a view, flying back", -700, 300, 17, 0, false, true},
        {"left beyond a view, stuck", -700, 300, 0, 0, true, false},
        {"right beyond a view, flying away", 1660, 300, 3, 2, false, false},
        {"right beyond a view, flying back", 1700, 300, -3, 2, false, true},
        {"below beyond a view, falling", 500, 1100, 0, 5, true, false},
        {"below beyond a view, flying up", 500, 1100, 0, -5, false, true},
        {"above beyond a view, flying up", 500, -500, 0, -5, false, false},
        {"above beyond a view, stuck: it may fall back", 500, -500, 0, 0, true, true},
        {"nowhere", NAN, 300, -17, 0, false, false},
    };
    for (const arrowCase& c : cases) {
        auto l = levelFromText("v 0 0 1000 600\n");
        l->arrows.emplace_front(c.x, c.y, c.vx, c.vy);
        l->arrows.front().stuck = c.stuck;
        l->step();
        EXPECT_EQ(l->arrows.size(), c.kept ? 1u : 0u) << c.what;
    }
}

// Right at each edge of the area an arrow is dropped beyond (a view's size
// outside the camera region), a float step inside, on it and a step outside,
// moving every way, flying or stuck: kept exactly when the plain test, with
// the edges worked out from the region for each arrow, keeps it.
TEST_F(Hazards, ArrowsAtTheEdgesOfTheFarAreaAreDroppedAsThePlainTestSays)
{
    const double minX = 0.0, minY = 0.0, maxX = 1000.0, maxY = 600.0; // the region below
    const auto plainGone = [&](const arrow& a) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y))
            return true;
        return (a.x < minX - 640.0 && a.vx <= 0.f) || (a.x > maxX + 640.0 && a.vx >= 0.f) ||
               (a.y < minY - 480.0 && a.vy < 0.f && !a.stuck) || (a.y > maxY + 480.0 && a.vy >= 0.f);
    };
    struct edge {
        const char* name;
        float x, y;   // a point on the edge
        bool upright; // the edge is upright: the arrows are spread along x
    } edges[] = {
        {"left", -640.f, 300.f, true},
        {"right", 1640.f, 300.f, true},
        {"top", 500.f, -480.f, false},
        {"bottom", 500.f, 1080.f, false},
    };
    const float speeds[] = {-17.f, -1.f, 0.f, 1.f, 17.f};
    std::size_t dropped = 0, kept = 0;
    for (const edge& e : edges)
        for (int side = -1; side <= 1; ++side)
            for (float v : speeds)
                for (bool stuck : {false, true}) {
                    const float across = e.upright ? e.x : e.y;
                    // Where it is once stepped: on the edge or a float step off it.
                    float at = across;
                    if (side != 0)
                        at = std::nextafter(across, side * INFINITY);
                    const float vx = e.upright ? v : 0.5f, vy = e.upright ? 0.5f : v;
                    const float x0 = e.upright ? at - vx : e.x - vx, y0 = e.upright ? e.y - vy : at - vy;
                    auto l = levelFromText("v 0 0 1000 600\n");
                    l->arrows.emplace_front(x0, y0, vx, vy);
                    l->arrows.front().stuck = stuck;
                    // Its state when it is judged: stepped and, stuck in nothing, falling.
                    arrow judged = l->arrows.front();
                    judged.step();
                    if (stuck)
                        judged.vy += 1;
                    const bool gone = plainGone(judged);
                    l->step();
                    SCOPED_TRACE(std::string(e.name) + " side " + std::to_string(side) + " speed " +
                                 std::to_string(v) + (stuck ? " stuck" : " flying"));
                    ASSERT_EQ(l->arrows.size(), gone ? 0u : 1u);
                    ++(gone ? dropped : kept);
                }
    EXPECT_GT(dropped, 20u) << "the cases reach beyond the edges";
    EXPECT_GT(kept, 20u) << "the cases reach inside the edges";
}

// Arrows at rest in a wall are judged together while they are all well
// inside the area arrows are kept in. Here that area's left, right and bottom
// edges sweep across a wall full of them, to and fro, meeting them on whole
// pixels and a float step off them: every frame exactly the arrows the plain
// test drops are gone, the others stay in order and have not moved.
TEST_F(Hazards, ArrowsAtRestInAWallAreDroppedAsThePlainTestSaysWhereverTheCameraRegionGoes)
{
    const auto plainGone = [](const level& l, const arrow& a) {
        const double minX = l.viewMinX, minY = l.viewMinY;
        const double maxX = std::max<double>(l.viewMaxX, minX + 640.0);
        const double maxY = std::max<double>(l.viewMaxY, minY + 480.0);
        if (!std::isfinite(a.x) || !std::isfinite(a.y))
            return true;
        return (a.x < minX - 640.0 && a.vx <= 0.f) || (a.x > maxX + 640.0 && a.vx >= 0.f) ||
               (a.y < minY - 480.0 && a.vy < 0.f && !a.stuck) || (a.y > maxY + 480.0 && a.vy >= 0.f);
    };
    struct seen {
        float x, y, vx, vy;
        int alpha;
    };
    struct sweep {
        const char* edge;
        bool upright;                 // the edge is upright: the arrows are spread along x
        float first, spacing;         // where the arrows are along the sweep
        float across[3];              // and across it
        void (*region)(level&, int);  // the camera region at step k of the sweep
    } sweeps[] = {
        // The area's left edge is at 100 + k, its right edge at 900 - k, its bottom at 500 - k.
        {"left", true, 110.f, 20.f, {110.f, 300.f, 490.f}, [](level& l, int k) { l.viewMinX = 740 + k; }},
        {"right", true, 110.f, 20.f, {110.f, 300.f, 490.f}, [](level& l, int k) {
             l.viewMinX = -2000;
             l.viewMaxX = 260 - k;
         }},
        {"bottom", false, 110.f, 10.f, {110.f, 500.f, 890.f}, [](level& l, int k) {
             l.viewMinY = -2000;
             l.viewMaxY = 20 - k;
         }},
    };
    // Steps that go across the wall, with some steps back.
    std::vector<int> ks;
    for (int k = -5; k <= 110; k += 3)
        ks.push_back(k);
    for (int k = 100; k >= 40; k -= 7)
        ks.push_back(k);
    for (int k = 40; k <= 820; k += 11)
        ks.push_back(k);
    for (const sweep& s : sweeps) {
        SCOPED_TRACE(s.edge);
        auto l = levelFromText("v 0 0 1000 600\nb 100 100 800 400\n");
        l->viewMaxX = 2000;
        l->viewMaxY = 2000;
        // Stuck where they are (half of them as if they had stuck in a wall).
        for (int i = 0; i < 39; ++i)
            for (float across : s.across) {
                const float along = s.first + s.spacing * float(i);
                for (float at : {std::nextafter(along, 0.f), along, std::nextafter(along, 1e4f)}) {
                    l->arrows.emplace_front(s.upright ? at : across, s.upright ? across : at, 0.f, 0.f);
                    l->arrows.front().stuck = true;
                    l->arrows.front().inWall = i % 2 == 0;
                }
            }
        // And some that fly into the wall and stick there.
        for (float y : {150.f, 250.f, 350.f, 450.f})
            l->arrows.emplace_front(980.f, y, -17.f, 0.f);
        stepFrames(*l, 20);
        ASSERT_EQ(l->arrows.size(), 39u * 3u * 3u + 4u);
        for (const arrow& a : l->arrows)
            ASSERT_TRUE(a.stuck && a.vx == 0.f && a.vy == 0.f && a.alpha == 255) << "all held";
        for (int k : ks) {
            s.region(*l, k);
            std::vector<seen> kept, now;
            for (const arrow& a : l->arrows)
                if (!plainGone(*l, a))
                    kept.push_back({a.x, a.y, a.vx, a.vy, a.alpha});
            l->step();
            for (const arrow& a : l->arrows)
                now.push_back({a.x, a.y, a.vx, a.vy, a.alpha});
            ASSERT_EQ(now.size(), kept.size()) << "at " << k;
            for (std::size_t i = 0; i < now.size(); ++i) {
                ASSERT_EQ(now[i].x, kept[i].x) << "at " << k;
                ASSERT_EQ(now[i].y, kept[i].y) << "at " << k;
                ASSERT_EQ(now[i].vx, kept[i].vx) << "at " << k;
                ASSERT_EQ(now[i].vy, kept[i].vy) << "at " << k;
                ASSERT_EQ(now[i].alpha, kept[i].alpha) << "at " << k;
            }
        }
        EXPECT_TRUE(l->arrows.empty()) << "the edge went right across the wall";
    }
}

TEST_F(Hazards, ATrapFiringEveryFrameKeepsABoundedNumberOfArrows)
{
    auto l = levelFromText("v 0 0 640 480\nb 0 200 640 32\nh 100 170\narrowLauncher 300 60 0\n"
                           "arrowLauncherDetector 90 150 50 50 -1 0\n");
    stepFrames(*l, 300);
    std::size_t after300 = l->arrows.size();
    stepFrames(*l, 3000);
    EXPECT_EQ(l->arrows.size(), after300);
    EXPECT_LT(after300, 100u) << "an arrow crosses the region and one view in 100 frames";
}

TEST_F(Hazards, ArrowsStuckInWallsStayUpToAThousand)
{
    // Traps firing every frame whose arrows never get into the open: one
    // inside a wall, one turned so that its arrow's first step stays in the
    // trap's own block, one with a wall right ahead. Each arrow sticks in a
    // wall for good; past a thousand, the ones that stuck last are dropped.
    struct trapCase {
        const char* what;
        std::string trap;
    } cases[] = {
        {"inside a wall", "b 400 0 200 150\narrowLauncher 450 50 0\n"},
        {"in its own block", "arrowLauncher 450 50 45\n"},
        {"a wall right ahead", "b 500 0 100 150\narrowLauncher 450 50 0\n"},
    };
    auto inWalls = [](const level& l) {
        return std::count_if(l.arrows.begin(), l.arrows.end(), [](const arrow& a) { return a.inWall; });
    };
    for (const trapCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto l = levelFromText("v 0 0 1280 480\n" + floorLine + "h 100 170\n" + c.trap +
                               "arrowLauncherDetector 0 0 1280 480 -1 0\n");
        stepFrames(*l, 100);
        ASSERT_FALSE(l->arrows.empty());
        const arrow first = l->arrows.back();
        ASSERT_TRUE(first.stuck);
        ASSERT_TRUE(first.inWall);
        EXPECT_GE(inWalls(*l), 99) << "every arrow but the one fired last has stuck";
        stepFrames(*l, 1400);
        EXPECT_EQ(inWalls(*l), 1000);
        EXPECT_LE(l->arrows.size(), 1002u);
        EXPECT_EQ(l->arrows.back().x, first.x) << "the first arrows stay";
        EXPECT_EQ(l->arrows.back().y, first.y);
        EXPECT_EQ(l->heroes.size(), 1u);
    }
}

TEST_F(Hazards, ArrowBackingOutThroughAHeroTakesThousandsOfTries)
{
    // An arrow falling straight down into a hero: after the hit its speed is
    // 0.01, so it backs out a thousandth of a pixel per try.
    auto l = levelFromText("h 200 100\nb 0 131 400 32\n");
    l->heroes[0].life = 1000;
    l->arrows.emplace_front(215.f, 60.f, 0.f, 17.f);
    stepFrames(*l, 3);
    const arrow& a = l->arrows.front();
    ASSERT_TRUE(a.stuck);
    EXPECT_EQ(l->heroes[0].life, 900);
    EXPECT_LT(a.y, 100.f + 0.01f);
    EXPECT_GE(a.y, 100.f - 0.01f);
}

TEST_F(Hazards, ArrowThatCannotBackOutStillEnds)
{
    // Inside a wall two million pixels wide, backing out by 0.05 a try would
    // take 20 million tries; an arrow with no speed would never get out.
    struct stuckCase {
        float vx;
        float vy;
    };
    for (stuckCase c : {stuckCase{0.5f, 0.f}, stuckCase{0.f, 0.f}}) {
        auto l = levelFromText("v -1000000 -1000000 1000000 1000000\nb -1000000 -1000000 2000000 2000000\n");
        l->arrows.emplace_front(200.f, 200.f, c.vx, c.vy);
        l->step();
        ASSERT_EQ(l->arrows.size(), 1u);
        const arrow& a = l->arrows.front();
        EXPECT_TRUE(a.stuck);
        EXPECT_EQ(a.vx, 0.f);
        EXPECT_TRUE(std::isfinite(a.x));
    }
}

} // namespace
