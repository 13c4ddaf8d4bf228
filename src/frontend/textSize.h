#pragma once
#include <SFML/Graphics.hpp>

// Width and height of a text's bounding box. A text without a font (no font
// found, or no display) measures 0 by 0.
inline sf::Vector2f textSize(const sf::Text& text)
{
    sf::FloatRect bounds = text.getLocalBounds();
    return sf::Vector2f(bounds.width, bounds.height);
}
