/*
 * Finds the walls whose pictures may show in a rectangle. Each wall gets a box covering its
 * pictures, the boxes are filed in a grid, and later queries reuse that grid until the wall list
 * or a tile picture's size changes.
 */
#include "content/wallPictures.h"

#include "geometry/numeric.h"
#include "platform/ressource.h"

#include <algorithm>

namespace {

const picture* const wallTiles[3] = {&img_block1, &img_block2, &img_block3};

sf::Vector2u tileSize(int i)
{
    // No texture counts as size zero, so a texture that appears later registers as a change of
    // size.
    const sf::Texture* texture = wallTiles[i]->texture();
    return texture ? texture->getSize() : sf::Vector2u(0, 0);
}

} // namespace

rectangle wallPictureBox(const block& wall)
{
    // Left beyond right and top beyond bottom make the box empty.
    if (!wall.visible)
        return rectangle(1.f, 0.f, 1.f, 0.f);
    if (!wall.tiled) {
        sf::FloatRect bounds = wall.sprite.getGlobalBounds();
        return rectangle(bounds.left, bounds.left + bounds.width, bounds.top, bounds.top + bounds.height)
            .increase(1.f, 1.f);
    }
    // A tiled wall cycles through the three wall pictures; a tile covers at
    // least its 32-pixel cell, more if its picture is bigger.
    double extentX = 32, extentY = 32;
    for (int i = 0; i < 3; ++i) {
        extentX = std::max(extentX, double(tileSize(i).x));
        extentY = std::max(extentY, double(tileSize(i).y));
    }
    // With 32-pixel pictures, three tiles across from x = 64 span 63 to 161, margin included.
    const double left = truncToInt(wall.rect.x1), top = truncToInt(wall.rect.y1);
    return rectangle(float(left - 1), float(left + 32.0 * (wall.tilesX - 1) + extentX + 1), float(top - 1),
                     float(top + 32.0 * (wall.tilesY - 1) + extentY + 1));
}

const std::vector<int>& wallPictures::meeting(const std::vector<block>& walls, float x1, float y1, float x2, float y2)
{
    // The list is recognised by address and length alone, so walls must not change in place once
    // filed.
    bool same = m_built && m_walls == walls.data() && m_count == walls.size();
    for (int i = 0; i < 3; ++i) {
        sf::Vector2u size = tileSize(i);
        same = same && m_tileSizes[i][0] == size.x && m_tileSizes[i][1] == size.y;
        // Stored even after a mismatch, so the next call compares with current sizes.
        m_tileSizes[i][0] = size.x;
        m_tileSizes[i][1] = size.y;
    }
    if (!same) {
        std::vector<rectangle> boxes;
        boxes.reserve(walls.size());
        for (const block& wall : walls)
            boxes.push_back(wallPictureBox(wall));
        m_grid.build(boxes);
        m_built = true;
        m_walls = walls.data();
        m_count = walls.size();
    }
    return m_grid.find(x1, y1, x2, y2);
}
