// A paused level stands still: losing the window's focus or pressing the
// pause action stops every frame of the level, and the frames after the pause
// play exactly as they would have without it. Tested with the recorded
// solutions of levels with timers (the charging seat, the boss's volleys)
// and panels.

#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "shell/replay.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string levelDir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/";

sf::Event plain(sf::Event::EventType type)
{
    sf::Event event;
    event.type = type;
    return event;
}

// What a replay of a level's solution did: the trace of every frame played,
// and the level's state after each paused frame.
struct run {
    std::vector<std::string> traces;
    bool finished = false;
    bool pausedFramesStoodStill = true;
};

// Plays the solution; before the played frame `at` of each pause, `begin`
// pushes its events, then `length` frames run paused and `end` pushes the
// events that end it.
struct pauseAt {
    long at;
    int length;
    std::vector<sf::Event> begin, end;
};

run play(const std::string& name, const std::vector<pauseAt>& pauses)
{
    reopenHeadlessScreen();
    inputScript script;
    std::string error;
    EXPECT_TRUE(script.loadFromFile(fixture("solutions/" + name), error)) << error;
    gameSeed(1);
    auto l = std::make_unique<level>();
    l->loadFromFile(levelDir + name);
    run result;
    replay r(*l, script);
    std::size_t next = 0;
    while (r.frame() < script.frames() && !r.ended()) {
        if (next < pauses.size() && r.frame() == pauses[next].at) {
            const pauseAt& p = pauses[next++];
            for (const sf::Event& e : p.begin)
                screen.pushEvent(e);
            std::string before = levelTrace(*l, r.frame());
            std::vector<std::vector<int>> specials;
            for (const special& s : l->specials)
                specials.push_back(s.values);
            for (int i = 0; i < p.length; ++i) {
                long frame = r.frame();
                r.runFrame();
                if (r.frame() != frame || levelTrace(*l, frame) != before)
                    result.pausedFramesStoodStill = false;
            }
            std::vector<std::vector<int>> after;
            for (const special& s : l->specials)
                after.push_back(s.values);
            if (after != specials)
                result.pausedFramesStoodStill = false;
            for (const sf::Event& e : p.end)
                screen.pushEvent(e);
        }
        r.runFrame();
        result.traces.push_back(levelTrace(*l, r.frame()));
    }
    result.finished = l->finished;
    return result;
}

} // namespace

TEST(Pause, APausedReplayPlaysEveryFrameAsAnUnpausedOne)
{
    const sf::Event lost = plain(sf::Event::LostFocus), gained = plain(sf::Event::GainedFocus);
    const sf::Event pDown = keyEvent(sf::Event::KeyPressed, sf::Keyboard::P);
    const sf::Event pUp = keyEvent(sf::Event::KeyReleased, sf::Keyboard::P);
    const sf::Event pauseDown = keyEvent(sf::Event::KeyPressed, sf::Keyboard::Pause);
    const sf::Event pauseUp = keyEvent(sf::Event::KeyReleased, sf::Keyboard::Pause);
    sf::Event padPlugged = plain(sf::Event::JoystickConnected), startDown = plain(sf::Event::JoystickButtonPressed);
    padPlugged.joystickConnect.joystickId = 0;
    startDown.joystickButton.joystickId = 0;
    startDown.joystickButton.button = 7;
    sf::Event startUp = startDown;
    startUp.type = sf::Event::JoystickButtonReleased;
    struct row {
        const char* level;
        std::vector<pauseAt> pauses;
    };
    const std::vector<row> rows = {
        // Focus lost while keys are held, P held down with its repeats, and
        // both at once: focus back while still paused by P.
        {"Level1", {{40, 25, {lost}, {gained}}, {90, 30, {pDown, pDown, pDown}, {pUp, pDown, pUp}}}},
        {"LevelArbreCharge", {{120, 60, {lost}, {gained}}, {300, 45, {pauseDown, pauseUp}, {pauseDown, pauseUp}}}},
        {"LevelArbreBoss", {{200, 90, {pDown, pUp, lost}, {gained, pDown, pUp}}, {600, 20, {lost}, {gained}}}},
        {"LevelArbreTrou", {{50, 10, {lost}, {gained}}}},
        // The pad's Start button (7) pauses and resumes too.
        {"Level4", {{70, 30, {padPlugged, startDown, startUp}, {startDown, startUp}}}},
    };
    for (const row& r : rows) {
        run plain = play(r.level, {});
        ASSERT_TRUE(plain.finished) << r.level;
        run paused = play(r.level, r.pauses);
        EXPECT_TRUE(paused.pausedFramesStoodStill) << r.level;
        EXPECT_TRUE(paused.finished) << r.level;
        ASSERT_EQ(paused.traces.size(), plain.traces.size()) << r.level << ": finished on another frame";
        for (std::size_t i = 0; i < plain.traces.size(); ++i)
            if (paused.traces[i] != plain.traces[i]) {
                ADD_FAILURE() << r.level << ": frame " << i + 1 << " differs";
                break;
            }
    }
    reopenHeadlessScreen();
}

TEST(Pause, AClosedWindowEndsAPausedLevel)
{
    reopenHeadlessScreen();
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("100 Right\n", error));
    auto l = std::make_unique<level>();
    l->loadFromFile(levelDir + "Level1");
    replay r(*l, script);
    r.runFrame();
    screen.pushEvent(plain(sf::Event::LostFocus));
    r.runFrame();
    r.runFrame();
    EXPECT_EQ(r.frame(), 1);
    EXPECT_FALSE(r.ended());
    screen.pushEvent(plain(sf::Event::Closed));
    r.runFrame();
    EXPECT_TRUE(l->quit);
    EXPECT_TRUE(r.ended());
    reopenHeadlessScreen();
}
