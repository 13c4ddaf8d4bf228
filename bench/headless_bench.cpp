// How many times faster than real time the headless frame loop plays each
// level of lvl/LevelList along its recorded solution: the game's step, the
// headless draw and the display, as pellomir-sim runs them, without loading
// the level or printing anything. A second of play is 30 frames.
//
//   cd build/game && ALSOFT_DRIVERS=null taskset -c 2 ../bench/headless_bench [--runs N] [LEVEL ...]
//
// Every level is played N times (default 5), each from a fresh load with the
// random numbers seeded as in a fresh process; the best and the median run are
// printed, and whether the run finished on the frame the solution is known to
// finish on (tests/fixtures/solution_frames).

#include "content/lang.h"
#include "content/niveau.h"
#include "frontend/sauvegarde.h"
#include "geometry/gameRandom.h"
#include "platform/effectVoice.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/inputScript.h"
#include "shell/levelListLoader.h"
#include "shell/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using benchClock = std::chrono::steady_clock;

std::map<std::string, long> solutionFrames()
{
    std::map<std::string, long> frames;
    std::ifstream in(PELLOMIR_FIXTURES "/solution_frames");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        long frame = 0;
        if (fields >> name >> frame)
            frames[name] = frame;
    }
    return frames;
}

struct oneRun {
    double seconds = 0;
    long frames = 0;
    bool finished = false;
};

oneRun play(const std::string& path, const inputScript& script)
{
    gameSeed(1);
    level current;
    current.loadFromFile(path);
    replay run(current, script);
    benchClock::time_point start = benchClock::now();
    while (run.frame() < script.frames() && !run.ended())
        run.runFrame();
    oneRun r;
    r.seconds = std::chrono::duration<double>(benchClock::now() - start).count();
    r.frames = run.frame();
    r.finished = current.finished;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            only.insert(a);
    }
    screen.useHeadless();
    // As in pellomir-sim: nobody listens, so no voice plays (the levels still
    // start every sound they start).
    setSoundsHeard(false);
    initRessource();
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    std::map<std::string, long> expected = solutionFrames();

    std::printf("%-20s %6s %10s %10s %10s %10s  %s\n", "level", "frames", "best us/f", "median", "best x",
                "median x", "finishes");
    double worstMedian = 0;
    std::string worstLevel;
    for (const std::string& path : levelListLoader()) {
        std::string name = path.substr(path.find('/') + 1);
        if (!only.empty() && !only.count(name))
            continue;
        inputScript script;
        std::string error;
        if (!script.loadFromFile(PELLOMIR_FIXTURES "/solutions/" + name, error)) {
            std::fprintf(stderr, "%s: no recorded solution (%s), skipped\n", name.c_str(), error.c_str());
            continue;
        }
        std::vector<double> perFrame;
        oneRun last;
        for (int k = 0; k < runs; ++k) {
            last = play(path, script);
            perFrame.push_back(last.seconds / double(std::max(1L, last.frames)));
        }
        std::sort(perFrame.begin(), perFrame.end());
        double best = perFrame.front(), med = perFrame[perFrame.size() / 2];
        auto known = expected.find(name);
        bool onFrame = last.finished && known != expected.end() && known->second == last.frames;
        // One frame is a thirtieth of a second of play.
        double bestTimes = 1.0 / 30 / best, medianTimes = 1.0 / 30 / med;
        std::printf("%-20s %6ld %10.2f %10.2f %10.0f %10.0f  %s\n", name.c_str(), last.frames, best * 1e6, med * 1e6,
                    bestTimes, medianTimes, onFrame ? "on its frame" : "NOT ON ITS FRAME");
        if (worstLevel.empty() || medianTimes < worstMedian) {
            worstMedian = medianTimes;
            worstLevel = name;
        }
    }
    if (!worstLevel.empty())
        std::printf("\nslowest: %s at %.0f x real time (median run)\n", worstLevel.c_str(), worstMedian);
    return 0;
}
