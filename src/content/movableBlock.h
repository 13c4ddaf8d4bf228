#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A 32 x 32 block the heroes push.
class movableBlock {
public:
    rectangle rect;    // (x, y) to (x + 31, y + 31)
    sf::Sprite sprite; // img_block2
    float x = 0.f;
    float y = 0.f;
    float vx = 0.f;
    float vy = 0.f;

    movableBlock(int x_, int y_);
    void updateGeometry()
    {
        rect = rectangle(x, x + 31.f, y, y + 31.f);
        sprite.setPosition(x, y);
    }
    void draw();
};
