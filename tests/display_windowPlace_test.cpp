// Where a new window opens on the desktop: in its middle, for the front end's
// fixed window and the levels' resizable one, and again when F11 goes back
// from fullscreen; fullscreen covers the desktop from its corner. The display
// tests' X server has no window manager, so the window stays where the game
// puts it. Runs under xvfb-run.

#include "platform/gameWindow.h"

#include <gtest/gtest.h>

namespace {

// The window's top left corner is in the middle of the desktop for its size.
::testing::AssertionResult inTheMiddle(const sf::RenderWindow& window)
{
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    sf::Vector2i at = window.getPosition();
    sf::Vector2u size = window.getSize();
    int x = (int(desktop.width) - int(size.x)) / 2, y = (int(desktop.height) - int(size.y)) / 2;
    if (at.x == x && at.y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window is at " << at.x << "," << at.y << ", the middle is " << x
                                         << "," << y;
}

} // namespace

TEST(WindowPlace, NewWindowsOpenInTheMiddleOfTheDesktop)
{
    const sf::Uint32 styles[] = {sf::Style::Titlebar | sf::Style::Close,
                                 sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close};
    for (sf::Uint32 style : styles) {
        openGameWindow(style);
        ASSERT_NE(screen.renderWindow(), nullptr);
        EXPECT_EQ(screen.renderWindow()->getSize(), sf::Vector2u(640, 480));
        EXPECT_TRUE(inTheMiddle(*screen.renderWindow())) << style;
    }
}

TEST(WindowPlace, FullscreenCoversTheDesktopAndTheWindowComesBackInTheMiddle)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    screen.setFullscreen(true);
    sf::RenderWindow* window = screen.renderWindow();
    ASSERT_NE(window, nullptr);
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(window->getPosition(), sf::Vector2i(0, 0));
    EXPECT_EQ(window->getSize(), sf::Vector2u(desktop.width, desktop.height));
    screen.setFullscreen(false);
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    EXPECT_TRUE(inTheMiddle(*window));
}
