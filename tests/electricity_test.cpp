// Electric arcs: their cycle, the crackle started and stopped once, damage.

#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "rendering/sceneDraw.h"
#include "simulation/boltStep.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The two posts are one picture drawn twice in a row: one run.
    screen.display();
    EXPECT_EQ(callsAt(scene, 40), 2u);
    screen.display();
    EXPECT_EQ(screen.lastFrameCounts().runs, 1u);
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

TEST_F(ArcTest, BoltWalksFollowTheFullArithmeticStepByStep)
{
    // Whole walks between posts near each other, far apart (out of the
    // estimate's reach at first) and far from the origin, up to the end of
    // the int range, against the same walk worked out in full from the same
    // random numbers.
    std::mt19937 random(17);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 3000; ++n) {
        int spread = n % 3 == 0 ? 3000 : 300, origin = n % 5 == 0 ? (1 << 23) - 200 : 0;
        if (n % 35 == 0)
            origin = std::numeric_limits<int>::max() - 3000; // ends beyond the int range, clamped
        int x1 = origin + any(-spread, spread), y1 = origin + any(-spread, spread);
        int x2 = origin + any(-spread, spread), y2 = origin + any(-spread, spread);
        std::vector<boltPoint> walked;
        gameSeed(unsigned(n));
        walkBolt(x1, y1, x2, y2, [&](boltPoint, boltPoint to) { walked.push_back(to); });
        gameSeed(unsigned(n));
        boltPoint at{x1, y1};
        std::size_t i = 0;
        for (; i < boltMostSteps && std::llabs((long long)at.x - x2) + std::llabs((long long)at.y - y2) > 5; ++i) {
            at = boltStepWorkedOut(at.x, at.y, x2, y2, gameRandom() % 10);
            ASSERT_LT(i, walked.size()) << "from " << x1 << ", " << y1 << " to " << x2 << ", " << y2;
            ASSERT_TRUE(walked[i].x == at.x && walked[i].y == at.y)
                << "step " << i << " from " << x1 << ", " << y1 << " to " << x2 << ", " << y2;
        }
        ASSERT_EQ(walked.size(), i) << "from " << x1 << ", " << y1 << " to " << x2 << ", " << y2;
    }
}

TEST_F(ArcTest, HeadlessBoltsCountTheDrawsTheirDrawingMakes)
{
    // One bolt well inside the view, walked twice from the same random
    // numbers: the game's drawing draws each step with a length once, all
    // in one run; the plain drawing draws each twice, changing blend each
    // time.
    level scene;
    screen.setView(scene.view);
    gameSeed(77);
    std::size_t steps = 0;
    walkBolt(100, 100, 300, 140, [&](boltPoint a, boltPoint b) { steps += a.x != b.x || a.y != b.y; });
    ASSERT_GT(steps, 20u);
    for (bool plain : {false, true}) {
        screen.setPlainDrawing(plain);
        screen.display();
        gameSeed(77);
        scene.draw_electricity(100, 100, 300, 140);
        screen.display();
        const gameWindow::frameCounts& counts = screen.lastFrameCounts();
        EXPECT_EQ(counts.requests, plain ? 2 * steps : steps) << "plain " << plain;
        EXPECT_EQ(counts.runs, plain ? 2 * steps : 1u) << "plain " << plain;
    }
    screen.setPlainDrawing(false);
}

TEST_F(ArcTest, HeadlessBoltsCountTheStepsWhoseGlowReachesIntoTheView)
{
    // Views whose sides fall on, just off and between whole pixels across a
    // bolt, views far away, and views no number describes: the steps counted
    // are those whose glow (18 pixels round the segment, in doubles) reaches
    // into the view.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<sf::FloatRect> views = {{0.f, 0.f, 640.f, 480.f},     {-1e12f, -1e12f, 2e12f, 2e12f},
                                        {5e9f, 0.f, 640.f, 480.f},    {-5e9f, 0.f, 640.f, 480.f},
                                        {nan, 0.f, 640.f, 480.f},     {0.f, 0.f, inf, 480.f},
                                        {-inf, -inf, inf, inf},       {0.f, nan, 640.f, nan}};
    for (float edge : {182.f, 181.5f, 182.25f, 199.99f, 200.f, 217.f, 218.f, 218.5f})
        for (float other : {100.f, 117.5f, 118.f, 160.f})
            views.push_back({edge, other, 40.25f, 50.5f});
    level scene;
    for (std::size_t v = 0; v < views.size(); ++v) {
        screen.setView(sf::View(views[v]));
        const sf::View& current = screen.getView();
        sf::FloatRect rect(current.getCenter() - current.getSize() / 2.f, current.getSize());
        auto near = [&](boltPoint a, boltPoint b) {
            double ax = a.x, ay = a.y, bx = b.x, by = b.y;
            return std::max(ax, bx) + 18 >= rect.left && std::min(ax, bx) - 18 <= rect.left + rect.width &&
                   std::max(ay, by) + 18 >= rect.top && std::min(ay, by) - 18 <= rect.top + rect.height;
        };
        gameSeed(unsigned(v));
        std::size_t expected = 0;
        walkBolt(150, 100, 250, 180, [&](boltPoint a, boltPoint b) {
            expected += near(a, b) && (a.x != b.x || a.y != b.y);
        });
        screen.display();
        gameSeed(unsigned(v));
        scene.draw_electricity(150, 100, 250, 180);
        screen.display();
        EXPECT_EQ(screen.lastFrameCounts().requests, expected) << "view " << v;
    }
    screen.setView(scene.view);
}

TEST_F(ArcTest, BoltsStayWithinTheSquareRoundTheTarget)
{
    // Posts at the same place, closer than the 27 pixels a walk may stray
    // round the target, a level apart, far apart and at the edge of the
    // range the square is given for: every point of every walk lies in it.
    std::mt19937 random(23);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 20000; ++n) {
        int spread = n % 4 == 0 ? 20 : n % 4 == 1 ? 400 : n % 4 == 2 ? 3000 : 8;
        int origin = n % 7 == 0 ? boltBoundedPosts - 3000 : n % 11 == 0 ? -boltBoundedPosts + 3000 : 0;
        int x1 = origin + any(-spread, spread), y1 = origin + any(-spread, spread);
        int x2 = origin + any(-spread, spread), y2 = origin + any(-spread, spread);
        boltBox box;
        ASSERT_TRUE(boltBounds(x1, y1, x2, y2, box));
        gameSeed(unsigned(n));
        walkBolt(x1, y1, x2, y2, [&](boltPoint, boltPoint to) {
            ASSERT_TRUE(to.x >= box.left && to.x <= box.right && to.y >= box.top && to.y <= box.bottom)
                << "(" << to.x << ", " << to.y << ") from " << x1 << ", " << y1 << " to " << x2 << ", " << y2;
        });
        if (HasFatalFailure())
            return;
    }
    boltBox box;
    EXPECT_FALSE(boltBounds(boltBoundedPosts + 1, 0, 0, 0, box));
    EXPECT_FALSE(boltBounds(0, 0, 0, -boltBoundedPosts - 1, box));
}

TEST_F(ArcTest, HeadlessBoltsWhollyInOrOutOfViewCountAsStepByStep)
{
    // Bolts between random posts (many of them level or upright, so that
    // their first steps run near an edge of the square the bolt keeps to),
    // seen through views whose glow's reach holds all of the square, none of
    // it, or part of it (sides on, a pixel off and up to 60 off its edges):
    // the draws counted, plain or not, are those of the steps whose glow
    // reaches into the view, and the bolt draws the same random numbers.
    std::mt19937 random(29);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    level scene;
    for (int n = 0; n < 6000; ++n) {
        int spread = n % 3 == 0 ? 40 : 250;
        int x1 = any(-spread, spread), y1 = any(-spread, spread), x2 = any(-spread, spread), y2 = any(-spread, spread);
        if (n % 4 == 1)
            y1 = y2 + any(-2, 2);
        else if (n % 4 == 2)
            x1 = x2 + any(-2, 2);
        boltBox box;
        ASSERT_TRUE(boltBounds(x1, y1, x2, y2, box));
        // The sides of the glow's reach, 18 pixels past the view's.
        long long left = box.left, right = box.right, top = box.top, bottom = box.bottom;
        switch (n % 5) {
        case 0: break; // the square exactly
        case 1:
            left += any(-1, 60), right -= any(-1, 60), top += any(-1, 60), bottom -= any(-1, 60);
            break;
        case 2: // right of it, or just reaching into it
            left = box.right + any(-60, 2), right = left + 700;
            break;
        case 3: // above it, or just reaching into it
            bottom = box.top + any(-2, 60), top = bottom - 500;
            break;
        default:
            left += any(-300, 300), top += any(-300, 300), right = left + 676, bottom = top + 516;
            break;
        }
        sf::FloatRect reach(float(left + 18), float(top + 18), float(right - left - 36), float(bottom - top - 36));
        screen.setView(sf::View(reach));
        const sf::View& current = screen.getView();
        sf::FloatRect rect(current.getCenter() - current.getSize() / 2.f, current.getSize());
        auto near = [&](boltPoint a, boltPoint b) {
            double ax = a.x, ay = a.y, bx = b.x, by = b.y;
            return std::max(ax, bx) + 18 >= rect.left && std::min(ax, bx) - 18 <= rect.left + rect.width &&
                   std::max(ay, by) + 18 >= rect.top && std::min(ay, by) - 18 <= rect.top + rect.height;
        };
        gameSeed(unsigned(n));
        std::size_t expected = 0;
        walkBolt(x1, y1, x2, y2, [&](boltPoint a, boltPoint b) { expected += near(a, b) && (a.x != b.x || a.y != b.y); });
        int after = gameRandom();
        for (bool plain : {false, true}) {
            screen.setPlainDrawing(plain);
            screen.display();
            gameSeed(unsigned(n));
            scene.draw_electricity(x1, y1, x2, y2);
            ASSERT_EQ(gameRandom(), after) << n;
            screen.display();
            ASSERT_EQ(screen.lastFrameCounts().requests, plain ? 2 * expected : expected)
                << "bolt " << n << " from " << x1 << ", " << y1 << " to " << x2 << ", " << y2 << ", plain " << plain;
        }
    }
    screen.setPlainDrawing(false);
    screen.setView(scene.view);
}

TEST_F(ArcTest, EstimatedMoveIsWithinItsSlackForEveryStepInReach)
{
    // Every whole difference the estimate is made for, with every random
    // number: the walk's own move, 9 times the float cosine and sine the
    // full arithmetic gives, lies within half the slack the step relies on
    // (the slack's edges, rounded to float, then still lie either side of
    // it). This is the whole of the estimate's domain, so no step in reach
    // can be misjudged.
    double worst = 0.;
    for (int dy = -boltEstimateReach; dy <= boltEstimateReach; ++dy)
        for (int dx = -boltEstimateReach; dx <= boltEstimateReach; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            float theta = std::atan2(float(dy), float(dx));
            for (int k = 0; k < 10; ++k) {
                float phi = theta + 0.2f * float(k - 20);
                float moveX = 9.f * std::cos(phi), moveY = 9.f * std::sin(phi);
                boltMoveEstimate near = boltMoveEstimated(dy, dx, k);
                worst = std::max({worst, std::fabs(double(moveX) - near.x), std::fabs(double(moveY) - near.y)});
            }
            ASSERT_LE(worst, boltMoveSlack / 2) << "dy " << dy << " dx " << dx;
        }
    // And the slack is no wider than it needs to be by far.
    EXPECT_GT(worst, boltMoveSlack / 100.);
}

TEST_F(ArcTest, BoltStepsEndWhereTheFullArithmeticEndsThem)
{
    // Steps in reach from points near and far (where a float's pixel is
    // coarse and the estimate is undecided more often), steps out of reach,
    // and the odd numbers a hostile level could lead to.
    std::mt19937 random(16);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int far = 1 << 24, top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    auto check = [](int px, int py, int tx, int ty, int k) {
        boltPoint fast = boltStep(px, py, tx, ty, k), full = boltStepWorkedOut(px, py, tx, ty, k);
        ASSERT_TRUE(fast.x == full.x && fast.y == full.y)
            << "from " << px << ", " << py << " to " << tx << ", " << ty << " k " << k << ": " << fast.x << ", "
            << fast.y << " instead of " << full.x << ", " << full.y;
    };
    for (int n = 0; n < 400000; ++n) {
        int px, py;
        switch (n % 4) {
        case 0: px = any(-2000, 2000), py = any(-2000, 2000); break;
        case 1: px = any(-far, far), py = any(-far, far); break;
        case 2: px = any(far - 40, far + 40), py = any(-far - 40, -far + 40); break;
        default: px = any(-3, 3), py = any(-3, 3); break;
        }
        int reach = n % 7 == 0 ? 3 * boltEstimateReach : boltEstimateReach + 1;
        int tx = int(std::clamp((long long)px + any(-reach, reach), (long long)bottom, (long long)top));
        int ty = int(std::clamp((long long)py + any(-reach, reach), (long long)bottom, (long long)top));
        ASSERT_NO_FATAL_FAILURE(check(px, py, tx, ty, any(0, 9)));
    }
    for (int k : {-1, 0, 9, 10})
        for (int px : {0, far, -far, far + 1, top, bottom})
            for (int tx : {0, 1, 6, -900, top, bottom})
                ASSERT_NO_FATAL_FAILURE(check(px, px / -3, tx, px, k));
    // A step straight up whose end is exact: the full arithmetic's own.
    float phi = std::atan2(-96.f, 0.f) + 0.2f * float(7 - 20);
    boltPoint up = boltStep(100, 200, 100, 104, 7);
    EXPECT_EQ(up.x, int(100.f - 9.f * std::cos(phi)));
    EXPECT_EQ(up.y, int(200.f - 9.f * std::sin(phi)));
}

} // namespace
