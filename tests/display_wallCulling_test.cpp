// Drawing leaves out the walls outside the view: thousands of walls of every
// kind (single tiles, tiled, stretched, undrawn, zero and negative sizes, a
// floor wider than the view) seen from many places, turned and zoomed views
// among them, give the same pixels as drawing every wall plainly, and ask
// for far fewer draws. Runs under xvfb-run.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>

namespace {

std::string manyWalls()
{
    std::ostringstream text;
    // The floor runs from x -200 to 4200, so a 640-wide view in its middle holds neither end: a
    // check of wall corners alone would drop it.
    text << "v 0 0 4000 3000\nb -200 1500 4400 64\n";
    const char* kinds[] = {"b %d %d 32 32",  "b %d %d 64 96",  "b %d %d 40 50", "b %d %d 33 200",
                           "nd %d %d 32 32", "b %d %d 0 32",   "b %d %d -40 32", "b %d %d 96 32",
                           "b %d %d 31 31",  "b %d %d 320 64"};
    int n = 0;
    // 59 rows of 88 walls give 5192 lines besides the floor. As 88 leaves 8 when divided by 10,
    // each row starts 8 kinds further on, so a column does not repeat one kind.
    for (int y = -100; y < 3000; y += 53)
        for (int x = -100; x < 4000; x += 47, ++n) {
            char line[64];
            std::snprintf(line, sizeof line, kinds[n % 10], x, y);
            text << line << "\n";
        }
    return text.str();
}

class WallCulling : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        initRessource();
    }
};

// Draws the scene once from the view and returns the window's pixels; draws receives only the
// calls made by drawScene, as the difference of a running count. Plain drawing is switched off
// again before returning, since screen is shared.
sf::Image drawnFrom(level& scene, const sf::View& view, bool plain, std::size_t& draws)
{
    screen.setPlainDrawing(plain);
    screen.clear(sf::Color::Black);
    screen.setView(view);
    std::size_t before = screen.drawCalls();
    scene.drawScene();
    draws = screen.drawCalls() - before;
    sf::RenderWindow* window = screen.renderWindow();
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    // Read before display(): after the swap the back buffer's contents are undefined.
    texture.update(*window);
    screen.display();
    screen.setPlainDrawing(false);
    return texture.copyToImage();
}

TEST_F(WallCulling, TheWallsLeftOutLightNoPixel)
{
    level scene;
    scene.loadFromText(manyWalls());
    ASSERT_GT(scene.blocks.size(), 5000u);
    struct place {
        float x, y, width, turn;
    };
    // A turned view reaches further than its own size: 640 by 480 turned by 30 degrees spans about
    // 794 by 736, so walls in that wider box may still show.
    const place places[] = {{320, 240, 640, 0},   {2000, 1500, 640, 0}, {2013.5f, 1517.25f, 640, 0},
                            {-300, -200, 640, 0}, {3900, 2950, 640, 0}, {1000, 1000, 1280, 0},
                            {1500, 800, 320, 0},  {2000, 1500, 640, 30}, {1200, 2000, 900, 135}};
    for (const place& p : places) {
        sf::View view(sf::Vector2f(p.x, p.y), sf::Vector2f(p.width, p.width * 0.75f));
        view.setRotation(p.turn);
        std::size_t plainDraws = 0, culledDraws = 0;
        sf::Image plain = drawnFrom(scene, view, true, plainDraws);
        sf::Image culled = drawnFrom(scene, view, false, culledDraws);
        ASSERT_EQ(plain.getSize(), culled.getSize());
        long differing = 0;
        for (unsigned y = 0; y < plain.getSize().y; ++y)
            for (unsigned x = 0; x < plain.getSize().x; ++x)
                differing += plain.getPixel(x, y) != culled.getPixel(x, y);
        EXPECT_EQ(differing, 0) << "view at " << p.x << ", " << p.y << " width " << p.width << " turn " << p.turn;
        // Equal pixels alone would also pass if no wall were left out; the smaller count shows
        // that some were.
        EXPECT_LT(culledDraws, plainDraws) << "view at " << p.x << ", " << p.y;
    }
    screen.setView(screen.getDefaultView());
}

} // namespace
