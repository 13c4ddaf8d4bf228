// The hero phase: walking, jumping, the stop searches, and the collision
// queries every mover uses.

#include "support_simulation.h"

#include <gtest/gtest.h>

namespace {

// A floor with its top at y = 128 and a hero standing on it.
const char* const floorLevel = "b 0 128 2000 32\n"
                               "h 64 98\n";

class HeroPhase : public ::testing::Test {
protected:
    void SetUp() override { holdKeys({}); }
    void TearDown() override { holdKeys({}); }
};

TEST_F(HeroPhase, RightHeldAcceleratesTowardsSixAndReleaseDecays)
{
    auto l = levelFromText(floorLevel);
    holdKeys({sf::Keyboard::Right});
    const float expected[] = {1.5f, 2.625f, 3.46875f, 4.1015625f};
    float x = 64.f;
    for (float vx : expected) {
        l->step();
        x += vx;
        EXPECT_FLOAT_EQ(l->heroes[0].vx, vx);
        EXPECT_EQ(l->heroes[0].x, x);
        EXPECT_FALSE(l->heroes[0].facingLeft);
        EXPECT_EQ(l->heroes[0].vy, 0.f) << "standing on the floor";
    }
    stepFrames(*l, 60);
    EXPECT_NEAR(l->heroes[0].vx, 6.f, 1e-4);
    holdKeys({});
    float before = l->heroes[0].vx;
    l->step();
    EXPECT_EQ(l->heroes[0].vx, before * 0.75f);
}

TEST_F(HeroPhase, BothArrowKeysLeaveSpeedAndFaceLeft)
{
    auto l = levelFromText(floorLevel);
    holdKeys({sf::Keyboard::Right});
    l->step();
    holdKeys({sf::Keyboard::Left, sf::Keyboard::Right});
    l->step();
    EXPECT_TRUE(l->heroes[0].facingLeft);
    EXPECT_EQ(l->heroes[0].vx, 1.5f * 0.75f);
}

TEST_F(HeroPhase, JumpGivesMinusNineteenAndOnlyFromTheGround)
{
    auto l = levelFromText(floorLevel);
    holdKeys({sf::Keyboard::Up});
    l->step();
    EXPECT_EQ(l->heroes[0].vy, -19.f);
    EXPECT_EQ(l->heroes[0].y, 98.f - 19.f);
    // In the air Up does nothing: gravity 1.7, then damping 0.95.
    l->step();
    EXPECT_EQ(l->heroes[0].vy, float(float(-19.f + 1.7) * 0.95));
    // Held, it jumps again as soon as the hero stands.
    int jumps = 0;
    for (int i = 0; i < 60; ++i) {
        l->step();
        if (l->heroes[0].vy == -19.f)
            ++jumps;
    }
    EXPECT_GE(jumps, 2);
}

TEST_F(HeroPhase, FallSpeedTendsToThirtyTwoPointThree)
{
    auto l = levelFromText("h 0 0\n");
    stepFrames(*l, 300);
    EXPECT_NEAR(l->heroes[0].vy, 32.3f, 1e-3);
}

TEST_F(HeroPhase, StandsWhenUpToTwoPixelsAboveTheGround)
{
    // The hero's box ends at y = 125.5, 2.5 pixels above the floor: airborne;
    // at 126 (2 pixels) it stands and can jump.
    auto l = levelFromText("b 0 128 200 32\nh 10 96.5\nh 100 97\n");
    l->heroes[0].vy = 0.f;
    EXPECT_TRUE(l->placeFree(l->heroes[0], 0.f, 2.f));
    EXPECT_FALSE(l->placeFree(l->heroes[1], 0.f, 2.f));
    l->currentHero = 1;
    holdKeys({sf::Keyboard::Up});
    l->step();
    EXPECT_EQ(l->heroes[1].vy, -19.f);
}

TEST_F(HeroPhase, StopSearchStepsBackOnePixelAtATime)
{
    // Right edge 2.5 pixels from the wall and vx 6 after damping: the trials
    // 6, 5, 4 and 3 reach the wall, 2 stays clear.
    auto l = levelFromText("b 0 128 400 32\nb 100 0 32 128\nh 68.5 98\n");
    l->heroes[0].vx = 8.f;
    l->step();
    EXPECT_EQ(l->heroes[0].vx, 2.f);
    EXPECT_EQ(l->heroes[0].x, 70.5f);
}

TEST_F(HeroPhase, StopSearchCrossesZeroForAHeroInsideABlock)
{
    // A hero put inside a tall block, moving right: every trial to the right
    // stays inside, so the search passes zero and leaves by the left side.
    auto l = levelFromText("b 100 0 32 400\nh 120 100\n");
    l->heroes[0].vx = 1.f;
    l->step();
    EXPECT_EQ(l->heroes[0].vx, 0.75f - 50.f);
    EXPECT_LT(l->heroes[0].rect.x2, 100.f);
}

TEST_F(HeroPhase, AHeroInsideABlockWithNoSpeedStaysThere)
{
    auto l = levelFromText("b 0 0 400 400\nh 120 100\n");
    // Gravity gives it a vertical speed; horizontally it stays where it is.
    l->step();
    EXPECT_EQ(l->heroes[0].x, 120.f);
    EXPECT_EQ(l->heroes[0].vx, 0.f);
}

TEST_F(HeroPhase, SearchInsideAHugeBlockGivesUpAndTheHeroStays)
{
    // No free place within reach: the search ends and the hero does not move.
    auto l = levelFromText("b -1000000 -1000000 2000000 2000000\nh 0 0\n");
    l->heroes[0].vx = 8.f;
    l->step();
    EXPECT_EQ(l->heroes[0].x, 0.f);
    EXPECT_EQ(l->heroes[0].y, 0.f);
    EXPECT_EQ(l->heroes[0].vx, 0.f);
    EXPECT_EQ(l->heroes[0].vy, 0.f);
}

TEST_F(HeroPhase, OnlyTheCurrentHeroReadsTheKeys)
{
    auto l = levelFromText("b 0 128 2000 32\nh 64 98\nh 300 98\n");
    l->currentHero = 1;
    holdKeys({sf::Keyboard::Left});
    l->step();
    EXPECT_EQ(l->heroes[0].vx, 0.f);
    EXPECT_EQ(l->heroes[1].vx, -1.5f);
    EXPECT_TRUE(l->heroes[1].facingLeft);
}

TEST(CollisionQueries, ExclusionIsExactRectangleEqualityWithinAKind)
{
    // Two heroes with equal boxes do not block each other...
    auto twins = levelFromText("h 0 0\nh 0 0\n");
    EXPECT_TRUE(twins->placeFree(twins->heroes[0], 0.f, 0.f));
    // ... two whose boxes overlap but differ by half a pixel do.
    auto overlapping = levelFromText("h 0 0\nh 0.5 0\n");
    EXPECT_FALSE(overlapping->placeFree(overlapping->heroes[0], 0.f, 0.f));
    // The same for blocks of one kind; the exclusion never crosses kinds.
    auto blocks = levelFromText("m 200 0\nm 200 0\nh 0 0\n");
    EXPECT_TRUE(blocks->placeFree(blocks->movableBlocks[0], 0.f, 0.f));
    blocks->heroes[0].rect = blocks->movableBlocks[0].rect;
    EXPECT_FALSE(blocks->placeFree(blocks->movableBlocks[0], 0.f, 0.f));
    EXPECT_FALSE(blocks->placeFree(blocks->heroes[0], 0.f, 0.f));
}

TEST(CollisionQueries, WhatEachCollisionWithAllBlockFormTests)
{
    auto l = levelFromText("b 0 0 32 32\nh 100 0\nstaticMiroir 200 0 200 40 0 0\n");
    // The point form sees heroes; the rectangle form never does.
    EXPECT_TRUE(l->collisionWithAllBlock(point(110.f, 10.f)));
    EXPECT_FALSE(l->collisionWithAllBlock(rectangle(105.f, 110.f, 5.f, 10.f)));
    // The rectangle form skips an object whose box equals the one asked about.
    EXPECT_FALSE(l->collisionWithAllBlock(l->blocks[0].rect));
    EXPECT_TRUE(l->collisionWithAllBlock(l->blocks[0].rect.shift(1.f, 0.f)));
    // Edges count.
    EXPECT_TRUE(l->collisionWithAllBlock(point(31.f, 31.f)));
    EXPECT_FALSE(l->collisionWithAllBlock(point(32.f, 31.f)));
    // The line form sees blocks, heroes and mirrors.
    EXPECT_TRUE(l->collisionWithAllBlock(line(50.f, 10.f, 110.f, 10.f)));
    EXPECT_TRUE(l->collisionWithAllBlock(line(190.f, 20.f, 210.f, 20.f)));
    EXPECT_FALSE(l->collisionWithAllBlock(line(50.f, 100.f, 300.f, 100.f)));
}

} // namespace
