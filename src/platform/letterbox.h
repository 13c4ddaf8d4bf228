#pragma once
// Keeping the picture's proportions in a window of any size: the picture is
// scaled to the largest size that fits and centred between black bars, and
// mouse positions go back through the same transform.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// The part of the window, in window pixels, that shows a picture of that
// size. Never empty, even for a window of no size at all.
sf::IntRect letterbox(sf::Vector2u window, sf::Vector2u picture);

// A window pixel as a picture pixel (outside the picture on the bars).
sf::Vector2i windowToPicture(sf::Vector2i pixel, sf::Vector2u window, sf::Vector2u picture);
