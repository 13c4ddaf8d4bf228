// The author's tools that need a display: a run recorded through the real
// window replays headless to the same trace, and the overview picture covers
// the whole camera region.

#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "shell/frameLoop.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "support_headless.h"
#include "support_simTool.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>


namespace {

struct keyAt {
    long frame; // pushed before the step of this frame (from 1)
    sf::Event::EventType type;
    sf::Keyboard::Key key;
};

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = type;
    if (type == sf::Event::KeyPressed || type == sf::Event::KeyReleased) {
        event.key.code = key;
        event.key.alt = event.key.control = event.key.shift = event.key.system = false;
    }
    return event;
}

TEST(Recording, ARunOnTheRealWindowReplaysHeadlessToTheSameTrace)
{
    using E = sf::Event;
    using K = sf::Keyboard;
    const std::vector<keyAt> events = {
        {1, E::KeyPressed, K::Right},
        {20, E::KeyPressed, K::Up},     {25, E::KeyReleased, K::Up},
        // A tap inside one frame: the step sees it in that frame, and so does the script.
        {30, E::KeyPressed, K::Left},   {30, E::KeyReleased, K::Left},
        {40, E::KeyReleased, K::Right}, {45, E::KeyPressed, K::Space},
        {47, E::KeyReleased, K::Space}, {50, E::KeyPressed, K::Right},
        {50, E::KeyPressed, K::Up},     {56, E::KeyReleased, K::Up},
        // Losing the focus lets go of every key, whatever the keyboard says
        // (the focus comes back at once: the level would stand still without it).
        {60, E::LostFocus, K::Unknown}, {60, E::GainedFocus, K::Unknown}, {70, E::KeyPressed, K::Right},
        {90, E::KeyReleased, K::Right}, {100, E::KeyPressed, K::Escape},
    };
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Titlebar | sf::Style::Close,
                  sf::ContextSettings(24, 8, 0));
    auto push = [&](long frame) {
        for (const keyAt& e : events)
            if (e.frame == frame)
                screen.pushEvent(keyEvent(e.type, e.key));
    };
    inputScript take;
    std::string live;
    long frame = 0;
    // The game never seeds its random numbers; a fresh process starts here.
    gameSeed(1);
    push(1);
    levelOutcome outcome = playLevel(fixture("replay.lvl"), nullptr, &take, [&](const level& l) {
        live += levelTrace(l, ++frame) + "\n";
        push(frame + 1);
    });
    EXPECT_EQ(outcome, levelOutcome::quit);
    EXPECT_EQ(frame, 100);

    std::string script = writeTempFile("", "recorded");
    std::string error;
    ASSERT_TRUE(take.saveToFile(script, {"a test run"}, error)) << error;
    // What the steps saw, run by run: the tap for one frame, the focus loss
    // let go of Right (the new window's own start-up events may have done so
    // too, so the first lines depend on the window system), Escape ended it.
    std::string recorded = bytesOf(script);
    EXPECT_EQ(recorded.rfind("# a test run\n", 0), 0u);
    EXPECT_NE(recorded.find("\n6 Right Up\n4 Right\n10\n20 Right\n10\n1 Escape\n"), std::string::npos) << recorded;
    EXPECT_TRUE(recorded.find("\n1 Left\n") != std::string::npos ||
                recorded.find("\n1 Left Right\n") != std::string::npos)
        << recorded;
    EXPECT_EQ(take.frames(), 100);
    toolRun replayed = runSimTool("--trace --input '" + script + "' '" + fixture("replay.lvl") + "'", "env -u DISPLAY");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, live);
}

TEST(Overview, CoversTheWholeCameraRegion)
{
    // replay.lvl's camera region is 1280 x 480, two views wide.
    std::string picture = writeTempFile("", "overview") + ".png";
    toolRun r = runSimTool("--overview '" + picture + "' '" + fixture("replay.lvl") + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    sf::Image wide;
    ASSERT_TRUE(wide.loadFromFile(picture));
    EXPECT_EQ(wide.getSize(), sf::Vector2u(1280, 480));
    // The right wall (x 1248 to 1279) is drawn as far as the left one.
    EXPECT_EQ(wide.getPixel(1264, 200), wide.getPixel(16, 200));
    EXPECT_NE(wide.getPixel(1264, 200), wide.getPixel(640, 200));

    // A level without camera bounds shows one view; a script's frame can be asked for.
    std::string small = writeTempFile("", "overview") + ".png";
    r = runSimTool("--overview '" + small + "' --frame 20 --input '" + fixture("replay.script") + "' '" +
                   fixture("walk.lvl") + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output.rfind("{\"frame\":20,", 0), 0u) << r.output.substr(0, 40);
    sf::Image view;
    ASSERT_TRUE(view.loadFromFile(small));
    EXPECT_EQ(view.getSize(), sf::Vector2u(640, 480));
}

TEST(Overview, SaysWhenItCannotBeMade)
{
    // The hero stands in the exit: the level ends in frame 1.
    std::string ends = writeTempFile("v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 60 400 40 48\n");
    toolRun r = runSimTool("--overview /tmp/never.png --frame 5 '" + ends + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("ended after frame 1, before frame 5"), std::string::npos) << r.errors;
    std::string huge = writeTempFile("v 0 0 100000 100000\nh 0 0\n");
    r = runSimTool("--overview /tmp/never.png '" + huge + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("too large for one picture"), std::string::npos) << r.errors;
    EXPECT_EQ(runSimTool("--overview /tmp/never.png --frames 3 '" + ends + "'").status, 2);
}

} // namespace
