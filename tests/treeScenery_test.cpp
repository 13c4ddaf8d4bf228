// Inside the great tree no wall is a steel tile: the tree levels' walls,
// floors and ledges are undrawn solid blocks, and each level's own back
// scenery, drawn first, paints them as wood where they stand.
#include "content/niveau.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct treeLevel {
    const char* name;
    int decorType;       // the d0 decor that shows the ground
    const char* picture; // its picture in the game folder
};

const treeLevel treeLevels[] = {
    {"LevelArbre1", 16, "img/decors/arbreDecorsBack.png"},
    {"LevelArbreVent", 19, "img/decors/arbreDecors2Back.png"},
    {"LevelArbreColonnes", 20, "img/decors/arbreDecors3Front.png"},
    {"LevelArbreTrou", 21, "img/decors/arbreDecors4Back.png"},
    {"LevelArbreBoss", 23, "img/decors/arbreDecorsBossFront.png"},
    {"LevelArbreCharge", 26, "img/decors/arbreDecors6Front.png"},
    {"LevelEnd", 29, "img/decors/endBack.png"},
};

struct box {
    int x, y, w, h;
};

struct levelText {
    std::vector<box> undrawn;      // "nd" lines
    std::vector<int> backDecors;   // types of the "d0" lines, in file order
    int decorX = 0, decorY = 0;    // place of the first "d0" line
};

levelText readLevelText(const std::string& path)
{
    levelText out;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string keyword;
        line >> keyword;
        box b{};
        int x = 0, y = 0, type = 0;
        if (keyword == "nd" && line >> b.x >> b.y >> b.w >> b.h) {
            out.undrawn.push_back(b);
        } else if (keyword == "d0" && line >> x >> y >> type) {
            if (out.backDecors.empty()) {
                out.decorX = x;
                out.decorY = y;
            }
            out.backDecors.push_back(type);
        }
    }
    return out;
}

} // namespace

TEST(TreeScenery, GroundIsPaintedWhereTheUndrawnBlocksStand)
{
    useHeadlessScreen();
    const std::string levelDir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/";
    for (const treeLevel& t : treeLevels) {
        SCOPED_TRACE(t.name);
        level l;
        l.loadFromFile(levelDir + t.name);
        for (const block& b : l.blocks)
            EXPECT_FALSE(b.visible) << "a drawn block at " << b.rect.x1 << ", " << b.rect.y1;

        levelText text = readLevelText(levelDir + t.name);
        ASSERT_FALSE(text.backDecors.empty());
        EXPECT_EQ(text.backDecors.front(), t.decorType) << "the ground must be drawn before the other back scenery";
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(std::string(PELLOMIR_GAME_DIR) + "/" + t.picture));
        int w = int(picture.getSize().x), h = int(picture.getSize().y);
        EXPECT_LE(text.decorX, l.viewMinX);
        EXPECT_LE(text.decorY, l.viewMinY);
        EXPECT_GE(text.decorX + w, l.viewMaxX) << "the picture ends before the camera region";
        EXPECT_GE(text.decorY + h, l.viewMaxY) << "the picture ends before the camera region";

        // Every pixel of every solid box, sampled on a 3-pixel grid and
        // along its edges, is opaque wood in the picture.
        for (const box& b : text.undrawn) {
            auto opaque = [&](int x, int y) {
                int px = x - text.decorX, py = y - text.decorY;
                if (px < 0 || py < 0 || px >= w || py >= h)
                    return true; // outside the picture, beyond the camera
                return picture.getPixel(unsigned(px), unsigned(py)).a == 255;
            };
            int misses = 0;
            for (int y = b.y; y < b.y + b.h; y += (y + 3 < b.y + b.h - 1 ? 3 : 1))
                for (int x = b.x; x < b.x + b.w; x += (x + 3 < b.x + b.w - 1 ? 3 : 1))
                    misses += opaque(x, y) ? 0 : 1;
            EXPECT_EQ(misses, 0) << "box " << b.x << " " << b.y << " " << b.w << " " << b.h;
        }
    }
}
