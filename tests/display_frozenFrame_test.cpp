// A frozen frame (the backdrop of text panels, dialogs, the pause and the
// finish beat) holds exactly the window's pixels, as the graphics library's
// own copy of the window gives them, at any window size, and is drawn back
// the right way up. Runs under xvfb-run.

#include "platform/gameWindow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Waits until the window has taken the size (it learns it from its events)
// and the drawing surface has followed.
bool resizeWindow(sf::Vector2u size)
{
    screen.renderWindow()->setSize(size);
    sf::Clock waited;
    sf::Event event;
    while (screen.getSize() != size && waited.getElapsedTime().asSeconds() < 5)
        while (screen.pollEvent(event)) {
        }
    for (int i = 0; i < 3; ++i) {
        screen.clear();
        screen.display();
    }
    return screen.getSize() == size;
}

// What the library's copy of the window holds.
sf::Image libraryCopy()
{
    sf::RenderWindow* window = screen.renderWindow();
    sf::Texture texture;
    if (!texture.create(window->getSize().x, window->getSize().y))
        return sf::Image();
    texture.update(*window);
    return texture.copyToImage();
}

// A frame in which no two neighbouring pixels are alike: a picture of
// gradients, and translucent shapes over it.
void drawBusyFrame(const sf::Texture& gradients)
{
    screen.setView(screen.getDefaultView());
    screen.clear(sf::Color(20, 40, 60));
    screen.draw(sf::Sprite(gradients));
    sf::RectangleShape band(sf::Vector2f(500.f, 90.f));
    band.setPosition(70.f, 300.f);
    band.setFillColor(sf::Color(250, 10, 120, 97));
    screen.draw(band);
    sf::CircleShape disc(60.f);
    disc.setPosition(400.f, 40.f);
    disc.setFillColor(sf::Color(10, 250, 30, 160));
    screen.draw(disc, sf::BlendAdd);
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() && a.getSize().x > 0 &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), std::size_t(a.getSize().x) * a.getSize().y * 4) == 0;
}

// The pixels of the picture's part of the window (between the bars).
int differingPixels(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    int differing = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (a.getPixel(unsigned(x), unsigned(y)) != b.getPixel(unsigned(x), unsigned(y)))
                ++differing;
    return differing;
}

} // namespace

TEST(DisplayFrozenFrame, HoldsTheWindowsExactPixelsAndDrawsBackUpright)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    ASSERT_NE(screen.renderWindow(), nullptr);
    sf::Image picture;
    picture.create(640, 480);
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            picture.setPixel(x, y, sf::Color(sf::Uint8(x), sf::Uint8(y), sf::Uint8(x ^ y), sf::Uint8(x + 2 * y)));
    sf::Texture gradients;
    ASSERT_TRUE(gradients.loadFromImage(picture));

    // The game's own size, a letterboxed one, and an odd one (a middle row
    // that stays in place, rows that are not a power of two long).
    const sf::Vector2u sizes[] = {{640, 480}, {1280, 720}, {645, 483}};
    for (sf::Vector2u size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        ASSERT_TRUE(resizeWindow(size));
        drawBusyFrame(gradients);
        frozenFrame frozen = screen.capture();
        ASSERT_NE(frozen.texture(), nullptr);
        sf::Image window = libraryCopy();
        EXPECT_TRUE(samePixels(frozen.texture()->copyToImage(), window));

        // Drawn back over another picture, it covers the view with the same
        // pixels again.
        screen.clear(sf::Color::Magenta);
        frozen.draw(screen);
        EXPECT_EQ(differingPixels(libraryCopy(), window, frozen.area()), 0);
        screen.display();
    }
}

// Right after the capture the window still holds the frame, and drawing it
// back would paint every pixel with itself: it is left out. Whatever reached
// the window since, or a view that does not show it one to one, has it drawn,
// with the very pixels the plain drawing (which always draws it) gives.
TEST(DisplayFrozenFrame, IsLeftOutOnlyWhereTheWindowStillHoldsItOneToOne)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    ASSERT_NE(screen.renderWindow(), nullptr);
    ASSERT_TRUE(resizeWindow(sf::Vector2u(640, 480)));
    sf::Image picture;
    picture.create(640, 480);
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            picture.setPixel(x, y, sf::Color(sf::Uint8(3 * x), sf::Uint8(x + y), sf::Uint8(y), 255));
    sf::Texture gradients;
    ASSERT_TRUE(gradients.loadFromImage(picture));

    enum class since { nothing, drawn, cleared, gathered, zoomed, scrolled };
    struct scene {
        const char* name;
        since happened;
        bool leftOut;
    };
    const scene scenes[] = {
        {"untouched", since::nothing, true},
        {"a shape drawn since", since::drawn, false},
        {"cleared since", since::cleared, false},
        {"a sprite gathered since", since::gathered, false},
        {"a view twice as close", since::zoomed, false},
        {"a view moved by whole pixels", since::scrolled, true},
    };
    for (const scene& s : scenes) {
        SCOPED_TRACE(s.name);
        sf::Image shown[2];
        for (bool plain : {true, false}) {
            screen.setPlainDrawing(plain);
            drawBusyFrame(gradients);
            frozenFrame frozen = screen.capture();
            sf::RectangleShape band(sf::Vector2f(200.f, 50.f));
            band.setPosition(30.f, 40.f);
            band.setFillColor(sf::Color::Magenta);
            sf::Sprite patch(gradients, sf::IntRect(0, 0, 64, 64));
            patch.setPosition(300.f, 200.f);
            sf::View view = screen.getDefaultView();
            switch (s.happened) {
            case since::nothing: break;
            case since::drawn: screen.draw(band); break;
            case since::cleared: screen.clear(sf::Color::Magenta); break;
            case since::gathered: screen.draw(patch); break;
            case since::zoomed: view.zoom(0.5f); break;
            case since::scrolled: view.move(37.f, -12.f); break;
            }
            screen.setView(view);
            std::size_t before = screen.drawCalls();
            frozen.draw(screen);
            if (!plain) {
                EXPECT_EQ(screen.drawCalls() == before, s.leftOut);
            }
            shown[plain ? 0 : 1] = libraryCopy();
            screen.display();
            screen.setView(screen.getDefaultView());
        }
        screen.setPlainDrawing(false);
        EXPECT_TRUE(samePixels(shown[0], shown[1]));
    }
}
