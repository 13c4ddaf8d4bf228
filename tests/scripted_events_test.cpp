// The scripted events of the tree levels: the hole exit, the shrinking
// entrance, the charging zone, wind and the particle columns.

#include "support_scripted.h"

#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void placeHero(hero& h, float x, float y)
{
    h.x = x;
    h.y = y;
    h.updateGeometry();
}

// Steps the events; the hero is put back where the test wants it first, as
// the hero phase would rebuild its box.
void stepAt(level& lvl, float x, float y, int frames = 1)
{
    for (int i = 0; i < frames; ++i) {
        placeHero(lvl.heroes.front(), x, y);
        lvl.stepSpecials();
    }
}

} // namespace

TEST(HoleExit, CountsOnlyWithinFortyPixelsOfTheHole)
{
    struct row {
        float x, y;
        bool counts;
    };
    // The hero's top-left, truncated, must be less than 40 pixels from (768, 416).
    const row rows[] = {{768, 416, true},  {807, 416, true},  {807.9f, 416, true}, {808, 416, false},
                        {809, 416, false}, {768, 456, false}, {796, 444, true},    {797, 445, false},
                        {729, 416, true},  {729.5f, 416, true}, {728.5f, 416, false}};
    for (const row& r : rows) {
        auto lvl = levelFromFixture("scripted_hole.lvl");
        special& hole = findSpecial(*lvl, 0);
        stepAt(*lvl, r.x, r.y);
        EXPECT_EQ(hole.values[0], r.counts ? 1 : 0) << r.x << ", " << r.y;
    }
}

TEST(HoleExit, PanelAfter101CountedFramesWithTimeAwayPaidBack)
{
    auto lvl = levelFromFixture("scripted_hole.lvl");
    special& hole = findSpecial(*lvl, 0);
    displayHook hook(pressSpaceEveryFrame());
    stepAt(*lvl, 768, 416, 50);
    stepAt(*lvl, 900, 416, 30); // away: 50 counted frames become 20
    EXPECT_EQ(hole.values[0], 20);
    stepAt(*lvl, 900, 416, 40); // the counter stops at 0
    EXPECT_EQ(hole.values[0], 0);
    stepAt(*lvl, 768, 416, 100);
    EXPECT_EQ(hook.displays(), 0);
    EXPECT_EQ(hole.values[1], 0);
    stepAt(*lvl, 768, 416);
    // Panel 2 has nine pages of eleven frames each.
    EXPECT_EQ(hook.displays(), 99);
    EXPECT_EQ(hole.values[1], 1);
    EXPECT_EQ(hole.values[0], 0);
}

TEST(HoleExit, SinksAndFinishesOnThe88thFrameAfterThePanel)
{
    auto lvl = levelFromFixture("scripted_hole.lvl");
    special& hole = findSpecial(*lvl, 0);
    displayHook hook(pressSpaceEveryFrame());
    stepAt(*lvl, 768, 416, 101);
    ASSERT_EQ(hook.displays(), 99);

    hero& h = lvl->heroes.front();
    std::vector<int> sizes;
    int finishedAt = 0;
    for (int frame = 1; frame <= 120 && !finishedAt; ++frame) {
        // The hero stands 40 pixels right of the hole after the panel.
        float x = frame == 1 ? 790.f : h.x;
        placeHero(h, x, 416);
        lvl->stepSpecials();
        sizes.push_back(hole.values[2]);
        if (frame == 16) {
            // First shrinking frame: drawn towards the hole by (768 - 790) / 4 = -5.
            EXPECT_FLOAT_EQ(h.x, 785.f);
            EXPECT_FLOAT_EQ(h.sprite.getScale().x, 0.98f);
            EXPECT_FLOAT_EQ(h.rect.y2, float(416 + (24.0 * 98 + 240) / 110));
        }
        if (lvl->finished)
            finishedAt = frame;
    }
    EXPECT_EQ(finishedAt, 88);
    // Fifteen quiet frames, then 2 % less per frame, at least one point.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(sizes[std::size_t(i)], 100);
    const int shrink[] = {98, 96, 94, 92, 90, 88, 86, 84, 82, 80};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sizes[std::size_t(15 + i)], shrink[i]);
    EXPECT_EQ(sizes[86], 3);
    EXPECT_EQ(sizes[87], 2);
    EXPECT_EQ(hook.displays(), 99) << "panel 2 is shown once";
    // A quarter of the distance per frame, truncated: the pull stops 3 pixels short.
    EXPECT_FLOAT_EQ(h.x, 771.f);
}

TEST(HoleExit, NothingWithoutHeroes)
{
    auto lvl = levelFromFixture("scripted_hole.lvl");
    lvl->heroes.clear();
    lvl->heroCount = 0;
    lvl->stepSpecials();
    EXPECT_EQ(findSpecial(*lvl, 0).values, (std::vector<int>{0, 0, 100}));
}

TEST(ShrinkingEntrance, FallsFrom400To104In38Frames)
{
    auto lvl = levelFromFixture("scripted_shrink.lvl");
    special& entrance = findSpecial(*lvl, 1);
    const int scale[] = {400, 370, 343, 319, 297, 277, 259, 243, 229, 216, 204, 194, 185, 176,
                         168, 161, 155, 149, 144, 140, 136, 132, 129, 126, 123, 121, 119, 117,
                         115, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104};
    for (int frame = 0; frame < 39; ++frame) {
        lvl->stepSpecials();
        EXPECT_FLOAT_EQ(lvl->heroes.front().sprite.getScale().x, float(scale[frame] / 100.0)) << frame;
    }
    EXPECT_EQ(entrance.values[1], 104);
    for (int frame = 0; frame < 100; ++frame)
        lvl->stepSpecials();
    EXPECT_EQ(entrance.values[0], 139);
    EXPECT_FLOAT_EQ(lvl->heroes.front().sprite.getScale().y, 1.04f);
}

TEST(ChargingZone, BeepsFasterAndFinishesOnceTheIntervalIsFour)
{
    auto lvl = levelFromFixture("scripted_charge.lvl");
    special& zone = findSpecial(*lvl, 4);
    // The successive waits between beeps; a beep follows each wait one frame later.
    const int waits[] = {60, 54, 49, 44, 40, 36, 32, 29, 26, 23, 21, 19, 17, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4};
    std::vector<int> beeps;
    int finishedAt = 0;
    for (int frame = 1; frame <= 700; ++frame) {
        // The first hero stays in the zone throughout.
        lvl->heroes.front().updateGeometry();
        int interval = zone.values[2];
        lvl->stepSpecials();
        if (takeSounds(*lvl, SB_start))
            beeps.push_back(frame);
        if (interval > 4) {
            EXPECT_FALSE(lvl->finished) << frame;
        }
        if (lvl->finished && !finishedAt)
            finishedAt = frame;
    }
    ASSERT_GE(beeps.size(), 26u);
    EXPECT_EQ(beeps[0], 1);
    for (std::size_t i = 1; i <= 24; ++i)
        EXPECT_EQ(beeps[i] - beeps[i - 1], waits[i - 1] + 1) << "beep " << i;
    EXPECT_EQ(beeps[25] - beeps[24], 5);
    // The 23rd beep brings the interval to 4; the counter has been 251 long
    // before, so the level ends on the next frame.
    EXPECT_EQ(finishedAt, beeps[22] + 1);
    EXPECT_EQ(finishedAt, 565);
    EXPECT_EQ(zone.values[0], 251);
    // The hero is drawn to (309, 160); the one outside stays put.
    EXPECT_NEAR(lvl->heroes[0].x, 309.f, 0.01f);
    EXPECT_FLOAT_EQ(lvl->heroes[1].x, 40.f);
}

TEST(ChargingZone, TwoHeroesCountDoubleUntilTheCounterPasses100)
{
    auto lvl = levelFromFixture("scripted_charge.lvl");
    special& zone = findSpecial(*lvl, 4);
    placeHero(lvl->heroes[1], 320.f, 170.f);
    std::vector<int> counter;
    for (int frame = 0; frame < 56; ++frame) {
        for (hero& h : lvl->heroes)
            h.updateGeometry();
        lvl->stepSpecials();
        counter.push_back(zone.values[0]);
    }
    EXPECT_EQ(counter[0], 2);
    EXPECT_EQ(counter[49], 100);
    // Above 100 the counter also climbs by itself, up to 251.
    EXPECT_EQ(counter[50], 103);
    EXPECT_EQ(counter[51], 106);
    EXPECT_EQ(takeSounds(*lvl, SB_start), 1) << "one beep at once";
}

TEST(ChargingZone, CountdownGoesOnAfterTheHeroesLeave)
{
    auto lvl = levelFromFixture("scripted_charge.lvl");
    special& zone = findSpecial(*lvl, 4);
    lvl->stepSpecials();
    EXPECT_EQ(takeSounds(*lvl, SB_start), 1);
    placeHero(lvl->heroes[0], 40.f, 300.f);
    for (int frame = 0; frame < 61; ++frame)
        lvl->stepSpecials();
    EXPECT_EQ(zone.values[0], 1);
    EXPECT_EQ(takeSounds(*lvl, SB_start), 1);
    // Without a hero nothing starts.
    auto idle = levelFromFixture("scripted_charge.lvl");
    placeHero(idle->heroes[0], 40.f, 300.f);
    for (int frame = 0; frame < 30; ++frame)
        idle->stepSpecials();
    EXPECT_EQ(takeSounds(*idle, SB_start), 0);
}

TEST(WindAndColumns, ParticlesEveryFrameAndUnknownTypesDoNothing)
{
    auto lvl = levelFromFixture("scripted_columns.lvl");
    lvl->stepSpecials();
    // Twelve streaks of wind, then the seven columns, newest first.
    ASSERT_EQ(lvl->particules.size(), 19u);
    const int columnX[7] = {334, 526, 346, 86, 86, 304, 496};
    const int columnY[7] = {1184, 1120, 960, 864, 544, 384, 928};
    const int columnLife[7] = {60, 90, 110, 110, 90, 90, 130};
    auto it = lvl->particules.begin();
    for (int c = 6; c >= 0; --c, ++it) {
        // Frame 1: s = sin(1 / 15) = 0.067, so x stays on the column and the drift is -0.13.
        EXPECT_FLOAT_EQ(it->x, float(columnX[c]));
        EXPECT_FLOAT_EQ(it->y, float(columnY[c]));
        EXPECT_NEAR(it->vx, -0.1332, 0.0001);
        EXPECT_EQ(it->age, columnLife[c]);
    }
    for (; it != lvl->particules.end(); ++it) {
        bool low = it->x >= 112 && it->x <= 287 && it->y >= 335 && it->y <= 351;
        bool high = it->x >= 562 && it->x <= 735 && it->y >= 466 && it->y <= 479;
        EXPECT_TRUE(low || high) << it->x << ", " << it->y;
    }
    // Frame 71: s = sin(71 / 15) = -0.9999, x = trunc(334 - 3.9995) = 330.
    for (int frame = 2; frame <= 71; ++frame)
        lvl->stepSpecials();
    EXPECT_FLOAT_EQ(std::next(lvl->particules.begin(), 6)->x, 330.f);
    EXPECT_TRUE(findSpecial(*lvl, 7).values.empty());
    EXPECT_EQ(lvl->specials.size(), 3u);
}

TEST(HoleExit, WholeLevelThroughTheStep)
{
    // The hero stands at the hole on the ground; the full step runs its phases.
    auto lvl = levelFromFixture("scripted_hole.lvl");
    displayHook hook(pressSpaceEveryFrame());
    int panelAt = 0, finishedAt = 0;
    for (int frame = 1; frame <= 300 && !finishedAt; ++frame) {
        lvl->step();
        if (hook.displays() && !panelAt)
            panelAt = frame;
        if (lvl->finished)
            finishedAt = frame;
    }
    EXPECT_EQ(panelAt, 101);
    EXPECT_EQ(finishedAt, 101 + 88);
    EXPECT_EQ(hook.displays(), 99);
}
