#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A solid wall or platform; its box spans x to x + w - 1 (a 32-pixel tile at x
// ends at x + 31).
class block {
public:
    rectangle rect;
    sf::Sprite sprite;  // img_block1 for drawn blocks
    int tilesX = 0;     // 32-pixel columns when tiled
    int tilesY = 0;     // 32-pixel rows when tiled
    bool tiled = false; // drawn as a grid of 32 x 32 tiles, else as one sprite
    bool visible = true;

    // A drawn block: one tile at 32 x 32, a grid of tiles when both sides are
    // multiples of 32, otherwise one tile stretched over the box.
    block(int x, int y, int w, int h);
    // A solid block that is never drawn (level keyword "nd", arrow launchers).
    block(int x, int y, int w, int h, bool flag);
    virtual ~block() = default;
    block(const block&) = default;
    block& operator=(const block&) = default;

    virtual void draw();
};

// How a drawn block or moving platform of w x h pixels is drawn: one tile at
// 32 x 32, a grid of tiles when both sides are multiples of 32, otherwise one
// tile stretched over the box.
void chooseTiling(sf::Sprite& sprite, int w, int h, bool& tiled, int& tilesX, int& tilesY);

// Inclusive pixel box from (x, y) of size w x h: x to x + w - 1. Done in double
// so that absurd sizes in a level file cannot overflow.
rectangle pixelBox(double x, double y, double w, double h);
