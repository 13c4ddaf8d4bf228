// The game starts making the renderer on another thread as soon as it knows
// the display opens, and goes on with its start meanwhile: the pictures and
// windows made while the thread is at it wait for it and show exactly their
// own pixels, in every window opened after it, and a program that ends while
// the renderer is still being made ends cleanly. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

// The window's pixels under the splash drawn texel for texel, against the
// file's (colour only: the window keeps no alpha).
void expectSplashShown(const char* when)
{
    sf::RenderWindow* window = screen.renderWindow();
    ASSERT_NE(window, nullptr);
    window->clear(sf::Color(40, 80, 120));
    sf::Sprite splash;
    setImage(splash, img_accueil);
    window->draw(splash, sf::RenderStates(sf::BlendNone));
    frozenFrame shown = screen.capture();
    ASSERT_NE(shown.texture(), nullptr) << when;
    sf::Image pixels = shown.texture()->copyToImage();
    sf::Image file;
    ASSERT_TRUE(file.loadFromFile("img/img_accueil.png"));
    ASSERT_EQ(pixels.getSize(), file.getSize()) << when;
    int wrong = 0;
    for (unsigned y = 0; y < file.getSize().y; ++y)
        for (unsigned x = 0; x < file.getSize().x; ++x) {
            sf::Color a = pixels.getPixel(x, y), b = file.getPixel(x, y);
            wrong += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(wrong, 0) << when;
}

} // namespace

TEST(RendererBehind, PicturesAndWindowsMadeMeanwhileShowTheirOwnPixels)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    makeRendererBehind();
    // At once, as the game does: the textures and the window wait for it.
    prepareRessource();
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    expectSplashShown("the first window");
    // The game opens its window again between screens; the pictures read
    // before stay shared.
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    expectSplashShown("a window opened again");
    img_accueil.release();
    expectSplashShown("the picture read again");
}

TEST(RendererBehindDeathTest, AProgramEndingWhileItIsMadeEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            makeRendererBehind();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
