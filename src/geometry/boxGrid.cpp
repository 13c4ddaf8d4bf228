/*
 * Sorts a fixed set of boxes into a uniform grid and returns the indices of those that meet a
 * search box, in ascending order. The build copies the boxes, sizes the cells from their joint
 * bounds and files each box in every cell it reaches; boxes that are not finite or span too many
 * cells go to a separate list. A search tries that list, then the cells under its box, and tests
 * the exact bounds before it reports an index. Searches share a result buffer and per-box stamps,
 * so even a search changes the object.
 */
#include "geometry/boxGrid.h"

#include <algorithm>
#include <cmath>

namespace {

const double minCell = 256.0; // pixels
const double maxCellsPerAxis = 1000.0;
const int maxCellsPerBox = 64; // larger boxes are tried by every search

bool finite(const rectangle& r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

// Equal bounds are not empty: a box of zero width can still be found. A bound that is not a number
// compares false here, so callers check finite as well.
bool empty(const rectangle& r)
{
    return r.x1 > r.x2 || r.y1 > r.y2;
}

// Bounds that merely touch count as meeting.
bool meets(const rectangle& r, float x1, float y1, float x2, float y2)
{
    return r.x1 <= x2 && r.x2 >= x1 && r.y1 <= y2 && r.y2 >= y1;
}

} // namespace

boxGrid::cellRange boxGrid::cellsOf(float x1, float y1, float x2, float y2) const
{
    // Clamped while still a double, since converting one beyond the range of int is undefined. The
    // values -1 and count stand for outside.
    auto cell = [](float v, float origin, float size, int count) {
        double c = std::floor((double(v) - origin) / size);
        return int(std::min(std::max(c, -1.0), double(count)));
    };
    cellRange range{cell(x1, m_originX, m_cellW, m_cols), cell(y1, m_originY, m_cellH, m_rows),
                    cell(x2, m_originX, m_cellW, m_cols), cell(y2, m_originY, m_cellH, m_rows)};
    // A box wholly outside ends up with its first cell past its last, so loops over the range do
    // nothing: right of 5 columns, x runs from 5 to 4.
    range.x1 = std::max(range.x1, 0);
    range.y1 = std::max(range.y1, 0);
    range.x2 = std::min(range.x2, m_cols - 1);
    range.y2 = std::min(range.y2, m_rows - 1);
    return range;
}

void boxGrid::build(const std::vector<rectangle>& boxes)
{
    m_boxes = boxes;
    m_always.clear();
    m_cellStart.clear();
    m_entries.clear();
    m_seen.assign(m_boxes.size(), 0);
    m_search = 0;
    m_cols = m_rows = 0;

    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        const rectangle& r = m_boxes[std::size_t(i)];
        if (!finite(r)) {
            m_always.push_back(i);
        } else if (!empty(r)) {
            minX = any ? std::min(minX, double(r.x1)) : r.x1;
            minY = any ? std::min(minY, double(r.y1)) : r.y1;
            maxX = any ? std::max(maxX, double(r.x2)) : r.x2;
            maxY = any ? std::max(maxY, double(r.y2)) : r.y2;
            any = true;
        }
    }
    // With no columns, searches skip the grid and try only the boxes in m_always.
    if (!any)
        return;
    double cellW = std::max(minCell, (maxX - minX) / maxCellsPerAxis);
    double cellH = std::max(minCell, (maxY - minY) / maxCellsPerAxis);
    // No more cells than a few per box: a few boxes far apart need no
    // million empty cells between them.
    const double cells = ((maxX - minX) / cellW + 2) * ((maxY - minY) / cellH + 2);
    const double most = std::max(4096.0, 4.0 * double(m_boxes.size()));
    if (cells > most) {
        // Both sides grow by the root, so the count falls by about the full ratio: 16384 cells
        // against 4096 give a factor of 2.
        const double grow = std::sqrt(cells / most);
        cellW *= grow;
        cellH *= grow;
    }
    m_originX = float(minX);
    m_originY = float(minY);
    m_cellW = float(cellW);
    m_cellH = float(cellH);
    // The spare column keeps the rightmost bound inside despite rounding: a width of 1000 with
    // cells of 256 gives 3 + 2 = 5 columns, and the bound falls in column 3.
    m_cols = int((maxX - minX) / cellW) + 2;
    m_rows = int((maxY - minY) / cellH) + 2;

    // Two passes: count the entries of each cell, then fill them in.
    std::vector<int> counts(std::size_t(m_cols) * std::size_t(m_rows) + 1, 0);
    std::vector<int> gridded;
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        const rectangle& r = m_boxes[std::size_t(i)];
        if (!finite(r) || empty(r))
            continue;
        cellRange c = cellsOf(r.x1, r.y1, r.x2, r.y2);
        if ((long long)(c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1) > maxCellsPerBox) {
            m_always.push_back(i);
            continue;
        }
        gridded.push_back(i);
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                ++counts[std::size_t(y) * std::size_t(m_cols) + std::size_t(x) + 1];
    }
    std::sort(m_always.begin(), m_always.end());
    // Counts were stored one place up, so the running sum turns them into starts: cells with 2, 0
    // and 3 entries go from 0, 2, 0, 3 to 0, 2, 2, 5.
    for (std::size_t k = 1; k < counts.size(); ++k)
        counts[k] += counts[k - 1];
    // Copied before the fill below, which advances counts as its write positions.
    m_cellStart = counts;
    m_entries.resize(std::size_t(counts.back()));
    for (int i : gridded) {
        const rectangle& r = m_boxes[std::size_t(i)];
        cellRange c = cellsOf(r.x1, r.y1, r.x2, r.y2);
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                m_entries[std::size_t(counts[std::size_t(y) * std::size_t(m_cols) + std::size_t(x)]++)] = i;
    }
}

// The returned list is overwritten by the next search.
const std::vector<int>& boxGrid::find(float x1, float y1, float x2, float y2)
{
    m_found.clear();
    // Stamps start at 0, so no search may use that number; when the counter wraps, old stamps are
    // wiped lest they match again.
    if (++m_search == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0u);
        m_search = 1;
    }
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) {
        // A search that is no plain box finds every box that can be found.
        for (int i = 0; i < int(m_boxes.size()); ++i)
            if (!empty(m_boxes[std::size_t(i)]) || !finite(m_boxes[std::size_t(i)]))
                m_found.push_back(i);
        return m_found;
    }
    for (int i : m_always) {
        const rectangle& r = m_boxes[std::size_t(i)];
        if (!finite(r) || meets(r, x1, y1, x2, y2))
            m_found.push_back(i);
    }
    if (m_cols > 0 && x1 <= x2 && y1 <= y2) {
        cellRange c = cellsOf(x1, y1, x2, y2);
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x) {
                const std::size_t cell = std::size_t(y) * std::size_t(m_cols) + std::size_t(x);
                for (int e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
                    const int i = m_entries[std::size_t(e)];
                    if (m_seen[std::size_t(i)] == m_search)
                        continue;
                    // Stamped before the test, so a box spanning several cells is tested and
                    // reported at most once.
                    m_seen[std::size_t(i)] = m_search;
                    if (meets(m_boxes[std::size_t(i)], x1, y1, x2, y2))
                        m_found.push_back(i);
                }
            }
    }
    std::sort(m_found.begin(), m_found.end());
    return m_found;
}
