#pragma once
// The screens' frame pacing: sleep away what is left of the frame period
// (nothing when the frame took longer), then start timing the next frame.

#include "platform/gameWindow.h"

inline void paceFrame(sf::Clock& clock, double period)
{
    double rest = period - double(clock.getElapsedTime().asSeconds());
    if (rest > 0)
        screen.sleep(float(rest));
    clock.restart();
}

// Width and height of a text's bounding box. A text without a font (no font
// found, or no display) measures 0 by 0.
inline sf::Vector2f textSize(const sf::Text& text)
{
    sf::FloatRect bounds = text.getLocalBounds();
    return sf::Vector2f(bounds.width, bounds.height);
}
