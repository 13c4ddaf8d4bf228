// Pixel probes on real frames: what level::draw puts on the screen lies where
// it belongs, in the colours it should have. Runs under xvfb-run.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/spriteBatch.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A solid picture written to a temporary file and loaded, as the art would be.
void makePicture(picture& image, unsigned w, unsigned h, sf::Color colour)
{
    sf::Image pixels;
    pixels.create(w, h, colour);
    std::string path = writeTempFile("", "picture") + ".png";
    ASSERT_TRUE(pixels.saveToFile(path));
    ASSERT_TRUE(image.loadFromFile(path));
}

class DisplayRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        makePicture(img_background, 24, 24, sf::Color::Black);
        makePicture(img_block1, 32, 32, sf::Color(255, 0, 0));
        makePicture(img_block2, 32, 32, sf::Color(0, 255, 0));
        makePicture(img_block3, 32, 32, sf::Color(0, 0, 255));
        makePicture(img_hero_left, 30, 30, sf::Color::White);
        makePicture(img_hero_right, 30, 30, sf::Color::White);
        makePicture(img_coeur, 8, 8, sf::Color(255, 0, 255));
        for (int i = 0; i < 4; ++i)
            makePicture(img_button[i], 16, 16, sf::Color(10 + 60 * i, 100, 100));
        makePicture(img_particule_etincelles, 6, 6, sf::Color(255, 255, 255, 128));
        makePicture(img_particule_fire, 16, 16, sf::Color(200, 100, 50, 200));
    }

    std::unique_ptr<level> load(const std::string& text)
    {
        auto scene = std::make_unique<level>();
        scene->loadFromText(text);
        return scene;
    }

    // The frame drawn so far, read back from the window.
    sf::Image frame()
    {
        sf::Texture texture;
        texture.create(640, 480);
        texture.update(*screen.renderWindow());
        return texture.copyToImage();
    }
};

TEST_F(DisplayRenderTest, TiledBlockShowsTheImageCycleAtItsPlace)
{
    // The region is one view, so the camera is pinned at (320, 240) and
    // level pixels are window pixels.
    auto scene = load("v 0 0 640 480\nh 500 300\nb 64 64 96 64\n");
    scene->draw();
    sf::Image shot = frame();
    screen.display();
    const sf::Color red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    const sf::Color expected[3][2] = {{red, green}, {blue, blue}, {red, green}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(shot.getPixel(64 + 32 * i + 16, 64 + 32 * k + 16), expected[i][k]) << "tile " << i << "," << k;
            // The tile's corners are its own.
            EXPECT_EQ(shot.getPixel(64 + 32 * i, 64 + 32 * k), expected[i][k]);
            EXPECT_EQ(shot.getPixel(64 + 32 * i + 31, 64 + 32 * k + 31), expected[i][k]);
        }
    EXPECT_EQ(shot.getPixel(63, 80), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(160, 80), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(100, 128), sf::Color::Black);
}

TEST_F(DisplayRenderTest, HugeTiledBlockShowsTheTilesOfItsGrid)
{
    // Camera pinned at (10000320, 10000240): the window shows level pixels
    // from (10000000, 10000000) on, tiles 312500 on in both directions.
    auto scene = load("v 10000000 10000000 10000640 10000480\nt 0 0 1 1 0 0\nh 10000600 10000440\n"
                      "b 0 0 100000000 100000000\n");
    scene->draw();
    sf::Image shot = frame();
    screen.display();
    const long long tilesY = 100000000 / 32;
    for (long long i = 312500; i < 312503; ++i)
        for (long long k = 312500; k < 312502; ++k) {
            long long n = i * tilesY + k;
            sf::Color expected = n % 4 == 0 ? sf::Color(255, 0, 0) : n % 4 == 1 ? sf::Color(0, 255, 0) : sf::Color(0, 0, 255);
            unsigned px = unsigned(32 * (i - 312500) + 16), py = unsigned(32 * (k - 312500) + 16);
            EXPECT_EQ(shot.getPixel(px, py), expected) << "tile " << i << "," << k;
        }
}

TEST_F(DisplayRenderTest, BeamAddsUpToBrightRedAlongItsCore)
{
    auto scene = load("v 0 0 640 480\nh 560 400\nl 100 300 0 100 350 0 0\n");
    scene->draw();
    sf::Image shot = frame();
    screen.display();
    // Four lines of (50, 0, 0) added where they all overlap.
    int brightest = 0;
    for (unsigned y = 296; y <= 304; ++y)
        brightest = std::max<int>(brightest, shot.getPixel(300, y).r);
    EXPECT_EQ(brightest, 200);
    EXPECT_EQ(shot.getPixel(300, 300).g, 0);
    // Its edges stay dim, and away from it nothing is lit.
    EXPECT_LT(shot.getPixel(300, 302).r, 200);
    EXPECT_EQ(shot.getPixel(300, 290), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(300, 250), sf::Color::Black);
}

TEST_F(DisplayRenderTest, HeroNotUnderControlIsTinted)
{
    auto scene = load("v 0 0 640 480\nh 100 100\nh 200 100\n");
    scene->draw();
    sf::Image shot = frame();
    screen.display();
    EXPECT_EQ(shot.getPixel(115, 115), sf::Color::White);
    EXPECT_EQ(shot.getPixel(215, 115), sf::Color(200, 200, 100));
    // Hearts along the bottom left: 7 of them, 16 pixels apart from x 16.
    for (int j = 1; j <= 7; ++j)
        EXPECT_EQ(shot.getPixel(unsigned(16 * j + 2), 462), sf::Color(255, 0, 255)) << "heart " << j;
    EXPECT_EQ(shot.getPixel(16 * 8 + 2, 462), sf::Color::Black);
}

TEST_F(DisplayRenderTest, ButtonBeyondItsPicturesShowsTheLast)
{
    auto scene = load("v 0 0 640 480\nh 500 300\nbouton 200 200 9\nbouton 300 200 4\n");
    scene->boutons.front().value = 7;
    scene->boutons.back().value = 1;
    scene->draw();
    sf::Image shot = frame();
    screen.display();
    // The picture's top-left lies on the button box's top-left (x - 4, y - 4).
    EXPECT_EQ(shot.getPixel(196, 196), sf::Color(190, 100, 100));
    EXPECT_EQ(shot.getPixel(296, 196), sf::Color(70, 100, 100));
    EXPECT_EQ(shot.getPixel(195, 196), sf::Color::Black);
}

TEST_F(DisplayRenderTest, BatchedSpritesGiveTheSamePixelsAsSingleDraws)
{
    // Overlapping sprites of two pictures and both blend modes, turned, scaled
    // and tinted, as particles are.
    std::vector<std::pair<sf::Sprite, sf::BlendMode>> sprites;
    for (int i = 0; i < 60; ++i) {
        sf::Sprite s;
        setImage(s, i % 7 < 4 ? img_particule_etincelles : img_particule_fire);
        s.setOrigin(3.f, 3.f);
        s.setPosition(100.f + float(i * 7 % 200) + 0.3f * float(i), 100.f + float(i * 13 % 150));
        s.setRotation(float(i * 23));
        s.setScale(1.f + float(i % 3), 1.f + float(i % 2));
        s.setColor(sf::Color(40 * (i % 6), 255 - 3 * i, 80, sf::Uint8(100 + i)));
        sprites.emplace_back(s, i % 5 < 3 ? sf::BlendAdd : sf::BlendAlpha);
    }
    screen.setView(screen.getDefaultView());
    screen.clear();
    for (auto& [s, blend] : sprites)
        screen.draw(s, sf::RenderStates(blend));
    sf::Image single = frame();
    screen.display();

    screen.clear();
    {
        spriteBatch batch;
        for (auto& [s, blend] : sprites)
            batch.add(s, blend);
    }
    sf::Image batched = frame();
    screen.display();
    int differing = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            differing += single.getPixel(x, y) != batched.getPixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
