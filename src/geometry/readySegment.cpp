#include "geometry/readySegment.h"

#include <algorithm>
#include <cmath>

namespace {

// isCollision refuses a box outside the grown bounds without its edge tests
// when the sizes of the eight numbers add up to at most 2^20 (and extents
// allow it). Each side adding up to at most a quarter of that keeps the
// rounded sum of all eight well within it.
const float quarterRange = 262144.f;

} // namespace

readySegment readied(const line& l)
{
    readySegment s;
    s.l = l;
    float xa = std::min(l.x1, l.x2), xb = std::max(l.x1, l.x2);
    float ya = std::min(l.y1, l.y2), yb = std::max(l.y1, l.y2);
    float w = xb - xa, h = yb - ya;
    float margin = 2.f + 1e-6f * std::max(w, h);
    s.left = xa - margin;
    s.right = xb + margin;
    s.top = ya - margin;
    s.bottom = yb + margin;
    s.xa = xa;
    s.xb = xb;
    s.ya = ya;
    s.yb = yb;
    s.flat = h == 0.f;
    s.upright = w == 0.f;
    s.long1 = w >= 1.f || h >= 1.f;
    const float minExtent = 1.f / 1024.f;
    bool sizes = std::fabs(l.x1) + std::fabs(l.x2) + std::fabs(l.y1) + std::fabs(l.y2) <= quarterRange;
    s.quick = sizes && !(w > 0.f && w < minExtent) && !(h > 0.f && h < minExtent);
    return s;
}

readyBox readied(const rectangle& r)
{
    readyBox b;
    b.r = r;
    b.x1 = std::min(r.x1, r.x2);
    b.x2 = std::max(r.x1, r.x2);
    b.y1 = std::min(r.y1, r.y2);
    b.y2 = std::max(r.y1, r.y2);
    bool sizes = std::fabs(r.x1) + std::fabs(r.x2) + std::fabs(r.y1) + std::fabs(r.y2) <= quarterRange;
    b.quick = sizes && b.x2 - b.x1 >= 1.f && b.y2 - b.y1 >= 1.f;
    return b;
}
