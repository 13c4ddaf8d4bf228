// The renderer's warm-up draws behind the splash and right after a level's
// window opens: it must leave nothing of itself on the window, read none of
// the game's pictures (they are read when first needed), and go on a part at
// a time when given a small share of a frame. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void expectBlackCorner()
{
    sf::RenderWindow* window = screen.renderWindow();
    ASSERT_NE(window, nullptr);
    sf::Texture texture;
    ASSERT_TRUE(texture.create(window->getSize().x, window->getSize().y));
    texture.update(*window);
    sf::Image shot = texture.copyToImage();
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            EXPECT_EQ(shot.getPixel(x, y), sf::Color::Black) << x << "," << y;
}

TEST(WarmUp, LeavesTheWindowBlackAndReadsNoPicture)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    prepareRessource();
    screen.clear(sf::Color::White);
    warmUpDrawing();
    expectBlackCorner();
    int count = 0;
    const pictureEntry* pictures = pictureTable(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(pictures[i].image->ready()) << pictures[i].path;
}

TEST(WarmUp, GoesOnAPartAtATime)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    screen.clear(sf::Color::White);
    rendererWarmUp warmUp;
    int calls = 1;
    while (!warmUp.step(0.0) && calls < 1000)
        ++calls;
    // With no time to spare, each call draws one way only.
    EXPECT_GT(calls, 10);
    EXPECT_LT(calls, 1000);
    EXPECT_TRUE(warmUp.step(0.0));
    expectBlackCorner();
}

} // namespace
