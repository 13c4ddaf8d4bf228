#include "geometry/blockGrid.h"

#include "geometry/collision.h"

#include <algorithm>
#include <cmath>

namespace {

const float minCell = 64.f;     // pixels
const int maxCellsPerAxis = 1024;
const int maxCellsPerBox = 64;  // larger boxes are scanned on every query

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
    auto cell = [](float v, float origin, float size, int count) {
        double c = std::floor((double(v) - origin) / size);
        return int(std::min(std::max(c, -1.0), double(count)));
    };
    range.x1 = cell(std::min(x1, x2), m_originX, m_cellW, m_cols);
    range.x2 = cell(std::max(x1, x2), m_originX, m_cellW, m_cols);
    range.y1 = cell(std::min(y1, y2), m_originY, m_cellH, m_rows);
    range.y2 = cell(std::max(y1, y2), m_originY, m_cellH, m_rows);
    range.x1 = std::max(range.x1, 0);
    range.y1 = std::max(range.y1, 0);
    range.x2 = std::min(range.x2, m_cols - 1);
    range.y2 = std::min(range.y2, m_rows - 1);
    return range.x1 <= range.x2 && range.y1 <= range.y2;
}

void blockGrid::rebuild()
{
    m_built = true;
    m_large.clear();
    m_cellStart.clear();
    m_entries.clear();
    m_cols = m_rows = 0;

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
    return anyNear(r.x1, r.y1, r.x2, r.y2,
                   [&](const rectangle& box) { return (!self || !(box == *self)) && isCollision(box, r); });
}

bool blockGrid::anyContains(const point& p) const
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        for (const rectangle& box : m_boxes)
            if (isCollision(box, p))
                return true;
        return false;
    }
    return anyNear(p.x, p.y, p.x, p.y, [&](const rectangle& box) { return isCollision(box, p); });
}
