// The game's drawing gathers draws into few calls, joins tiles of one picture,
// leaves out what lights no pixel and draws sparse layers only where they have
// pixels. None of that may change a pixel: every shipped level is played
// along its recorded solution twice, once drawing every draw plainly as asked
// and once the game's way, and frames spread over the run (and those of the
// boss tree's burst, the most particles) must match to the
// last bit, with the same state after every frame. Runs under xvfb-run.

#include "content/lang.h"
#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "shell/replay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shippedLevels()
{
    std::vector<std::string> names;
    std::ifstream list(std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/LevelList");
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// The number of particles a frame's state line holds.
long particleCount(const std::string& state)
{
    const std::string key = "\"particules\":";
    std::size_t at = state.find(key);
    return at == std::string::npos ? 0 : std::atol(state.c_str() + at + key.size());
}

struct playedRun {
    std::vector<std::string> trace;         // after every frame
    std::map<long, sf::Image> frames;      // the frames asked for, as shown
};

// Plays the level along the script from the generator's first draw; only the
// frames asked for are drawn, the others run without reaching the library.
playedRun play(const std::string& name, const inputScript& script, bool plain, const std::set<long>& shown)
{
    gameSeed(1);
    screen.setPlainDrawing(plain);
    playedRun result;
    level current;
    current.loadFromFile("lvl/" + name);
    replay run(current, script);
    while (run.frame() < script.frames() && !run.ended()) {
        bool drawn = shown.count(run.frame() + 1) > 0;
        screen.setSkipDrawing(!drawn);
        run.runFrame([&] {
            if (!drawn)
                return;
            sf::RenderWindow* window = screen.renderWindow();
            sf::Texture texture;
            texture.create(window->getSize().x, window->getSize().y);
            texture.update(*window);
            result.frames[run.frame() + 1] = texture.copyToImage();
        });
        result.trace.push_back(levelTrace(current, run.frame()));
    }
    screen.setSkipDrawing(false);
    screen.setPlainDrawing(false);
    return result;
}

// The game's window and pictures, made once for every suite here.
void openTheGame()
{
    static bool open = false;
    if (open)
        return;
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    screen.useScriptedInput();
    initRessource();
    loadLanguage(1);
    open = true;
}

class PixelIdentity : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { openTheGame(); }
};

TEST_P(PixelIdentity, TheGamesDrawingMatchesThePlainDrawing)
{
    const std::string name = GetParam();
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.loadFromFile(std::string(PELLOMIR_FIXTURES) + "/solutions/" + name, error)) << error;

    // A first run without drawing finds where the level ends, and the frames
    // with the most particles and with the largest rise in them (the boss
    // tree's burst), which the spread frames may miss.
    std::vector<std::string> states = play(name, script, false, {}).trace;
    long last = long(states.size());
    ASSERT_GT(last, 0);
    std::set<long> shown = {1, 2, last / 4, last / 2, 3 * last / 4, last};
    long most = 0, rise = 0, mostFrame = 0, riseFrame = 0, before = 0;
    for (long frame = 1; frame <= last; ++frame) {
        long count = particleCount(states[std::size_t(frame - 1)]);
        if (count > most)
            most = count, mostFrame = frame;
        if (count - before > rise)
            rise = count - before, riseFrame = frame;
        before = count;
    }
    for (long frame : {mostFrame, riseFrame, riseFrame + 1})
        if (frame <= last)
            shown.insert(frame);
    shown.erase(0);

    playedRun plain = play(name, script, true, shown);
    playedRun game = play(name, script, false, shown);
    ASSERT_EQ(plain.trace.size(), game.trace.size());
    for (std::size_t i = 0; i < plain.trace.size(); ++i)
        ASSERT_EQ(plain.trace[i], game.trace[i]) << "frame " << i + 1;
    for (long frame : shown) {
        const sf::Image& a = plain.frames[frame];
        const sf::Image& b = game.frames[frame];
        ASSERT_EQ(a.getSize(), b.getSize()) << "frame " << frame;
        long differing = 0;
        sf::Vector2u first;
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y) && differing++ == 0)
                    first = sf::Vector2u(x, y);
        EXPECT_EQ(differing, 0) << name << " frame " << frame << ": first at (" << first.x << ", " << first.y
                                << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PixelIdentity, ::testing::ValuesIn(shippedLevels()));

// What tells the bottom layers' look in a frame's state line: the camera,
// and the first value of the special of this type if there is one (the levels
// below have one of it at most).
std::string layersLook(const std::string& state, int type)
{
    std::size_t camera = state.find("\"camera\":[");
    std::string look = camera == std::string::npos ? "" : state.substr(camera, state.find(']', camera) - camera);
    const std::string key = "{\"type\":" + std::to_string(type) + ",\"values\":[";
    std::size_t at = state.find(key);
    if (at != std::string::npos)
        look += " " + std::to_string(std::atol(state.c_str() + at + key.size()));
    return look;
}

// The bottom layers are copied from a picture of them while they look as in
// the frame before: inside the tree while the camera rests, in the seat's
// level while its charge stays too (nobody in the seat, then full), in the
// ending once the scene has darkened. Every frame of the stretches where that
// picture starts or stops being made and used must match the plain drawing:
// the first frames, and around every frame where the layers' look starts or
// stops changing.
struct keptLook {
    const char* level;
    int special; // the type whose first value tells the look, or 0
};

class KeptLayers : public ::testing::TestWithParam<keptLook> {
protected:
    static void SetUpTestSuite() { openTheGame(); }
};

TEST_P(KeptLayers, EveryFrameWhereTheyStartOrStopStayingAlikeMatchesThePlainDrawing)
{
    const std::string name = GetParam().level;
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.loadFromFile(std::string(PELLOMIR_FIXTURES) + "/solutions/" + name, error)) << error;
    std::vector<std::string> states = play(name, script, false, {}).trace;
    const long last = long(states.size());
    std::vector<std::string> value(std::size_t(last + 1));
    for (long frame = 1; frame <= last; ++frame) {
        value[std::size_t(frame)] = layersLook(states[std::size_t(frame - 1)], GetParam().special);
        ASSERT_NE(value[std::size_t(frame)].find(GetParam().special ? " " : "camera"), std::string::npos)
            << "frame " << frame;
    }
    std::set<long> shown;
    for (long frame = 1; frame <= 8; ++frame)
        shown.insert(frame);
    long turns = 0;
    for (long frame = 3; frame <= last; ++frame) {
        bool steady = value[std::size_t(frame)] == value[std::size_t(frame - 1)];
        bool steadyBefore = value[std::size_t(frame - 1)] == value[std::size_t(frame - 2)];
        if (steady == steadyBefore)
            continue;
        ++turns;
        for (long around = frame - 6; around <= frame + 8 && around <= last; ++around)
            shown.insert(around);
    }
    ASSERT_GT(turns, 0);

    playedRun plain = play(name, script, true, shown);
    playedRun game = play(name, script, false, shown);
    ASSERT_EQ(plain.trace, game.trace);
    for (long frame : shown) {
        const sf::Image& a = plain.frames[frame];
        const sf::Image& b = game.frames[frame];
        ASSERT_EQ(a.getSize(), b.getSize()) << "frame " << frame;
        long differing = 0;
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x)
                differing += a.getPixel(x, y) != b.getPixel(x, y);
        EXPECT_EQ(differing, 0) << name << " frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(SteadyLevels, KeptLayers,
                         ::testing::Values(keptLook{"LevelArbreCharge", 4}, keptLook{"LevelEnd", 5},
                                           keptLook{"LevelArbreVent", 0}, keptLook{"LevelArbreTrou", 0}));

} // namespace
