// Headless replays: the input script, the JSON trace, replaying twice in one
// process, and pellomir-sim run from the game folder.

#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "shell/replay.h"
#include "support_headless.h"
#include "support_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays the fixture until the script runs out or the level ends, whichever comes first, so the
// trace can be shorter than the script. The caller compares lengths to tell the two apart.
std::vector<std::string> replayTrace(const std::string& levelFile, const inputScript& script)
{
    // A fresh process starts with the generator's default seed.
    gameSeed(1);
    // Loaded after the seeding, so a random draw made while loading would repeat as well.
    auto l = levelFromFixture(levelFile);
    replay run(*l, script);
    std::vector<std::string> trace;
    while (run.frame() < script.frames() && !run.ended()) {
        run.runFrame();
        // The frame number is read after the frame has run, so the first entry is numbered 1, as
        // in the runner's own trace.
        trace.push_back(levelTrace(*l, run.frame()));
    }
    return trace;
}

TEST(InputScript, ReadsCountsAndKeys)
{
    inputScript script;
    std::string error;
    // The comment and the blank line make no span. The rest covers frames 0 to 2, 3 and 4, and 5,
    // which is 3 + 2 + 1 = 6 frames; leading spaces are accepted.
    ASSERT_TRUE(script.parse("# comment\n\n3 Right Up\n  2\n1 Space R Escape Left\n", error)) << error;
    ASSERT_EQ(script.spans.size(), 3u);
    EXPECT_EQ(script.frames(), 6);
    using K = sf::Keyboard;
    EXPECT_EQ(script.keysAt(0), (std::vector<K::Key>{K::Right, K::Up}));
    // Frame 2 is the last of the first span and frame 3 the first of the next, so an error of one
    // at the boundary shows here.
    EXPECT_EQ(script.keysAt(2), (std::vector<K::Key>{K::Right, K::Up}));
    EXPECT_TRUE(script.keysAt(3).empty());
    EXPECT_EQ(script.keysAt(5), (std::vector<K::Key>{K::Space, K::R, K::Escape, K::Left}));
    EXPECT_TRUE(script.keysAt(6).empty()) << "after the last line nothing is held";
}

TEST(InputScript, RejectsWhatItCannotRead)
{
    // In order: an unknown key, a count that is no number, a negative count, a fraction, and a
    // count too large for 64 bits.
    const char* const bad[] = {"3 Down\n", "x Right\n", "-2 Left\n", "1.5\n", "99999999999999999999\n"};
    for (const char* text : bad) {
        inputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    inputScript script;
    std::string error;
    EXPECT_FALSE(script.loadFromFile("/nonexistent/script", error));
    EXPECT_FALSE(script.loadFromFile("/tmp", error)) << "a folder is not a script";
}

TEST(InputScript, ARecordingMergesEqualFramesAndReadsBack)
{
    using K = sf::Keyboard;
    inputScript take;
    // Frames 2 and 3 hold the same two keys in opposite orders; they must merge into one line of
    // two frames.
    const std::vector<std::vector<K::Key>> frames = {
        {K::Right}, {K::Right}, {K::Up, K::Right}, {K::Right, K::Up}, {}, {}, {}, {K::Escape},
    };
    for (const auto& held : frames)
        take.hold(held);
    // The same keys in another order are the same frame.
    EXPECT_EQ(take.text({"recorded"}), "# recorded\n2 Right\n2 Right Up\n3\n1 Escape\n");
    inputScript back;
    std::string error;
    ASSERT_TRUE(back.parse(take.text(), error)) << error;
    ASSERT_EQ(back.frames(), long(frames.size()));
    // The vectors are compared with their order, so the recording must hold its keys in the order
    // in which its own text reads back.
    for (long f = 0; f < back.frames(); ++f)
        EXPECT_EQ(back.keysAt(f), take.keysAt(f)) << f;
    EXPECT_FALSE(take.saveToFile("/nonexistent/folder/script", {}, error));
    // The message carries the path and the system's reason, and the missing folder is not created.
    EXPECT_EQ(error, "cannot write the input script '/nonexistent/folder/script': No such file or directory");
}

TEST(Replay, TheSameScriptTwiceGivesTheSameTrace)
{
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.loadFromFile(fixture("replay.script"), error)) << error;
    std::vector<std::string> first = replayTrace("replay.lvl", script);
    std::vector<std::string> second = replayTrace("replay.lvl", script);
    // A run cut short by the level would give fewer entries; two equally short traces would
    // otherwise still compare equal.
    ASSERT_EQ(first.size(), std::size_t(script.frames()));
    // Fails if anything left in the process by the first run, such as keys still held in the
    // window, reaches the second.
    EXPECT_EQ(first, second);
    // The script does walk the hero somewhere.
    EXPECT_NE(first.front(), first.back());
}

TEST(Replay, KeysReachTheLevelAsEventsBeforeTheirFrame)
{
    inputScript script;
    std::string error;
    // Right is held in the first frame only; the second holds nothing.
    ASSERT_TRUE(script.parse("1 Right\n1\n", error));
    auto l = levelFromText("b 0 128 400 32\nh 64 98\n");
    replay run(*l, script);
    run.runFrame();
    // A press delivered after the step would leave the speed at 0 here.
    EXPECT_EQ(l->heroes[0].vx, 1.5f);
    run.runFrame();
    // The release also arrives before its step: the speed is only slowed, to 1.125, with no new
    // push of 1.5 added.
    EXPECT_EQ(l->heroes[0].vx, 1.5f * 0.75f);
}

TEST(Replay, TheWindowHoldsExactlyTheScriptsKeysInEveryFrame)
{
    // Random spans of random key sets (the same set often again, keys pressed
    // in one order and held in another): after every frame the window holds
    // down exactly the keys of that frame.
    std::vector<sf::Keyboard::Key> keys;
    for (sf::Keyboard::Key key : inputScript::scriptKeys())
        if (key != sf::Keyboard::Escape && key != sf::Keyboard::R) // these end the run
            keys.push_back(key);
    ASSERT_GE(keys.size(), 4u);
    // The seed is fixed, so a failure can be repeated with the same build.
    std::mt19937 random(16);
    inputScript script;
    std::vector<sf::Keyboard::Key> held;
    for (int span = 0; span < 300; ++span) {
        // Two spans in three draw a new set. The others keep the previous one, so a key also has
        // to stay down across a span boundary.
        if (random() % 3 != 0) {
            held.clear();
            for (sf::Keyboard::Key key : keys)
                if (random() % 3 == 0)
                    held.push_back(key);
            std::shuffle(held.begin(), held.end(), random);
        }
        // Counts down to 0 inclusive, so a draw of 0 to 3 gives a span of 1 to 4 frames; no span
        // is empty.
        for (int n = int(random() % 4); n >= 0; --n)
            script.hold(held);
    }
    auto l = levelFromText("b 0 128 4000 32\nh 64 98\nh 200 98\n");
    replay run(*l, script);
    while (run.frame() < script.frames() && !run.ended()) {
        // Read before the frame runs: at this point the count of finished frames is also the
        // index, from 0, of the frame about to run.
        const std::vector<sf::Keyboard::Key>& now = script.keysAt(run.frame());
        run.runFrame();
        for (sf::Keyboard::Key key : keys)
            ASSERT_EQ(screen.isKeyDown(key), std::find(now.begin(), now.end(), key) != now.end())
                << "frame " << run.frame() << ", key " << int(key);
    }
    // If the level ended the run early, the later spans would go unchecked and the loop would
    // still pass.
    EXPECT_EQ(run.frame(), script.frames());
}

TEST(Replay, LinesOfNoFramesHoldNoFrame)
{
    inputScript script;
    std::string error;
    // The empty lines stand singly, in pairs and at the end. Only 2 + 3 + 1 = 6 frames remain, and
    // the keys of an empty line must not show up in a neighbouring frame.
    ASSERT_TRUE(script.parse("2 Right\n0 Up\n0\n3 Left\n0 Space\n0 Up\n1 Up Right\n0 Left\n", error)) << error;
    const std::vector<std::vector<sf::Keyboard::Key>> held = {
        {sf::Keyboard::Right}, {sf::Keyboard::Right}, {sf::Keyboard::Left},
        {sf::Keyboard::Left},  {sf::Keyboard::Left},  {sf::Keyboard::Up, sf::Keyboard::Right},
    };
    ASSERT_EQ(script.frames(), long(held.size()));
    auto l = levelFromText("b 0 128 4000 32\nh 64 98\n");
    replay run(*l, script);
    for (const std::vector<sf::Keyboard::Key>& keys : held) {
        const long frame = run.frame();
        run.runFrame();
        for (sf::Keyboard::Key key : {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up, sf::Keyboard::Space})
            EXPECT_EQ(screen.isKeyDown(key), std::find(keys.begin(), keys.end(), key) != keys.end())
                << "frame " << frame << ", key " << int(key);
    }
    // A seventh frame, past the end of the script: Up was down in the sixth and has to be released
    // here.
    run.runFrame();
    EXPECT_FALSE(screen.isKeyDown(sf::Keyboard::Up)) << "after the last line nothing is held";
}

TEST(Replay, PagesThroughATextPanelThatOpensInTheStep)
{
    // The hole exit: the hero waits at the hole, the nine-page story panel
    // opens inside the step, and the level ends once the hero has sunk.
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1000\n", error));
    auto l = levelFromText("b 0 446 1600 32\nh 768 416\nspecial 0\n");
    int displays = 0;
    replay run(*l, script);
    // Taken after the replay is built and called from the new hook, so the paging goes on as
    // before and the counter is only added to it. Without that call nothing would turn the pages.
    std::function<void()> paging = screen.onDisplay;
    screen.onDisplay = [&] {
        ++displays;
        paging();
    };
    while (run.frame() < script.frames() && !run.ended())
        run.runFrame();
    EXPECT_TRUE(l->finished);
    // The 1000 frames are only an upper limit; the level has to end the run by itself.
    EXPECT_LT(run.frame(), 1000);
    // Every page waits ten frames before it takes a press.
    EXPECT_GE(displays - run.frame(), 9 * 11);
    // The script holds no key, so Space still down would be a press left over from paging.
    EXPECT_FALSE(screen.isKeyDown(sf::Keyboard::Space));
}

TEST(LevelTrace, WritesShortestRoundTripFloatsAndEveryField)
{
    auto l = levelFromText("b 0 128 400 32\nh 64 98\n");
    l->heroes[0].vx = 0.1f;
    l->heroes[0].vy = 1e30f;
    // One third needs eight digits to read back as the same float, while 0.1 needs just one.
    l->heroes[0].x = 1.f / 3.f;
    std::string trace = levelTrace(*l, 7);
    EXPECT_NE(trace.find("\"frame\":7,"), std::string::npos);
    // The comma in the searched text matters: it rules out further digits, such as 0.10000000149
    // from printing the float as a double.
    EXPECT_NE(trace.find("\"vx\":0.1,"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"vy\":1e+30,"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"x\":0.33333334,"), std::string::npos) << trace;
    for (const char* field : {"frameCount", "finished", "restart", "quit", "currentHero", "heroCount", "camera",
                              "heroes", "movingBlocks", "fallingBlocks", "movableBlocks", "glasses", "creepers",
                              "arrows", "pics", "detectors", "arrowLauncherDetectors", "boutons", "cloneurs",
                              "specials", "particules", "sounds"})
        EXPECT_NE(trace.find(std::string("\"") + field + "\":"), std::string::npos) << field;
    l->heroes[0].vx = std::nanf("");
    EXPECT_NE(levelTrace(*l, 7).find("\"vx\":null"), std::string::npos) << "JSON has no NaN";
}

struct runResult {
    // Stays -1 if the command could not be started or did not exit normally, so it matches no
    // expected exit code.
    int status = -1;
    std::vector<std::string> lines;
};

// Runs pellomir-sim from the game folder with these arguments.
runResult runSim(const std::string& arguments)
{
    // The arguments pass through the shell, so callers put paths in single quotes. Error output is
    // dropped, which leaves only the trace in the lines.
    std::string command = std::string("cd '") + PELLOMIR_GAME_DIR + "' && ALSOFT_DRIVERS=null ./pellomir-sim " +
                          arguments + " 2>/dev/null";
    runResult result;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return result;
    std::string text;
    char buffer[4096];
    std::size_t n;
    // Reads to the end before closing the pipe; closing it earlier could cut off a program that is
    // still writing.
    while ((n = fread(buffer, 1, sizeof buffer, out)) > 0)
        text.append(buffer, n);
    int status = pclose(out);
    // pclose returns a wait status, and the exit code can be taken from it only after a normal
    // exit.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        result.lines.push_back(line);
    return result;
}

TEST(PellomirSim, TracesEveryFrameFromTheGameFolder)
{
    std::string script = writeTempFile("3 Right\n2\n", "script");
    runResult r = runSim("--input '" + script + "' --trace '" + fixture("walk.lvl") + "'");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 5u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(r.lines[0].rfind("{\"frame\":1,\"frameCount\":1,", 0), 0u) << r.lines[0];
    EXPECT_NE(r.lines[0].find("\"vx\":1.5,"), std::string::npos);
    // Each frame keeps three quarters of the speed and adds 1.5: 1.5, then 2.625, then 3.46875.
    EXPECT_NE(r.lines[2].find("\"vx\":3.46875,"), std::string::npos);
    // Without --trace only the last frame; --frames overrides the script.
    runResult last = runSim("--input '" + script + "' --frames 4 '" + fixture("walk.lvl") + "'");
    ASSERT_EQ(last.lines.size(), 1u);
    EXPECT_EQ(last.lines[0].rfind("{\"frame\":4,", 0), 0u);
}

TEST(PellomirSim, TracesTheSoundsStartedInEachFrame)
{
    // A jump from the floor: the jump in its frame, the landing when the hero
    // comes down, nothing in between; the list closes every object.
    std::string script = writeTempFile("1\n1 Up\n30\n", "script");
    runResult r = runSim("--input '" + script + "' --trace '" + fixture("walk.lvl") + "'");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 32u);
    std::vector<std::string> sounds;
    for (const std::string& line : r.lines) {
        std::size_t at = line.find(",\"sounds\":[");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_EQ(line.back(), '}');
        // The searched text has 11 characters, so at + 10 is the opening bracket. The length
        // leaves out the final brace, which works only while the sounds are the last field.
        sounds.push_back(line.substr(at + 10, line.size() - at - 11));
    }
    EXPECT_EQ(sounds[0], "[]");
    EXPECT_EQ(sounds[1], "[\"jump\"]");
    int landings = 0;
    for (std::size_t i = 2; i < sounds.size(); ++i)
        if (sounds[i] != "[]") {
            EXPECT_EQ(sounds[i], "[\"land\"]") << "frame " << i + 1;
            ++landings;
        }
    EXPECT_EQ(landings, 1);
}

TEST(PellomirSim, StopsAfterTheFrameThatRaisesAFlag)
{
    std::string script = writeTempFile("2\n1 R\n10\n", "script");
    runResult r = runSim("--input '" + script + "' --trace '" + fixture("walk.lvl") + "'");
    EXPECT_EQ(r.status, 0);
    // The script has 13 frames and R is down in the third; that frame is still traced before the
    // run stops.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_NE(r.lines[2].find("\"restart\":true"), std::string::npos);
}

TEST(PellomirSim, BadInputExitsWithTwo)
{
    EXPECT_EQ(runSim("--bogus lvl/x").status, 2);
    EXPECT_EQ(runSim("").status, 2);
    EXPECT_EQ(runSim("--frames many lvl/x").status, 2);
    EXPECT_EQ(runSim("--input /nonexistent/script lvl/x").status, 2);
    EXPECT_EQ(runSim("--data /nonexistent/folder lvl/x").status, 2);
    // --frame belongs to --overview; alone it would be silently ignored.
    runResult frameAlone = runSim("--frame 5 '" + fixture("walk.lvl") + "'");
    EXPECT_EQ(frameAlone.status, 2);
    EXPECT_TRUE(frameAlone.lines.empty());
    // A missing level is played as the game would: empty, restarting on frame 31.
    runResult missing = runSim("--frames 100 lvl/NoSuchLevel");
    EXPECT_EQ(missing.status, 2);
    // The last frame is still printed although the exit code reports the missing level.
    ASSERT_EQ(missing.lines.size(), 1u);
    EXPECT_EQ(missing.lines[0].rfind("{\"frame\":31,", 0), 0u);
    EXPECT_NE(missing.lines[0].find("\"restart\":true"), std::string::npos);
}

// The shared libraries the game folder's program loads, as the dynamic loader
// lists them without running it.
std::string librariesOf(const std::string& program)
{
    std::string command =
        std::string("cd '") + PELLOMIR_GAME_DIR + "' && LD_TRACE_LOADED_OBJECTS=1 ./" + program + " 2>&1";
    std::string text;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return text;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, out)) > 0)
        text.append(buffer, n);
    pclose(out);
    return text;
}

// A replay hears nothing, so the runner and the checker are built without the
// sound library: loading it and the decoders and sound servers it pulls in
// was a third of a short replay's whole run. The game does load it.
TEST(PellomirSim, LoadsNoSoundLibrary)
{
    // The game is checked first: it shows that the listing does reveal these names, so their
    // absence below means something.
    std::string game = librariesOf("pellomir");
    EXPECT_NE(game.find("libsfml-audio"), std::string::npos) << game;
    EXPECT_NE(game.find("libopenal"), std::string::npos) << game;
    for (const char* tool : {"pellomir-sim", "pellomir-check"}) {
        std::string libraries = librariesOf(tool);
        // An empty listing, as after a failed start, would pass the two checks for absence; this
        // one catches it.
        EXPECT_NE(libraries.find("libsfml-graphics"), std::string::npos) << tool << ": " << libraries;
        EXPECT_EQ(libraries.find("libsfml-audio"), std::string::npos) << tool << ": " << libraries;
        EXPECT_EQ(libraries.find("libopenal"), std::string::npos) << tool << ": " << libraries;
    }
}

} // namespace
