// Electric arcs: their cycle, the crackle started and stopped once, damage.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/sceneDraw.h"
#include "support_headless.h"

#include <gtest/gtest.h>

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
    // Off: the two posts only. Live: posts and three bolts of many segments.
    EXPECT_EQ(callsAt(scene, 40), 2u);
    EXPECT_GT(callsAt(scene, 0), 2u + 3u * 2u * 20u);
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
    EXPECT_LT(calls, 2u * 200u);
}

} // namespace
