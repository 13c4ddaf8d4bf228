#include "platform/gameWindow.h"

#include "content/niveau.h"
#include "support_headless.h"

#include <gtest/gtest.h>

namespace {

// The window shows a level through the level's own view only once a "v" line
// has installed it; otherwise through its default view.
TEST(LevelView, OnlyAViewLineMakesTheCameraTheWindowsView)
{
    useHeadlessScreen();
    {
        level withView;
        withView.loadFromText("v 0 0 2000 2000\nh 900 700\nb 0 730 2000 32\n");
        withView.draw();
        EXPECT_EQ(screen.getView().getSize(), sf::Vector2f(640, 480));
        EXPECT_EQ(screen.getView().getCenter(), sf::Vector2f(float(withView.cameraX), float(withView.cameraY)));
        EXPECT_EQ(withView.cameraX, 899) << "990 / 1.1 truncates to 899";
    }
    EXPECT_EQ(screen.getView().getCenter(), screen.getDefaultView().getCenter()) << "a destroyed level gives the window back";
    level without;
    without.loadFromText("h 900 700\nb 0 730 2000 32\n");
    for (int frame = 0; frame < 3; ++frame)
        without.draw();
    EXPECT_EQ(screen.getView().getCenter(), screen.getDefaultView().getCenter());
    EXPECT_EQ(screen.getView().getSize(), screen.getDefaultView().getSize());
}

} // namespace
