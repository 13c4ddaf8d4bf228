// The ending sequence, driven by its drawing: darkening, the panel sliding in
// and down, the credits fading in and brightening, and Space to finish.

#include "support_scripted.h"

#include "platform/gameWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct phaseLog {
    std::vector<int> phaseStart; // frame at which each phase 1, 2, 3 began
    int finishedAt = 0;
};

// Draws the ending frame by frame; hold(frame) says whether Space is down.
phaseLog runEnding(level& lvl, int frames, const std::function<bool(int)>& hold)
{
    special& ending = findSpecial(lvl, 5);
    phaseLog log;
    int phase = 0;
    bool held = false;
    for (int frame = 1; frame <= frames && !log.finishedAt; ++frame) {
        if (hold(frame) != held) {
            held = !held;
            holdSpace(held);
        }
        lvl.drawSpecialScenery(ending);
        if (ending.values[2] != phase) {
            phase = ending.values[2];
            log.phaseStart.push_back(frame);
        }
        if (lvl.finished)
            log.finishedAt = frame;
    }
    holdSpace(false);
    return log;
}

} // namespace

TEST(Ending, SpaceHeldFromTheStartSkipsNothing)
{
    auto lvl = levelFromFixture("scripted_ending.lvl");
    phaseLog log = runEnding(*lvl, 1000, [](int) { return true; });
    // 255 frames of darkening; the panel slides in to x 371 in 93 frames; it
    // slides down to y 611 in 107; the credits fade in by 5 for 52 frames and
    // brighten by 2 for 129.
    ASSERT_EQ(log.phaseStart.size(), 3u);
    EXPECT_EQ(log.phaseStart[0], 255 + 93);
    EXPECT_EQ(log.phaseStart[1], 255 + 93 + 107);
    EXPECT_EQ(log.phaseStart[2], 255 + 93 + 107 + 52);
    EXPECT_EQ(log.finishedAt, 255 + 93 + 107 + 52 + 129);
    EXPECT_EQ(findSpecial(*lvl, 5).values, (std::vector<int>{255, 371, 3, 611, 255, 255}));
}

TEST(Ending, ThePadsFirstButtonEndsItAsSpaceDoes)
{
    auto lvl = levelFromFixture("scripted_ending.lvl");
    special& ending = findSpecial(*lvl, 5);
    auto padEvent = [](sf::Event::EventType type) {
        sf::Event e;
        e.type = type;
        e.joystickConnect.joystickId = 0;
        e.joystickButton.joystickId = 0;
        e.joystickButton.button = 0;
        return e;
    };
    screen.pushEvent(padEvent(sf::Event::JoystickConnected));
    screen.pushEvent(padEvent(sf::Event::JoystickButtonPressed));
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
    int finishedAt = 0;
    for (int frame = 1; frame <= 1000 && !finishedAt; ++frame) {
        lvl->drawSpecialScenery(ending);
        if (lvl->finished)
            finishedAt = frame;
    }
    screen.pushEvent(padEvent(sf::Event::JoystickButtonReleased));
    screen.pushEvent(padEvent(sf::Event::JoystickDisconnected));
    while (screen.pollEvent(event)) {
    }
    EXPECT_EQ(finishedAt, 255 + 93 + 107 + 52 + 129);
}

TEST(Ending, PanelWaitsForSpaceAndTheCreditsWaitForSpace)
{
    auto lvl = levelFromFixture("scripted_ending.lvl");
    special& ending = findSpecial(*lvl, 5);
    // Space released before the panel has settled, held again long after.
    phaseLog log = runEnding(*lvl, 2000, [](int frame) { return frame < 300 || (frame >= 500 && frame < 560); });
    ASSERT_GE(log.phaseStart.size(), 1u);
    EXPECT_EQ(log.phaseStart[0], 500);
    // Nobody holds Space at the credits: the sequence stays in its last phase.
    EXPECT_EQ(log.finishedAt, 0);
    EXPECT_EQ(ending.values[2], 3);
    EXPECT_EQ(ending.values[5], 255);
    holdSpace(true);
    lvl->drawSpecialScenery(ending);
    holdSpace(false);
    EXPECT_TRUE(lvl->finished);
}

TEST(Ending, PanelAndCreditsAreDrawnOnlyOnceThePanelMoves)
{
    auto lvl = levelFromFixture("scripted_ending.lvl");
    special& ending = findSpecial(*lvl, 5);
    auto callsFor = [&]() {
        std::size_t before = screen.drawCalls();
        lvl->drawSpecialScenery(ending);
        return screen.drawCalls() - before;
    };
    // Darkening: the shade, the tree and its glow.
    for (int frame = 1; frame <= 255; ++frame)
        ASSERT_EQ(callsFor(), 3u) << frame;
    EXPECT_EQ(ending.values[1], 0);
    // From the first slide on: also the panel and the credits (no font headless).
    EXPECT_EQ(callsFor(), 5u);
    EXPECT_EQ(ending.values[1], 13);
}
