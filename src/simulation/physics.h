#pragma once
// How everything that falls falls: heroes, falling blocks, movable blocks and
// glass. Each frame in the air adds gravity to the fall speed, then the speed
// keeps 95 % of itself, so a long fall tends to 32.3 pixels per frame. Both
// are doubles: the sums are made in double precision and stored as float.

constexpr double gravity = 1.7;      // pixels per frame, added every frame in the air
constexpr double fallDamping = 0.95; // share of the fall speed kept each frame
