// On a window that shows one level pixel per window pixel, the game draws
// smoothed pictures moved by whole pixels unsmoothed, tiles a background as one
// repeating rectangle, leaves out what later opaque pixels paint over and cuts
// pictures to the cells where they are not fully transparent. Each must light
// exactly the pixels the plain drawing lights, on every camera and scenery
// place, and the game must fall back to the plain way where the view sits
// between pixels. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/picture.h"
#include "rendering/sceneDraw.h"
#include "rendering/spriteBatch.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Noise, so that any texel taken from a neighbour shows.
void makeNoise(picture& image, unsigned w, unsigned h, int seed)
{
    std::srand(unsigned(seed));
    sf::Image pixels;
    pixels.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            pixels.setPixel(x, y, sf::Color(sf::Uint8(std::rand()), sf::Uint8(std::rand()), sf::Uint8(std::rand())));
    std::string path = writeTempFile("", "noise") + ".png";
    ASSERT_TRUE(pixels.saveToFile(path));
    ASSERT_TRUE(image.loadFromFile(path));
    image.setSmooth(true);
}

// A scenery of 16-pixel cells, each opaque, transparent, see-through or
// opaque but for one pixel; its size is no multiple of 16, so its last cells
// are cut short.
void makeScenery(picture& image)
{
    const unsigned w = 300, h = 262;
    std::srand(7);
    sf::Image pixels;
    pixels.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            unsigned cell = (x / 16) * 7 + (y / 16) * 3;
            sf::Uint8 alpha = cell % 4 == 0 ? 0 : (cell % 4 == 1 ? sf::Uint8(std::rand() % 255) : 255);
            if (cell % 4 == 3 && x % 16 == 5 && y % 16 == 9)
                alpha = 254;
            pixels.setPixel(x, y, sf::Color(sf::Uint8(std::rand()), sf::Uint8(std::rand()), 90, alpha));
        }
    std::string path = writeTempFile("", "scenery") + ".png";
    ASSERT_TRUE(pixels.saveToFile(path));
    ASSERT_TRUE(image.loadFromFile(path));
    image.setSmooth(true);
}

sf::Image frame()
{
    sf::Texture texture;
    texture.create(640, 480);
    texture.update(*screen.renderWindow());
    return texture.copyToImage();
}

struct sceneCase {
    int cameraX, cameraY;
    float sceneryX, sceneryY;
    float viewShift; // a view between pixels is not pixel exact
};

class ExactDrawing : public ::testing::TestWithParam<sceneCase> {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        makeNoise(tile, 24, 24, 1);
        makeNoise(sprite, 40, 30, 2);
        makeNoise(wall, 32, 32, 3);
        makeNoise(bark, 200, 200, 4);
        makeScenery(scenery);
    }
    static picture tile, sprite, wall, bark, scenery;

    // The background with the scenery's opaque cells left out, the scenery,
    // and the noise sprite on whole pixels and between them; the frame and
    // the calls it took.
    std::pair<sf::Image, std::size_t> draw(const sceneCase& c, bool plain)
    {
        screen.setPlainDrawing(plain);
        sf::View view(sf::Vector2f(float(c.cameraX) + c.viewShift, float(c.cameraY)), sf::Vector2f(640.f, 480.f));
        screen.setView(view);
        screen.clear(sf::Color(0, 200, 0));

        sf::Sprite over;
        setImage(over, scenery);
        over.setPosition(c.sceneryX, c.sceneryY);
        EXPECT_NE(cellsOf(*scenery.texture()), nullptr);
        sf::Sprite background;
        setImage(background, tile);
        {
            spriteBatch batch;
            tileBackground(background, 24, c.cameraX, c.cameraY, batch);
        }
        screen.draw(over);
        sf::Sprite noise;
        setImage(noise, sprite);
        noise.setPosition(float(c.cameraX) - 100.f, float(c.cameraY) - 50.f);
        screen.draw(noise);
        noise.move(60.5f, 0.f);
        screen.draw(noise);
        noise.move(60.f, 0.25f);
        noise.setRotation(30.f);
        screen.draw(noise);
        sf::Image shown = frame();
        screen.display();
        screen.setPlainDrawing(false);
        return {shown, screen.lastFrameCounts().calls};
    }

    // A background of a few large copies; draws that later opaque pixels
    // hide, wholly or in part, and draws
    // that only look opaque: a turned sprite under a block of walls and
    // another half under it, walls off the cells' grid, the same picture
    // twice over itself in one call, pictures tinted, nearly opaque, added,
    // multiplied, and the scenery's clear cells under each blend.
    sf::Image drawHidden(const sceneCase& c, bool plain)
    {
        screen.setPlainDrawing(plain);
        sf::View view(sf::Vector2f(float(c.cameraX) + c.viewShift, float(c.cameraY)), sf::Vector2f(640.f, 480.f));
        screen.setView(view);
        screen.clear(sf::Color(0, 200, 0));
        const float x0 = float(c.cameraX) - 320.f, y0 = float(c.cameraY) - 240.f;

        // A background of a few large copies, as the bark is.
        sf::Sprite background;
        setImage(background, bark);
        {
            spriteBatch batch;
            tileBackground(background, 200, c.cameraX, c.cameraY, batch);
        }
        sf::Sprite noise;
        setImage(noise, sprite);
        noise.setOrigin(20.f, 15.f);
        noise.setRotation(20.f);
        noise.setPosition(x0 + 70.f, y0 + 60.f); // under the block of walls
        screen.draw(noise);
        noise.setPosition(x0 + 165.f, y0 + 60.f); // half under it
        screen.draw(noise);
        noise.setRotation(0.f);
        noise.setOrigin(0.f, 0.f);

        // The scenery under three blends, clear cells and all.
        sf::Sprite over;
        setImage(over, scenery);
        over.setPosition(c.sceneryX, c.sceneryY);
        screen.draw(over);
        over.setPosition(x0 + 330.f, y0 + 17.f);
        screen.draw(over, sf::RenderStates(sf::BlendAdd));
        over.setPosition(x0 + 3.f, y0 + 200.f);
        screen.draw(over, sf::RenderStates(sf::BlendMultiply));

        // A block of walls off the grid, as the level's tiles come.
        sf::Sprite block;
        setImage(block, wall);
        {
            spriteBatch batch;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j) {
                    block.setPosition(x0 + 37.f + 32.f * float(i), y0 + 21.f + 32.f * float(j));
                    batch.add(block);
                }
        }
        // Opaque but tinted; nearly opaque; added; each over the scenery.
        block.setPosition(x0 + 340.f, y0 + 30.f);
        block.setColor(sf::Color(90, 200, 255, 255));
        screen.draw(block);
        block.setPosition(x0 + 400.f, y0 + 40.f);
        block.setColor(sf::Color(255, 255, 255, 254));
        screen.draw(block);
        block.setColor(sf::Color::White);
        block.setPosition(x0 + 20.f, y0 + 230.f);
        screen.draw(block, sf::RenderStates(sf::BlendAdd));
        // The same picture over itself in one call, and over the walls.
        noise.setPosition(x0 + 500.f, y0 + 300.f);
        screen.draw(noise);
        noise.setPosition(x0 + 509.f, y0 + 307.f);
        screen.draw(noise);
        noise.setPosition(x0 + 150.f, y0 + 70.f);
        screen.draw(noise);
        sf::Image shown = frame();
        screen.display();
        screen.setPlainDrawing(false);
        return shown;
    }
};

picture ExactDrawing::tile, ExactDrawing::sprite, ExactDrawing::wall, ExactDrawing::bark, ExactDrawing::scenery;

// The number of differing pixels, and the first one.
std::pair<long, sf::Vector2u> compare(const sf::Image& plain, const sf::Image& game)
{
    long differing = 0;
    sf::Vector2u first;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (plain.getPixel(x, y) != game.getPixel(x, y) && differing++ == 0)
                first = sf::Vector2u(x, y);
    return {differing, first};
}

TEST_P(ExactDrawing, LightsThePixelsOfThePlainDrawing)
{
    const sceneCase c = GetParam();
    auto [plain, plainCalls] = draw(c, true);
    auto [game, gameCalls] = draw(c, false);
    auto [differing, first] = compare(plain, game);
    EXPECT_EQ(differing, 0) << "first at (" << first.x << ", " << first.y << ")";
    // The background is one repeating rectangle, not hundreds of tiles.
    EXPECT_LT(gameCalls, plainCalls / 10);
}

TEST_P(ExactDrawing, LeavesOutOnlyWhatLaterPixelsHide)
{
    const sceneCase c = GetParam();
    sf::Image plain = drawHidden(c, true);
    sf::Image game = drawHidden(c, false);
    auto [differing, first] = compare(plain, game);
    EXPECT_EQ(differing, 0) << "first at (" << first.x << ", " << first.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Places, ExactDrawing,
                         ::testing::Values(sceneCase{320, 240, 0.f, 0.f, 0.f},
                                           sceneCase{-333, 517, -500.f, 400.f, 0.f},
                                           sceneCase{1001, -77, 900.f, -300.f, 0.f},
                                           sceneCase{100, 100, -250.f, -150.f, 0.f},
                                           sceneCase{5000, 3000, 4500.f, 2900.f, 0.f},
                                           sceneCase{320, 240, 17.f, 3.f, 0.5f},
                                           sceneCase{-40, 60, -300.f, -100.f, 0.5f}));

} // namespace
