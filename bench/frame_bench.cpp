// Replays the recorded solution of every level of lvl/LevelList on a real
// window and prints, per level, the median and the worst frame (step, draw and
// display) in milliseconds and in floors, and the draw calls per state run.
//
// The floor is the cost of the cheapest real frame: one textured sprite over
// the whole 640 x 480 window, then the display. It is measured in the same run,
// before and after the levels, so the figures compare across machines and
// loads. Run it from the game folder under a display:
//
//   cd build/game && ALSOFT_DRIVERS=null taskset -c 2,3 xvfb-run -a ../bench/frame_bench [--paired] [--fresh] [LEVEL ...]
//
// Frames in which a text panel was shown (it runs its own paced loop) are left
// out of the medians and the worst; their number is printed. A first frame
// that opens a panel counts until the panel is shown. With --fresh, every
// level is played on a new window (a new renderer), as a player who goes on
// at that level meets it.
//
// --paired also draws two floor frames after every level frame and prints each
// level's median and worst of frame / the second of them: on a loaded machine
// the load drifts during a run, and a floor taken beside each frame follows it
// where one taken before and after the levels does not. The first floor frame
// takes over the caches from the level, so the second costs what a floor frame
// costs among floor frames, as in the floor measured before and after.
//
// --frames=FILE.csv writes every counted frame (level, frame, ms, and with
// --paired the frame over its floor frame), so that several runs can be set
// side by side: a frame slow in every run has a cost of its own, one slow in a
// single run met the machine's load.

#include "content/lang.h"
#include "content/niveau.h"
#include "frontend/sauvegarde.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"
#include "shell/inputScript.h"
#include "shell/levelListLoader.h"
#include "shell/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using benchClock = std::chrono::steady_clock;

double millisecondsSince(benchClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(benchClock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One full-window textured sprite, with a picture of its own so the floor
// does not depend on the game's art.
const sf::Texture& floorPicture()
{
    static sf::Texture texture;
    if (texture.getSize().x == 0) {
        sf::Image image;
        image.create(640, 480);
        for (unsigned y = 0; y < 480; ++y)
            for (unsigned x = 0; x < 640; ++x)
                image.setPixel(x, y, sf::Color(sf::Uint8(x), sf::Uint8(y), sf::Uint8(x ^ y)));
        texture.loadFromImage(image);
    }
    return texture;
}

// One floor frame, in milliseconds. The view is left at the window's default.
double floorFrame()
{
    sf::Sprite sprite(floorPicture());
    screen.setView(screen.getDefaultView());
    benchClock::time_point start = benchClock::now();
    screen.draw(sprite);
    screen.display();
    return millisecondsSince(start);
}

// Floor frames and frames of nothing at all.
void measureFloor(std::vector<double>& full, std::vector<double>& empty)
{
    for (int i = 0; i < 240; ++i) {
        double ms = floorFrame();
        if (i >= 40)
            full.push_back(ms);
    }
    for (int i = 0; i < 240; ++i) {
        benchClock::time_point start = benchClock::now();
        screen.display();
        if (i >= 40)
            empty.push_back(millisecondsSince(start));
    }
}

struct levelFigures {
    std::string name;
    long frames = 0;
    int panelFrames = 0;
    double first = 0;
    std::vector<double> times; // every frame but the panel ones
    std::vector<double> paired; // each of them over the floor frame drawn after it (--paired)
    std::vector<long> numbers;  // the frame number of each of them
    double calls = 0, runs = 0;
    double worstRatio = 0;
    bool finished = false;
};

levelFigures playLevel(const std::string& path, const inputScript& script, bool paired)
{
    // Every level plays from the random numbers a fresh game starts with, as
    // its solution was recorded, whatever the levels before it drew.
    gameSeed(1);
    levelFigures f;
    f.name = path.substr(path.find('/') + 1);
    level current;
    current.loadFromFile(path);
    replay run(current, script);
    run.timeFrames(true);
    while (run.frame() < script.frames() && !run.ended()) {
        run.runFrame();
        const replay::frameTiming& t = run.lastTiming();
        const gameWindow::frameCounts& c = screen.lastFrameCounts();
        double total = t.step + t.draw + t.display;
        // A text panel opening in the first frame holds it in its own loop
        // until it is paged through: the frame counts until the panel shows.
        if (run.frame() == 1)
            f.first = t.panelDisplays > 0 ? t.firstPanelShown : total;
        if (t.panelDisplays > 0) {
            ++f.panelFrames;
            continue;
        }
        f.times.push_back(total);
        f.numbers.push_back(run.frame());
        f.calls += double(c.calls);
        f.runs += double(c.runs);
        if (c.runs > 0)
            f.worstRatio = std::max(f.worstRatio, double(c.calls) / double(c.runs));
        // After the frame's counts are read; the level sets its own view
        // again at its next frame.
        if (paired) {
            floorFrame();
            f.paired.push_back(total / floorFrame());
        }
    }
    f.frames = run.frame();
    f.finished = current.finished;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "frame_bench draws on a real window and needs a display (try xvfb-run -a)\n");
        return 2;
    }
    std::set<std::string> only(argv + 1, argv + argc);
    bool paired = only.erase("--paired") > 0;
    // Every level on a window of its own, as a player who goes on at that
    // level finds it: frame 1 then shows what the renderer still builds there.
    bool fresh = only.erase("--fresh") > 0;
    std::string framesPath;
    for (auto it = only.begin(); it != only.end(); ++it)
        if (it->rfind("--frames=", 0) == 0) {
            framesPath = it->substr(9);
            only.erase(it);
            break;
        }
    initRessource();
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    auto openWindow = [] {
        screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Titlebar | sf::Style::Close,
                      sf::ContextSettings(24, 8, 0));
        screen.useScriptedInput();
        // As the game does when a window opens.
        warmUpDrawing();
    };
    openWindow();

    std::vector<double> full, empty;
    measureFloor(full, empty);

    std::vector<levelFigures> figures;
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
        if (fresh)
            openWindow();
        figures.push_back(playLevel(path, script, paired));
    }
    measureFloor(full, empty);

    double floor = median(full);
    std::printf("floor (one full-window sprite and display): %.3f ms; empty frame %.3f ms\n\n", floor,
                median(empty));
    std::printf("%-20s %6s %8s %8s %8s %8s %8s %8s %7s %7s %6s", "level", "frames", "median", "worst", "frame1",
                "median", "worst", "frame1", "calls/", "worst", "worst");
    if (paired)
        std::printf(" %8s %8s %6s", "median", "worst", "worst");
    std::printf("\n%-20s %6s %8s %8s %8s %8s %8s %8s %7s %7s %6s", "", "", "ms", "ms", "ms", "floors", "floors",
                "floors", "runs", "frame", "at");
    if (paired)
        std::printf(" %8s %8s %6s", "paired", "paired", "at");
    std::printf("\n");
    // The frame number of the largest value.
    auto worstAt = [](const std::vector<double>& values, const std::vector<long>& numbers) {
        return values.empty() ? 0L : numbers[std::size_t(std::max_element(values.begin(), values.end()) - values.begin())];
    };
    for (const levelFigures& f : figures) {
        double worst = f.times.empty() ? 0 : *std::max_element(f.times.begin(), f.times.end());
        double m = median(f.times);
        std::printf("%-20s %6ld %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.3f %7.3f %6ld", f.name.c_str(), f.frames, m,
                    worst, f.first, m / floor, worst / floor, f.first / floor, f.runs > 0 ? f.calls / f.runs : 0.,
                    f.worstRatio, worstAt(f.times, f.numbers));
        if (paired)
            std::printf(" %8.2f %8.2f %6ld", median(f.paired),
                        f.paired.empty() ? 0. : *std::max_element(f.paired.begin(), f.paired.end()),
                        worstAt(f.paired, f.numbers));
        if (!f.finished)
            std::printf("  (not finished)");
        if (f.panelFrames)
            std::printf("  (%d frames with a text panel left out)", f.panelFrames);
        std::printf("\n");
    }
    if (!framesPath.empty()) {
        std::ofstream out(framesPath);
        out << "level,frame,ms" << (paired ? ",paired" : "") << '\n';
        for (const levelFigures& f : figures)
            for (std::size_t i = 0; i < f.times.size(); ++i) {
                out << f.name << ',' << f.numbers[i] << ',' << f.times[i];
                if (paired)
                    out << ',' << f.paired[i];
                out << '\n';
            }
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write '%s'\n", framesPath.c_str());
            return 1;
        }
    }
    return 0;
}
