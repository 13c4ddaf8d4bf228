// The renderer's warm-up draws behind the splash and must leave nothing of
// itself on the window. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(WarmUp, LeavesTheWindowBlack)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    initRessource();
    screen.clear(sf::Color::White);
    warmUpDrawing();
    sf::RenderWindow* window = screen.renderWindow();
    ASSERT_NE(window, nullptr);
    sf::Texture texture;
    ASSERT_TRUE(texture.create(window->getSize().x, window->getSize().y));
    texture.update(*window);
    sf::Image shot = texture.copyToImage();
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            EXPECT_EQ(shot.getPixel(x, y), sf::Color::Black) << x << "," << y;
    // Every picture was drawn once per blend, with the plain shapes besides.
    EXPECT_GT(screen.drawCalls(), 2u * 60u);
}

} // namespace
