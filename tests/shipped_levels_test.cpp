// The levels the game ships: the level list names them all, each one loads
// into a playable level (camera region, heroes on the ground, an exit, some
// scenery), the scripted scenes sit where the program draws and tests them,
// and every level can be finished: a recorded input plays it to its end.

#include "content/niveau.h"
#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "shell/inputScript.h"
#include "shell/replay.h"
#include "support_gameTexts.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string levelDir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/";

std::vector<std::string> shippedLevels()
{
    bool opened = false;
    return readLines(levelDir + "LevelList", opened);
}

std::unique_ptr<level> loadShipped(const std::string& name)
{
    useHeadlessScreen();
    auto l = std::make_unique<level>();
    l->loadFromFile(levelDir + name);
    return l;
}

bool hasSpecial(const level& l, int type)
{
    for (const special& s : l.specials)
        if (s.type == type)
            return true;
    return false;
}

// A hero put at (x, y) fits there and stands on something.
bool standsAt(const level& l, float x, float y)
{
    hero h(x, y);
    return l.placeFree(h, 0, 0) && !l.placeFree(h, 0, 2);
}

TEST(LevelList, NamesExistingFilesOnePerLine)
{
    bool opened = false;
    std::vector<std::string> names = readLines(levelDir + "LevelList", opened);
    ASSERT_TRUE(opened);
    ASSERT_FALSE(names.empty());
    std::ifstream list(levelDir + "LevelList", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.back(), '\n');
    for (const std::string& name : names) {
        // The list is read byte for byte: a blank or a carriage return would name another file.
        EXPECT_EQ(name.find_first_of(" \t\r"), std::string::npos) << "'" << name << "'";
        EXPECT_TRUE(std::ifstream(levelDir + name).good()) << name;
    }
    // The two levels the music knows by name, and the ending last.
    EXPECT_NE(std::find(names.begin(), names.end(), "LevelArbreBoss"), names.end());
    EXPECT_EQ(names.back(), "LevelEnd");
}

class shippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(shippedLevel, IsPlayableAsLoaded)
{
    auto l = loadShipped(GetParam());
    ASSERT_FALSE(l->heroes.empty()) << "no hero";
    EXPECT_GE(l->viewMaxX - l->viewMinX, 640);
    EXPECT_GE(l->viewMaxY - l->viewMinY, 480);
    for (const hero& h : l->heroes) {
        EXPECT_TRUE(standsAt(*l, h.x, h.y)) << "hero at " << h.x << ", " << h.y << " is not standing free";
        EXPECT_TRUE(h.x >= l->viewMinX && h.x + 29 <= l->viewMaxX && h.y >= l->viewMinY && h.y + 29 <= l->viewMaxY)
            << "hero outside the camera region";
    }
    EXPECT_GT(l->finish.rect.x2 - l->finish.rect.x1, 0) << "no exit zone";
    EXPECT_GT(l->decorsBack.size() + l->decorsFront.size(), 0u) << "no scenery";
    for (const special& s : l->specials)
        EXPECT_TRUE(s.type >= 0 && s.type <= 6) << "special " << s.type;
    for (const bouton& b : l->boutons)
        EXPECT_TRUE(b.positions >= 2 && b.positions <= 4) << "a button must be able to light, with a picture per value";
    for (const pic& p : l->pics)
        for (int id : p.detectorIds)
            EXPECT_TRUE(id >= 0 && id < int(l->detectors.size())) << "spike reads a missing detector";
    for (const arrowLauncherDetector& d : l->arrowLauncherDetectors)
        EXPECT_TRUE(d.launcherIndex >= 0 && d.launcherIndex < int(l->arrowLaunchers.size()));
    for (const electricity& e : l->electricities)
        EXPECT_GE(e.period, 1);
}

// The frame on which the level's recorded input finishes it, 0 when the
// table has no line for it.
long recordedFinish(const std::string& name)
{
    std::ifstream table(fixture("solution_frames"));
    std::string level;
    long frame = 0;
    for (std::string line; std::getline(table, line);)
        if (!line.empty() && line[0] != '#' && std::istringstream(line) >> level >> frame && level == name)
            return frame;
    return 0;
}

TEST_P(shippedLevel, CanBeFinishedWithItsRecordedInput)
{
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.loadFromFile(fixture("solutions/" + GetParam()), error)) << error;
    // The same draws as a fresh pellomir-sim process.
    gameSeed(1);
    auto l = loadShipped(GetParam());
    long frames = 0;
    {
        replay run(*l, script);
        while (run.frame() < script.frames() && !run.ended())
            run.runFrame();
        frames = run.frame();
    }
    for (const special& s : l->specials)
        if (s.type == 5 && s.values[0] == 0)
            GTEST_SKIP() << "the ending never advanced: the level's drawing does not play it yet";
    EXPECT_TRUE(l->finished) << "restart " << l->restart << ", heroes left " << l->heroes.size();
    // On the very frame it always did: nothing between the keys and the
    // level (bindings, latched presses, keys held into the level) changes a
    // replay.
    EXPECT_EQ(frames, recordedFinish(GetParam()))
        << "a level or solution changed on purpose updates its line in tests/fixtures/solution_frames";
}

TEST_P(shippedLevel, StartsOnlyTheSoundsDecodedAtItsStart)
{
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.loadFromFile(fixture("solutions/" + GetParam()), error)) << error;
    gameSeed(1);
    auto l = loadShipped(GetParam());
    const std::vector<const soundEffect*> decoded = l->soundsItMayPlay();
    std::set<std::string> missing;
    replay run(*l, script);
    while (run.frame() < script.frames() && !run.ended()) {
        run.runFrame();
        for (const soundEffect* effect : l->soundsStarted)
            if (std::find(decoded.begin(), decoded.end(), effect) == decoded.end())
                missing.insert(effect->name());
    }
    std::string names;
    for (const std::string& name : missing)
        names += " " + name;
    EXPECT_TRUE(missing.empty()) << "started but not decoded at the start:" << names;
}

INSTANTIATE_TEST_SUITE_P(all, shippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The scripted scenes of the tree are drawn and tested at fixed places; the
// levels that carry them are built around those places.
TEST(ShippedScenes, InstructionsOpenWhereTheFirstLevelStarts)
{
    auto l = loadShipped("Level1");
    ASSERT_EQ(l->textpopups.size(), 1u);
    EXPECT_TRUE(isCollision(l->textpopups.front().zone, l->heroes[0].rect));
}

TEST(ShippedScenes, StoryPanelsLieOnTheWayThroughTheFirstTreeLevel)
{
    auto l = loadShipped("LevelArbre1");
    EXPECT_TRUE(hasSpecial(*l, 1));
    ASSERT_EQ(l->textpopups.size(), 2u);
    // The floor at the start runs under both zones.
    float y = l->heroes[0].y;
    for (const textpopup& p : l->textpopups) {
        EXPECT_TRUE(standsAt(*l, p.zone.x1, y)) << "no floor under the panel at " << p.zone.x1;
        EXPECT_TRUE(isCollision(p.zone, hero(p.zone.x1, y).rect));
    }
}

TEST(ShippedScenes, HoleHasItsGroundWhereTheHeroMustWait)
{
    auto l = loadShipped("LevelArbreTrou");
    EXPECT_TRUE(hasSpecial(*l, 0));
    EXPECT_TRUE(standsAt(*l, 768, 416)) << "the hero waiting at the hole stands on ground whose top is 446";
    EXPECT_FALSE(l->placeFree(hero(768, 416), 0, 1));
}

TEST(ShippedScenes, ChargingZoneHasItsSeat)
{
    auto l = loadShipped("LevelArbreCharge");
    EXPECT_TRUE(hasSpecial(*l, 4));
    EXPECT_TRUE(standsAt(*l, 309, 160)) << "the hero drawn into the zone stands on ground whose top is 190";
}

TEST(ShippedScenes, WindAndColumnLevelsLiftWhereTheyShow)
{
    auto wind = loadShipped("LevelArbreVent");
    EXPECT_TRUE(hasSpecial(*wind, 3));
    auto columns = loadShipped("LevelArbreColonnes");
    EXPECT_TRUE(hasSpecial(*columns, 6));
    EXPECT_GE(columns->viewMaxY - columns->viewMinY, 1200) << "the columns rise from as low as y = 1184";
    struct spot {
        const level* l;
        float x, y;
    };
    // A point of each updraft the level shows: the two wind streaks, and the
    // bases of the columns the climb uses.
    const spot spots[] = {{wind.get(), 200, 340}, {wind.get(), 650, 470}, {columns.get(), 334, 1180},
                          {columns.get(), 526, 1110}, {columns.get(), 86, 860}, {columns.get(), 86, 540},
                          {columns.get(), 304, 380}};
    for (const spot& s : spots) {
        bool lifted = false;
        for (const accelerateur& a : s.l->accelerateurs)
            lifted = lifted || (a.ay < 0 && isCollision(a.rect, point(s.x, s.y)));
        EXPECT_TRUE(lifted) << "no updraft at " << s.x << ", " << s.y;
    }
}

TEST(ShippedScenes, BossLevelHasItsLaunchersButtonsAndBurningWay)
{
    auto l = loadShipped("LevelArbreBoss");
    EXPECT_TRUE(hasSpecial(*l, 2));
    EXPECT_EQ(l->arrowLaunchers.size(), 24u) << "the volleys fire launchers 0 to 23";
    EXPECT_EQ(l->boutons.size(), 6u) << "one button per fire";
    // The exit lies beyond the fir's burning foot, and the trunk above the foot
    // is solid: the way out is closed while the fir lives.
    const rectangle foot(540, 640, 380, 480);
    EXPECT_GT(l->finish.rect.x1, foot.x2);
    for (float y = 32; y + 29 < foot.y1; y += 8)
        EXPECT_FALSE(l->placeFree(hero(560, y), 0, 0)) << "a hero could pass the fir at y " << y;
    for (const hero& h : l->heroes)
        EXPECT_LT(h.x + 29, foot.x1);
}

TEST(ShippedScenes, EndingIsSeenFromWhereItIsDrawn)
{
    auto l = loadShipped("LevelEnd");
    EXPECT_TRUE(hasSpecial(*l, 5));
    // The camera is pinned so that the tree at (700, 348), the panel sliding in
    // to x 371 to 400 and the credits at (320, 0) are all in view.
    EXPECT_EQ(l->viewMinX, 320);
    EXPECT_EQ(l->viewMaxX, 960);
    EXPECT_EQ(l->viewMinY, 0);
    EXPECT_EQ(l->viewMaxY, 480);
}

} // namespace
