#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

#include <cstddef>

// An arrow in flight, stuck in something, or falling once freed.
class arrow {
public:
    point tip; // the arrow's point, equal to (x, y)
    float x = 0.f;
    float y = 0.f;
    float vx = 0.f;
    float vy = 0.f;
    sf::Sprite sprite; // img_arrow, origin (24, 8) at the tip, turned along the flight
    bool stuck = false;
    // Stuck with its tip in a wall or an invisible block, which never move or
    // go away: it never moves again.
    bool inWall = false;
    int alpha = 255;
    // Whether what it is stuck in was last found to be a wall: at which tip,
    // in which build of the walls' grid (walls do not change between builds).
    bool heldByWall = false;
    point heldAt;
    std::size_t heldBuild = 0;
    // The build of the walls' grid it rests in (0: it does not rest): held
    // by a wall of that build, with no speed, since before its last step.
    // Until the walls change it stays exactly as it is.
    std::size_t restingIn = 0;

    arrow(float x_, float y_, float vx_, float vy_);
    void step()
    {
        x += vx;
        y += vy;
        tip = point(x, y);
    }
    void draw();
};
