// The shipped levels can be read by eye: in the Workshop every wall, floor and
// ledge is an undrawn solid under the steel plating, so the only drawn block
// tiles are blocks that move; every pressure plate has its picture and only
// plates do; creepers stand on their floors; no front scenery hides an exit;
// the hole's level shrinks the hero into the hole; the boss's buttons glow
// once they count as lit.

#include "content/niveau.h"
#include "geometry/collision.h"
#include "support_gameTexts.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string levelDir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/";

using line = std::vector<std::string>;

std::vector<line> levelLines(const std::string& name)
{
    std::ifstream in(levelDir + name);
    std::vector<line> lines;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        line l;
        for (std::string w; words >> w;)
            l.push_back(w);
        lines.push_back(l);
    }
    return lines;
}

std::vector<int> numbers(const line& l)
{
    std::vector<int> n;
    for (std::size_t i = 1; i < l.size(); ++i)
        n.push_back(std::atoi(l[i].c_str()));
    return n;
}

std::vector<std::string> shippedLevels()
{
    bool opened = false;
    return readLines(levelDir + "LevelList", opened);
}

// The Workshop: the levels whose only scripted event, if any, is the wind.
bool isWorkshop(const std::vector<line>& lines)
{
    for (const line& l : lines)
        if (l.size() >= 2 && l[0] == "special" && l[1] != "3")
            return false;
    return true;
}

std::vector<std::string> workshopLevels()
{
    std::vector<std::string> names;
    for (const std::string& name : shippedLevels())
        if (isWorkshop(levelLines(name)))
            names.push_back(name);
    return names;
}

std::unique_ptr<level> loadShipped(const std::string& name)
{
    useHeadlessScreen();
    auto l = std::make_unique<level>();
    l->loadFromFile(levelDir + name);
    return l;
}

using cell = std::pair<int, int>;

// The plating pictures by decor type, and their sizes.
const std::map<int, std::pair<int, int>> plating = {{3, {32, 128}}, {4, {64, 32}}, {5, {96, 32}}, {7, {32, 64}}};
const int eyeType = 10;

class workshopLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(workshopLevel, WallsAreUndrawnSolidsUnderSteelPlating)
{
    std::set<cell> solid, plated;
    for (const line& l : levelLines(GetParam())) {
        if (l.empty())
            continue;
        std::vector<int> n = numbers(l);
        EXPECT_NE(l[0], "b") << "a drawn wall looks like a block that moves: use nd, then tools/dress/dress-levels.py";
        if (l[0] == "nd" && n.size() == 4) {
            EXPECT_TRUE(n[0] % 32 == 0 && n[1] % 32 == 0 && n[2] % 32 == 0 && n[3] % 32 == 0)
                << "a solid off the 32-pixel grid cannot be plated: nd " << n[0] << " " << n[1];
            for (int x = n[0]; x < n[0] + n[2]; x += 32)
                for (int y = n[1]; y < n[1] + n[3]; y += 32)
                    solid.insert({x, y});
        }
        if (l[0] == "d0" && n.size() == 3 && plating.count(n[2])) {
            std::pair<int, int> size = plating.at(n[2]);
            for (int x = n[0]; x < n[0] + size.first; x += 32)
                for (int y = n[1]; y < n[1] + size.second; y += 32)
                    plated.insert({x, y});
        }
    }
    for (const cell& c : solid)
        EXPECT_TRUE(plated.count(c)) << "solid without plating at " << c.first << ", " << c.second;
    for (const cell& c : plated)
        EXPECT_TRUE(solid.count(c)) << "plating over open space at " << c.first << ", " << c.second;
}

TEST_P(workshopLevel, EveryPlateHasItsPictureAndOnlyPlatesDo)
{
    // The picture's plate is its bottom 8 rows, set over the zone's bottom,
    // centred on the zone.
    std::multiset<cell> expected, drawn;
    for (const line& l : levelLines(GetParam())) {
        std::vector<int> n = numbers(l);
        if (!l.empty() && l[0] == "detector" && n.size() == 4)
            expected.insert({n[0] + n[2] / 2 - 32, n[1] + n[3] - 40});
        if (!l.empty() && (l[0] == "d0" || l[0] == "d1") && n.size() == 3 && n[2] == eyeType)
            drawn.insert({n[0], n[1]});
    }
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(all, workshopLevel, ::testing::ValuesIn(workshopLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class anyLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(anyLevel, CreepersStandOnTheirFloors)
{
    // A creeper's (x, y) is its feet: the pixel under them is solid, and the
    // point it looks ahead at, at its own height, is free (or it never walks).
    auto l = loadShipped(GetParam());
    for (const creeper& c : l->creepers) {
        EXPECT_TRUE(l->collisionWithAllBlock(point(c.x, c.y + 1))) << "creeper at " << c.x << ", " << c.y << " hovers";
        EXPECT_FALSE(l->collisionWithAllBlock(point(c.x, c.y))) << "creeper at " << c.x << ", " << c.y << " is sunk";
    }
}

// The front scenery pictures the levels use, by decor type.
const std::map<int, std::string> frontPictures = {
    {14, "img/img_couchetrou.png"},          {15, "img/decors/arbreDecorsFront.png"},
    {18, "img/decors/arbreDecors2Front.png"}, {22, "img/decors/arbreDecors4Front.png"},
    {24, "img/decors/arbreDecors5Front.png"}, {26, "img/decors/arbreDecors6Front.png"},
    {28, "img/decors/endFront.png"},
};

TEST_P(anyLevel, NoFrontSceneryHidesTheExit)
{
    auto l = loadShipped(GetParam());
    const rectangle& exit = l->finish.rect;
    for (const line& words : levelLines(GetParam())) {
        std::vector<int> n = numbers(words);
        if (words.empty() || words[0] != "d1" || n.size() != 3)
            continue;
        ASSERT_TRUE(frontPictures.count(n[2])) << "front decor type " << n[2] << ": add its picture to this test";
        sf::Image img;
        ASSERT_TRUE(img.loadFromFile(std::string(PELLOMIR_GAME_DIR) + "/" + frontPictures.at(n[2])));
        double alpha = 0;
        int pixels = 0;
        for (int y = int(exit.y1); y <= int(exit.y2); ++y)
            for (int x = int(exit.x1); x <= int(exit.x2); ++x) {
                int px = x - n[0], py = y - n[1];
                ++pixels;
                if (px >= 0 && py >= 0 && px < int(img.getSize().x) && py < int(img.getSize().y))
                    alpha += img.getPixel(unsigned(px), unsigned(py)).a / 255.0;
            }
        EXPECT_LT(alpha / pixels, 0.05) << frontPictures.at(n[2]) << " covers the exit";
    }
}

INSTANTIATE_TEST_SUITE_P(all, anyLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(StoryLook, TheHoleShrinksTheHeroAfterTheEntranceHasDoneSo)
{
    // Both events set the first hero's scale every frame; the hole's must
    // come last or the entrance puts the hero back to full size.
    auto l = loadShipped("LevelArbreTrou");
    std::vector<int> order;
    for (const special& s : l->specials)
        order.push_back(s.type);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST(StoryLook, BossButtonsGlowOnTheirLastPosition)
{
    // A button counts as lit at value positions - 1 and is drawn with the
    // picture of that value: the boss's two-position buttons glow at once,
    // with the same picture as a four-position button's last state.
    auto l = loadShipped("LevelArbreBoss");
    sf::Image last, lit;
    ASSERT_TRUE(last.loadFromFile(std::string(PELLOMIR_GAME_DIR) + "/img/img_button2.png"));
    ASSERT_TRUE(lit.loadFromFile(std::string(PELLOMIR_GAME_DIR) + "/img/img_button4.png"));
    for (const bouton& b : l->boutons)
        EXPECT_EQ(b.positions, 2);
    ASSERT_EQ(last.getSize(), lit.getSize());
    for (unsigned y = 0; y < lit.getSize().y; ++y)
        for (unsigned x = 0; x < lit.getSize().x; ++x)
            EXPECT_EQ(last.getPixel(x, y).toInteger(), lit.getPixel(x, y).toInteger()) << x << ", " << y;
}

} // namespace
