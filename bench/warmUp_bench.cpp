// Whether the renderer's warm-up covers every way the game draws: on a new
// window, after the warm-up (or without it, with --cold), every picture of
// the game is drawn once in each way the game may draw it (as set and on
// whole pixels, with either blend, and repeating), then a shape, a text and a
// frozen frame, each first draw timed up to the end of its rasterising. A way
// the warm-up missed shows as a first draw costing milliseconds instead of a
// fraction of one. Prints the draws over the threshold, the slowest and the
// total. Run it from the game folder under a display:
//
//   cd build/game && ALSOFT_DRIVERS=null LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run -a ../bench/warmUp_bench [--cold]

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"

#include <SFML/OpenGL.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using benchClock = std::chrono::steady_clock;

struct firstDraw {
    std::string what;
    double milliseconds = 0;
};

// Draws once, to the end of the rasterising.
template <class Draw>
firstDraw timeDraw(const std::string& what, Draw draw)
{
    glFinish();
    benchClock::time_point start = benchClock::now();
    draw();
    glFinish();
    return {what, std::chrono::duration<double, std::milli>(benchClock::now() - start).count()};
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "warmUp_bench draws on a real window and needs a display (try xvfb-run -a)\n");
        return 2;
    }
    bool cold = argc > 1 && std::strcmp(argv[1], "--cold") == 0;
    const double threshold = 1.5;
    initRessource();
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    benchClock::time_point start = benchClock::now();
    if (!cold)
        warmUpDrawing();
    glFinish();
    double warmUp = std::chrono::duration<double, std::milli>(benchClock::now() - start).count();
    sf::RenderWindow& window = *screen.renderWindow();

    std::vector<firstDraw> draws;
    int count = 0;
    const pictureEntry* pictures = pictureTable(count);
    struct way {
        const char* name;
        bool wholePixels, repeat;
        sf::BlendMode blend;
    };
    const way ways[] = {{"as set", false, false, sf::BlendAlpha},
                        {"as set, added", false, false, sf::BlendAdd},
                        {"whole pixels", true, false, sf::BlendAlpha},
                        {"whole pixels, added", true, false, sf::BlendAdd},
                        {"repeating", true, true, sf::BlendAlpha}};
    for (int i = 0; i < count; ++i) {
        sf::Texture* texture = const_cast<sf::Texture*>(pictures[i].image->texture());
        if (!texture || texture->getSize().x == 0)
            continue;
        bool smooth = texture->isSmooth();
        for (const way& w : ways) {
            draws.push_back(timeDraw(std::string(pictures[i].path) + ", " + w.name, [&] {
                texture->setSmooth(smooth && !w.wholePixels);
                texture->setRepeated(w.repeat);
                sf::Sprite sprite(*texture, sf::IntRect(0, 0, 4, 4));
                window.draw(sprite, sf::RenderStates(w.blend));
            }));
        }
        texture->setSmooth(smooth);
        texture->setRepeated(false);
    }
    for (const sf::BlendMode& blend : {sf::BlendAlpha, sf::BlendAdd})
        draws.push_back(timeDraw(blend == sf::BlendAlpha ? "shape" : "shape, added", [&] {
            sf::RectangleShape shape(sf::Vector2f(4.f, 4.f));
            window.draw(shape, sf::RenderStates(blend));
        }));
    draws.push_back(timeDraw("text", [&] {
        sf::Text text;
        useGameFont(text);
        text.setString("Pellomir");
        window.draw(text);
    }));
    draws.push_back(timeDraw("frozen frame", [&] {
        frozenFrame frozen = screen.capture();
        frozen.draw(screen);
        screen.flush();
    }));
    screen.clear();
    screen.display();

    double total = 0;
    const firstDraw* slowest = &draws.front();
    int over = 0;
    for (const firstDraw& d : draws) {
        total += d.milliseconds;
        if (d.milliseconds > slowest->milliseconds)
            slowest = &d;
        if (d.milliseconds > threshold) {
            std::printf("%8.2f ms  %s\n", d.milliseconds, d.what.c_str());
            ++over;
        }
    }
    std::printf("%s: warm-up %.1f ms; %zu first draws, %d over %.1f ms, slowest %.2f ms (%s), all %.1f ms\n",
                cold ? "cold" : "warmed up", warmUp, draws.size(), over, threshold, slowest->milliseconds,
                slowest->what.c_str(), total);
    return 0;
}
