// On a window that shows one level pixel per window pixel, the game draws
// smoothed pictures moved by whole pixels unsmoothed, tiles a background as one
// repeating rectangle and leaves the background out under the opaque cells of
// the scenery drawn over it. Each must light exactly the pixels the plain
// drawing lights, on every camera and scenery place, and the game must fall
// back to the plain way where the view sits between pixels. Runs under
// xvfb-run.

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
        makeScenery(scenery);
    }
    static picture tile, sprite, scenery;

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
        const opaqueCells* opaque = opaqueCellsOf(*scenery.texture());
        EXPECT_NE(opaque, nullptr);
        hiddenCells cells;
        if (opaque) {
            cells.left = int(c.sceneryX);
            cells.top = int(c.sceneryY);
            cells.size = opaqueCells::size;
            cells.columns = opaque->columns;
            cells.rows = opaque->rows;
            cells.right = cells.left + opaque->picture.x;
            cells.bottom = cells.top + opaque->picture.y;
            cells.hidden = &opaque->opaque;
        }
        sf::Sprite background;
        setImage(background, tile);
        {
            spriteBatch batch;
            tileBackground(background, 24, c.cameraX, c.cameraY, batch, opaque ? &cells : nullptr);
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
};

picture ExactDrawing::tile, ExactDrawing::sprite, ExactDrawing::scenery;

TEST_P(ExactDrawing, LightsThePixelsOfThePlainDrawing)
{
    const sceneCase c = GetParam();
    auto [plain, plainCalls] = draw(c, true);
    auto [game, gameCalls] = draw(c, false);
    long differing = 0;
    sf::Vector2u first;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (plain.getPixel(x, y) != game.getPixel(x, y) && differing++ == 0)
                first = sf::Vector2u(x, y);
    EXPECT_EQ(differing, 0) << "first at (" << first.x << ", " << first.y << ")";
    // The background is one repeating rectangle, not hundreds of tiles.
    EXPECT_LT(gameCalls, plainCalls / 10);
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
