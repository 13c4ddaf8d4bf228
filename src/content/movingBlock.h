#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A platform that travels at a constant speed and turns back when blocked.
class movingBlock {
public:
    rectangle rect;    // (x, y) to (x + width - 1, y + height - 1)
    sf::Sprite sprite; // img_block3
    int tilesX = 0;
    int tilesY = 0;
    bool tiled = false; // same rule as block
    float x = 0.f;
    float y = 0.f;
    float vx = 0.f; // pixels per frame; only its sign changes in play
    float vy = 0.f;
    float width = 0.f;
    float height = 0.f;

    movingBlock(int x_, int y_, int w, int h, float vx_, float vy_);
    void updateGeometry()
    {
        rect = rectangle(x, x + width - 1.f, y, y + height - 1.f);
        sprite.setPosition(x, y);
    }
    void draw();
};
