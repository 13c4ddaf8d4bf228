/*
 * Plays whole attempts at tiny levels written to temporary files, then checks the outcome that
 * playLevel returns and the number of frames displayed on the way. Input is queued on the shared
 * screen beforehand, and playLevel takes it from there; frames are counted through the screen's
 * onDisplay callback. Key states and that callback outlive a single attempt, so the tests put them
 * back: key releases are pushed and the queue drained, and a replaced callback is restored or
 * cleared.
 */
#include "shell/finishBeat.h"
#include "shell/frameLoop.h"

#include "platform/gameWindow.h"
#include "support_headless.h"

#include <gtest/gtest.h>

namespace {

// Counts the frames of an attempt through the window's display calls.
struct frameCounter {
    int frames = 0;
    // The old callback is copied in the initializer list, before the body replaces it, so the
    // destructor can put it back. The lambda holds this, so a counter must stay where it was built
    // and is not to be copied.
    frameCounter() : previous(screen.onDisplay) { screen.onDisplay = [this] { ++frames; }; }
    ~frameCounter() { screen.onDisplay = previous; }
    std::function<void()> previous;
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
};

TEST_F(FrameLoop, LevelWithoutHeroRestartsOnItsThirtyFirstFrame)
{
    frameCounter counter;
    EXPECT_EQ(playLevel(writeTempFile("b 0 0 32 32\n"), nullptr), levelOutcome::restart);
    EXPECT_EQ(counter.frames, 31);
}

TEST_F(FrameLoop, KeysAndCloseRequest)
{
    // The hero stands away from (0, 0): a level without "e" has its exit there.
    std::string path = writeTempFile("h 100 0\nb 0 30 640 32\n");
    struct outcomeCase {
        const char* what;
        sf::Event event;
        levelOutcome outcome;
    };
    sf::Event closed;
    closed.type = sf::Event::Closed;
    const outcomeCase cases[] = {
        {"Escape quits", keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape), levelOutcome::quit},
        {"R restarts", keyEvent(sf::Event::KeyPressed, sf::Keyboard::R), levelOutcome::restart},
        {"closing the window quits", closed, levelOutcome::quit},
    };
    for (const outcomeCase& c : cases) {
        frameCounter counter;
        // Queued before the attempt starts, the event is taken in the first frame, hence the count
        // of 1 below.
        screen.pushEvent(c.event);
        EXPECT_EQ(playLevel(path, nullptr), c.outcome) << c.what;
        EXPECT_EQ(counter.frames, 1) << c.what;
        // The screen remembers held keys between attempts: without the release, Escape from the
        // first case would still be down in the second. A close request leaves no such state.
        if (c.event.type == sf::Event::KeyPressed)
            screen.pushEvent(keyEvent(sf::Event::KeyReleased, c.event.key.code));
        sf::Event drain;
        while (screen.pollEvent(drain)) {
        }
    }
}

TEST_F(FrameLoop, EscapeAndRestartTogetherQuit)
{
    // R goes in first, so the quit below shows that Escape wins by rank and not by arriving
    // earlier.
    screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::R));
    screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
    EXPECT_EQ(playLevel(writeTempFile("h 0 0\n"), nullptr), levelOutcome::quit);
    screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::R));
    screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Escape));
    sf::Event drain;
    while (screen.pollEvent(drain)) {
    }
}

TEST_F(FrameLoop, AFinishedLevelEndsWithTheFinishBeat)
{
    // The hero starts in the exit (a level without "e" has it at (0, 0)).
    std::string path = writeTempFile("h 0 0\nb 0 30 640 32\n");
    {
        // The inner scope ends this counter before the next callback is set; a later destructor
        // would overwrite that one.
        frameCounter counter;
        EXPECT_EQ(playLevel(path, nullptr), levelOutcome::finished);
        EXPECT_EQ(counter.frames, 1 + finishBeatFrames);
    }
    // Closing the window during the beat still counts the level, then quits.
    int frames = 0;
    screen.onDisplay = [&] {
        // Display 1 is the frame of play, 2 and 3 belong to the beat. The close request pushed
        // during display 3 ends the beat before a fourth.
        if (++frames == 3) {
            sf::Event closed;
            closed.type = sf::Event::Closed;
            screen.pushEvent(closed);
        }
    };
    EXPECT_EQ(playLevel(path, nullptr), levelOutcome::finishedThenQuit);
    EXPECT_EQ(frames, 3);
    // The lambda refers to the local frames, so it must not stay installed after the test returns.
    screen.onDisplay = nullptr;
    // Finished together with a quit: no beat, the player wants to leave.
    frameCounter counter;
    screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
    EXPECT_EQ(playLevel(path, nullptr), levelOutcome::finishedThenQuit);
    EXPECT_EQ(counter.frames, 1);
    screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Escape));
    sf::Event drain;
    while (screen.pollEvent(drain)) {
    }
}

TEST_F(FrameLoop, KeyStateFollowsEvents)
{
    screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Left));
    sf::Event e;
    EXPECT_FALSE(screen.isKeyDown(sf::Keyboard::Left)) << "state changes when the event is taken";
    ASSERT_TRUE(screen.pollEvent(e));
    EXPECT_TRUE(screen.isKeyDown(sf::Keyboard::Left));
    sf::Event lost;
    lost.type = sf::Event::LostFocus;
    screen.pushEvent(lost);
    ASSERT_TRUE(screen.pollEvent(e));
    EXPECT_FALSE(screen.isKeyDown(sf::Keyboard::Left)) << "losing focus releases every key";
}

} // namespace
