// Feeds arbitrary bytes to the level loader as a level file, then runs a few
// frames of the level, headless: nothing may crash, hang or read out of bounds.

#include "content/niveau.h"
#include "platform/gameWindow.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool ready = false;
    static std::string path = "/tmp/pellomir-fuzz-" + std::to_string(getpid());
    if (!ready) {
        screen.useHeadless();
        screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Close, sf::ContextSettings());
        // Text panels wait for the player: page them through as the
        // headless runner does, with a Space press at every display.
        screen.onDisplay = [] {
            sf::Event press;
            press.type = sf::Event::KeyPressed;
            press.key = {sf::Keyboard::Space, false, false, false, false};
            sf::Event release = press;
            release.type = sf::Event::KeyReleased;
            screen.pushEvent(press);
            screen.pushEvent(release);
        };
        ready = true;
    }
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    level l;
    l.loadFromFile(path);
    for (int frame = 0; frame < 3; ++frame) {
        l.step();
        l.draw();
    }
    return 0;
}
