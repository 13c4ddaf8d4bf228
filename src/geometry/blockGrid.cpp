#include "geometry/blockGrid.h"

#include "geometry/collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float minCell = 64.f;     // pixels
const int maxCellsPerAxis = 1024;
// Few walls far apart need no fine grid: the cells grow so that the grid
// keeps to this many cells, or a few per box (a grid of 1024 x 1024 cells for
// two walls took longer to build than the level to load).
const double minCellBudget = 16384.;
const double cellsPerBox = 16.;
const int maxCellsPerBox = 64;  // larger boxes are scanned on every query
const std::size_t fewBoxes = 48; // up to this many, box queries look through every box

// Segment queries through the grid: within this range of coordinates, for
// boxes at least a pixel wide and high and for segments that are either flat
// along an axis or at least this extent along it, the float arithmetic of the
// segment test is known to answer false for every box outside the segment's
// bounds grown by two pixels (see anyMeets); elsewhere the plain scan answers.
const float lineRange = 1048576.f;
const float minLineExtent = 1.f / 1024.f;

bool finite(const rectangle& r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

} // namespace

bool blockGrid::cellsOf(float x1, float y1, float x2, float y2, cellRange& range) const
{
    if (m_cols == 0)
        return false;
    // Cell numbers grow with the coordinate, so boxes that share a value share
    // a cell; clamped to the grid, which holds every gridded box.
    // Clamping before flooring gives the same cell as flooring first (both
    // ends are whole numbers), and the clamped value converts to an int
    // plainly: the floor is then the truncation, less one below a negative
    // fraction, which is quicker than the library's floor.
    auto cell = [](float v, float origin, float size, int count) {
        double c = std::min(std::max((double(v) - origin) / size, -1.0), double(count));
        int whole = int(c);
        return double(whole) > c ? whole - 1 : whole;
    };
    // A point (the arrows' and the stuck test's queries) is in one cell.
    range.x1 = cell(std::min(x1, x2), m_originX, m_cellW, m_cols);
    range.x2 = x1 == x2 ? range.x1 : cell(std::max(x1, x2), m_originX, m_cellW, m_cols);
    range.y1 = cell(std::min(y1, y2), m_originY, m_cellH, m_rows);
    range.y2 = y1 == y2 ? range.y1 : cell(std::max(y1, y2), m_originY, m_cellH, m_rows);
    range.x1 = std::max(range.x1, 0);
    range.y1 = std::max(range.y1, 0);
    range.x2 = std::min(range.x2, m_cols - 1);
    range.y2 = std::min(range.y2, m_rows - 1);
    return range.x1 <= range.x2 && range.y1 <= range.y2;
}

void blockGrid::rebuild()
{
    ++m_builds;
    m_built = true;
    m_large.clear();
    m_lineLarge.clear();
    m_edgesX.clear();
    m_edgesY.clear();
    m_cellStart.clear();
    m_entries.clear();
    m_cols = m_rows = 0;

    m_ordered.clear();
    m_few = m_boxes.size() <= fewBoxes;
    for (std::size_t i = 0; m_few && i < m_boxes.size(); ++i) {
        const rectangle& r = m_boxes[i];
        m_few = !std::isnan(r.x1) && !std::isnan(r.x2) && !std::isnan(r.y1) && !std::isnan(r.y2);
    }
    if (m_few) {
        const float none = std::numeric_limits<float>::quiet_NaN();
        const fourFloats nothing = {none, none, none, none};
        m_ordered.assign((m_boxes.size() + 3) / 4, orderedFour{nothing, nothing, nothing, nothing});
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            const rectangle& r = m_boxes[i];
            orderedFour& four = m_ordered[i / 4];
            const std::size_t lane = i % 4;
            four.x1[lane] = std::min(r.x1, r.x2);
            four.x2[lane] = std::max(r.x1, r.x2);
            four.y1[lane] = std::min(r.y1, r.y2);
            four.y2[lane] = std::max(r.y1, r.y2);
        }
    }

    // The grid spans every finite box.
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    for (const rectangle& r : m_boxes) {
        if (!finite(r))
            continue;
        float x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
        float y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
        if (!any) {
            minX = x1, minY = y1, maxX = x2, maxY = y2;
            any = true;
        }
        minX = std::min(minX, x1), minY = std::min(minY, y1);
        maxX = std::max(maxX, x2), maxY = std::max(maxY, y2);
    }
    if (!any) {
        for (int i = 0; i < int(m_boxes.size()); ++i)
            m_large.push_back(i);
        return;
    }
    m_originX = minX;
    m_originY = minY;
    m_cellW = float(std::max(double(minCell), (double(maxX) - minX) / maxCellsPerAxis + 1));
    m_cellH = float(std::max(double(minCell), (double(maxY) - minY) / maxCellsPerAxis + 1));
    m_cols = int((double(maxX) - minX) / m_cellW) + 1;
    m_rows = int((double(maxY) - minY) / m_cellH) + 1;
    double budget = std::max(minCellBudget, cellsPerBox * double(m_boxes.size()));
    if (double(m_cols) * m_rows > budget) {
        double grow = std::sqrt(double(m_cols) * m_rows / budget);
        m_cellW = float(double(m_cellW) * grow);
        m_cellH = float(double(m_cellH) * grow);
        m_cols = int((double(maxX) - minX) / m_cellW) + 1;
        m_rows = int((double(maxY) - minY) / m_cellH) + 1;
    }

    // Count, then fill: each box goes into every cell its bounds reach.
    std::vector<cellRange> ranges(m_boxes.size());
    std::vector<int> counts(std::size_t(m_cols) * std::size_t(m_rows) + 1, 0);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const rectangle& r = m_boxes[i];
        cellRange& c = ranges[i];
        if (!finite(r) || !cellsOf(r.x1, r.y1, r.x2, r.y2, c) ||
            (long(c.x2 - c.x1) + 1) * (long(c.y2 - c.y1) + 1) > maxCellsPerBox) {
            m_large.push_back(int(i));
            c = {0, 0, -1, -1};
            continue;
        }
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                ++counts[std::size_t(y) * std::size_t(m_cols) + std::size_t(x)];
    }
    // For segments, the thin and far-off boxes too are scanned every time;
    // every bound is kept sorted for the segments that lie along one.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const rectangle& r = m_boxes[i];
        if (ranges[i].x1 > ranges[i].x2)
            continue; // already scanned
        bool near = std::fabs(r.x1) <= lineRange && std::fabs(r.x2) <= lineRange && std::fabs(r.y1) <= lineRange &&
                    std::fabs(r.y2) <= lineRange;
        if (!near || !(std::fabs(r.x2 - r.x1) >= 1.f) || !(std::fabs(r.y2 - r.y1) >= 1.f))
            m_lineLarge.push_back(int(i));
    }
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const rectangle& r = m_boxes[i];
        if (!finite(r))
            continue;
        m_edgesX.emplace_back(r.x1, int(i));
        m_edgesX.emplace_back(r.x2, int(i));
        m_edgesY.emplace_back(r.y1, int(i));
        m_edgesY.emplace_back(r.y2, int(i));
    }
    std::sort(m_edgesX.begin(), m_edgesX.end());
    std::sort(m_edgesY.begin(), m_edgesY.end());
    m_cellStart.assign(counts.size(), 0);
    for (std::size_t k = 1; k < counts.size(); ++k)
        m_cellStart[k] = m_cellStart[k - 1] + counts[k - 1];
    m_entries.assign(std::size_t(m_cellStart.back()), 0);
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const cellRange& c = ranges[i];
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                m_entries[std::size_t(fill[std::size_t(y) * std::size_t(m_cols) + std::size_t(x)]++)] = int(i);
    }
}

template <class Test>
bool blockGrid::anyNear(float x1, float y1, float x2, float y2, Test test) const
{
    for (int i : m_large)
        if (test(m_boxes[std::size_t(i)]))
            return true;
    cellRange c;
    if (!cellsOf(x1, y1, x2, y2, c))
        return false;
    for (int y = c.y1; y <= c.y2; ++y)
        for (int x = c.x1; x <= c.x2; ++x) {
            std::size_t cell = std::size_t(y) * std::size_t(m_cols) + std::size_t(x);
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                if (test(m_boxes[std::size_t(m_entries[std::size_t(k)])]))
                    return true;
        }
    return false;
}

bool blockGrid::scanHits(const rectangle& r, const rectangle* self) const
{
    for (const rectangle& box : m_boxes)
        if ((!self || !(box == *self)) && isCollision(box, r))
            return true;
    return false;
}

bool blockGrid::anyHits(const rectangle& r, const rectangle* self) const
{
    // A box with a bound that is not a number may still meet others through
    // its other bounds: leave it to the plain scan.
    if (!finite(r))
        return scanHits(r, self);
    if (m_few) {
        // Two closed intervals given in either order share a value exactly
        // when each one's low end is at most the other's high end.
        const float x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
        const float y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
        const fourFloats left = {x1, x1, x1, x1}, right = {x2, x2, x2, x2};
        const fourFloats top = {y1, y1, y1, y1}, bottom = {y2, y2, y2, y2};
        typedef long long twoWords __attribute__((vector_size(16)));
        for (const orderedFour& b : m_ordered) {
            // Each lane all ones where that box meets r, else 0.
            const auto meets = (b.x1 <= right) & (left <= b.x2) & (b.y1 <= bottom) & (top <= b.y2);
            const twoWords halves = twoWords(meets);
            if ((halves[0] | halves[1]) == 0)
                continue;
            const rectangle* boxes = &m_boxes[4 * std::size_t(&b - m_ordered.data())];
            for (std::size_t lane = 0; lane < 4; ++lane)
                if (meets[lane] && (!self || !(boxes[lane] == *self)))
                    return true;
        }
        return false;
    }
    return gridHits(r, self);
}

bool blockGrid::gridHits(const rectangle& r, const rectangle* self) const
{
    return anyNear(r.x1, r.y1, r.x2, r.y2,
                   [&](const rectangle& box) { return (!self || !(box == *self)) && isCollision(box, r); });
}

const rectangle* blockGrid::boxContaining(const point& p) const
{
    const rectangle* found = nullptr;
    auto holds = [&](const rectangle& box) {
        if (isCollision(box, p))
            found = &box;
        return found != nullptr;
    };
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        for (const rectangle& box : m_boxes)
            if (holds(box))
                break;
        return found;
    }
    anyNear(p.x, p.y, p.x, p.y, holds);
    return found;
}

bool blockGrid::scanMeets(const line& s) const
{
    for (const rectangle& box : m_boxes)
        if (isCollision(box, s))
            return true;
    return false;
}

bool blockGrid::edgeMeets(const std::vector<std::pair<float, int>>& edges, float v, const line& s) const
{
    auto first = std::lower_bound(edges.begin(), edges.end(), std::make_pair(v, -1));
    for (auto e = first; e != edges.end() && e->first == v; ++e)
        if (isCollision(m_boxes[std::size_t(e->second)], s))
            return true;
    return false;
}

// Why the grid finds every box the segment test accepts, for a box at least a
// pixel wide and high and a segment P1P2 with extents W and H, all within
// lineRange:
// - the test accepts when P1 lies in the box (then the box meets the
//   segment's bounds), or when an edge passes both side tests;
// - for a flat edge at height Y, the side of P1 and P2 is the sign of
//   (x2 - x1) * (P.y - Y) minus an exact zero: exact, so Y lies within the
//   segment's heights. If H is 0, Y is the segment's height: the edges at
//   that height are looked up by value (a flat segment meets every edge on
//   its line, however far). Otherwise the segment's line crosses height Y
//   within its own widths, and both corners of an edge more than a pixel to
//   one side of the segment's bounds lie at least a pixel (times H) from that
//   line, while the rounding of the side test stays below 3e-7 W: both get
//   the same exact side, and the test refuses the edge;
// - upright edges likewise, with the roles of x and y swapped.
// So a box the test accepts meets the segment's bounds grown by two pixels
// (one to spare for the rounding of the grown bounds).
bool blockGrid::anyMeets(const line& s) const
{
    float xa = std::min(s.x1, s.x2), xb = std::max(s.x1, s.x2);
    float ya = std::min(s.y1, s.y2), yb = std::max(s.y1, s.y2);
    bool inRange = std::fabs(s.x1) <= lineRange && std::fabs(s.x2) <= lineRange && std::fabs(s.y1) <= lineRange &&
                   std::fabs(s.y2) <= lineRange;
    float w = xb - xa, h = yb - ya;
    if (!inRange || (w > 0.f && w < minLineExtent) || (h > 0.f && h < minLineExtent))
        return scanMeets(s);
    for (int i : m_lineLarge)
        if (isCollision(m_boxes[std::size_t(i)], s))
            return true;
    if (h == 0.f && edgeMeets(m_edgesY, ya, s))
        return true;
    if (w == 0.f && edgeMeets(m_edgesX, xa, s))
        return true;
    float margin = 2.f + 1e-6f * std::max(w, h);
    return anyNear(xa - margin, ya - margin, xb + margin, yb + margin,
                   [&](const rectangle& box) { return isCollision(box, s); });
}
