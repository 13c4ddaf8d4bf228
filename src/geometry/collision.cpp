#include "geometry/collision.h"

#include <algorithm>
#include <cmath>

namespace {

// Within this range of coordinates, for a box at least a pixel wide and high
// and a segment that is either flat along an axis or at least this extent
// along it, the float arithmetic of the edge tests below is known to refuse
// every box lying outside the segment's bounds grown by two pixels.
const float nearRange = 1048576.f;
const float minExtent = 1.f / 1024.f;

// The segment misses the box, known without the edge tests. Why that is
// exact, for a box and segment P1P2 (extents W and H) as above and a box
// wholly to the left of the grown bounds (the other three sides alike):
// - P1 is not in the box;
// - an upright edge at X: the side of P1 and P2 is the sign of
//   (P.x - X) * (edge height) less an exact zero, exactly, and both ends lie
//   right of X: the same side, refused;
// - a flat edge at height Y: the side of P is the sign of
//   (edge width) * (P.y - Y), exactly, so Y must lie within the segment's
//   heights. If H is 0 it is then the segment's height and the edge meets
//   the segment wherever it lies (an end on the other's line counts): such
//   boxes are left to the edge tests. Otherwise the segment's line crosses
//   height Y within the segment's widths, both corners of the edge lie more
//   than two pixels left of it, so their sides are at least 2H from zero,
//   while the rounding of the side test stays below 3e-7 H (2W + distance):
//   the same exact side, refused.
bool clearlyApart(const rectangle& r, const line& l)
{
    float xa = std::min(l.x1, l.x2), xb = std::max(l.x1, l.x2);
    float ya = std::min(l.y1, l.y2), yb = std::max(l.y1, l.y2);
    float bx1 = std::min(r.x1, r.x2), bx2 = std::max(r.x1, r.x2);
    float by1 = std::min(r.y1, r.y2), by2 = std::max(r.y1, r.y2);
    float w = xb - xa, h = yb - ya;
    float margin = 2.f + 1e-6f * std::max(w, h);
    if (!(bx2 < xa - margin || bx1 > xb + margin || by2 < ya - margin || by1 > yb + margin))
        return false;
    // Every number within the range: their sizes add up to no more than it
    // (a rounded sum of sizes is at least each of them; a bound that is not
    // a number fails too).
    if (!(std::fabs(l.x1) + std::fabs(l.x2) + std::fabs(l.y1) + std::fabs(l.y2) + std::fabs(r.x1) + std::fabs(r.x2) +
              std::fabs(r.y1) + std::fabs(r.y2) <=
          nearRange))
        return false;
    if (!(bx2 - bx1 >= 1.f) || !(by2 - by1 >= 1.f))
        return false;
    if ((w > 0.f && w < minExtent) || (h > 0.f && h < minExtent))
        return false;
    // A segment flat along an axis meets the edges on its line however far.
    if (h == 0.f && (by1 == ya || by2 == ya))
        return false;
    if (w == 0.f && (bx1 == xa || bx2 == xa))
        return false;
    return true;
}

} // namespace

bool isCollision(const line& l, const line& m)
{
    point p1(l.x1, l.y1), p2(l.x2, l.y2), q1(m.x1, m.y1), q2(m.x2, m.y2);
    if (side(p1, q1, q2) * side(p2, q1, q2) > 0)
        return false;
    return side(q1, p1, p2) * side(q2, p1, p2) <= 0;
}

bool isCollision(const rectangle& r, const line& l)
{
    if (clearlyApart(r, l))
        return false;
    if (isCollision(r, point(l.x1, l.y1)))
        return true;
    // The segment crosses one of the four edges (top, left, right, bottom),
    // each tested as isCollision(l, edge) does. The side of each corner from
    // the segment is worked out once for the two edges it ends, and tested
    // first: with every corner on one side no edge is crossed.
    point p1(l.x1, l.y1), p2(l.x2, l.y2);
    point a(r.x1, r.y1), b(r.x2, r.y1), c(r.x1, r.y2), d(r.x2, r.y2);
    int sa = side(a, p1, p2), sb = side(b, p1, p2), sc = side(c, p1, p2), sd = side(d, p1, p2);
    auto crosses = [&](const point& q1, const point& q2, int s1, int s2) {
        return s1 * s2 <= 0 && side(p1, q1, q2) * side(p2, q1, q2) <= 0;
    };
    return crosses(a, b, sa, sb) || crosses(a, c, sa, sc) || crosses(b, d, sb, sd) || crosses(c, d, sc, sd);
}

bool isCollision(const line& l, const rectangle& r)
{
    return isCollision(r, l);
}

int sign(float v)
{
    return v > 0.f ? 1 : (v < 0.f ? -1 : 0);
}

int side(const point& p, const point& a, const point& b)
{
    return sign((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y));
}

double sqr(double v)
{
    return v * v;
}

float sqr(float v)
{
    return v * v;
}

float square(float v)
{
    return v * v;
}

float inRange(float v, float low, float high)
{
    if (v < low)
        return low;
    return v < high ? v : high;
}

void swap(int& a, int& b)
{
    int t = a;
    a = b;
    b = t;
}
