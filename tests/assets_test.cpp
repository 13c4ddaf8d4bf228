// The pictures of the built game folder: every file of the picture table
// loads, and the sizes and layouts that the drawing code relies on hold.
#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string gamePath(const std::string& relative)
{
    return std::string(PELLOMIR_GAME_DIR) + "/" + relative;
}

sf::Image loadPicture(const std::string& relative)
{
    sf::Image img;
    EXPECT_TRUE(img.loadFromFile(gamePath(relative))) << relative;
    return img;
}

int alphaAt(const sf::Image& img, int x, int y)
{
    return img.getPixel(unsigned(x), unsigned(y)).a;
}

struct sizeCase {
    const char* path;
    unsigned width, height;
};

// The sizes that positions, origins, tiling and hit boxes in the game are
// built around.
const sizeCase sizeCases[] = {
    {"img/img_block.jpg", 32, 32},
    {"img/img_block1.png", 32, 32},
    {"img/img_block2.png", 32, 32},
    {"img/img_block3.png", 32, 32},
    {"img/img_block4.png", 32, 32},
    {"img/img_glass.png", 32, 32},
    {"img/img_cloneur.png", 32, 32},
    {"img/img_arrowLauncher.png", 32, 32},
    {"img/img_hero_left.png", 30, 30},
    {"img/img_hero_right.png", 30, 30},
    {"img/img_background.jpg", 24, 24},
    {"img/img_arbre_texture.png", 340, 340},
    {"img/img_miroir.png", 32, 8},
    {"img/img_pic.png", 32, 16},
    {"img/img_creeper.png", 16, 16},
    {"img/electricitySupport.png", 16, 16},
    {"img/img_coeur.png", 16, 16},
    {"img/img_button1.png", 16, 16},
    {"img/img_button2.png", 16, 16},
    {"img/img_button3.png", 16, 16},
    {"img/img_button4.png", 16, 16},
    {"img/img_particule_etincelles.png", 7, 7},
    {"img/img_particule_fire.png", 16, 16},
    {"img/img_particule_explosion.png", 32, 32},
    {"img/img_particule_pixel.png", 3, 3},
    {"img/img_particule_arrow.png", 7, 7},
    {"img/img_particule_p.png", 32, 8},
    {"img/img_sapin.png", 120, 177},
    {"img/img_accueil.png", 640, 480},
    {"img/img_credit.png", 320, 480},
    {"img/img_frenchFlag.png", 128, 64},
    {"img/img_englishFlag.png", 128, 64},
    {"img/img_deutschFlag.png", 128, 64},
    {"img/newGame.png", 300, 64},
    {"img/deleteButton.png", 24, 24},
    {"img/cadreInput.png", 320, 64},
    {"img/img_space.png", 128, 40},
    {"img/img_pipe.png", 38, 96},
    {"img/img_decorPlateforme6432.png", 64, 32},
    {"img/img_decorPlateforme9632.png", 96, 32},
    // The tree levels' back scenery paints their ground, so each covers its
    // level's camera region from (0, 0); LevelArbre1's front goes with it.
    {"img/decors/arbreDecorsBack.png", 1280, 480},
    {"img/decors/arbreDecorsFront.png", 1280, 480},
    {"img/decors/arbreDecors2Back.png", 960, 544},
    {"img/decors/arbreDecors3Front.png", 640, 1280},
    {"img/decors/arbreDecors4Back.png", 1024, 480},
    {"img/decors/arbreDecorsBossFront.png", 960, 480},
    {"img/decors/arbreDecors6Front.png", 640, 480},
    {"img/decors/endBack.png", 960, 480},
};

} // namespace

TEST(Assets, everyPictureOfTheTableExistsAndLoads)
{
    int count = 0;
    const pictureEntry* table = pictureTable(count);
    ASSERT_EQ(count, 74);
    for (int i = 0; i < count; ++i) {
        sf::Image img;
        EXPECT_TRUE(img.loadFromFile(gamePath(table[i].path))) << table[i].path;
        EXPECT_GT(img.getSize().x, 0u) << table[i].path;
    }
}

TEST(Assets, sizesTheGameReliesOn)
{
    for (const sizeCase& c : sizeCases) {
        sf::Image img = loadPicture(c.path);
        EXPECT_EQ(img.getSize().x, c.width) << c.path;
        EXPECT_EQ(img.getSize().y, c.height) << c.path;
    }
}

TEST(Assets, originsSitOnTheDrawnShapes)
{
    // The turret turns about (10, 3); the mirror's face runs along row 4 over
    // its whole length; the spike's base is at (0, 8) and it points to +x.
    sf::Image turret = loadPicture("img/img_turret.png");
    ASSERT_GE(turret.getSize().y, 7u);
    EXPECT_GT(alphaAt(turret, 10, 3), 200);
    sf::Image mirror = loadPicture("img/img_miroir.png");
    for (int x = 0; x < 32; ++x)
        EXPECT_GT(alphaAt(mirror, x, 4), 200) << "mirror column " << x;
    sf::Image spike = loadPicture("img/img_pic.png");
    EXPECT_GT(alphaAt(spike, 0, 8), 200);
    EXPECT_GT(alphaAt(spike, 30, 8), 100);
    EXPECT_LT(alphaAt(spike, 30, 1), 20);

    // The arrow's point is its origin (24, 8): ink up to it, nothing beyond.
    sf::Image arrow = loadPicture("img/img_arrow.png");
    ASSERT_GE(arrow.getSize().x, 25u);
    EXPECT_EQ(arrow.getSize().y, 16u);
    EXPECT_GT(alphaAt(arrow, 23, 8), 200);
    for (unsigned x = 26; x < arrow.getSize().x; ++x)
        for (unsigned y = 0; y < 16; ++y)
            EXPECT_LT(alphaAt(arrow, int(x), int(y)), 10) << x << "," << y;

    // The creeper stands on its origin (8, 16): feet on the bottom row, and
    // its body reaches the height of its hit line, y - 15.
    sf::Image creeper = loadPicture("img/img_creeper.png");
    int feet = 0;
    for (int x = 0; x < 16; ++x)
        feet += alphaAt(creeper, x, 15) > 200;
    EXPECT_GE(feet, 4);
    EXPECT_GT(alphaAt(creeper, 8, 3), 200);

    // The arm turns about (10, 9); the next joint is 30 pixels along +x.
    sf::Image arm = loadPicture("img/img_sapin_bras.png");
    ASSERT_GE(arm.getSize().x, 40u);
    EXPECT_GT(alphaAt(arm, 10, 9), 200);
    EXPECT_GT(alphaAt(arm, 38, 9), 100);
}

TEST(Assets, bossFirCoversItsFiresAndFoot)
{
    sf::Image fir = loadPicture("img/img_sapin.png");
    const int fx[6] = {556, 584, 611, 563, 601, 589}, fy[6] = {418, 427, 409, 390, 374, 327};
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(alphaAt(fir, fx[i] - 520, fy[i] - 303), 200) << "fire " << i;
    // Something of the tree stands in the burning zone (x 540..640, y 380..480).
    int foot = 0;
    for (int y = 380 - 303; y < int(fir.getSize().y); ++y)
        for (int x = 540 - 520; x < int(fir.getSize().x); ++x)
            foot += alphaAt(fir, x, y) > 10;
    EXPECT_GT(foot, 2000);
    // The burst makes one particle per visible pixel sampled every 3 pixels:
    // keep it in the low thousands.
    int particles = 0;
    for (unsigned y = 0; y < fir.getSize().y; y += 3)
        for (unsigned x = 0; x < fir.getSize().x; x += 3)
            particles += fir.getPixel(x, y).a > 10;
    EXPECT_GT(particles, 500);
    EXPECT_LT(particles, 4000);
}

TEST(Assets, tweezersHoldTheFigure280PixelsDown)
{
    // The figure is drawn 4 pixels right of and 280 below the tweezers' top
    // left, 25.5 wide: a jaw on each side of it.
    sf::Image tweezers = loadPicture("img/img_pincette.png");
    ASSERT_GE(tweezers.getSize().y, 295u);
    bool left = false, right = false;
    for (int y = 280; y < 296; ++y) {
        for (int x = 0; x <= 6; ++x)
            left = left || alphaAt(tweezers, x, y) > 200;
        for (int x = 27; x < int(tweezers.getSize().x); ++x)
            right = right || alphaAt(tweezers, x, y) > 200;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_GT(alphaAt(tweezers, 17, 2), 200) << "joined at the top";
}

TEST(Assets, barkTextureTilesWithoutSeam)
{
    // Across the wrap (last column to first, last row to first) the picture
    // changes no more than between neighbouring columns inside it.
    sf::Image bark = loadPicture("img/img_arbre_texture.png");
    const int n = 340;
    auto diff = [&](int x0, int y0, int x1, int y1) {
        sf::Color a = bark.getPixel(unsigned(x0), unsigned(y0)), b = bark.getPixel(unsigned(x1), unsigned(y1));
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    double inside = 0, seamX = 0, seamY = 0;
    for (int k = 0; k < n; ++k) {
        inside += diff(100, k, 101, k) + diff(k, 100, k, 101);
        seamX += diff(n - 1, k, 0, k);
        seamY += diff(k, n - 1, k, 0);
    }
    inside /= 2;
    EXPECT_LT(seamX, inside * 2 + n);
    EXPECT_LT(seamY, inside * 2 + n);
}

TEST(Assets, tintedAndAdditivePicturesAreLight)
{
    // Particles and the credits are tinted by the game: most of their ink
    // must be near white, or the tints come out dark (thin dark shadows that
    // keep letters readable are fine).
    for (const char* path : {"img/img_particule_fire.png", "img/img_particule_etincelles.png",
                             "img/img_particule_explosion.png", "img/img_particule_pixel.png",
                             "img/img_particule_p.png", "img/img_particule_line.png", "img/img_credit.png"}) {
        sf::Image img = loadPicture(path);
        long light = 0, count = 0;
        for (unsigned y = 0; y < img.getSize().y; ++y)
            for (unsigned x = 0; x < img.getSize().x; ++x) {
                sf::Color p = img.getPixel(x, y);
                if (p.a > 128) {
                    light += (p.r + p.g + p.b) / 3 > 200;
                    ++count;
                }
            }
        ASSERT_GT(count, 0) << path;
        EXPECT_GT(double(light) / double(count), 0.6) << path;
    }
}

TEST(Assets, labelsAndHintsHaveTheirPlace)
{
    // The new-game label is drawn by the game across the button's middle:
    // that part is plain.
    sf::Image button = loadPicture("img/newGame.png");
    int lo = 255, hi = 0;
    for (unsigned y = 20; y < 44; ++y)
        for (unsigned x = 50; x < 250; ++x) {
            sf::Color p = button.getPixel(x, y);
            lo = std::min(lo, int(p.r));
            hi = std::max(hi, int(p.r));
        }
    EXPECT_LT(hi - lo, 40);
    EXPECT_GT(lo, 150) << "a light face for the black label";

    // The Space hint shows only its top 35 rows inside the window.
    sf::Image space = loadPicture("img/img_space.png");
    for (unsigned y = 36; y < space.getSize().y; ++y)
        for (unsigned x = 0; x < space.getSize().x; ++x)
            EXPECT_LT(space.getPixel(x, y).a, 10) << x << "," << y;
}

TEST(Assets, generatorPaintsTheSamePicturesEveryRun)
{
    // makeart seeds its own random numbers: a second run gives the same bytes
    // as the run that filled the game folder, the tree scenery painted from
    // the shipped levels included.
    std::string makeart = std::string(PELLOMIR_TOOLS_DIR) + "/makeart/makeart";
    if (access(makeart.c_str(), X_OK) != 0)
        GTEST_SKIP() << "makeart not built";
    char dir[] = "/tmp/pellomir-art-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string out = dir;
    std::string levels = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl";
    for (const char* only : {"img_sapin", "arbreDecorsBack"}) {
        std::filesystem::create_directories(out + "/img/decors");
        std::string command = makeart + " " + out + " --levels " + levels + " --only " + only + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << only;
    }
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* name : {"img/img_sapin.png", "img/img_sapin_bras.png", "img/decors/arbreDecorsBack.png"}) {
        std::string again = bytes(out + "/" + name);
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_EQ(again, bytes(gamePath(name))) << name;
    }
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
}

// The asset makers run from the build with fixed arguments; a mistyped option
// must stop them with status 2 before they write anything.
TEST(Assets, makersRefuseOptionsTheyDoNotKnow)
{
    std::string tools = PELLOMIR_TOOLS_DIR;
    std::string makeart = tools + "/makeart/makeart", makesound = tools + "/makesound/makesound";
    if (access(makeart.c_str(), X_OK) != 0 || access(makesound.c_str(), X_OK) != 0)
        GTEST_SKIP() << "asset makers not built";
    char dir[] = "/tmp/pellomir-art-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string out = dir;
    std::string scores = std::string(PELLOMIR_SOURCE_DIR) + "/data/music";
    const std::string cases[] = {
        makeart + " " + out + " --onyl img_sapin",
        makeart + " " + out + " --only",
        makeart + " " + out + " --levels",
        makesound + " --help " + out,
        makesound + " " + scores + " --out",
    };
    for (const std::string& command : cases) {
        int status = std::system((command + " > /dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    }
    EXPECT_TRUE(std::filesystem::is_empty(out)) << "nothing is written";
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
}
