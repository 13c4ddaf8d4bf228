// The renderer's warm-up draws behind the splash, when a level's window
// opens, and between the first frames of a level played alone: it must change
// no pixel of the window, leave the view as it was, read none of the game's
// pictures (they are read when first needed), and go on a part at a time when
// given a small share of a frame. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

sf::Image windowPixels()
{
    sf::RenderWindow* window = screen.renderWindow();
    sf::Texture texture;
    if (!window || !texture.create(window->getSize().x, window->getSize().y))
        return sf::Image();
    texture.update(*window);
    return texture.copyToImage();
}

// A frame with something in every pixel the warm-up draws on, and a view
// away from the window's own.
sf::Image drawSomething()
{
    sf::View view(sf::FloatRect(300.f, 200.f, 640.f, 480.f));
    screen.setView(view);
    screen.clear(sf::Color(10, 200, 30));
    sf::RectangleShape square(sf::Vector2f(5.f, 5.f));
    square.setPosition(301.f, 201.f);
    square.setFillColor(sf::Color(250, 20, 90, 140));
    screen.draw(square);
    screen.flush();
    return windowPixels();
}

void expectUnchanged(const sf::Image& before)
{
    sf::Image after = windowPixels();
    ASSERT_EQ(after.getSize(), before.getSize());
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
            EXPECT_EQ(after.getPixel(x, y), before.getPixel(x, y)) << x << "," << y;
    EXPECT_EQ(screen.getView().getCenter(), sf::Vector2f(620.f, 440.f));
}

TEST(WarmUp, ChangesNoPixelAndReadsNoPicture)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    prepareRessource();
    sf::Image before = drawSomething();
    warmUpDrawing();
    expectUnchanged(before);
    int count = 0;
    const pictureEntry* pictures = pictureTable(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(pictures[i].image->ready()) << pictures[i].path;
}

TEST(WarmUp, GoesOnAPartAtATime)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    sf::Image before = drawSomething();
    rendererWarmUp warmUp;
    int calls = 1;
    while (!warmUp.step(0.0) && calls < 1000)
        ++calls;
    // With no time to spare, each call draws one way only.
    EXPECT_GT(calls, 10);
    EXPECT_LT(calls, 1000);
    EXPECT_TRUE(warmUp.step(0.0));
    expectUnchanged(before);
}

} // namespace
