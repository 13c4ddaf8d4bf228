#include "geometry/bodyGrid.h"

#include "geometry/collision.h"

#include <algorithm>
#include <cmath>

namespace {

const double minCell = 32.0;      // pixels: heroes and the 32-pixel blocks fit one cell
const double farOff = 16777216.0; // boxes with a bound beyond are scanned on every query
const double marginCells = 8.0;   // room around the bodies for those that move out
const std::size_t minCells = 65536;

bool finite(const rectangle& r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

bool near(const rectangle& r)
{
    return finite(r) && std::fabs(r.x1) <= farOff && std::fabs(r.x2) <= farOff && std::fabs(r.y1) <= farOff &&
           std::fabs(r.y2) <= farOff;
}

} // namespace

bool bodyGrid::sameCounts(const std::size_t* sizes, std::size_t kinds) const
{
    if (m_kindStart.size() != kinds + 1)
        return false;
    for (std::size_t k = 0; k < kinds; ++k)
        if (m_kindStart[k + 1] - m_kindStart[k] != sizes[k])
            return false;
    return true;
}

int bodyGrid::column(double x) const
{
    double c = std::floor((x - m_originX) / m_cell);
    return int(std::min(std::max(c, 0.0), double(m_cols - 1)));
}

int bodyGrid::row(double y) const
{
    double c = std::floor((y - m_originY) / m_cell);
    return int(std::min(std::max(c, 0.0), double(m_rows - 1)));
}

int bodyGrid::cellOf(const rectangle& box, bool& stray)
{
    stray = false;
    const int scanned = m_cols * m_rows;
    if (!near(box))
        return scanned;
    if (m_cols == 0) {
        // No grid yet: the body waits in the scanned list.
        stray = true;
        return scanned;
    }
    double x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
    double y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
    if (x2 - x1 > m_cell || y2 - y1 > m_cell)
        return scanned;
    m_reach = std::max(m_reach, std::max(x2 - x1, y2 - y1));
    double cx = std::floor((x1 - m_originX) / m_cell), cy = std::floor((y1 - m_originY) / m_cell);
    stray = cx < 0.0 || cy < 0.0 || cx >= double(m_cols) || cy >= double(m_rows);
    return row(y1) * m_cols + column(x1);
}

void bodyGrid::link(std::size_t id)
{
    entry& e = m_entries[id];
    e.prev = -1;
    e.next = m_head[std::size_t(e.cell)];
    if (e.next != -1)
        m_entries[std::size_t(e.next)].prev = int(id);
    m_head[std::size_t(e.cell)] = int(id);
}

void bodyGrid::unlink(std::size_t id)
{
    entry& e = m_entries[id];
    if (e.prev != -1)
        m_entries[std::size_t(e.prev)].next = e.next;
    else
        m_head[std::size_t(e.cell)] = e.next;
    if (e.next != -1)
        m_entries[std::size_t(e.next)].prev = e.prev;
}

void bodyGrid::rebuild()
{
    // The grid spans the top-left corners of the boxes it may hold, with a
    // margin; its cells grow (by powers of two) until there are not too many.
    bool any = false;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (const entry& e : m_entries) {
        if (!near(e.box))
            continue;
        double x = std::min(e.box.x1, e.box.x2), y = std::min(e.box.y1, e.box.y2);
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    m_cols = m_rows = 0;
    m_cell = minCell;
    if (any) {
        const double maxCells = double(std::max(minCells, 4 * m_entries.size()));
        for (;;) {
            double margin = marginCells * m_cell;
            m_originX = minX - margin;
            m_originY = minY - margin;
            double cols = std::floor((maxX + margin - m_originX) / m_cell) + 1.0;
            double rows = std::floor((maxY + margin - m_originY) / m_cell) + 1.0;
            if (cols * rows <= maxCells) {
                m_cols = int(cols);
                m_rows = int(rows);
                break;
            }
            m_cell *= 2.0;
        }
    }
    m_head.assign(std::size_t(m_cols) * std::size_t(m_rows) + 1, -1);
    m_strays = 0;
    m_reach = 0.0;
    for (std::size_t id = 0; id < m_entries.size(); ++id) {
        entry& e = m_entries[id];
        e.cell = cellOf(e.box, e.stray);
        if (e.stray)
            ++m_strays;
        link(id);
    }
}

void bodyGrid::refile(std::size_t id, const rectangle& box)
{
    entry& e = m_entries[id];
    e.box = box;
    bool stray = false;
    int cell = cellOf(box, stray);
    m_strays = m_strays - (e.stray ? 1 : 0) + (stray ? 1 : 0);
    e.stray = stray;
    if (cell != e.cell) {
        unlink(id);
        e.cell = cell;
        link(id);
    }
}

void bodyGrid::moved(int kind, std::size_t index, const rectangle& box)
{
    if (kind < 0 || std::size_t(kind) + 1 >= m_kindStart.size())
        return;
    std::size_t id = m_kindStart[std::size_t(kind)] + index;
    if (id < m_kindStart[std::size_t(kind) + 1])
        refile(id, box);
}

// A box collides with the query only if its left bound is at most the
// query's right one and its right bound at least the query's left one; no
// filed box is wider than the reach, so its left bound then lies at most the
// reach (and a pixel to spare for the rounding of these doubles) left of the
// query's. Cell numbers grow with the coordinate, edge cells included, so
// every such box is filed in the cells looked at; likewise for heights.
template <class Test>
bool bodyGrid::anyNear(float x1, float y1, float x2, float y2, Test test) const
{
    const int scanned = m_cols * m_rows;
    for (int id = m_head[std::size_t(scanned)]; id != -1; id = m_entries[std::size_t(id)].next)
        if (test(m_entries[std::size_t(id)]))
            return true;
    if (m_cols == 0)
        return false;
    int c1 = column(double(std::min(x1, x2)) - m_reach - 1.0), c2 = column(std::max(x1, x2));
    int r1 = row(double(std::min(y1, y2)) - m_reach - 1.0), r2 = row(std::max(y1, y2));
    // A query over more cells than there are bodies looks at the bodies.
    if (double(c2 - c1 + 1) * double(r2 - r1 + 1) > double(m_entries.size())) {
        for (const entry& e : m_entries)
            if (e.cell != scanned && test(e))
                return true;
        return false;
    }
    for (int y = r1; y <= r2; ++y)
        for (int x = c1; x <= c2; ++x)
            for (int id = m_head[std::size_t(y * m_cols + x)]; id != -1; id = m_entries[std::size_t(id)].next)
                if (test(m_entries[std::size_t(id)]))
                    return true;
    return false;
}

bool bodyGrid::anyHits(const rectangle& r, unsigned kinds, unsigned skipKinds, const rectangle* self) const
{
    auto hit = [&](const entry& e) {
        return (kinds >> e.kind & 1u) && (!self || !(skipKinds >> e.kind & 1u) || !(e.box == *self)) &&
               isCollision(e.box, r);
    };
    // A query bound that is not a number may still meet boxes through the
    // other bounds: every box is tested.
    if (!finite(r)) {
        for (const entry& e : m_entries)
            if (hit(e))
                return true;
        return false;
    }
    return anyNear(r.x1, r.y1, r.x2, r.y2, hit);
}

const rectangle* bodyGrid::boxContaining(const point& p, unsigned kinds) const
{
    const rectangle* found = nullptr;
    auto holds = [&](const entry& e) {
        if ((kinds >> e.kind & 1u) && isCollision(e.box, p))
            found = &e.box;
        return found != nullptr;
    };
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        for (const entry& e : m_entries)
            if (holds(e))
                break;
        return found;
    }
    anyNear(p.x, p.y, p.x, p.y, holds);
    return found;
}
