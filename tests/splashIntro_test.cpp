// The splash and the story intro under scripted presses. Events pushed after
// display n are taken in frame n + 1.

#include "content/lang.h"
#include "frontend/accueil.h"
#include "frontend/intro.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

namespace {

class SplashIntro : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
};

} // namespace

TEST_F(SplashIntro, SplashIgnoresPressesDuringItsFadeIn)
{
    // The picture is fully bright in frame 52, which still belongs to the fade-in.
    ev::push(ev::keyDown(sf::Keyboard::Space)); // pending before: discarded
    frameScript script([](int n) {
        if (n < 52)
            ev::push(ev::keyDown(sf::Keyboard::Space));
    }, 400);
    EXPECT_THROW(accueil(), scriptLimit);
}

TEST_F(SplashIntro, SplashFadesOutAfterTheFirstPressOnceBright)
{
    ev::push(ev::padPlugged());
    for (sf::Event press : {ev::keyDown(sf::Keyboard::A), ev::press(sf::Mouse::Right), ev::padButton(3)}) {
        frameScript script([&](int n) {
            if (n <= 52)
                ev::push(press);
        }, 400);
        accueil();
        // 53 frames up to the press, then the fade-out shows 255, 245, ..., 5.
        EXPECT_EQ(script.displays(), 53 + 26);
    }
}

TEST_F(SplashIntro, WhatComesBehindTheSplashStartsOnceItsFirstFrameIsShown)
{
    // The music starts, and the rest is read, only after the first frame.
    int calls = 0, shownBefore = -1;
    frameScript script([](int) {}, 5);
    EXPECT_THROW(accueil([&] {
        ++calls;
        shownBefore = script.displays();
    }),
                 scriptLimit);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shownBefore, 1);
}

TEST_F(SplashIntro, SplashWaitsForAPress)
{
    frameScript script([](int) { ev::push(ev::mouseMove(10, 10)); ev::push(ev::keyUp(sf::Keyboard::A)); }, 600);
    EXPECT_THROW(accueil(), scriptLimit);
}

TEST_F(SplashIntro, IntroEndsAfterFiveAcceptedPresses)
{
    textMap.clear();
    // Pressing all the time: presses count in frames 10, 100, 190, 280 and 370.
    ev::push(ev::keyDown(sf::Keyboard::Space));
    frameScript script([](int) { ev::push(ev::press()); }, 2000);
    intro();
    // Just under seven seconds at 60 frames per second.
    EXPECT_EQ(script.displays(), 413);
}

TEST_F(SplashIntro, IntroDoesNotEndSooner)
{
    // Presses up to frame 369 give only four accepted ones: the fifth would
    // need frame 370, 90 frames after the fourth.
    ev::push(ev::keyDown(sf::Keyboard::Space));
    frameScript script([](int n) {
        if (n < 369)
            ev::push(ev::keyDown(sf::Keyboard::Space));
    }, 3000);
    EXPECT_THROW(intro(), scriptLimit);

    ev::push(ev::keyDown(sf::Keyboard::Space));
    frameScript fifth([](int n) {
        if (n < 370)
            ev::push(ev::keyDown(sf::Keyboard::Space));
    }, 3000);
    intro();
    EXPECT_LT(fifth.displays(), 420);
}

TEST_F(SplashIntro, IntroNeverEndsWithoutPresses)
{
    frameScript script([](int) { ev::push(ev::mouseMove(320, 240)); }, 3000);
    EXPECT_THROW(intro(), scriptLimit);
}
