#pragma once
// Parts of the tree world that several pictures share: tapering branches
// with bark grain, moss, leaves and roots.

#include "canvas.h"
#include "rng.h"

#include <vector>

struct pt {
    float x, y;
};

// A branch along a polyline, width (radius) w0 at its first point tapering to
// w1 at its last; lit from the top-left. `light` 0.3 to 1 dims it for layers
// far behind.
void drawBranch(canvas& c, const std::vector<pt>& path, float w0, float w1, unsigned seed,
                float light = 1.f);

// Moss along the upper side of a polyline.
void drawMoss(canvas& c, const std::vector<pt>& path, float w0, float w1, rng& random, float light = 1.f);

// A cluster of leaves around (x, y) within radius r.
void drawLeaves(canvas& c, float x, float y, float r, int count, rng& random, float light = 1.f);

// A hanging strand of leaves from (x, y) down to length len.
void drawVine(canvas& c, float x, float y, float len, rng& random, float light = 1.f);

// A wandering polyline from a to b with n points and sideways jitter.
std::vector<pt> wander(pt a, pt b, int n, float jitter, rng& random);

// A rotated ellipse's signed distance (approximate).
float sdRotEllipse(float px, float py, float cx, float cy, float rx, float ry, float angle);
