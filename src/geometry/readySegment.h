#pragma once
// A segment and boxes made ready to be tested against each other many times,
// as a laser beam's steps are against the bodies: the quick refusal of
// isCollision(rectangle, line) (a box clearly outside the segment's bounds)
// is worked out once per segment and once per box, so that most pairs are
// refused in a few comparisons, and a flat or upright segment (the beams of
// turrets at right angles) meets a box by a few comparisons too. Every answer
// is isCollision's; the other pairs are asked to isCollision itself.

#include "geometry/collision.h"
#include "geometry/forme.h"

struct readySegment {
    line l;
    // The segment's bounds grown by isCollision's margin.
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float xa = 0.f, xb = 0.f, ya = 0.f, yb = 0.f; // its bounds in order
    bool flat = false;    // no height: it meets the flat edges on its line however far
    bool upright = false; // no width: the same with the upright edges
    bool quick = false;   // small, finite numbers and extents that are 0 or not tiny
    bool long1 = false;   // at least a pixel long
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
    if (box.quick && s.quick) {
        if ((box.x2 < s.left || box.x1 > s.right || box.y2 < s.top || box.y1 > s.bottom) &&
            !(s.flat && (box.y1 == s.ya || box.y2 == s.ya)) && !(s.upright && (box.x1 == s.xa || box.x2 == s.xa)))
            return false;
        // A segment whose heights lie a pixel or more within the box's meets
        // it exactly when their widths overlap, and likewise across.
        // isCollision finds that too: the side test's rounding stays below a
        // quarter of the segment's width W for quick numbers (each product of
        // differences below 2^19 W, relative error 4 x 2^-24), while a corner
        // a pixel or more above or below the segment's line, at a width
        // within the segment's, lies at least W from zero; so at an upright
        // edge within the segment's widths the corners lie on either side,
        // and the ends' sides from an upright edge are the signs of plain
        // differences. Edges beyond the segment's widths and the flat edges
        // (the ends' heights differing from theirs) are crossed by no side
        // test, and an upright segment either starts in the box or meets no
        // edge.
        if (box.y1 <= s.ya - 1.f && s.yb + 1.f <= box.y2)
            return box.x1 <= s.xb && s.xa <= box.x2;
        if (box.x1 <= s.xa - 1.f && s.xb + 1.f <= box.x2)
            return box.y1 <= s.yb && s.ya <= box.y2;
        // isCollision's edge tests for a segment along a row at height y, at
        // least a pixel long, and a box at least a pixel wide and high: every
        // side they work out has the sign of a plain difference. The segment
        // meets the flat edges on its row, and it meets the box's upright
        // edges or starts inside it when the row crosses the box.
        if (s.flat && s.long1) {
            float y = s.ya;
            bool across = box.y1 <= y && y <= box.y2 &&
                          ((box.x1 <= s.l.x1 && s.l.x1 <= box.x2) || (s.xa <= box.x1 && box.x1 <= s.xb) ||
                           (s.xa <= box.x2 && box.x2 <= s.xb));
            return across || box.y1 == y || box.y2 == y;
        }
        if (s.upright && s.long1) {
            float x = s.xa;
            bool across = box.x1 <= x && x <= box.x2 &&
                          ((box.y1 <= s.l.y1 && s.l.y1 <= box.y2) || (s.ya <= box.y1 && box.y1 <= s.yb) ||
                           (s.ya <= box.y2 && box.y2 <= s.yb));
            return across || box.x1 == x || box.x2 == x;
        }
    }
    return isCollision(box.r, s.l);
}
