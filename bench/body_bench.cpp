// Frames per second of levels crowded with bodies: movable blocks, glass,
// falling blocks and creepers dropped at random over a walled floor (one in
// eight squares of 32 pixels holds one), and a crowd of movable blocks only.
// A frame is level::step plus the headless draw; real time is 30 frames per
// second. Time is measured after the warm-up frames; bodies dropped high up
// are still falling then, as in the hostile levels.
//
//   cd build/game && ../bench/body_bench [FRAMES [WARMUP [BODIES...]]]   (default 100 100 20000 100000)

#include "content/niveau.h"
#include "platform/gameWindow.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string crowd(int bodies, bool movableOnly)
{
    std::mt19937 random(unsigned(bodies) * 7u + (movableOnly ? 1u : 0u));
    int side = int(32.0 * std::ceil(std::sqrt(8.0 * bodies)));
    std::ostringstream text;
    text << "v 0 0 " << side << ' ' << side << '\n';
    text << "b 0 " << side - 32 << ' ' << side << " 32\n";
    text << "b 0 0 32 " << side << '\n';
    text << "b " << side - 32 << " 0 32 " << side << '\n';
    text << "h " << side / 2 << " 100\n";
    for (int i = 0; i < bodies; ++i) {
        int x = 32 + int(random() % unsigned(side - 96)), y = 32 + int(random() % unsigned(side - 96));
        static const char* const kinds[] = {"m", "g", "f", "creeper"};
        text << (movableOnly ? "m" : kinds[random() % 4]) << ' ' << x << ' ' << y << '\n';
    }
    return text.str();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void measure(int bodies, bool movableOnly, int frames, int warmup)
{
    auto l = std::make_unique<level>();
    l->loadFromText(crowd(bodies, movableOnly));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < warmup; ++i) {
        l->step();
        l->draw();
    }
    auto warm = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration stepping{}, drawing{};
    for (int i = 0; i < frames; ++i) {
        auto a = std::chrono::steady_clock::now();
        l->step();
        auto b = std::chrono::steady_clock::now();
        l->draw();
        stepping += b - a;
        drawing += std::chrono::steady_clock::now() - b;
    }
    double total = seconds(stepping + drawing);
    std::printf("%7d %-22s warm-up %7.1f ms/frame   then %8.2f ms/frame (step %8.2f, draw %6.2f)  %9.1f frames/s\n",
                bodies, movableOnly ? "movable blocks" : "blocks, glass, creepers",
                1000.0 * seconds(warm - start) / std::max(warmup, 1), 1000.0 * total / frames,
                1000.0 * seconds(stepping) / frames, 1000.0 * seconds(drawing) / frames, frames / total);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    int warmup = argc > 2 ? std::atoi(argv[2]) : 100;
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {20000, 100000};
    if (frames < 1 || warmup < 0) {
        std::fprintf(stderr, "usage: body_bench [FRAMES [WARMUP [BODIES...]]]\n");
        return 2;
    }
    screen.useHeadless();
    openGameWindow(sf::Style::Close);
    for (int n : counts) {
        measure(n, false, frames, warmup);
        measure(n, true, frames, warmup);
    }
    return 0;
}
