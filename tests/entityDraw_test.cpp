// Entity drawing that can be checked without a screen: shaking, fading,
// turning, the tweezers' path, the tile cycle and what a huge block costs.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/entityDraw.h"
#include "support_headless.h"

#include <gtest/gtest.h>

namespace {

class EntityDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useHeadlessScreen();
        screen.setView(sf::View(sf::FloatRect(0.f, 0.f, 640.f, 480.f)));
    }
};

TEST_F(EntityDrawTest, ShakeOffsetsFollowTheTable)
{
    const float expected[] = {0.f, 1.f, 1.5f, 1.f, 0.f, -1.f, -1.5f, -1.f, 0.f, 0.f, 1.f, 1.5f, 1.f, 0.f, -1.f, -1.5f};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(sinusintoide(n), expected[n]) << "step " << n;
    // Out-of-play negative steps stay inside the table.
    EXPECT_EQ(sinusintoide(-7), sinusintoide(2));
}

TEST_F(EntityDrawTest, ShakingBlockIsPutBackAfterItsDraw)
{
    for (int timer : {0, 3, 9, 15, 16}) {
        fallingBlock b(100.f, 200.f);
        b.shakeTimer = timer;
        b.draw();
        EXPECT_EQ(b.sprite.getPosition(), sf::Vector2f(100.f, 200.f)) << "timer " << timer;
    }
}

TEST_F(EntityDrawTest, InvisibleBlockFadesWithDistance)
{
    // Block centre (115.5, 115.5); a hero at x has its centre at x + 14.5.
    struct Case {
        float dx, dy;
        int alpha;
    } cases[] = {
        {0.f, 0.f, 255},  {30.f, 0.f, 255},  {0.f, 36.f, 255}, {50.f, 0.f, 160}, {30.f, 40.f, 160},
        {100.f, 0.f, 30}, {120.f, 0.f, 8},   {130.f, 0.f, 0},  {0.f, -500.f, 0},
    };
    for (const Case& c : cases) {
        invisibleBlock b(100, 100, 32, 32);
        hero h(101.f + c.dx, 101.f + c.dy);
        b.draw(h);
        EXPECT_EQ(b.sprite.getColor().a, c.alpha) << "offset " << c.dx << ", " << c.dy;
    }
}

TEST_F(EntityDrawTest, TurretTurnsOrSwings)
{
    laserTurret turning(0, 0, 10, 0, 0, 1, 3);
    turning.updateAngle();
    turning.updateAngle();
    EXPECT_EQ(turning.angle, 16);
    EXPECT_FLOAT_EQ(turning.sprite.getRotation(), 360.f - 16.f);

    laserTurret still(0, 0, 30, 0, 0, 2, 0);
    still.updateAngle();
    EXPECT_EQ(still.angle, 30);

    laserTurret swinging(0, 0, 30, 0, 0, 2, 30);
    const int angles[] = {52, 68, 75, 68, 52, 30, 7};
    for (int expected : angles) {
        swinging.updateAngle();
        EXPECT_EQ(swinging.angle, expected);
    }

    laserTurret fixed(0, 0, 30, 0, 0, 0, 30);
    fixed.updateAngle();
    EXPECT_EQ(fixed.angle, 30);

    // A speed near the end of the int range goes round instead of wrapping.
    laserTurret fast(0, 0, 0, 0, 0, 1, 2000000000);
    for (int i = 0; i < 3; ++i)
        fast.updateAngle();
    EXPECT_EQ(fast.angle % 360, int((3LL * 2000000000) % 360));
}

TEST_F(EntityDrawTest, TweezersFollowTheirPathAndHoldAtItsEnd)
{
    struct Case {
        int t;
        float x, y, figureY;
    } cases[] = {
        {0, 256.f, -256.f, 24.f},
        {60, 256.f, -176.f, 104.f},    // the end of the first arc is the start of the second
        {30, 281.f, -216.f, 64.f},     // (128 + 2*178 + 128) / 4 = 153; Y (-128 - 176 - 48) / 4 = -88
        {180, 256.f, -16.f, 264.f},          // the figure is down at (260, 264)
        {190, 242.11f, -17.11f, 282.89f},    // let go: 100 / 5 = 20 pixels lower
        {360, 256.f, -356.f, -76.f + 180.f * 180.f / 5.f},
        {1000, 256.f, -356.f, -76.f + 820.f * 820.f / 5.f},
    };
    for (const Case& c : cases) {
        pincette p;
        p.counter = c.t;
        p.draw();
        EXPECT_NEAR(p.sprite.getPosition().x, c.x, 0.01f) << "t " << c.t;
        EXPECT_NEAR(p.sprite.getPosition().y, c.y, 0.01f) << "t " << c.t;
        EXPECT_NEAR(p.heroSprite.getPosition().x, c.x + 4.f, 0.01f) << "t " << c.t;
        EXPECT_NEAR(p.heroSprite.getPosition().y, c.figureY, 0.01f) << "t " << c.t;
    }
}

TEST_F(EntityDrawTest, TileCycleRunsOnAcrossColumns)
{
    const picture* expected[] = {&img_block1, &img_block2, &img_block3, &img_block3, &img_block1, &img_block2};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(&blockTileImage(n), expected[n]) << "tile " << n;
    EXPECT_EQ(&blockTileImage(4000000000003LL), &img_block3);
}

TEST_F(EntityDrawTest, HugeTiledBlockDrawsOnlyWhatIsInView)
{
    block huge(-50000000, -50000000, 100000000, 100000000);
    ASSERT_TRUE(huge.tiled);
    std::size_t before = screen.drawCalls();
    huge.draw();
    std::size_t calls = screen.drawCalls() - before;
    // 640 x 480 of 32-pixel tiles, give or take the edges.
    EXPECT_GE(calls, 20u * 15u);
    EXPECT_LE(calls, 22u * 17u);
    // A block wholly out of view draws nothing.
    block away(5000, 5000, 320, 320);
    before = screen.drawCalls();
    away.draw();
    EXPECT_EQ(screen.drawCalls(), before);
}

TEST_F(EntityDrawTest, DrawCallsPerObject)
{
    struct Case {
        const char* line;
        std::size_t calls;
    } cases[] = {
        {"b 64 64 96 64", 6},                 // a 3 x 2 tiled block
        {"nd 64 64 32 32", 0},                // never drawn
        {"clone 100 100 200 100", 2},         // two pads
        {"staticMiroir 100 100 140 100 120 130", 2}, // support line and mirror
        {"staticMiroir 100 100 140 100 120 100", 1}, // a support line without length is not drawn
        {"d0 100 100 3", 1},
        {"d1 100 100 3", 1},
        {"mm 64 64 64 32 1 0", 2},            // a tiled platform
        {"arrowLauncher 100 100 0", 1},
    };
    for (const Case& c : cases) {
        level scene;
        scene.loadFromText(std::string("v 0 0 640 480\n") + c.line + "\n");
        // Without a hero the camera stays where the level put its view.
        scene.view.setCenter(320.f, 240.f);
        scene.draw();
        std::size_t before = screen.drawCalls();
        scene.draw();
        // An active cloner also makes sparks, which have no picture here.
        EXPECT_EQ(screen.drawCalls() - before, c.calls) << c.line;
    }
}

} // namespace
