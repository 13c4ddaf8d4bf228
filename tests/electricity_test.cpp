// Electric arcs: their cycle, the crackle started and stopped once, damage.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/sceneDraw.h"
#include "simulation/boltTurn.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

class ArcTest : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
};

TEST_F(ArcTest, CycleFollowsPeriodDutyAndPhase)
{
    struct Case {
        float duty;
        int period, phase, frame;
        bool live;
    } cases[] = {
        {0.5f, 60, 0, 0, true},    {0.5f, 60, 0, 29, true},   {0.5f, 60, 0, 30, false},
        {0.5f, 60, 0, 59, false},  {0.5f, 60, 0, 60, true},   {0.5f, 60, 30, 0, false},
        {0.5f, 60, 30, 30, true},  {1.f, 60, 0, 59, true},    {2.f, 7, 3, 5, true},
        {0.f, 60, 0, 0, false},    {-1.f, 60, 0, 10, false},  {0.5f, 0, 0, 0, false},
        {0.5f, -5, 0, 3, false},
    };
    for (const Case& c : cases) {
        electricity arc(0, 0, 100, 0, c.duty, c.period, c.phase);
        EXPECT_EQ(arc.live(c.frame), c.live)
            << "duty " << c.duty << " period " << c.period << " phase " << c.phase << " frame " << c.frame;
    }
}

TEST_F(ArcTest, SoundStartsAndStopsOnceWithTheCycle)
{
    level scene;
    scene.electricities.emplace_back(100, 100, 300, 100, 0.5f, 4, 0);
    electricity& arc = scene.electricities[0];
    // Live in frames 0 and 1 of every 4, off in 2 and 3.
    const bool expected[] = {true, true, false, false, true};
    for (int frame = 0; frame < 5; ++frame) {
        scene.frameCount = frame;
        drawElectricities(scene);
        EXPECT_EQ(arc.soundOn, expected[frame]) << "frame " << frame;
    }
}

TEST_F(ArcTest, LiveArcTakesFourLifePerFrameFromHeroesNearIt)
{
    level scene;
    scene.electricities.emplace_back(100, 100, 300, 100, 0.5f, 60, 0);
    scene.heroes.emplace_back(150.f, 61.f);  // 10 pixels above the arc, grown box touches it
    scene.heroes.emplace_back(150.f, 50.f);  // too far
    scene.heroes.emplace_back(150.f, 110.f); // 10 below
    for (int frame = 0; frame < 2; ++frame) {
        scene.frameCount = frame;
        drawElectricities(scene);
    }
    EXPECT_EQ(scene.heroes[0].life, -1);
    EXPECT_EQ(scene.heroes[1].life, 7);
    EXPECT_EQ(scene.heroes[2].life, -1);
    // Off: no damage.
    scene.frameCount = 30;
    drawElectricities(scene);
    EXPECT_EQ(scene.heroes[0].life, -1);
}

TEST_F(ArcTest, AHeroAtTheLowestLifeStaysThere)
{
    // Thousands of beams in one frame can take a hero's life to the lowest
    // int; the arc must not wrap it round to a full life.
    level scene;
    scene.electricities.emplace_back(100, 100, 300, 100, 0.5f, 60, 0);
    scene.heroes.emplace_back(150.f, 61.f);
    scene.heroes[0].life = std::numeric_limits<int>::min() + 2;
    for (int frame = 0; frame < 2; ++frame) {
        scene.frameCount = frame;
        drawElectricities(scene);
        EXPECT_EQ(scene.heroes[0].life, std::numeric_limits<int>::min()) << "frame " << frame;
    }
}

TEST_F(ArcTest, BoltsOnlyWhileLiveAndNoneBetweenClosePosts)
{
    auto callsAt = [](level& scene, int frame) {
        scene.frameCount = frame;
        std::size_t before = screen.drawCalls();
        drawElectricities(scene);
        return screen.drawCalls() - before;
    };
    level scene;
    screen.setView(scene.view);
    scene.electricities.emplace_back(100, 100, 300, 100, 0.5f, 60, 0);
    // Off: the two posts only. Live: posts and three bolts of many steps,
    // each step one draw (its glow and core in one).
    EXPECT_EQ(callsAt(scene, 40), 2u);
    EXPECT_GT(callsAt(scene, 0), 2u + 3u * 20u);
    // Posts 5 apart (x plus y): no bolt, but the crackle and the damage.
    level close;
    close.electricities.emplace_back(100, 100, 103, 102, 1.f, 60, 0);
    close.heroes.emplace_back(90.f, 90.f);
    EXPECT_EQ(callsAt(close, 0), 2u);
    EXPECT_TRUE(close.electricities[0].soundOn);
    EXPECT_EQ(close.heroes[0].life, 3);
}

TEST_F(ArcTest, BoltWalkEndsEvenForPostsFarApart)
{
    level scene;
    scene.view.setCenter(0.f, 0.f);
    screen.setView(scene.view);
    std::size_t before = screen.drawCalls();
    scene.draw_electricity(0, 0, 2000000000, -2000000000);
    // It stops short, but it stops; only the steps near the view are drawn.
    std::size_t calls = screen.drawCalls() - before;
    EXPECT_GT(calls, 0u);
    EXPECT_LT(calls, 200u);
}

TEST_F(ArcTest, KeptBoltTurnsAreTheTurnsWorkedOutAfresh)
{
    // Whole differences as the walk makes them, near and far, signed zeros,
    // the odd values a hostile level could lead to, and random numbers in
    // and out of 0..9; more differences than the kept tangents have room
    // for, asked again and again in a shuffled order so that slots are taken
    // over.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.f, -0.f, 1.f, -1.f, 5.f, -9.f, 4e9f, -4e9f, 1e-30f, nan, inf, -inf};
    for (int v = -40; v <= 40; ++v)
        values.push_back(float(v * 7));
    struct key {
        float dy, dx;
        int k;
    };
    std::vector<key> keys;
    for (float dy : values)
        for (float dx : values)
            for (int k : {0, 3, 9, -1, 10})
                keys.push_back({dy, dx, k});
    ASSERT_GT(keys.size(), 4u * 4096u);
    std::mt19937 random(10);
    auto same = [](boltTurn a, boltTurn b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The differences an empty slot holds, before anything took its slot.
    EXPECT_TRUE(same(boltTurnFor(0.f, 0.f, 0), boltTurnWorkedOut(0.f, 0.f, 0)));
    for (int round = 0; round < 3; ++round) {
        std::shuffle(keys.begin(), keys.end(), random);
        for (const key& c : keys) {
            boltTurn fresh = boltTurnWorkedOut(c.dy, c.dx, c.k);
            ASSERT_TRUE(same(boltTurnFor(c.dy, c.dx, c.k), fresh)) << c.dy << ", " << c.dx << ", " << c.k;
            ASSERT_TRUE(same(boltTurnFor(c.dy, c.dx, c.k), fresh)) << "asked again: " << c.dy << ", " << c.dx;
        }
    }
    // Keys that differ in one number only, more of them than there are
    // slots: some share a slot, and none may answer for another.
    std::uniform_int_distribution<int> anyNumber(-1000000, 1000000);
    for (int base = 0; base < 6; ++base) {
        float dy = float(base * 13 - 260), dx = float(260 - base * 11);
        for (int n = 0; n < 6000; ++n) {
            int v = anyNumber(random);
            for (key c : {key{dy, dx, v}, key{dy, float(v), base}, key{float(v), dx, base}})
                ASSERT_TRUE(same(boltTurnFor(c.dy, c.dx, c.k), boltTurnWorkedOut(c.dy, c.dx, c.k)))
                    << c.dy << ", " << c.dx << ", " << c.k;
        }
    }
    // A fresh turn is the walk's own arithmetic: the arc tangent, turned.
    float theta = std::atan2(-96.f, 0.f), phi = theta + 0.2f * float(7 - 20);
    boltTurn up = boltTurnWorkedOut(-96.f, 0.f, 7);
    EXPECT_EQ(up.cosine, std::cos(phi));
    EXPECT_EQ(up.sine, std::sin(phi));
    EXPECT_FALSE(same(boltTurnFor(0.f, -1.f, 2), boltTurnFor(-0.f, -1.f, 2))) << "the signed zeros point apart";
}

} // namespace
