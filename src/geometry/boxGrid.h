#pragma once
// Boxes filed into a grid of cells, to find the few that meet a rectangle
// among many: the walls that a view shows, out of a hundred thousand.

#include "geometry/forme.h"

#include <vector>

class boxGrid {
public:
    // Files the boxes, given with x1 <= x2 and y1 <= y2. A box with a bound
    // that is not a finite number is found by every search; a box with
    // x1 > x2 or y1 > y2 by none.
    void build(const std::vector<rectangle>& boxes);
    // The indices, ascending, of the boxes that meet the rectangle x1..x2,
    // y1..y2 (touching counts). Valid until the next search or build.
    const std::vector<int>& find(float x1, float y1, float x2, float y2);

private:
    struct cellRange {
        int x1, y1, x2, y2;
    };
    cellRange cellsOf(float x1, float y1, float x2, float y2) const;

    std::vector<rectangle> m_boxes;
    std::vector<int> m_always;    // non-finite and very large boxes, tried by every search
    std::vector<int> m_cellStart; // per cell, its first entry in m_entries
    std::vector<int> m_entries;   // box indices, cell after cell
    std::vector<unsigned> m_seen; // per box, the search that last took it
    unsigned m_search = 0;
    std::vector<int> m_found;
    float m_originX = 0.f, m_originY = 0.f, m_cellW = 1.f, m_cellH = 1.f;
    int m_cols = 0, m_rows = 0;
};
