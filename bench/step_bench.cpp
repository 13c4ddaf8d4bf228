// How long one frame of play takes: level::step alone, and step plus the
// headless draw, on a small level and on a stress level.
//
//   build/bench/step_bench [--benchmark_filter=Stress]

#include "content/niveau.h"
#include "platform/gameWindow.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

void useHeadless()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    screen.useHeadless();
    openGameWindow(sf::Style::Close);
}

// Ten floors of 190 tiles each, cut into sections by low walls: 2,000 blocks.
// Each floor has two heroes, ten movable blocks and five creepers walking
// between the walls, far enough from the heroes never to be lit; twenty
// arrows per floor fly into the walls and stay stuck there.
std::string stressLevel()
{
    std::ostringstream text;
    const int tiles = 190, tile = 32, section = 19 * tile;
    text << "v 0 0 " << tiles * tile << " 3200\n";
    for (int row = 0; row < 10; ++row) {
        int floorY = 300 + row * 300;
        for (int i = 0; i < tiles; ++i)
            text << "b " << i * tile << " " << floorY << " 32 32\n";
        for (int j = 0; j < 10; ++j)
            text << "b " << j * section << " " << floorY - tile << " 32 32\n";
        text << "h " << 0 * section + 200 << " " << floorY - 30 << "\n";
        text << "h " << 5 * section + 200 << " " << floorY - 30 << "\n";
        for (int k = 0; k < 5; ++k) {
            text << "m " << 1 * section + 64 + 96 * k << " " << floorY - tile << "\n";
            text << "m " << 6 * section + 64 + 96 * k << " " << floorY - tile << "\n";
        }
        for (int s : {2, 3, 4, 7, 8})
            text << "creeper " << s * section + 300 << " " << floorY - 1 << "\n";
    }
    return text.str();
}

void addArrows(level& l)
{
    for (int row = 0; row < 10; ++row)
        for (int k = 0; k < 20; ++k) {
            float y = float(300 + row * 300 - 16);
            // Into the wall at the left of section 9, from both sides.
            float x = float(9 * 19 * 32 + (k % 2 ? 200 : -200));
            l.arrows.emplace_front(x, y - float(k % 4), k % 2 ? -17.f : 17.f, 0.f);
        }
}

std::unique_ptr<level> loadStress()
{
    useHeadless();
    static const std::string text = stressLevel();
    auto l = std::make_unique<level>();
    l->loadFromText(text);
    addArrows(*l);
    // Let the arrows stick and the bodies settle.
    for (int i = 0; i < 60; ++i)
        l->step();
    return l;
}

std::unique_ptr<level> loadSmall()
{
    useHeadless();
    auto l = std::make_unique<level>();
    l->loadFromFile(std::string(PELLOMIR_FIXTURES) + "/replay.lvl");
    return l;
}

// A hostile level: a hero inside a wall two million pixels wide, so its stop
// searches run to their bound on every frame.
std::unique_ptr<level> loadHostile()
{
    useHeadless();
    auto l = std::make_unique<level>();
    l->loadFromText("b -1000000 -1000000 2000000 2000000\nh 0 0\n");
    return l;
}

template <bool withDraw>
void runFrames(benchmark::State& state, std::unique_ptr<level> (*load)())
{
    std::unique_ptr<level> l = load();
    for (auto _ : state) {
        l->step();
        if (withDraw) {
            l->draw();
            screen.display();
        }
        // The small level ends (its hero dies): start it again, untimed.
        if (l->restart || l->finished || l->quit) {
            state.PauseTiming();
            l = load();
            state.ResumeTiming();
        }
    }
    state.counters["heroes"] = double(l->heroes.size());
    state.counters["blocks"] = double(l->blocks.size());
    state.counters["arrows"] = double(l->arrows.size());
    state.counters["creepers"] = double(l->creepers.size());
}

void SmallStep(benchmark::State& state)
{
    runFrames<false>(state, loadSmall);
}
void SmallStepAndDraw(benchmark::State& state)
{
    runFrames<true>(state, loadSmall);
}
void StressStep(benchmark::State& state)
{
    runFrames<false>(state, loadStress);
}
void StressStepAndDraw(benchmark::State& state)
{
    runFrames<true>(state, loadStress);
}

void HostileStep(benchmark::State& state)
{
    std::unique_ptr<level> l = loadHostile();
    for (auto _ : state) {
        // Gravity gives it a fall speed to search on every frame.
        l->heroes[0].vx = 8.f;
        l->step();
    }
}

BENCHMARK(SmallStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallStepAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(StressStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(StressStepAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(HostileStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
