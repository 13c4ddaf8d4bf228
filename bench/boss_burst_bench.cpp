// The boss burst turns the fir into thousands of particles in one frame:
// times the step and the draw of that frame and of the 150 frames after it.
//
//   cd build/game && xvfb-run -a ../bench/boss_burst_bench
//
// Run it from the game folder, so the real fir picture is sampled; under
// xvfb-run the drawing goes through Mesa, without a display it runs on the
// headless window.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The game's boss level when run from the game folder, else the test fixture.
std::string bossLevel()
{
    const char* const shipped = "lvl/LevelArbreBoss";
    return std::ifstream(shipped).good() ? shipped : PELLOMIR_FIXTURES "/scripted_boss.lvl";
}

void openScreen()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!std::getenv("DISPLAY"))
        screen.useHeadless();
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    initRessource();
    if (img_sapin.getSize().x == 0)
        std::fprintf(stderr, "no img/img_sapin.png here: the tree bursts into nothing\n");
}

// A boss level one step before the burst: six buttons lit, the timer about to
// reach 0.
std::unique_ptr<level> levelBeforeBurst()
{
    auto lvl = std::make_unique<level>();
    lvl->loadFromFile(bossLevel());
    for (bouton& b : lvl->boutons)
        b.value = b.positions - 1;
    for (special& event : lvl->specials)
        if (event.type == 2)
            event.values[0] = 1;
    return lvl;
}

void frame(level& lvl, bool drawing)
{
    lvl.step();
    if (drawing) {
        lvl.draw();
        screen.display();
    }
}

// Only the frame of the burst.
void burstFrame(benchmark::State& state, bool drawing)
{
    openScreen();
    std::size_t particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto lvl = levelBeforeBurst();
        state.ResumeTiming();
        frame(*lvl, drawing);
        state.PauseTiming();
        particles = lvl->particules.size();
        lvl.reset();
        state.ResumeTiming();
    }
    state.counters["particles"] = double(particles);
}

// The burst frame and the 150 after it; "frame" is the wall time of one of
// them (the software renderer works on threads of its own).
void burstAndAfter(benchmark::State& state, bool drawing)
{
    openScreen();
    for (auto _ : state) {
        state.PauseTiming();
        auto lvl = levelBeforeBurst();
        state.ResumeTiming();
        for (int i = 0; i <= 150; ++i)
            frame(*lvl, drawing);
        state.PauseTiming();
        lvl.reset();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(double(state.iterations()) * 151,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BossBurstStep(benchmark::State& state) { burstFrame(state, false); }
void BM_BossBurstStepAndDraw(benchmark::State& state) { burstFrame(state, true); }
void BM_BossBurst150Step(benchmark::State& state) { burstAndAfter(state, false); }
void BM_BossBurst150StepAndDraw(benchmark::State& state) { burstAndAfter(state, true); }

} // namespace

BENCHMARK(BM_BossBurstStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BossBurstStepAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BossBurst150Step)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BossBurst150StepAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
