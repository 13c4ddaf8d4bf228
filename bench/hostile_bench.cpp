// Frames per second of the heaviest hostile levels (tests/fixtures/hostile),
// one frame being level::step plus the headless draw, as the hostile test
// plays them. Real time is 30 frames per second.
//
//   build/bench/hostile_bench

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "shell/panelPager.h"
#include "simulation/textPanelHook.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Loads one fixture level, runs it untimed until it is busy, then has the benchmark library time
// one step and one draw per iteration. The registrations below each pass a fixture name here, and
// the window opened by the first call serves the later ones.
void hostileFrames(benchmark::State& state, const std::string& name)
{
    // The library can call this function several times for one registration while it settles the
    // iteration count, so setup is kept to once per process.
    static bool ready = false;
    if (!ready) {
        screen.useHeadless();
        openGameWindow(sf::Style::Close);
        setTextPanelShower(showTextPanel);
        ready = true;
    }
    panelPager pager;
    const std::string path = std::string(PELLOMIR_FIXTURES) + "/hostile/" + name;
    auto l = std::make_unique<level>();
    l->loadFromFile(path);
    // The first frames fill the level with arrows and sparks.
    for (int i = 0; i < 300; ++i) {
        l->step();
        l->draw();
    }
    for (auto _ : state) {
        l->step();
        l->draw();
        if (l->finished || l->restart) {
            // This reload runs inside the timed loop, so its cost counts, and the new level starts
            // without the 300 filling frames.
            l = std::make_unique<level>();
            l->loadFromFile(path);
        }
    }
    // kIsRate divides the count by the measured seconds: 600 iterations in 2 s give 300, ten times
    // real time.
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// The second argument only labels the benchmark; the string picks the file under hostile/.
BENCHMARK_CAPTURE(hostileFrames, laser_mirror_star, std::string("laser_mirror_star"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, laser_two_mirrors, std::string("laser_two_mirrors"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, huge_sizes, std::string("huge_sizes"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, hundreds_of_specials, std::string("hundreds_of_specials"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, many_bodies, std::string("many_bodies"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, hundreds_of_heroes, std::string("hundreds_of_heroes"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, arrow_stream, std::string("arrow_stream"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, arrows_stuck_in_walls, std::string("arrows_stuck_in_walls"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileFrames, hundreds_of_arcs_and_launchers, std::string("hundreds_of_arcs_and_launchers"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
