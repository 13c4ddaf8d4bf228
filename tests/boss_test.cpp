// The boss fir: its volley clock and patterns, the fires of lit buttons, the
// burst into particles and the burning foot.

#include "support_headless.h"
#include "support_scripted.h"

#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The launcher that fired a new arrow: arrows leave from the launcher's centre,
// and the fixture's launchers stand 32 pixels apart from x = 0.
int launcherOf(const arrow& a)
{
    return int(a.x - 16.f) / 32;
}

struct frameLog {
    std::map<int, int> announcements; // frame -> pattern
    std::vector<std::pair<int, int>> shots; // frame, launcher
};

frameLog runBoss(level& lvl, int frames)
{
    frameLog log;
    for (int frame = 1; frame <= frames; ++frame) {
        std::size_t arrowsBefore = lvl.arrows.size();
        lvl.stepSpecials();
        for (int p = 0; p < 4; ++p)
            if (takeSounds(lvl, SB_boss[p]))
                log.announcements[frame] = p;
        if (lvl.arrows.size() > arrowsBefore)
            log.shots.push_back({frame, launcherOf(lvl.arrows.front())});
        lvl.particules.clear();
    }
    return log;
}

void lightButtons(level& lvl, int count)
{
    int k = 0;
    for (bouton& b : lvl.boutons)
        b.value = k++ < count ? b.positions - 1 : 0;
}

// A small tree picture written to disk and loaded as img_sapin: 10 x 7 pixels,
// sampled at x 0, 3, 6, 9 and y 0, 3, 6.
int loadSmallTree()
{
    useHeadlessScreen(); // pixels only: no texture
    sf::Image tree;
    tree.create(10, 7, sf::Color(0, 0, 0, 0));
    int visible = 0;
    for (unsigned x = 0; x < 10; ++x)
        for (unsigned y = 0; y < 7; ++y) {
            // Alpha 10 counts as invisible, 11 as visible.
            sf::Uint8 alpha = sf::Uint8((x + y) % 2 ? 11 : 10);
            tree.setPixel(x, y, sf::Color(sf::Uint8(20 * x), sf::Uint8(30 * y), 7, alpha));
            if (x % 3 == 0 && y % 3 == 0 && alpha > 10)
                ++visible;
        }
    std::string path = writeTempFile("", "sapin") + ".png";
    tree.saveToFile(path);
    img_sapin.loadFromFile(path);
    return visible;
}

} // namespace

TEST(Boss, VolleyTimeline)
{
    auto lvl = levelFromFixture("scripted_boss.lvl");
    frameLog log = runBoss(*lvl, 700);

    // Announcements: frame 21, then 71 frames after each volley's last shot.
    std::vector<std::pair<int, int>> announced(log.announcements.begin(), log.announcements.end());
    ASSERT_GE(announced.size(), 4u);
    EXPECT_EQ(announced[0], std::make_pair(21, 0));
    EXPECT_EQ(announced[1], std::make_pair(120 + 71, 1));
    EXPECT_EQ(announced[2].second, 2);
    EXPECT_EQ(announced[3].second, 3);

    // The first volley: 24 shots from frame 51, one every third frame, launchers 0 to 23.
    ASSERT_GE(log.shots.size(), 48u);
    for (int s = 0; s < 24; ++s) {
        EXPECT_EQ(log.shots[std::size_t(s)].first, 51 + 3 * s);
        EXPECT_EQ(log.shots[std::size_t(s)].second, s);
    }
    // The next volley comes 103 frames after the last shot, in the reverse order.
    EXPECT_EQ(log.shots[24].first, 120 + 103);
    for (int s = 0; s < 24; ++s)
        EXPECT_EQ(log.shots[std::size_t(24 + s)].second, 23 - s);
    // Pattern 2 opens with launchers 23, 0, 16, announced 71 frames after pattern 1's last shot.
    int lastOfSecond = log.shots[47].first;
    EXPECT_EQ(announced[2].first, lastOfSecond + 71);
    EXPECT_EQ(log.shots[48].first, lastOfSecond + 103);
    EXPECT_EQ(log.shots[48].second, 23);
    EXPECT_EQ(log.shots[49].second, 0);
    EXPECT_EQ(log.shots[50].second, 16);
}

TEST(Boss, MissingLaunchersFireNothingButKeepTheirTime)
{
    auto lvl = levelFromFixture("scripted_boss.lvl");
    lvl->arrowLaunchers.erase(lvl->arrowLaunchers.begin() + 3, lvl->arrowLaunchers.end());
    frameLog log = runBoss(*lvl, 300);
    const std::pair<int, int> expected[] = {
        {51, 0}, {54, 1}, {57, 2},
        // Pattern 1 reaches launchers 2, 1, 0 with its last three shots.
        {223 + 3 * 21, 2}, {223 + 3 * 22, 1}, {223 + 3 * 23, 0}};
    ASSERT_EQ(log.shots.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(log.shots[std::size_t(i)], expected[i]);
}

TEST(Boss, LitButtonsBurnSwayingFires)
{
    auto lvl = levelFromFixture("scripted_boss.lvl");
    special& boss = findSpecial(*lvl, 2);
    // The second button is lit; 20 frames in, the timer is 30.
    lightButtons(*lvl, 0);
    lvl->boutons.begin()->value = 0;
    std::next(lvl->boutons.begin())->value = 1;
    for (int frame = 0; frame < 20; ++frame) {
        lvl->stepSpecials();
        lvl->particules.clear();
    }
    lvl->stepSpecials();
    ASSERT_EQ(boss.values[0], 29);
    ASSERT_EQ(lvl->particules.size(), 4u);
    int x = int(584 - 5 * std::sin(29 / 100.0 * 3.14));
    EXPECT_EQ(x, 580);
    for (const particule& p : lvl->particules) {
        EXPECT_FLOAT_EQ(p.x, float(x));
        EXPECT_FLOAT_EQ(p.y, 427.f);
    }
}

TEST(Boss, SeventhLitButtonShowsNoFire)
{
    auto lvl = levelFromFixture("scripted_boss.lvl");
    lvl->boutons.emplace_back(500, 200, 2);
    lightButtons(*lvl, 7);
    lvl->boutons.front().value = 0; // six lit, the seventh among them
    lvl->stepSpecials();
    EXPECT_EQ(lvl->particules.size(), 20u) << "five fires of four particles";
    // It still counts towards the six that burst the tree.
    for (int frame = 1; frame < 50; ++frame)
        lvl->stepSpecials();
    EXPECT_TRUE(lvl->specials.size() == 1u) << "the tree burst";
}

TEST(Boss, BurstsOnlyWithSixFiresWhileTheTimerIsZero)
{
    int visible = loadSmallTree();
    ASSERT_EQ(visible, 6);
    struct row {
        int lit;
        int litFromFrame; // the buttons light up before this frame
        int burstFrame;   // 0: never within 130 frames
    };
    const row rows[] = {
        {5, 1, 0},    // five fires never burst it
        {6, 1, 50},   // lit from the start: the frame the timer reaches 0
        {6, 60, 60},  // lit during a volley: at once
        {6, 125, 0},  // lit during the quiet frames after a volley: not before the next
    };
    for (const row& r : rows) {
        auto lvl = levelFromFixture("scripted_boss.lvl");
        int burstFrame = 0;
        for (int frame = 1; frame <= 130 && !burstFrame; ++frame) {
            if (frame == r.litFromFrame)
                lightButtons(*lvl, r.lit);
            lvl->particules.clear();
            lvl->stepSpecials();
            if (lvl->specials.size() == 1u) {
                burstFrame = frame;
                // Four particles per fire, then one per visible sampled pixel.
                EXPECT_EQ(lvl->particules.size(), 24u + 6u);
                const particule& last = lvl->particules.front();
                // The last sampled visible pixel is (9, 6): placed at (526, 306).
                EXPECT_FLOAT_EQ(last.x, 526.f);
                EXPECT_FLOAT_EQ(last.y, 306.f);
                EXPECT_EQ(last.tint, sf::Color(180, 180, 7, 11));
            }
        }
        EXPECT_EQ(burstFrame, r.burstFrame) << r.lit << " lit from frame " << r.litFromFrame;
        if (burstFrame) {
            // The pass went on: the next event ran in the frame of the burst.
            EXPECT_EQ(lvl->specials.front().type, 1);
            EXPECT_EQ(lvl->specials.front().values[0], burstFrame);
            // No more volleys, fires or burns.
            std::size_t arrows = lvl->arrows.size();
            lvl->heroes.front().x = 560.f;
            lvl->heroes.front().y = 400.f;
            lvl->heroes.front().updateGeometry();
            lvl->particules.clear();
            for (int frame = 0; frame < 200; ++frame)
                lvl->stepSpecials();
            EXPECT_EQ(lvl->arrows.size(), arrows);
            EXPECT_EQ(lvl->heroes.front().life, 7);
        }
    }
}

TEST(Boss, FootBurnsOneHeroPerFrame)
{
    auto lvl = levelFromFixture("scripted_boss.lvl");
    lvl->boutons.clear();
    lvl->heroes.clear();
    lvl->heroes.emplace_back(100.f, 100.f); // away from the foot
    lvl->heroes.emplace_back(520.f, 400.f); // touches x 540 with its right edge at 549
    lvl->heroes.emplace_back(600.f, 450.f);
    lvl->heroCount = 3;
    lvl->stepSpecials();
    EXPECT_EQ(lvl->heroes[0].life, 7);
    EXPECT_EQ(lvl->heroes[1].life, -1) << "full life or not, the foot kills";
    EXPECT_EQ(lvl->heroes[2].life, 7) << "one hero per frame";
    // The hero phase removes the dead hero; the next one burns in the next frame.
    lvl->heroes.erase(lvl->heroes.begin() + 1);
    lvl->stepSpecials();
    EXPECT_EQ(lvl->heroes[1].life, -1);
    // Just outside the foot nothing burns.
    lvl->heroes.clear();
    lvl->heroes.emplace_back(510.f, 350.f); // right edge 539, bottom 379
    lvl->stepSpecials();
    EXPECT_EQ(lvl->heroes[0].life, 7);
}
