// The level choice of a finished profile, driven frame by frame with scripted
// input under the headless window.

#include "frontend/levelChoice.h"
#include "platform/gameWindow.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int frameWith(levelChoiceScreen& s, int levels, const std::vector<sf::Event>& events)
{
    for (const sf::Event& e : events)
        ev::push(e);
    return levelChoiceFrame(s, levels);
}

} // namespace

TEST(LevelChoice, RowsKeysAndTheWayBack)
{
    reopenHeadlessScreen();
    frameScript script(nullptr, 100);
    using K = sf::Keyboard;
    {
        // A click on the third row shown plays that level.
        levelChoiceScreen s;
        EXPECT_EQ(frameWith(s, 30, {ev::mouseMove(200, 130), ev::press()}), 2);
    }
    {
        // Down scrolls the marked level into view; Return plays it.
        levelChoiceScreen s;
        std::vector<sf::Event> downs(12, ev::keyDown(K::Down));
        EXPECT_EQ(frameWith(s, 30, downs), levelChoiceGoesOn);
        EXPECT_EQ(s.rows.selected, 12);
        EXPECT_EQ(s.rows.first, 4);
        // The first row on the screen is now level 5 (index 4).
        EXPECT_EQ(frameWith(s, 30, {ev::mouseMove(200, 50), ev::press()}), 4);
        EXPECT_EQ(frameWith(s, 30, {ev::keyDown(K::Down), ev::keyDown(K::Return)}), 5);
    }
    {
        // Past the last level the Back button is marked; Return there goes back.
        levelChoiceScreen s;
        std::vector<sf::Event> downs(40, ev::keyDown(K::Down));
        frameWith(s, 3, downs);
        EXPECT_EQ(s.rows.selected, 3);
        EXPECT_EQ(frameWith(s, 3, {ev::keyDown(K::Return)}), levelChoiceBack);
    }
    {
        levelChoiceScreen s;
        EXPECT_EQ(frameWith(s, 30, {ev::keyDown(K::Escape)}), levelChoiceBack);
        EXPECT_FALSE(screen.isKeyDown(K::Escape)) << "the profile screen would take it as a quit";
    }
    {
        levelChoiceScreen s;
        EXPECT_EQ(frameWith(s, 30, {ev::mouseMove(300, 450), ev::press()}), levelChoiceBack);
    }
    {
        levelChoiceScreen s;
        EXPECT_EQ(frameWith(s, 30, {ev::closed()}), levelChoiceBack);
    }
    reopenHeadlessScreen();
}
