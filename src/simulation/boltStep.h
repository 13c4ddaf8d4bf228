#pragma once
// One step of an arc's bolt. A bolt walks from one post towards the other in
// 9-pixel steps: each step points at the target (the single-precision arc
// tangent of the float differences to it), turned by a random amount
// (0.2 k - 4 radians for the random number k), and the step's end is the
// point truncated to whole pixels.
//
// Only that whole-pixel end matters to the walk, and for all but about one
// step in five hundred it is the same for any direction within a few
// millionths of a radian of the exact one. The step's move is therefore
// first estimated from the differences alone (no arc tangent, no sine): when
// both ends come out the same at either edge of the estimate's slack, that
// is the end; otherwise the step is worked out in full.

#include "geometry/gameRandom.h"

#include <cmath>
#include <cstdlib>

struct boltPoint {
    int x = 0;
    int y = 0;
};

// The estimate is made for whole differences up to this far in x and in y,
// not both 0, random numbers 0..9 and points up to 2^24 pixels from the
// origin; other steps are worked out in full.
const int boltEstimateReach = 1024;
const int boltEstimateFarthest = 1 << 24;
// How far the step's move as the walk works it out (9 times the
// single-precision cosine, rounded to float, and likewise the sine) may lie
// from the estimate: twice what it may be seen to, and several times that.
const float boltMoveSlack = 3.6e-5f;

struct boltMoveEstimate {
    float x = 0.f;
    float y = 0.f;
};
// 9 times the cosine and sine of each random turn 0.2 k - 4 (as the float
// the walk adds to the arc tangent).
extern const boltMoveEstimate boltRandomTurns[10];

// The step's move before it is taken from the point: 9 pixels in the
// direction of (dx, dy) turned by 0.2 k - 4 radians, a rotation of the
// direction's own cosine dx / r and sine dy / r. For differences within the
// reach and k 0..9 (the squared length is then a whole float). In floats,
// whose few roundings stay well within the slack: the walk waits for each
// step's end before the next, and a float square root and division take less
// time.
inline boltMoveEstimate boltMoveEstimated(int dy, int dx, int k)
{
    float x = float(dx), y = float(dy);
    float length = std::sqrt(x * x + y * y);
    const boltMoveEstimate& turn = boltRandomTurns[k];
    return {(x * turn.x - y * turn.y) / length, (y * turn.x + x * turn.y) / length};
}

// The same, always worked out in full: arc tangent, turn, cosine and sine.
boltPoint boltStepWorkedOut(int px, int py, int tx, int ty, int k);

// The end of the step from (px, py) by the estimate, for differences (dx,
// dy) to the target within the reach and not both 0, k 0..9 and a point
// within 2^24 pixels of the origin; false when the estimate leaves it open.
inline bool boltStepEstimated(int px, int py, int dx, int dy, int k, boltPoint& end)
{
    // The walk's move lies within half the slack of the estimate, so between
    // the slack's edges even once they are rounded to float; and the step's
    // end only falls (or stays) as the move grows: ends that agree at both
    // edges are the end for the walk's own move too. Likewise for y. Within
    // 2^24 pixels the float end is far inside the int range, where the plain
    // conversion truncates as truncToInt does.
    boltMoveEstimate move = boltMoveEstimated(dy, dx, k);
    float fx = float(px), fy = float(py);
    end.x = int(fx - (move.x + boltMoveSlack));
    end.y = int(fy - (move.y + boltMoveSlack));
    return end.x == int(fx - (move.x - boltMoveSlack)) && end.y == int(fy - (move.y - boltMoveSlack));
}

inline bool boltWithinReach(long long d)
{
    return d >= -boltEstimateReach && d <= boltEstimateReach;
}

// The end of the step from (px, py) towards (tx, ty) for random number k.
inline boltPoint boltStep(int px, int py, int tx, int ty, int k)
{
    long long dx = (long long)tx - px, dy = (long long)ty - py;
    boltPoint end;
    if (boltWithinReach(dx) && boltWithinReach(dy) && (dx != 0 || dy != 0) && k >= 0 && k < 10 &&
        px >= -boltEstimateFarthest && px <= boltEstimateFarthest && py >= -boltEstimateFarthest &&
        py <= boltEstimateFarthest && boltStepEstimated(px, py, int(dx), int(dy), k, end))
        return end;
    return boltStepWorkedOut(px, py, tx, ty, k);
}

// Where a whole walk can go. The step's direction is the one to the target
// turned by 0.2 k - 4 + pi, between -0.86 and 0.95 radians, so a step of 9
// from a distance d >= 16 ends within d - 3 of the target (d^2 - 18 d
// cos 0.95 + 81 <= (d - 3)^2 there); rounding to floats (whose spacing is at
// most 0.5 below 2^22) and truncation move the end by less than 1.8. A step
// from nearer than 16 ends within 27. So no point of the walk is farther
// from the target than the posts are from each other, or 27: with posts
// within boltBoundedPosts of the origin (every point then lies below 2^22),
// every point lies in `box`, the square of that half side (and a few pixels
// to spare) round the target, whole pixels in x from left to right and in y
// from top to bottom. False for posts farther out.
const int boltBoundedPosts = 1 << 20;
struct boltBox {
    long long left, right, top, bottom;
};
inline bool boltBounds(int x1, int y1, int x2, int y2, boltBox& box)
{
    auto within = [](int v) { return v >= -boltBoundedPosts && v <= boltBoundedPosts; };
    if (!within(x1) || !within(y1) || !within(x2) || !within(y2))
        return false;
    double dx = double(x2) - x1, dy = double(y2) - y1;
    // The distance truncated, plus one for the fraction and 30 for the 27.
    long long half = (long long)std::sqrt(dx * dx + dy * dy) + 31;
    box = {x2 - half, x2 + half, y2 - half, y2 + half};
    return true;
}

// A bolt of a real level has a few hundred steps; posts absurdly far apart
// get a bolt that stops short instead of a frame that never ends.
const int boltMostSteps = 10000;

// One bolt's walk from (x1, y1) towards (x2, y2), a random number drawn for
// each step, until it ends within 5 pixels (x plus y) of the target or after
// boltMostSteps steps: `step(from, to)` is called for every step in turn.
// Inline, so that what is done with each step is worked in with the walk:
// boltStep's tests are made once where they can be.
template <class Step>
void walkBolt(int x1, int y1, int x2, int y2, Step&& step)
{
    // Every point within the reach of a target within 2^23 pixels of the
    // origin is within 2^24 pixels of it.
    const int half = boltEstimateFarthest / 2;
    bool targetNear = x2 >= -half && x2 <= half && y2 >= -half && y2 <= half;
    boltPoint at{x1, y1};
    for (int n = 0; n < boltMostSteps; ++n) {
        // Whole numbers: the distance is exact, as it was in doubles; beyond
        // 5 the differences are not both 0.
        long long dx = (long long)x2 - at.x, dy = (long long)y2 - at.y;
        if (std::llabs(dx) + std::llabs(dy) <= 5)
            break;
        int k = gameRandom() % 10;
        boltPoint next;
        if (!(targetNear && boltWithinReach(dx) && boltWithinReach(dy) &&
              boltStepEstimated(at.x, at.y, int(dx), int(dy), k, next)))
            next = boltStepWorkedOut(at.x, at.y, x2, y2, k);
        step(at, next);
        at = next;
    }
}
