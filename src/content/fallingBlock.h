#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

#include <cstddef>

// A 32 x 32 block that falls a short while after something rests on it.
class fallingBlock {
public:
    rectangle rect;    // (x, y) to (x + 31, y + 31)
    sf::Sprite sprite; // img_block2
    float x = 0.f;
    float y = 0.f;
    float vy = 0.f;     // falling speed
    int shakeTimer = 0; // 0 untouched, then frames since the trigger; shakes while 1 to 15
    // Whether the walls leave room just above it (an untouched block asks
    // every frame) and just below it (a fallen one does), as last asked by the
    // step for this box and this build of the walls' grid.
    struct wallsLook {
        rectangle box;
        std::size_t wallBuild;
        bool clear;
    };
    bool wallsAboveKnown = false;
    wallsLook above{};
    bool wallsBelowKnown = false;
    wallsLook below{};

    fallingBlock(float x_, float y_);
    void updateGeometry()
    {
        rect = rectangle(x, x + 31.f, y, y + 31.f);
        sprite.setPosition(x, y);
    }
    void draw();
};
