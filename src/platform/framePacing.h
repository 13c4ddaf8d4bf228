#pragma once
// Frame pacing for every loop of the game (levels, text panels, screens and
// dialogs): sleep away what is left of the frame period (nothing when the
// frame took longer), then start timing the next frame.

#include "platform/gameWindow.h"

// The game runs at 30 frames per second.
constexpr double framePeriod = 1.0 / 30;

inline void paceFrame(sf::Clock& clock, double period = framePeriod)
{
    double rest = period - double(clock.getElapsedTime().asSeconds());
    if (rest > 0)
        screen.sleep(float(rest));
    clock.restart();
}
