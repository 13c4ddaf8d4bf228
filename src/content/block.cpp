/*
 * Builds solid blocks from an inclusive box and a choice between tiling and stretching.
 */
#include "content/block.h"

#include "platform/ressource.h"

rectangle pixelBox(double x, double y, double w, double h)
{
    // The last pixel counts as inside: x 64 with w 32 spans 64 to 95.
    return rectangle(float(x), float(x + w - 1), float(y), float(y + h - 1));
}

void chooseTiling(sf::Sprite& sprite, int w, int h, bool& tiled, int& tilesX, int& tilesY)
{
    if (w == 32 && h == 32) {
        tiled = false;
    } else if (w % 32 == 0 && h % 32 == 0) {
        tiled = true;
        tilesX = w / 32;
        tilesY = h / 32;
    } else {
        // tiled keeps the caller's value here, false in a new block. A width of 63 scales by 62 /
        // 31 = 2.
        sprite.setScale((float(w) - 1.f) / 31.f, (float(h) - 1.f) / 31.f);
    }
}

block::block(int x, int y, int w, int h) : rect(pixelBox(x, y, w, h))
{
    setImage(sprite, img_block1);
    sprite.setPosition(float(x), float(y));
    chooseTiling(sprite, w, h, tiled, tilesX, tilesY);
}

block::block(int x, int y, int w, int h, bool) : rect(pixelBox(x, y, w, h)), visible(false)
{
}
