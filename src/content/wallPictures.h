#pragma once
// Where the level's walls are drawn, filed in a grid, so that a frame visits
// only the walls its view shows instead of every one (a level may hold a
// hundred thousand). Walls never change once a level is loaded; the grid is
// made again whenever the list of walls is another one or the walls'
// pictures changed size (a window opened after the level was loaded).

#include "content/block.h"
#include "geometry/boxGrid.h"

#include <cstddef>
#include <vector>

class wallPictures {
public:
    // The indices, in list order, of the walls whose pictures may light a
    // pixel of the rectangle x1..x2, y1..y2 (level pixels).
    const std::vector<int>& meeting(const std::vector<block>& walls, float x1, float y1, float x2, float y2);

private:
    boxGrid m_grid;
    bool m_built = false;
    const block* m_walls = nullptr;
    std::size_t m_count = 0;
    unsigned m_tileSizes[3][2] = {};
};

// The box that a wall's pictures may cover, a pixel more on each side; an
// undrawn wall's box is empty.
rectangle wallPictureBox(const block& wall);
