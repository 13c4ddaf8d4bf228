// The profile screen with many profiles: the time of one frame (events,
// drawing on the headless window) with the list scrolled to its top and to
// its end, for 10 to 100,000 profiles; and the time and memory of reading a
// save of that many profiles, and of a save of 100 MB.
//
//   build/bench/profileScreen_bench

#include "frontend/mainScreen.h"
#include "frontend/sauvegarde.h"
#include "platform/gameWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string tempPath(const std::string& name)
{
    return "/tmp/pellomir-bench-" + std::to_string(getpid()) + "-" + name;
}

// A save of that many profiles, named like a player would name them.
std::string writeSave(long profiles, const std::string& name)
{
    const std::string path = tempPath(name);
    std::ofstream file(path, std::ios::binary);
    for (long i = 0; i < profiles; ++i)
        file << "Player " << i << '\n' << i % 40 << '\n';
    return path;
}

void openScreen()
{
    static bool ready = false;
    if (!ready) {
        screen.useHeadless();
        openGameWindow(sf::Style::Close);
        ready = true;
    }
}

// One frame of the screen; range(1) = 1 scrolls to the last rows.
void BM_ProfileScreenFrame(benchmark::State& state)
{
    openScreen();
    const std::string path = writeSave(state.range(0), "gameSav");
    sauvegarde profiles(path), language(tempPath("language"));
    std::remove(path.c_str());
    profileScreen s;
    s.levelCount = 40;
    s.fade = 0;
    std::string chosen;
    profileScreenFrame(s, profiles, language, chosen);
    if (state.range(1))
        scrollBy(s.rows, int(state.range(0)));
    for (auto _ : state)
        profileScreenFrame(s, profiles, language, chosen);
    state.counters["first row"] = double(s.rows.first);
}

long maxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reading the save; "profiles" is what was kept, "peak MB" the process's
// peak memory after reading.
void BM_ReadSave(benchmark::State& state)
{
    const std::string path = writeSave(state.range(0), "readSav");
    std::size_t kept = 0;
    for (auto _ : state) {
        sauvegarde profiles(path);
        kept = profiles.items.size();
    }
    std::remove(path.c_str());
    state.counters["profiles"] = double(kept);
    state.counters["peak MB"] = double(maxResidentKb()) / 1024.0;
}

// 100 MB of one profile name that never ends.
void BM_ReadSaveOfOneHugeLine(benchmark::State& state)
{
    const std::string path = tempPath("hugeSav");
    {
        std::ofstream file(path, std::ios::binary);
        std::string block(1 << 20, 'a');
        for (int i = 0; i < 100; ++i)
            file << block;
    }
    std::size_t kept = 0;
    for (auto _ : state) {
        sauvegarde profiles(path);
        kept = profiles.items.size();
    }
    std::remove(path.c_str());
    state.counters["profiles"] = double(kept);
    state.counters["peak MB"] = double(maxResidentKb()) / 1024.0;
}

} // namespace

BENCHMARK(BM_ProfileScreenFrame)
    ->ArgsProduct({{10, 1000, 100000}, {0, 1}})
    ->ArgNames({"profiles", "scrolledToEnd"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSave)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadSaveOfOneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
