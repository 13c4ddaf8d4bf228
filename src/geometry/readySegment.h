#pragma once
// A segment and boxes made ready to be tested against each other many times,
// as a laser beam's steps are against the bodies: the quick refusal of
// isCollision(rectangle, line) (a box clearly outside the segment's bounds)
// is worked out once per segment and once per box, so that most pairs are
// refused in a few comparisons. Every answer is isCollision's: a pair the
// quick test does not refuse is asked to isCollision itself.

#include "geometry/collision.h"
#include "geometry/forme.h"

#include <algorithm>

struct readySegment {
    line l;
    // The segment's bounds grown by isCollision's margin.
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float xa = 0.f, ya = 0.f; // its smaller x and y
    bool flat = false;        // no height: it meets the flat edges on its line however far
    bool upright = false;     // no width: the same with the upright edges
    bool quick = false;       // small, finite numbers and extents that are 0 or not tiny
};

struct readyBox {
    rectangle r;
    float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f; // its bounds in order
    bool quick = false; // small, finite numbers and at least a pixel wide and high
};

readySegment readied(const line& l);
readyBox readied(const rectangle& r);

// isCollision(box.r, s.l).
inline bool meets(const readyBox& box, const readySegment& s)
{
    if (box.quick && s.quick &&
        (box.x2 < s.left || box.x1 > s.right || box.y2 < s.top || box.y1 > s.bottom) &&
        !(s.flat && (box.y1 == s.ya || box.y2 == s.ya)) && !(s.upright && (box.x1 == s.xa || box.x2 == s.xa)))
        return false;
    return isCollision(box.r, s.l);
}
