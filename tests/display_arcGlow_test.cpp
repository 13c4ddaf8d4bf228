// An arc's step is drawn as one call: its glow, handed over already
// multiplied by its alpha and as two rectangles per band instead of five, and
// its opaque core, with one blend that adds the first and lays the second
// over, shaded flat. It must light exactly the pixels of the plain drawing
// (the glow added and the core laid over it in two calls per step, shaded
// smoothly): on noise, so that any colour off by one or any pixel lit once
// too often or too rarely shows, on views on whole pixels, between them,
// scaled and turned. Runs under xvfb-run.

#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

struct viewCase {
    float centreX, centreY, width, height, rotation;
};

class ArcGlow : public ::testing::TestWithParam<viewCase> {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        std::mt19937 random(3);
        sf::Image pixels;
        pixels.create(1200, 1000);
        for (unsigned y = 0; y < 1000; ++y)
            for (unsigned x = 0; x < 1200; ++x)
                pixels.setPixel(x, y, sf::Color(sf::Uint8(random()), sf::Uint8(random()), sf::Uint8(random())));
        ASSERT_TRUE(noise().loadFromImage(pixels));
    }
    // Made on first use, not at program start: listing the tests must not need a display.
    static sf::Texture& noise()
    {
        static sf::Texture picture;
        return picture;
    }

    // Arcs in every direction from the view's middle, along the axes, from
    // outside the view into it, and posts right beside each other; the frame
    // and the calls it took.
    std::pair<sf::Image, std::size_t> draw(const viewCase& c, bool plain)
    {
        screen.setPlainDrawing(plain);
        sf::View view(sf::Vector2f(c.centreX, c.centreY), sf::Vector2f(c.width, c.height));
        view.setRotation(c.rotation);
        screen.setView(view);
        screen.clear(sf::Color(0, 200, 0));
        sf::Sprite under(noise());
        under.setPosition(c.centreX - 600.f, c.centreY - 500.f);
        screen.draw(under);
        screen.flush();
        std::size_t before = screen.drawCalls();

        gameSeed(12);
        level scene;
        const int x = int(c.centreX), y = int(c.centreY);
        for (int k = 0; k < 16; ++k) {
            double angle = 6.283185307179586 * k / 16;
            scene.draw_electricity(x, y, x + int(200 * std::cos(angle)), y + int(170 * std::sin(angle)));
        }
        scene.draw_electricity(x - 250, y + 100, x + 250, y + 100);
        scene.draw_electricity(x + 200, y - 200, x + 200, y + 200);
        scene.draw_electricity(x - 500, y - 400, x + 40, y + 30);
        scene.draw_electricity(x + 100, y + 50, x + 104, y + 49);
        // A shape of one colour beside one whose corners differ, gathered
        // into one call with the usual blend: that call is shaded smoothly.
        const float fx = float(x), fy = float(y);
        const sf::Color red(255, 0, 0, 200);
        const sf::Vertex shapes[6] = {{{fx - 150.f, fy - 150.f}, red},
                                      {{fx - 60.f, fy - 140.f}, red},
                                      {{fx - 140.f, fy - 60.f}, red},
                                      {{fx + 60.f, fy - 150.f}, red},
                                      {{fx + 150.f, fy - 140.f}, sf::Color(0, 255, 0, 120)},
                                      {{fx + 70.f, fy - 40.f}, sf::Color(0, 0, 255, 255)}};
        screen.draw(shapes, 3, sf::Triangles);
        screen.draw(shapes + 3, 3, sf::Triangles);
        screen.flush();
        EXPECT_GT(screen.drawCalls() - before, 0u);

        sf::Texture texture;
        texture.create(640, 480);
        texture.update(*screen.renderWindow());
        sf::Image shown = texture.copyToImage();
        screen.display();
        screen.setPlainDrawing(false);
        return {shown, screen.lastFrameCounts().calls};
    }
};

TEST_P(ArcGlow, LightsThePixelsOfTheGlowAddedAndTheCoreLaidOver)
{
    const viewCase c = GetParam();
    auto [plain, plainCalls] = draw(c, true);
    auto [game, gameCalls] = draw(c, false);
    long differing = 0;
    sf::Vector2u first;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (plain.getPixel(x, y) != game.getPixel(x, y) && differing++ == 0)
                first = sf::Vector2u(x, y);
    EXPECT_EQ(differing, 0) << "first at (" << first.x << ", " << first.y << ")";
    // Two calls for every step drawn plainly, a handful for all of them.
    EXPECT_GT(plainCalls, 200u);
    EXPECT_LT(gameCalls, 10u);
}

INSTANTIATE_TEST_SUITE_P(Views, ArcGlow,
                         ::testing::Values(viewCase{320.f, 240.f, 640.f, 480.f, 0.f},
                                           viewCase{1000.5f, 700.25f, 640.f, 480.f, 0.f},
                                           viewCase{500.f, 400.f, 517.3f, 401.9f, 0.f},
                                           viewCase{400.f, 300.f, 640.f, 480.f, 7.f}));

} // namespace
