// Moving, falling, movable and glass blocks.

#include "support_simulation.h"

#include "simulation/bodyGridCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

class Bodies : public ::testing::Test {
protected:
    void SetUp() override { holdKeys({}); }
    void TearDown() override { holdKeys({}); }
};

TEST_F(Bodies, MovingBlockCarriesTheHeroStandingOnIt)
{
    // The platform's top is at y = 200; the hero's box ends at 199.
    auto l = levelFromText("mm 100 200 64 16 2 0\nh 110 170\n");
    for (int i = 1; i <= 5; ++i) {
        l->step();
        EXPECT_EQ(l->movingBlocks[0].x, 100.f + 2 * i);
        EXPECT_EQ(l->heroes[0].x, 110.f + 2 * i);
    }
}

TEST_F(Bodies, PlatformGoingUpLiftsTheHeroAndOneGoingDownFastIsFollowedByFalling)
{
    auto up = levelFromText("mm 100 200 64 16 0 -3\nh 110 170\n");
    stepFrames(*up, 10);
    EXPECT_EQ(up->movingBlocks[0].y, 170.f);
    EXPECT_NEAR(up->heroes[0].rect.y2, 169.f, 2.f) << "still on the platform";
    // Going down by more than the gap under its feet per frame, the carry test
    // fails as soon as a gap opens; the hero follows by falling.
    auto down = levelFromText("mm 100 200 64 16 0 5\nh 110 170\n");
    stepFrames(*down, 3);
    EXPECT_GT(down->heroes[0].y, 170.f);
    EXPECT_LT(down->heroes[0].y, 170.f + 15.f);
}

TEST_F(Bodies, MovingBlockPushesAHeroInItsWayAndTurnsBackWhenItCannot)
{
    // A hero on the floor right of a platform moving right is pushed along.
    auto free = levelFromText("b 0 200 800 32\nmm 100 170 30 30 3 0\nh 131 170\n");
    free->step();
    EXPECT_EQ(free->movingBlocks[0].x, 103.f);
    EXPECT_EQ(free->heroes[0].x, 134.f);
    // Against a wall the hero cannot move: the platform reverses in place.
    auto wall = levelFromText("b 0 200 800 32\nb 161 0 32 200\nmm 100 170 30 30 3 0\nh 131 170\n");
    wall->step();
    EXPECT_EQ(wall->movingBlocks[0].x, 100.f);
    EXPECT_EQ(wall->movingBlocks[0].vx, -3.f);
    EXPECT_EQ(wall->heroes[0].x, 131.f);
}

TEST_F(Bodies, MovingBlockBouncesBetweenTwoWalls)
{
    // Walls at x 0..31 and 132..163; the block is 32 wide and moves by 4.
    auto l = levelFromText("b 0 0 32 64\nb 132 0 32 64\nmm 60 10 32 32 4 0\n");
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
        l->step();
        xs.push_back(l->movingBlocks[0].x);
    }
    // It reaches 100 (right edge 131, next to the wall at 132), reverses
    // without moving in the blocked frame, and goes back.
    EXPECT_EQ(xs[9], 100.f);
    EXPECT_EQ(xs[10], 100.f);
    EXPECT_EQ(xs[11], 96.f);
    EXPECT_EQ(l->movingBlocks[0].vx, -4.f);
    for (float x : xs) {
        EXPECT_GE(x, 32.f);
        EXPECT_LE(x, 100.f);
    }
}

TEST_F(Bodies, FallingBlockWaitsTwelveFramesThenFalls)
{
    // The hero stands on the falling block from the first frame.
    auto l = levelFromText("f 100 200\nh 101 170\nb 0 400 400 32\n");
    l->step();
    EXPECT_EQ(l->fallingBlocks[0].shakeTimer, 1);
    for (int frame = 2; frame <= 13; ++frame) {
        l->step();
        EXPECT_EQ(l->fallingBlocks[0].y, 200.f) << frame;
        EXPECT_EQ(l->fallingBlocks[0].shakeTimer, frame);
    }
    l->step();
    EXPECT_EQ(l->fallingBlocks[0].vy, float(float(0.f + 1.7) * 0.95));
    EXPECT_EQ(l->fallingBlocks[0].y, 200.f + l->fallingBlocks[0].vy);
    // It comes to rest on the floor.
    stepFrames(*l, 60);
    EXPECT_EQ(l->fallingBlocks[0].vy, 0.f);
    // The search steps back from the speed one pixel at a time, so it rests
    // less than a pixel above the floor.
    EXPECT_LT(l->fallingBlocks[0].rect.y2, 400.f);
    EXPECT_GT(l->fallingBlocks[0].rect.y2, 399.f);
}

TEST_F(Bodies, FallingBlockTouchedForOneFrameStillFalls)
{
    auto l = levelFromText("f 100 200\nh 101 170\nb 0 400 400 32\nb 300 100 40 40\n");
    l->step();
    // The hero is taken away at once.
    l->heroes[0].x = 500.f;
    l->heroes[0].updateGeometry();
    stepFrames(*l, 12);
    EXPECT_EQ(l->fallingBlocks[0].y, 200.f);
    l->step();
    EXPECT_GT(l->fallingBlocks[0].y, 200.f);
}

TEST_F(Bodies, FallingBlockUnderAWallIsTriggeredOnTheFirstFrame)
{
    auto l = levelFromText("f 100 200\nb 100 168 32 32\n");
    l->step();
    EXPECT_EQ(l->fallingBlocks[0].shakeTimer, 1);
    auto free = levelFromText("f 100 200\nb 100 166 32 32\n");
    free->step();
    EXPECT_EQ(free->fallingBlocks[0].shakeTimer, 0) << "2 pixels above is too far";
}

TEST_F(Bodies, UntouchedFallingBlocksNoticeWallsThatComeGoAndMoveAboveThem)
{
    // The step keeps each untouched block's look at the walls above it while
    // its box and the walls stay the same. Walls come, go and move near the
    // blocks from frame to frame (some within the 1.5 pixels that trigger a
    // block, some just out of reach), and untouched blocks are put elsewhere
    // now and then; every frame a block is triggered
    // exactly when the plain probe, asked before the step, finds something.
    std::mt19937 random(16);
    for (int scene = 0; scene < 30; ++scene) {
        std::string text = "b 0 1000 2000 32\n";
        for (int i = 0; i < 8; ++i)
            text += "f " + std::to_string(100 + 64 * i) + " 400\n";
        auto l = levelFromText(text);
        for (int frame = 0; frame < 40; ++frame) {
            int column = int(random() % 8);
            float x = float(100 + 64 * column) + float(int(random() % 40) - 20);
            // The wall's bottom 0, 1 or 2 pixels above the block's top, or
            // higher, or over the block's side.
            float bottom = 400.f - float(random() % 4) - (random() % 5 == 0 ? 1.5f : 0.f);
            switch (random() % 4) {
            case 0:
                l->blocks.emplace_back(int(x), int(bottom) - 20, 32, 20, false);
                l->blocks.back().rect = rectangle(x, x + 31.f, bottom - 20.f, bottom);
                break;
            case 1:
                if (l->blocks.size() > 1)
                    l->blocks.pop_back();
                break;
            case 2:
                if (l->blocks.size() > 1)
                    l->blocks.back().rect = l->blocks.back().rect.shift(float(int(random() % 5) - 2), 0.5f);
                break;
            default: { // an untouched block put elsewhere, under or away from the walls
                fallingBlock& f = l->fallingBlocks[std::size_t(column)];
                if (f.shakeTimer == 0) {
                    f.x = x;
                    f.updateGeometry();
                }
                break;
            }
            }
            std::vector<bool> expected;
            for (const fallingBlock& f : l->fallingBlocks)
                expected.push_back(f.shakeTimer > 0 || !l->placeFree(f, 0.f, -1.5f));
            l->step();
            for (std::size_t i = 0; i < l->fallingBlocks.size(); ++i)
                ASSERT_EQ(l->fallingBlocks[i].shakeTimer > 0, expected[i])
                    << "scene " << scene << ", frame " << frame << ", block " << i;
        }
    }
}

TEST_F(Bodies, UntouchedFallingBlocksNoticeEveryBodyThatComesAboveThem)
{
    // While no body but the falling blocks is near the untouched blocks'
    // looks above them, the step asks only the falling blocks. Heroes,
    // crates, glass and platforms are put far off, near, just within or just
    // out of the 1.5 pixels above a block, at the very edge of the box round
    // the looks, or with boxes not in order; every answer is checked against
    // the plain scan.
    std::mt19937 random(71);
    bodyGridCheck = true;
    bodyGridMisses = 0;
    for (int scene = 0; scene < 40; ++scene) {
        std::string text = "b 0 1000 3000 32\n";
        for (int i = 0; i < 6; ++i)
            text += "f " + std::to_string(600 + 32 * i) + " 400\n";
        text += "f 1200 300\nh 100 900\nh 200 900\nm 300 900\ng 400 900\nmm 2000 200 64 16 0 0\n";
        auto l = levelFromText(text);
        for (int frame = 0; frame < 30; ++frame) {
            // Where a body w wide and h high goes: its bottom at or above a
            // block's top, or far below; its right edge on the looks' left
            // edge or just off it, or its left edge over the first block,
            // now and then.
            int where = int(random() % 6);
            float x = float(560 + int(random() % 700)) + (random() % 3 == 0 ? 0.5f : 0.f);
            float bottom = (random() % 2 ? 400.f : 300.f) - 1.5f - float(random() % 3) * 0.5f - (random() % 4 ? 0.f : 1.f);
            auto place = [&](float& bx, float& by, float w, float h) {
                bx = where == 0 ? 600.f - w : where == 1 ? 599.5f - w : where == 3 ? 620.f : x;
                by = where == 2 ? 600.f : bottom - h;
            };
            switch (random() % 5) {
            case 0: {
                hero& h = l->heroes[random() % l->heroes.size()];
                place(h.x, h.y, 29.f, 29.f);
                h.updateGeometry();
                break;
            }
            case 1: {
                movableBlock& m = l->movableBlocks[0];
                place(m.x, m.y, 31.f, 31.f);
                m.updateGeometry();
                break;
            }
            case 2: {
                glass& g = l->glasses[0];
                if (random() % 4 == 0)
                    g.sizeX = -g.sizeX; // a box not in order
                place(g.x, g.y, std::fabs(g.sizeX), g.sizeY);
                g.updateGeometry();
                break;
            }
            case 3: {
                movingBlock& m = l->movingBlocks[0];
                place(m.x, m.y, m.rect.x2 - m.rect.x1, m.rect.y2 - m.rect.y1);
                m.updateGeometry();
                break;
            }
            default: break;
            }
            l->step();
            ASSERT_EQ(bodyGridMisses, 0) << "scene " << scene << ", frame " << frame;
        }
    }
    bodyGridCheck = false;
}

TEST_F(Bodies, FallenFallingBlocksNoticeWallsThatComeGoAndMoveBelowThem)
{
    // A fallen block keeps its look at the walls just below it while its box
    // and the walls stay the same (apart from its look above, taken before it
    // was set off). Ledges come, go and move under the blocks
    // (touching their bottom, a pixel or two below, or beside them); every
    // frame a block falls exactly when the plain probe, asked before the
    // step, finds room below it (once it has waited).
    std::mt19937 random(61);
    for (int scene = 0; scene < 30; ++scene) {
        std::string text = "b 0 2000 3000 32\n";
        for (int i = 0; i < 8; ++i)
            text += "f " + std::to_string(100 + 64 * i) + " 400\nb " + std::to_string(100 + 64 * i) + " 432 32 8\n";
        // Every other block is set off by a wall just above it and, with
        // nothing under it, starts to fall in the 13th frame, its box as when
        // it looked above; the others fell long ago. The ledges change once
        // the first have fallen.
        for (int i = 1; i < 8; i += 2)
            text += "b " + std::to_string(100 + 64 * i) + " 368 32 32\n";
        auto l = levelFromText(text);
        for (std::size_t i = 0; i < l->fallingBlocks.size(); i += 2)
            l->fallingBlocks[i].shakeTimer = 20;
        for (std::size_t i = 1; i < l->fallingBlocks.size(); i += 2)
            l->blocks[1 + i].rect = rectangle(-500.f, -400.f, 0.f, 8.f);
        for (int frame = 0; frame < 50; ++frame) {
            std::size_t ledge = 1 + std::size_t(random() % 8);
            switch (frame < 16 ? 3 : random() % 4) {
            case 0: {
                // A ledge under a block again, its top 0, 1 or 2 pixels below it.
                const fallingBlock& f = l->fallingBlocks[ledge - 1];
                float top = f.rect.y2 + 1.f + float(random() % 3) - (random() % 4 == 0 ? 0.5f : 0.f);
                l->blocks[ledge].rect = rectangle(f.rect.x1 + float(int(random() % 40) - 20), f.rect.x1 + 31.f, top,
                                                  top + 8.f);
                break;
            }
            case 1:
                l->blocks[ledge].rect = rectangle(-500.f, -400.f, 0.f, 8.f); // gone
                break;
            case 2:
                l->blocks[ledge].rect = l->blocks[ledge].rect.shift(float(int(random() % 5) - 2), 0.5f);
                break;
            default:
                break;
            }
            std::vector<bool> expected;
            for (const fallingBlock& f : l->fallingBlocks)
                expected.push_back(f.shakeTimer > 12 && l->placeFree(f, 0.f, 1.f));
            l->step();
            for (std::size_t i = 0; i < l->fallingBlocks.size(); ++i)
                ASSERT_EQ(l->fallingBlocks[i].vy != 0.f, expected[i])
                    << "scene " << scene << ", frame " << frame << ", block " << i;
        }
    }
}

TEST_F(Bodies, HeroPushesAMovableBlockAtFourThirdsPixelsPerFrame)
{
    // The hero's right edge at 199 touches the block's box moved left by 1.
    auto l = levelFromText("b 0 200 2000 32\nm 200 168\nh 170 170\n");
    holdKeys({sf::Keyboard::Right});
    l->step();
    // Touching from the first frame: push 2, damping 0.4.
    EXPECT_EQ(l->movableBlocks[0].vx, float(2.f * 0.4));
    stepFrames(*l, 60);
    EXPECT_NEAR(l->movableBlocks[0].vx, 4.f / 3.f, 1e-5);
    EXPECT_EQ(l->movableBlocks[0].vy, 0.f) << "resting on the floor";
    EXPECT_NEAR(l->heroes[0].rect.x2 + 1.f, l->movableBlocks[0].x, 2.f) << "the hero follows";
}

TEST_F(Bodies, HeroesOnBothSidesCancelAndStandingOnTopDoesNotPush)
{
    auto both = levelFromText("b 0 200 2000 32\nm 200 168\nh 170 170\nh 232 170\n");
    stepFrames(*both, 5);
    EXPECT_EQ(both->movableBlocks[0].x, 200.f);
    auto top = levelFromText("b 0 200 2000 32\nm 200 168\nh 201 138\n");
    stepFrames(*top, 5);
    EXPECT_EQ(top->movableBlocks[0].x, 200.f);
    EXPECT_EQ(top->movableBlocks[0].vx, 0.f);
}

TEST_F(Bodies, MovableBlockRestsWithinTwoPixelsGlassWithinOne)
{
    // Both bodies hang 1.5 pixels above the floor (top at y = 200).
    auto l = levelFromText("b 0 200 2000 32\nm 100 0\ng 300 0\n");
    // Both boxes end at y + 31 = 198.5.
    l->movableBlocks[0].y = 167.5f;
    l->movableBlocks[0].updateGeometry();
    l->glasses[0].y = 167.5f;
    l->glasses[0].updateGeometry();
    l->step();
    EXPECT_EQ(l->movableBlocks[0].vy, 0.f);
    EXPECT_EQ(l->movableBlocks[0].y, 167.5f);
    EXPECT_GT(l->glasses[0].vy, 0.f);
}

TEST_F(Bodies, PushedOverALedgeABodyFalls)
{
    // The floor ends at x = 299; each body is pushed right by a hero.
    for (const char* body : {"m", "g"}) {
        auto l = levelFromText(std::string("b 0 200 300 32\n") + body + " 200 168\nh 170 170\n");
        auto position = [&] { return body[0] == 'm' ? l->movableBlocks[0].x : l->glasses[0].x; };
        auto fall = [&] { return body[0] == 'm' ? l->movableBlocks[0].vy : l->glasses[0].vy; };
        holdKeys({sf::Keyboard::Right});
        bool fell = false;
        for (int i = 0; i < 200 && !fell; ++i) {
            float before = position();
            l->step();
            if (fall() > 0.f) {
                fell = true;
                // The first frame on which nothing is under it: its left edge
                // has passed the floor's end.
                EXPECT_GT(before, 299.f) << body;
            }
        }
        EXPECT_TRUE(fell) << body;
        holdKeys({});
    }
}

TEST_F(Bodies, MovableBlockSearchStopsAtZeroAgainstAWall)
{
    // The block is stuck between a hero and a wall: its speed becomes 0, it
    // never backs away.
    auto l = levelFromText("b 0 200 2000 32\nm 200 168\nb 232 100 32 100\nh 170 170\n");
    holdKeys({sf::Keyboard::Right});
    stepFrames(*l, 10);
    EXPECT_EQ(l->movableBlocks[0].x, 200.f);
    EXPECT_EQ(l->movableBlocks[0].vx, 0.f);
}

} // namespace
