// Laser beams: where they stop, what they hurt and melt, how they reflect.

#include "content/niveau.h"
#include "geometry/collision.h"
#include "platform/gameWindow.h"
#include "rendering/laserBeam.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

class LaserTest : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
    // Draw calls made by one beam and all its reflections.
    std::size_t callsOf(level& scene, int x, int y, int angle, int depth)
    {
        std::size_t before = screen.drawCalls();
        scene.laser(x, y, angle, depth);
        return screen.drawCalls() - before;
    }
};

TEST_F(LaserTest, BeamStopsJustBeforeAWall)
{
    level scene;
    scene.blocks.emplace_back(300, 0, 32, 320);
    // 1000, 500 and 250 are blocked; 125 and 62.5 pass (to 287); 31.25 and
    // 15.6 are blocked; then 294, 297, 298.
    EXPECT_EQ(traceBeam(scene, 100, 100, 0, nullptr), sf::Vector2i(298, 100));
    // Going left, into a wall ending at x 131.
    scene.blocks.emplace_back(100, 0, 32, 320);
    sf::Vector2i left = traceBeam(scene, 250, 100, 180, nullptr);
    EXPECT_GE(left.x, 132);
    EXPECT_LE(left.x, 134);
    EXPECT_EQ(left.y, 100);
}

TEST_F(LaserTest, FreeBeamEndsAlmost2000PixelsAway)
{
    level scene;
    // 1100, 1600, 1850, 1975, 2037, 2068, 2083, 2090, 2093, 2094, 2094.
    EXPECT_EQ(traceBeam(scene, 100, 100, 0, nullptr), sf::Vector2i(2094, 100));
}

TEST_F(LaserTest, BeamAgainstAWallHasLengthZeroAndStillHurts)
{
    level scene;
    scene.heroes.emplace_back(100.f, 100.f);
    // The turret's pivot lies on the hero's edge: no step passes.
    EXPECT_EQ(traceBeam(scene, 100, 110, 0, nullptr), sf::Vector2i(100, 110));
    scene.laser(100, 110, 0, 10);
    EXPECT_EQ(scene.heroes[0].life, 6);
    ASSERT_EQ(scene.particules.size(), 4u);
    for (const particule& p : scene.particules) {
        // Sparks of a beam without length still have a defined motion.
        EXPECT_TRUE(std::isfinite(p.vx) && std::isfinite(p.vy));
        EXPECT_TRUE(std::isfinite(p.place.x) && std::isfinite(p.place.y));
    }
}

TEST_F(LaserTest, HeroLosesOneLifePerFrameAndMakesFourSparks)
{
    level scene;
    scene.heroes.emplace_back(400.f, 90.f);
    for (int frame = 1; frame <= 3; ++frame) {
        scene.laser(100, 100, 0, 10);
        EXPECT_EQ(scene.heroes[0].life, 7 - frame);
        EXPECT_EQ(scene.particules.size(), std::size_t(4 * frame));
    }
    // A beam that misses does nothing.
    scene.laser(100, 100, 90, 10);
    EXPECT_EQ(scene.heroes[0].life, 4);
}

TEST_F(LaserTest, GlassMeltsFromTheTopAndGoesAfter140Frames)
{
    level scene;
    scene.glasses.emplace_back(200, 300);
    for (int frame = 1; frame <= 139; ++frame) {
        // Straight down onto the glass.
        scene.laser(216, 100, 270, 10);
        ASSERT_EQ(scene.glasses.size(), 1u) << "frame " << frame;
    }
    const glass& g = scene.glasses[0];
    EXPECT_NEAR(g.sizeY, 31.f - 139 * 0.2f, 0.01f);
    EXPECT_NEAR(g.y, 300.f + 139 * 0.2f, 0.01f);
    // Its bottom stays put.
    EXPECT_NEAR(g.rect.y2, 331.f, 0.01f);
    EXPECT_EQ(scene.particules.size(), 139u * 4);
    scene.laser(216, 100, 270, 10);
    EXPECT_TRUE(scene.glasses.empty());
}

TEST_F(LaserTest, RemovedGlassLetsTheScanGoOnWithTheNext)
{
    level scene;
    // Two glasses whose grown boxes both hold the beam's end.
    scene.glasses.emplace_back(200, 300);
    scene.glasses.emplace_back(200, 300);
    scene.glasses[0].sizeY = 3.1f;
    scene.glasses[0].updateGeometry();
    scene.glasses[1].x = 205.f;
    scene.glasses[1].updateGeometry();
    scene.laser(216, 100, 270, 10);
    ASSERT_EQ(scene.glasses.size(), 1u);
    EXPECT_NEAR(scene.glasses[0].sizeY, 30.8f, 0.001f);
}

TEST_F(LaserTest, MirrorReflectsByTwiceItsAngleLessTheBeams)
{
    // A "/" mirror at 45 degrees: a beam going right (0) leaves going up (90);
    // a beam going left (180) leaves going down (-90).
    struct Case {
        int startX, startY, angle;
        float heroX, heroY; // where the reflected beam must land
    } cases[] = {
        {100, 200, 0, 185.f, 20.f},
        {400, 200, 180, 185.f, 380.f},
    };
    for (const Case& c : cases) {
        level scene;
        scene.staticMiroirs.emplace_back(180, 220, 220, 180, 200, 250);
        EXPECT_EQ(scene.staticMiroirs[0].angle, 45);
        scene.heroes.emplace_back(c.heroX, c.heroY);
        scene.laser(c.startX, c.startY, c.angle, 2);
        EXPECT_EQ(scene.heroes[0].life, 6) << "beam at " << c.angle;
    }
}

TEST_F(LaserTest, BudgetCountsEveryStraightBeam)
{
    // Two upright mirrors facing each other: the beam bounces between them
    // until its budget is spent. Each straight beam draws its lines and its glow.
    level scene;
    scene.staticMiroirs.emplace_back(100, 0, 100, 400, 90, 0);
    scene.staticMiroirs.emplace_back(500, 0, 500, 400, 510, 0);
    for (int depth : {0, 1, 2, 10}) {
        EXPECT_EQ(callsOf(scene, 300, 200, 0, depth), std::size_t(2 * depth)) << "budget " << depth;
    }
    // A budget of 1 ending on a mirror draws the beam and its effects but
    // makes no reflection.
    level single;
    single.staticMiroirs.emplace_back(180, 220, 220, 180, 200, 250);
    single.heroes.emplace_back(185.f, 20.f);
    single.laser(100, 200, 0, 1);
    EXPECT_EQ(single.heroes[0].life, 7);
}

TEST_F(LaserTest, EndTouchingTwoMirrorsSplits)
{
    // A "V" of two mirrors meeting at (300, 200): a beam down into the joint
    // leaves along both.
    level scene;
    scene.staticMiroirs.emplace_back(260, 160, 300, 200, 0, 0);
    scene.staticMiroirs.emplace_back(300, 200, 340, 160, 0, 0);
    EXPECT_EQ(callsOf(scene, 300, 50, 270, 2), 2u + 2u * 2u);
}

TEST_F(LaserTest, IdenticalBeamsAreTracedOnceAndCountAsTheirCopies)
{
    // k copies of one mirror on one spot send k identical beams up into the
    // hero: he loses k life points and gets 4k sparks, but only two straight
    // beams are traced and drawn.
    for (int k : {1, 2, 5}) {
        level scene;
        for (int i = 0; i < k; ++i)
            scene.staticMiroirs.emplace_back(180, 220, 220, 180, 200, 250);
        scene.heroes.emplace_back(185.f, 20.f);
        EXPECT_EQ(callsOf(scene, 100, 200, 0, 2), 4u) << k;
        EXPECT_EQ(scene.heroes[0].life, 7 - k) << k;
        EXPECT_EQ(scene.particules.size(), std::size_t(4 * k)) << k;
    }
    // Thirty copies of two facing mirrors: every end touches thirty mirrors,
    // 30^9 beams by the mirror rule, ten distinct ones.
    level piled;
    for (int k = 0; k < 30; ++k) {
        piled.staticMiroirs.emplace_back(100, 0, 100, 400, 90, 0);
        piled.staticMiroirs.emplace_back(500, 0, 500, 400, 510, 0);
    }
    EXPECT_EQ(callsOf(piled, 300, 200, 0, 10), 20u);
    EXPECT_EQ(callsOf(piled, 300, 200, 0, 2), 4u);
}

// The game's rule, beam by beam: every mirror the end touches sends its own
// reflected beam. Returns the number of straight beams; hits counts the beam
// ends in each hero's reach.
long designBeams(const level& scene, int x, int y, int angle, int depth, std::vector<long>& hits)
{
    if (depth < 1)
        return 0;
    sf::Vector2i e = traceBeam(scene, x, y, angle, nullptr);
    for (std::size_t h = 0; h < scene.heroes.size(); ++h)
        hits[h] += isCollision(scene.heroes[h].rect.increase(4.f, 4.f), point(float(e.x), float(e.y)));
    long beams = 1;
    rectangle square(float(e.x) - 5.f, float(e.x) + 5.f, float(e.y) - 5.f, float(e.y) + 5.f);
    for (const staticMiroir& m : scene.staticMiroirs)
        if (isCollision(square, m.segment))
            beams += designBeams(scene, e.x, e.y, 2 * m.angle - angle, depth - 1, hits);
    return beams;
}

TEST_F(LaserTest, HurtsAsTheMirrorRuleBeamByBeam)
{
    // Random mirrors whose ends meet on a few shared points, heroes among
    // them, beams of budgets up to 7: every hero loses what the beam-by-beam
    // rule takes, with its four sparks per beam, at a fraction of the beams.
    std::srand(17);
    const int joints[][2] = {{200, 200}, {260, 200}, {230, 150}, {200, 260}, {300, 300}};
    long designTotal = 0, tracedTotal = 0;
    for (int round = 0; round < 300; ++round) {
        level scene;
        int mirrors = 2 + std::rand() % 5;
        for (int i = 0; i < mirrors; ++i) {
            const int* a = joints[std::rand() % 5];
            const int* b = joints[std::rand() % 5];
            scene.staticMiroirs.emplace_back(a[0], a[1], b[0] + std::rand() % 3, b[1], 0, 0);
        }
        for (int i = 0; i < 3; ++i)
            scene.heroes.emplace_back(float(150 + std::rand() % 200), float(120 + std::rand() % 200));
        int x = 100 + std::rand() % 300, y = 80 + std::rand() % 300, angle = std::rand() % 360;
        int depth = 1 + std::rand() % 7;
        std::vector<long> hits(scene.heroes.size(), 0);
        long beams = designBeams(scene, x, y, angle, depth, hits);
        long sparks = 4 * std::accumulate(hits.begin(), hits.end(), 0L);
        std::size_t calls = callsOf(scene, x, y, angle, depth);
        SCOPED_TRACE(round);
        for (std::size_t h = 0; h < hits.size(); ++h)
            EXPECT_EQ(scene.heroes[h].life, 7 - hits[h]);
        EXPECT_EQ(long(scene.particules.size()), sparks);
        EXPECT_LE(long(calls) / 2, beams);
        designTotal += beams;
        tracedTotal += long(calls) / 2;
    }
    EXPECT_LT(tracedTotal, designTotal) << "identical beams are traced once";
}

TEST_F(LaserTest, TwoMirrorsSharingAnEndTraceAFewDozenBeams)
{
    // A joint that sends the beams back into itself: 933 beams by the mirror
    // rule, 138 distinct ones, of which a turret traces 64 in a frame.
    level scene;
    scene.staticMiroirs.emplace_back(300, 300, 256, 287, 0, 0);
    scene.staticMiroirs.emplace_back(300, 300, 280, 279, 0, 0);
    std::vector<long> hits;
    EXPECT_EQ(designBeams(scene, 179, 212, 324, 10, hits), 933);
    std::size_t calls = callsOf(scene, 179, 212, 324, 10);
    EXPECT_GT(calls, 64u);
    EXPECT_LE(calls, 2u * 64u) << "two draw calls per beam at most";
    EXPECT_EQ(callsOf(scene, 179, 212, 324, 10), calls) << "the bound is per call";
}

// In the drawing, a beam from a turret that stands still is kept from frame to
// frame while nothing it meets or passes moves. Bodies wander, step into the
// beams, stand on a beam's line far from it (where the segment test counts
// them as met), melt, come and go, and walls change: every kept beam must end
// where a fresh trace of the same frame ends, and draw as many times.
TEST_F(LaserTest, KeptBeamsEndWhereAFreshTraceEnds)
{
    std::srand(23);
    auto coin = [](int n) { return std::rand() % n; };
    struct turret {
        int x, y, angle;
    };
    const turret turrets[] = {{100, 100, 0}, {400, 60, 270}, {600, 300, 180}, {250, 420, 90}, {320, 240, 37}};
    long kept = 0;
    for (int round = 0; round < 40; ++round) {
        level scene;
        scene.blocks.emplace_back(0, 0, 700, 16);
        scene.blocks.emplace_back(0, 464, 700, 16);
        scene.blocks.emplace_back(684, 0, 16, 480);
        for (int i = 0; i < 3; ++i)
            scene.heroes.emplace_back(float(50 + coin(550)), float(40 + coin(380)));
        for (int i = 0; i < 2; ++i) {
            scene.movableBlocks.emplace_back(50 + coin(550), 40 + coin(380));
            scene.fallingBlocks.emplace_back(float(50 + coin(550)), float(40 + coin(380)));
            scene.glasses.emplace_back(50 + coin(550), 40 + coin(380));
        }
        scene.staticMiroirs.emplace_back(500, 100, 540, 140, 0, 0);
        for (int frame = 0; frame < 60; ++frame) {
            ++scene.frameCount;
            for (hero& h : scene.heroes) {
                int move = coin(6);
                if (move == 0) {
                    h.x += float(coin(7) - 3);
                    h.y += float(coin(5) - 2) * 0.25f;
                } else if (move == 1) {
                    // Onto the line of the upright beam, far below or above it.
                    h.x = 400.f - 29.f * float(coin(2));
                    h.y = float(coin(2) ? 600 + coin(200) : -100 - coin(200));
                } else if (move == 5 && coin(3) == 0) {
                    // Onto the row of the flat beam, far before or after it.
                    h.x = float(coin(2) ? 800 + coin(200) : -100 - coin(200));
                    h.y = 100.f - 29.f * float(coin(2));
                } else if (move == 2) {
                    h.x = float(50 + coin(550));
                    h.y = float(40 + coin(380));
                }
                h.updateGeometry();
            }
            for (movableBlock& b : scene.movableBlocks)
                if (coin(4) == 0) {
                    b.x += float(coin(3) - 1);
                    b.updateGeometry();
                }
            if (coin(15) == 0 && !scene.heroes.empty())
                scene.heroes.pop_back();
            if (coin(15) == 0)
                scene.heroes.emplace_back(float(50 + coin(550)), float(40 + coin(380)));
            if (coin(20) == 0)
                scene.blocks.emplace_back(50 + coin(550), 40 + coin(380), 32, 32);
            scene.staticBlocks.update(scene.blocks, scene.invisibleBlocks);
            scene.staticBlocks.active = true;
            for (const turret& t : turrets) {
                SCOPED_TRACE(testing::Message() << "round " << round << " frame " << frame << " turret " << t.x);
                std::vector<sf::Vertex> fresh;
                sf::Vector2i expected = traceBeam(scene, t.x, t.y, t.angle, &fresh);
                std::size_t before = screen.drawCalls();
                std::size_t memos = scene.beamMemos.size();
                long long sparks = 64;
                sf::Vector2i got = scene.laserBeam(t.x, t.y, t.angle, 1, sparks);
                ASSERT_EQ(got, expected);
                // The beam's lines and its glow: two draws, or the glow alone.
                EXPECT_EQ(screen.drawCalls() - before, fresh.empty() ? 1u : 2u);
                if (frame > 0 && scene.beamMemos.size() == memos)
                    ++kept;
            }
            scene.staticBlocks.active = false;
            for (hero& h : scene.heroes)
                h.life = 7;
        }
    }
    // Beams were found among the kept ones (most frames), not traced anew as
    // new memos.
    EXPECT_GT(kept, 40L * 59 * 5 / 2);
}

// A kept beam follows what happens on its path frame after frame: a hero
// walking into it and along it, stepping off it and back, a crate pushed
// against the hero, glass melting in front of a second beam until it goes.
// Every frame, every kept beam ends where a fresh trace ends.
TEST_F(LaserTest, AKeptBeamFollowsBodiesMovingOnItsPath)
{
    level scene;
    scene.blocks.emplace_back(0, 0, 700, 16);
    scene.blocks.emplace_back(0, 464, 700, 16);
    scene.blocks.emplace_back(684, 0, 16, 480);
    scene.heroes.emplace_back(40.f, 185.f);
    scene.movableBlocks.emplace_back(450, 320);
    scene.glasses.emplace_back(400, 100);
    struct turret {
        int x, y, angle;
    };
    const turret turrets[] = {{20, 200, 0}, {20, 330, 0}, {420, 20, 270}, {30, 110, 0}};
    hero& h = scene.heroes[0];
    std::size_t lengths = 0;
    sf::Vector2i last[4];
    for (int frame = 0; frame < 400; ++frame) {
        ++scene.frameCount;
        if (frame < 150)
            h.x += 2.75f; // into the first beam, then along it
        else if (frame < 170)
            h.y -= 1.5f; // off it
        else if (frame < 190)
            h.y += 1.5f; // back
        else if (frame < 260)
            h.x -= 0.5f;
        else
            h.y = 300.f + float(frame % 7); // in the crate's beam, bobbing
        h.updateGeometry();
        if (frame > 200) {
            scene.movableBlocks[0].x -= 1.f; // pushed towards the turret
            scene.movableBlocks[0].updateGeometry();
        }
        scene.staticBlocks.update(scene.blocks, scene.invisibleBlocks);
        scene.staticBlocks.active = true;
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " turret " << t);
            sf::Vector2i expected = traceBeam(scene, turrets[t].x, turrets[t].y, turrets[t].angle, nullptr);
            long long sparks = 64;
            sf::Vector2i got = scene.laserBeam(turrets[t].x, turrets[t].y, turrets[t].angle, 1, sparks);
            ASSERT_EQ(got, expected);
            if (frame > 0 && got != last[t])
                ++lengths;
            last[t] = got;
        }
        scene.staticBlocks.active = false;
        h.life = 7;
    }
    EXPECT_TRUE(scene.glasses.empty()) << "the glass melted away under the beams";
    EXPECT_GT(lengths, 150u) << "the beams changed length often";
}

TEST_F(LaserTest, TurretBeamInDrawUsesThisFramesAngle)
{
    level scene;
    scene.loadFromText("v 0 0 2000 2000\n"
                       "l 100 100 0 100 150 1 90\n"
                       "h 400 90\n");
    // Frame 1: angle 0 hits the hero; then the turret turns to 90.
    scene.draw();
    EXPECT_EQ(scene.heroes[0].life, 6);
    EXPECT_EQ(scene.laserTurrets[0].angle, 90);
    scene.draw();
    EXPECT_EQ(scene.heroes[0].life, 6);
}

} // namespace
