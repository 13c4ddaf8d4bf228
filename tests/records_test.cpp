/*
 * Builds level records from literal arguments and compares the boxes, sprite transforms and
 * starting values they end up with against worked numbers. The Records fixture readies a headless
 * screen before each test body, since the records carry sprites. Tests with several inputs loop
 * over a local table of expected values; the others check records one by one. No level is loaded,
 * so an expectation rests on a constructor or on a call made directly on the record.
 */
#include "content/niveau.h"

#include "support_headless.h"

#include <gtest/gtest.h>

namespace {

class Records : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
};

struct tilingCase {
    int w, h;
    bool tiled;
    int tilesX, tilesY;
    float scaleX, scaleY;
};

TEST_F(Records, BlockTilingRule)
{
    // Sides that are whole multiples of 32 are tiled, except for a lone 32 by 32 cell. Otherwise
    // the sprite is stretched by (side - 1) / 31: a width of 40 gives 39 / 31.
    const tilingCase cases[] = {
        {32, 32, false, 0, 0, 1.f, 1.f},
        {64, 32, true, 2, 1, 1.f, 1.f},
        {32, 64, true, 1, 2, 1.f, 1.f},
        {96, 64, true, 3, 2, 1.f, 1.f},
        {40, 32, false, 0, 0, 39.f / 31.f, 1.f},
        {16, 8, false, 0, 0, 15.f / 31.f, 7.f / 31.f},
    };
    for (const tilingCase& c : cases) {
        block b(0, 0, c.w, c.h);
        movingBlock m(0, 0, c.w, c.h, 0.f, 0.f);
        for (auto [tiled, tx, ty, scale] : {std::make_tuple(b.tiled, b.tilesX, b.tilesY, b.sprite.getScale()),
                                            std::make_tuple(m.tiled, m.tilesX, m.tilesY, m.sprite.getScale())}) {
            EXPECT_EQ(tiled, c.tiled) << c.w << "x" << c.h;
            EXPECT_EQ(tx, c.tilesX) << c.w << "x" << c.h;
            EXPECT_EQ(ty, c.tilesY) << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(scale.x, c.scaleX) << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(scale.y, c.scaleY) << c.w << "x" << c.h;
        }
    }
}

TEST_F(Records, BoxesEndOnePixelShortExceptZones)
{
    block b(0, 0, 32, 32);
    block next(32, 0, 32, 32);
    EXPECT_EQ(b.rect.x2, 31.f);
    EXPECT_FALSE(b.rect.x2 >= next.rect.x1) << "neighbouring tiles touch without sharing a pixel";
    // The arguments of rectangle run x1, x2, y1, y2. A finish zone keeps its full 32, with no
    // pixel taken off.
    EXPECT_TRUE(finishBlock(0, 0, 32, 32).rect == rectangle(0, 32, 0, 32));
    block hidden(3, 4, 32, 32, false);
    EXPECT_FALSE(hidden.visible);
    EXPECT_FALSE(hidden.tiled);
    EXPECT_TRUE(bouton(100, 50, 3).rect == rectangle(96, 104, 46, 54));
}

TEST_F(Records, MovingRecords)
{
    hero h(10.5f, 20.f);
    EXPECT_TRUE(h.rect == rectangle(10.5f, 39.5f, 20.f, 49.f));
    EXPECT_EQ(h.life, 7);

    glass g(0, 0);
    // New sizes reach the box and the sprite through updateGeometry: 15.5 wide, scaled by 15.5 /
    // 31 = 0.5.
    g.sizeX = g.sizeY = 15.5f;
    g.updateGeometry();
    EXPECT_EQ(g.rect.x2 - g.rect.x1, 15.5f);
    EXPECT_FLOAT_EQ(g.sprite.getScale().x, 0.5f);

    creeper c(100, 200);
    EXPECT_EQ(c.rect.y1, 185.f);
    EXPECT_EQ(c.rect.y2, 185.f) << "a creeper's box has zero height";
    EXPECT_EQ(c.rect.x1, 91.f);
    EXPECT_EQ(c.rect.x2, 109.f);
    EXPECT_GE(c.frame, 0);
    EXPECT_LT(c.frame, 10);

    arrow a(0, 0, 0, -17);
    // Straight up is -90 degrees, but the conversion uses 57.3 degrees per radian and SFML reports
    // rotations from 0 to 360, so about 269.993 is expected.
    EXPECT_FLOAT_EQ(a.sprite.getRotation(), 360.f - 90.f * 57.3f / float(180.0 / 3.14159265358979));
}

struct mirrorCase {
    int x1, y1, x2, y2;
    int angle;
    float scale;
    int centerX, centerY;
};

TEST_F(Records, MirrorAngleScaleAndCentre)
{
    // Scale is length / 32: the second mirror is 45.25 long, giving 1.414. The last has its
    // midpoint at (-1.5, -0.5), which truncates to (-1, 0) where flooring would give (-2, -1).
    const mirrorCase cases[] = {
        {0, 0, 32, 0, 0, 1.f, 16, 0},
        {0, 32, 32, 0, 45, 1.41421356f, 16, 16},
        {0, 0, 0, 32, -90, 1.f, 0, 16},
        {-2, -1, -1, 0, -45, 0.0441941738f, -1, 0},
    };
    for (const mirrorCase& c : cases) {
        staticMiroir m(c.x1, c.y1, c.x2, c.y2, 0, 0);
        EXPECT_EQ(m.angle, c.angle);
        EXPECT_NEAR(m.sprite.getScale().x, c.scale, 1e-5);
        EXPECT_EQ(m.centerX, c.centerX) << "centre rounds toward zero";
        EXPECT_EQ(m.centerY, c.centerY);
    }
}

TEST_F(Records, DecorOutsideItsTypesIsKeptButEmpty)
{
    for (int type : {-1, 31, 1000}) {
        decor d(5, 6, type);
        EXPECT_EQ(d.sprite.getTexture(), nullptr);
        EXPECT_EQ(d.sprite.getPosition(), sf::Vector2f(5, 6));
    }
    decor pipe(0, 0, 9);
    EXPECT_EQ(pipe.sprite.getOrigin(), sf::Vector2f(35, 96));
    EXPECT_FLOAT_EQ(pipe.sprite.getRotation(), 180.f);
    EXPECT_FLOAT_EQ(decor(0, 0, 25).sprite.getScale().x, 1.05f);
    EXPECT_FLOAT_EQ(decor(0, 0, 27).sprite.getScale().y, -1.f);
}

TEST_F(Records, ArcCycle)
{
    electricity half(0, 0, 10, 10, 0.5f, 60, 0);
    int on = 0;
    for (int t = 0; t < 60; ++t)
        on += half.live(t);
    EXPECT_EQ(on, 30);
    EXPECT_TRUE(electricity(0, 0, 1, 1, 1.f, 10, 0).live(9));
    EXPECT_FALSE(electricity(0, 0, 1, 1, 0.f, 10, 0).live(0));
    electricity shifted(0, 0, 1, 1, 0.5f, 60, 30);
    EXPECT_FALSE(shifted.live(0)) << "the phase shifts the cycle";
    EXPECT_TRUE(shifted.live(30));
    EXPECT_FALSE(electricity(0, 0, 1, 1, 1.f, 0, 0).live(5)) << "no period: never live";
    EXPECT_FALSE(electricity(0, 0, 1, 1, 1.f, -4, 0).live(5));
}

TEST_F(Records, SpecialValuesAtConstruction)
{
    // The index is the type, so a new type needs its row at the matching place and a higher loop
    // bound.
    const std::vector<int> expected[] = {{0, 0, 100}, {0, 400}, {50, 0, 0, 0}, {}, {0, 0, 60}, {0, 0, 0, 0, 0, 0}, {0}, {}};
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(special(type).values, expected[type]) << "type " << type;
}

} // namespace
