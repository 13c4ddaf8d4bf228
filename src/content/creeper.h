#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A walking enemy that lights up near heroes and explodes.
class creeper {
public:
    float x = 0.f; // where the sprite's origin (its feet) is placed
    float y = 0.f;
    float vx = -2.f; // walking speed, reversed at walls
    int state = 0;   // 0 walking, 1 lit
    sf::Sprite sprite; // img_creeper, origin (8, 16)
    rectangle rect;    // x - 9 to x + 9 at height y - 15: a box of zero height
    int frame = 0;     // animation and fuse counter

    creeper(int x_, int y_);
    void updateGeometry() { rect = rectangle(x - 9.f, x + 9.f, y - 15.f, y - 15.f); }
    void draw();
};
