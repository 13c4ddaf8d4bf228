#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A pushable glass block that lasers melt from the top.
class glass {
public:
    rectangle rect;    // (x, y) to (x + sizeX, y + sizeY)
    sf::Sprite sprite; // img_glass, scaled to the size
    float x = 0.f;
    float y = 0.f;
    float vx = 0.f;
    float vy = 0.f;
    float sizeY = 31.f;
    float sizeX = 31.f;

    glass(int x_, int y_);
    void updateGeometry()
    {
        rect = rectangle(x, x + sizeX, y, y + sizeY);
        sprite.setPosition(x, y);
        sprite.setScale(sizeX / 31.f, sizeY / 31.f);
    }
    void draw();
};
