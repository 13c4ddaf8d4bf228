// Text panels shown modally: the guard of ten frames, paging by Space or a
// mouse press, one page per frame, the glide of the panel.

#include "support_headless.h"
#include "support_scripted.h"

#include "content/textpopup.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"
#include "rendering/textPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the panel with presses fed by the script; returns the frames it showed.
int showPanel(int id, std::function<void(int)> script)
{
    displayHook hook(std::move(script));
    textpopup(id).draw(screen);
    return hook.displays();
}

} // namespace

TEST(TextPopup, PagesItselfThroughOnePressPerFrame)
{
    // Every page shows ten guarded frames and turns on the eleventh.
    struct row {
        int id;
        int frames;
    };
    const row rows[] = {{0, 11}, {-5, 11}, {1, 22}, {2, 99}, {3, 22}, {4, 0}, {12, 0}};
    for (const row& r : rows)
        EXPECT_EQ(showPanel(r.id, pressSpaceEveryFrame()), r.frames) << "panel " << r.id;
}

TEST(TextPopup, EveryPageTurnIsHeard)
{
    // Panel 2 has nine pages: nine turns, the last one closing it.
    int before = interfaceSoundsStarted(SB_page);
    EXPECT_EQ(showPanel(2, pressSpaceEveryFrame()), 99);
    EXPECT_EQ(interfaceSoundsStarted(SB_page) - before, 9);
    // Presses the guard swallows turn nothing and make no sound.
    before = interfaceSoundsStarted(SB_page);
    showPanel(1, [](int n) {
        if (n < 10 || n == 11 || n == 30)
            pressSpaceEveryFrame()(n);
    });
    EXPECT_EQ(interfaceSoundsStarted(SB_page) - before, 2);
}

TEST(TextPopup, PressesInTheFirstTenFramesAreLost)
{
    auto pressAt = [](std::vector<int> frames) {
        return [frames](int display) {
            for (int f : frames)
                if (f == display)
                    screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
        };
    };
    EXPECT_EQ(showPanel(0, pressAt({1, 5, 10, 25})), 25);
    EXPECT_EQ(showPanel(0, pressAt({11})), 11);
    // The guard starts again on the second page.
    EXPECT_EQ(showPanel(1, pressAt({11, 15, 21, 40})), 40);
}

TEST(TextPopup, OnlySpaceOrAMousePressTurnsAPage)
{
    EXPECT_EQ(showPanel(0,
                        [](int display) {
                            screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Return));
                            screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
                            screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space));
                            if (display == 30)
                                screen.pushEvent(ev::press());
                        }),
              30);
}

TEST(TextPopup, ClosingTheWindowEndsThePanelAndTheRequestStays)
{
    sf::Event closed{};
    closed.type = sf::Event::Closed;
    EXPECT_EQ(showPanel(2,
                        [&closed](int display) {
                            if (display == 3)
                                screen.pushEvent(closed);
                        }),
              3);
    EXPECT_TRUE(screen.closeRequested()) << "the level under the panel must quit too";
    reopenHeadlessScreen();
}

TEST(TextPopup, ThePadsFirstButtonTurnsAPage)
{
    sf::Event plugged{};
    plugged.type = sf::Event::JoystickConnected;
    plugged.joystickConnect.joystickId = 0;
    auto button = [](unsigned b) {
        sf::Event press{};
        press.type = sf::Event::JoystickButtonPressed;
        press.joystickButton.joystickId = 0;
        press.joystickButton.button = b;
        return press;
    };
    EXPECT_EQ(showPanel(1,
                        [&](int display) {
                            if (display == 1)
                                screen.pushEvent(plugged);
                            screen.pushEvent(button(1)); // not the page button
                            if (display == 15 || display == 30)
                                screen.pushEvent(button(0));
                        }),
              30);
}

TEST(TextPopup, TwoPressesInOneFrameTurnOnePage)
{
    auto twoPresses = [](int) {
        screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
        screen.pushEvent(ev::press());
    };
    EXPECT_EQ(showPanel(1, twoPresses), 22);
}

TEST(TextPopup, PanelGlidesUpAndStartsAgainOnEveryPage)
{
    std::vector<int> drawnAt; // ydecal of every frame shown
    showPanel(1, [&drawnAt](int display) {
        drawnAt.push_back(ydecal);
        if (display == 60)
            screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
        if (display == 80)
            screen.pushEvent(ev::press());
    });
    ASSERT_EQ(drawnAt.size(), 80u);
    const int start[] = {640, 586, 537, 493, 453, 417, 385, 356};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(drawnAt[std::size_t(i)], start[i]);
    EXPECT_EQ(drawnAt[43], 101);
    EXPECT_EQ(drawnAt[44], 100);
    EXPECT_EQ(drawnAt[59], 100);
    // The second page slides up from below again.
    EXPECT_EQ(drawnAt[60], 640);
    EXPECT_EQ(drawnAt[61], 586);
}
