#include "niveau.h"

#include "gameWindow.h"

void level::step()
{
    // Window events: only a close request matters here.
    sf::Event event;
    while (screen.pollEvent(event))
        if (event.type == sf::Event::Closed)
            quit = true;

    if (screen.isKeyDown(sf::Keyboard::Escape))
        quit = true;
    if (screen.isKeyDown(sf::Keyboard::R))
        restart = true;

    ++frameCount;

    if (heroes.empty()) {
        // 31 frames after the last hero is gone the level asks to be replayed.
        ++noHeroFrames;
        if (noHeroFrames > 30)
            restart = true;
    }
}
