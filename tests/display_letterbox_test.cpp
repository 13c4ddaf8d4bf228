// The picture at a window size other than 640 x 480: drawn at the largest
// 4:3 size between black bars, frozen frames scaled to cover the view
// exactly, and text panels opening in one frame standing over the scene.
// Runs under xvfb-run.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/textPanel.h"
#include "simulation/textPanelHook.h"
#include "support_scripted.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class Letterboxed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (chdir(PELLOMIR_GAME_DIR) == 0)
            initRessource();
    }
    void SetUp() override
    {
        openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
        ASSERT_NE(screen.renderWindow(), nullptr);
        screen.renderWindow()->setSize(sf::Vector2u(1280, 720));
        // The window learns its new size from its events.
        sf::Clock waited;
        sf::Event event;
        while (screen.getSize() != sf::Vector2u(1280, 720) && waited.getElapsedTime().asSeconds() < 5)
            while (screen.pollEvent(event)) {
            }
        while (screen.pollEvent(event)) {
        }
        ASSERT_EQ(screen.getSize(), sf::Vector2u(1280, 720));
        // The GL surface takes its new size at the next displays.
        for (int i = 0; i < 3; ++i) {
            screen.clear();
            screen.display();
        }
    }
};

sf::Image windowPixels()
{
    frozenFrame frame = screen.capture();
    return frame.texture() ? frame.texture()->copyToImage() : sf::Image();
}

void fill(float x, float y, float w, float h, sf::Color colour)
{
    sf::RectangleShape r(sf::Vector2f(w, h));
    r.setPosition(x, y);
    r.setFillColor(colour);
    screen.draw(r);
}

} // namespace

TEST_F(Letterboxed, AFrozenFrameCoversTheViewExactly)
{
    // A view far from the origin, its four quarters in four colours.
    sf::View view(sf::FloatRect(0.f, 0.f, 640.f, 480.f));
    view.setCenter(1000.f, 700.f);
    screen.setView(view);
    screen.clear(sf::Color::Black);
    fill(680, 460, 320, 240, sf::Color::Red);
    fill(1000, 460, 320, 240, sf::Color::Green);
    fill(680, 700, 320, 240, sf::Color::Blue);
    fill(1000, 700, 320, 240, sf::Color::Yellow);
    frozenFrame frozen = screen.capture();
    ASSERT_NE(frozen.texture(), nullptr);
    EXPECT_EQ(frozen.area(), sf::IntRect(160, 0, 960, 720));

    screen.clear(sf::Color::Magenta);
    frozen.draw(screen);
    sf::Image shot = windowPixels();
    screen.display();
    screen.setView(screen.getDefaultView());
    struct probe {
        unsigned x, y;
        sf::Color colour;
    };
    // The picture fills x 160..1119 of the window; each quarter is 480 x 360.
    const probe probes[] = {
        {161, 1, sf::Color::Red},      {638, 358, sf::Color::Red},      {641, 1, sf::Color::Green},
        {1118, 358, sf::Color::Green}, {161, 718, sf::Color::Blue},     {1118, 718, sf::Color::Yellow},
        {100, 360, sf::Color::Magenta}, {1200, 360, sf::Color::Magenta}, // beside the picture
    };
    for (const probe& p : probes)
        EXPECT_EQ(shot.getPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(Letterboxed, TwoPanelsOpeningInOneFrameBothStandOverTheScene)
{
    setTextPanelShower(showTextPanel);
    // Two heroes, one in the zone of panel 0, one in the zone of panel 1:
    // both open in the first frame, one after the other.
    level l;
    l.loadFromText("h 322 200\nh 580 200\nb 0 448 640 32\ntextpopup 0\ntextpopup 1\n");
    // Where the first panel stands in its last frame (view x 320, y 440).
    const unsigned px = 160 + 320 * 3 / 2, py = 440 * 3 / 2;
    sf::Color firstPanelStart, firstPanelEnd, secondPanelStart;
    {
        auto press = pressSpaceEveryFrame();
        displayHook hook([&](int n) {
            // Each panel's first frame shows only its backdrop (the panel
            // starts below the view); panel 0 has one page of 11 frames.
            if (n == 1 || n == 11 || n == 12) {
                sf::Image shot = windowPixels();
                (n == 1 ? firstPanelStart : n == 11 ? firstPanelEnd : secondPanelStart) = shot.getPixel(px, py);
            }
            press(n);
        });
        l.step();
        l.draw();
        EXPECT_EQ(hook.displays(), 11 + 22); // panel 1 has two pages
    }
    screen.display();
    EXPECT_EQ(firstPanelEnd, sf::Color::White) << "the probe must lie on the first panel";
    EXPECT_EQ(secondPanelStart, firstPanelStart) << "the second panel stands over the first one";
    screen.setView(screen.getDefaultView());
}
