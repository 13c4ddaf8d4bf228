#pragma once
// A straight laser beam as it was traced, kept from frame to frame: a turret
// that stands still traces the very same beam every frame while nothing it
// meets or passes moves (rendering/laser.cpp decides when it still holds).

#include "geometry/forme.h"
#include "geometry/readySegment.h"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

struct beamMemo {
    static constexpr int steps = 11;
    int x = 0, y = 0, angle = 0;
    readySegment tried[steps]; // the segment each step tried
    bool met[steps] = {}; // it met something, so the beam stayed where it was
    bool wallMet[steps] = {}; // what it met was a wall, an invisible block or a mirror
    sf::Vector2i end;
    // What the segments were tested against when traced: the walls' grid as
    // built then, the other bodies' boxes list after list, and the mirrors.
    std::size_t wallBuild = 0;
    struct body {
        readyBox box;
        bool met = false; // the box meets one of the segments
    };
    std::vector<body> bodies;
    std::vector<line> mirrors;
    int frame = 0; // the level's frameCount when it was last used
};
