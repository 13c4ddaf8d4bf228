#pragma once
#include <SFML/Graphics.hpp>

// Scenery with no effect on play. Types 0 to 30 name a picture; any other type
// is kept but shows nothing.
class decor {
public:
    sf::Sprite sprite;

    decor(int x, int y, int type);
    void draw();
};
