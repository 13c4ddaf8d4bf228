// The picture keeps its proportions in a window of any size, and a mouse
// position in the window lands where it would at 640 x 480.

#include "platform/gameWindow.h"
#include "platform/letterbox.h"
#include "support_headless.h"

#include <gtest/gtest.h>

// Each row gives a window size and the rectangle the 640 x 480 picture should fill. At 1280 x 720
// the height limits the scale to 1.5, so the picture is 960 x 720 and the spare 320 pixels split
// into two bars of 160.
TEST(Letterbox, LargestPictureThatFitsCentredBetweenBars)
{
    const sf::Vector2u picture(640, 480);
    struct row {
        unsigned w, h;
        sf::IntRect shown;
    };
    // The small and lopsided windows pin the rounding: 641 wide leaves one spare pixel, and half
    // of it rounds down to a left edge of 0. The picture never shrinks below 1 x 1, even in a 0 x
    // 0 window.
    const row rows[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1280, 720, {160, 0, 960, 720}},   // bars left and right
        {1920, 1080, {240, 0, 1440, 1080}},
        {640, 720, {0, 120, 640, 480}},    // bars above and below
        {641, 480, {0, 0, 640, 480}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},
        {10000, 10000, {0, 1250, 10000, 7500}},
        {10000, 1, {4999, 0, 1, 1}},
    };
    for (const row& r : rows) {
        sf::IntRect got = letterbox(sf::Vector2u(r.w, r.h), picture);
        EXPECT_EQ(got, r.shown) << r.w << "x" << r.h;
    }
}

TEST(Letterbox, WindowPixelsMapBackToPicturePixels)
{
    const sf::Vector2u picture(640, 480);
    struct row {
        unsigned w, h;
        int px, py;
        int x, y;
    };
    // Mapping back subtracts the bar, then divides by the scale and drops the fraction: at 1280 x
    // 720, 1119 becomes (1119 - 160) / 1.5 = 639. On the left bar, 100 gives -40, so the result is
    // not clamped to the picture.
    const row rows[] = {
        {640, 480, 0, 0, 0, 0},
        {640, 480, 639, 479, 639, 479},
        {1280, 960, 641, 301, 320, 150},
        {1280, 720, 160, 0, 0, 0},
        {1280, 720, 1119, 719, 639, 479},
        {1280, 720, 640, 360, 320, 240},
        {1280, 720, 100, 360, -40, 240}, // on the left bar: outside the picture
        {1, 1, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {10000, 10000, 5000, 5000, 320, 240},
    };
    for (const row& r : rows) {
        sf::Vector2i got = windowToPicture(sf::Vector2i(r.px, r.py), sf::Vector2u(r.w, r.h), picture);
        EXPECT_EQ(got, sf::Vector2i(r.x, r.y)) << r.w << "x" << r.h << " at " << r.px << "," << r.py;
    }
}

TEST(Letterbox, TheWindowHandsOutMousePositionsInPicturePixels)
{
    reopenHeadlessScreen();
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size.width = 1280;
    resized.size.height = 720;
    screen.pushEvent(resized);
    sf::Event move;
    move.type = sf::Event::MouseMoved;
    move.mouseMove.x = 1119;
    move.mouseMove.y = 360;
    screen.pushEvent(move);
    sf::Event press;
    press.type = sf::Event::MouseButtonPressed;
    press.mouseButton.button = sf::Mouse::Left;
    press.mouseButton.x = 640;
    press.mouseButton.y = 0;
    screen.pushEvent(press);

    sf::Event event;
    // The resize is queued first because the later positions are mapped with the new size: x 640
    // becomes (640 - 160) / 1.5 = 320.
    ASSERT_TRUE(screen.pollEvent(event));
    EXPECT_EQ(screen.getSize(), sf::Vector2u(1280, 720));
    ASSERT_TRUE(screen.pollEvent(event));
    EXPECT_EQ(event.mouseMove.x, 639);
    EXPECT_EQ(event.mouseMove.y, 240);
    ASSERT_TRUE(screen.pollEvent(event));
    EXPECT_EQ(event.mouseButton.x, 320);
    EXPECT_EQ(event.mouseButton.y, 0);
    reopenHeadlessScreen();
}

TEST(Letterbox, F11SwitchesFullscreenOnEveryScreenAndIsNotPassedOn)
{
    reopenHeadlessScreen();
    std::vector<bool> told;
    screen.onFullscreenSwitched = [&told](bool on) { told.push_back(on); };
    bool before = screen.fullscreen();
    sf::Event f11;
    f11.type = sf::Event::KeyPressed;
    f11.key = sf::Event::KeyEvent{sf::Keyboard::F11, false, false, false, false};
    screen.pushEvent(f11);
    screen.pushEvent(f11);
    screen.pushEvent(f11);
    sf::Event event;
    // A single poll works through all three presses, switching each time, and still returns false.
    EXPECT_FALSE(screen.pollEvent(event)) << "F11 reached a screen";
    EXPECT_EQ(told, (std::vector<bool>{!before, before, !before}));
    EXPECT_EQ(screen.fullscreen(), !before);
    // The callback holds a reference to the local vector, so it must be gone before the test
    // returns.
    screen.onFullscreenSwitched = nullptr;
    screen.setFullscreen(before);
}
