#pragma once
#include "platform/picture.h"

#include <SFML/Graphics.hpp>

// Scenery with no effect on play. Types 0 to 30 name a picture; any other type
// is kept but shows nothing.
// The picture of a decor type; null for a type that shows nothing.
const picture* decorPicture(int type);

class decor {
public:
    sf::Sprite sprite;
    const picture* image = nullptr; // the picture it shows, if any

    decor(int x, int y, int type);
    void draw();
};
