#pragma once
// A straight laser beam as it was traced, kept from frame to frame: a turret
// that stands still traces the very same beam every frame while what each of
// its steps meets stays the same (rendering/laser.cpp decides when it holds).

#include "geometry/forme.h"
#include "geometry/readySegment.h"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

struct beamMemo {
    static constexpr int steps = 11;
    // Sets of steps, one bit per step: bit i for step i.
    using stepSet = std::uint16_t;
    int x = 0, y = 0, angle = 0;
    float c = 1.f, s = 0.f; // the cosine and sine of the angle, in single precision
    readySegment tried[steps]; // the segment each step tried
    sf::Vector2i from[steps], to[steps]; // its ends, in whole pixels
    // Around every segment: the bounds of their grown bounds, whether every
    // one is quick, and the rows of the flat ones and the columns of the
    // upright ones (see readySegment).
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    bool allQuick = false;
    float rows[steps] = {}, columns[steps] = {};
    int rowCount = 0, columnCount = 0;
    stepSet met = 0;     // the steps that met something, so the beam stayed where it was
    stepSet wallMet = 0; // the steps that met a wall, an invisible block or a mirror
    sf::Vector2i end;
    // What the segments were tested against when traced: the walls' grid as
    // built then, the other bodies' boxes list after list, and the mirrors.
    std::size_t wallBuild = 0;
    struct body {
        readyBox box;
        stepSet meets = 0; // the steps whose segment the box meets
    };
    std::vector<body> bodies;
    std::vector<line> mirrors;
    int frame = 0; // the level's frameCount when it was last used
};
