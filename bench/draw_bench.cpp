// Timings of level::draw on a real window (run under xvfb-run, where Mesa's
// software renderer does the drawing). Each iteration draws one frame and
// displays it; the counter "calls" is the number of draw calls of the frame.
//
// The pictures are solid stand-ins of the game's sizes, so the figures do
// not depend on the art being built.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/spriteBatch.h"
#include "simulation/particules.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

std::string tempPath(const std::string& name)
{
    return "/tmp/pellomir-bench-" + std::to_string(getpid()) + "-" + name;
}

void makePicture(picture& image, unsigned w, unsigned h, sf::Color colour)
{
    sf::Image pixels;
    pixels.create(w, h, colour);
    std::string path = tempPath("picture.png");
    pixels.saveToFile(path);
    image.loadFromFile(path);
    std::remove(path.c_str());
}

void openScreen()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    makePicture(img_background, 24, 24, sf::Color(20, 30, 40));
    makePicture(img_block1, 32, 32, sf::Color(120, 120, 120));
    makePicture(img_block2, 32, 32, sf::Color(140, 120, 120));
    makePicture(img_block3, 32, 32, sf::Color(120, 140, 120));
    makePicture(img_hero_left, 30, 30, sf::Color::White);
    makePicture(img_hero_right, 30, 30, sf::Color::White);
    makePicture(img_coeur, 16, 16, sf::Color::Red);
    makePicture(img_miroir, 32, 8, sf::Color(200, 200, 255));
    makePicture(img_turret, 20, 6, sf::Color(90, 90, 90));
    makePicture(img_particule_pixel, 2, 2, sf::Color(255, 255, 255, 200));
    makePicture(img_particule_fire, 16, 16, sf::Color(255, 200, 100, 120));
    makePicture(img_particule_etincelles, 6, 6, sf::Color(200, 220, 255, 160));
}

std::unique_ptr<level> loadLevel(const std::string& text)
{
    auto scene = std::make_unique<level>();
    scene->loadFromText(text);
    return scene;
}

void drawFrames(benchmark::State& state, level& scene)
{
    for (auto _ : state) {
        scene.draw();
        screen.display();
    }
    state.counters["calls"] = double(screen.lastFrameDrawCalls());
}

// A beam at 30 degrees zigzagging up between two columns of ten upright
// mirrors: the turret's whole budget of 10 straight beams.
void BM_LaserTenReflections(benchmark::State& state)
{
    openScreen();
    std::ostringstream text;
    text << "v 0 0 2000 2000\nh 240 1500\nl 110 1990 30 110 1995 0 0\n";
    for (int j = 0; j < 10; ++j) {
        int top = 2000 - 180 * (j + 1), bottom = 2000 - 180 * j;
        text << "staticMiroir 100 " << bottom << " 100 " << top << " 90 " << bottom << "\n";
        text << "staticMiroir 400 " << bottom << " 400 " << top << " 410 " << bottom << "\n";
    }
    auto scene = loadLevel(text.str());
    // The hero is out of every beam's way: keep it alive.
    scene->heroes[0].x = 1500.f;
    scene->heroes[0].updateGeometry();
    scene->smoothCamera = false;
    scene->viewMinX = 0;
    scene->draw();
    scene->heroes[0].x = 250.f;
    drawFrames(state, *scene);
}
BENCHMARK(BM_LaserTenReflections)->Unit(benchmark::kMillisecond);

// Live particles of one picture and blend, as the boss tree's burst makes
// them, or of alternating pictures (the worst case for gathering them).
void particleLevel(benchmark::State& state, bool mixed)
{
    openScreen();
    auto scene = loadLevel("v 0 0 640 480\nh 300 200\n");
    for (int i = 0; i < state.range(0); ++i) {
        int x = 100 + i * 37 % 440, y = 50 + i * 53 % 380;
        if (mixed && i % 2)
            scene->particules.push_front(fireParticule(x, y));
        else
            scene->particules.push_front(arbreBossParticule(x, y, sf::Color(200, 150, 60)));
    }
    drawFrames(state, *scene);
}

void BM_ParticlesBossBurst(benchmark::State& state)
{
    particleLevel(state, false);
}
BENCHMARK(BM_ParticlesBossBurst)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ParticlesAlternating(benchmark::State& state)
{
    particleLevel(state, true);
}
BENCHMARK(BM_ParticlesAlternating)->Arg(3000)->Unit(benchmark::kMillisecond);

// Particles alone, without the rest of the frame: one draw each, as
// particule::draw does, against gathered in a spriteBatch as level::draw does.
void particlesAlone(benchmark::State& state, bool gathered)
{
    openScreen();
    particleStore particles;
    for (int i = 0; i < state.range(0); ++i)
        particles.push_front(arbreBossParticule(100 + i * 37 % 440, 50 + i * 53 % 380, sf::Color::Yellow));
    for (auto _ : state) {
        if (gathered) {
            spriteBatch batch;
            for (particule& p : particles)
                batch.add(p.look(), p.blend());
        } else {
            for (particule& p : particles)
                p.draw();
        }
        screen.display();
    }
    state.counters["calls"] = double(screen.lastFrameDrawCalls());
}

void BM_ParticlesAloneOneDrawEach(benchmark::State& state)
{
    particlesAlone(state, false);
}
BENCHMARK(BM_ParticlesAloneOneDrawEach)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ParticlesAloneGathered(benchmark::State& state)
{
    particlesAlone(state, true);
}
BENCHMARK(BM_ParticlesAloneGathered)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A level of big tiled walls filling the view, and one absurdly large block.
void BM_LargeTiledLevel(benchmark::State& state)
{
    openScreen();
    auto scene = loadLevel("v 0 0 100000 100000\nh 50000 50000\n"
                           "b 0 0 49984 100000\nb 49984 50032 50016 49968\nb 50100 0 3200 49900\n"
                           "b -50000000 -50000000 100000000 100000000\n");
    drawFrames(state, *scene);
}
BENCHMARK(BM_LargeTiledLevel)->Unit(benchmark::kMillisecond);

// 100,000 single walls spread over a 64,000-pixel square: a view shows a few
// dozen, and only those are visited.
void BM_HundredThousandWalls(benchmark::State& state)
{
    openScreen();
    std::ostringstream text;
    text << "v 0 0 64000 64000\nh 32000 32000\nb 31000 32064 2000 32\n";
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % 2000u);
    };
    for (int i = 0; i < 100000; ++i) {
        int x = next() * 32, y = next() * 32;
        text << "b " << x << ' ' << y << " 32 32\n";
    }
    auto scene = loadLevel(text.str());
    drawFrames(state, *scene);
}
BENCHMARK(BM_HundredThousandWalls)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
