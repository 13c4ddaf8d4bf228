/*
 * Sets up the platform's box, sprite and tiling from whole-pixel sizes.
 */
#include "content/movingBlock.h"

#include "content/block.h"
#include "platform/ressource.h"

movingBlock::movingBlock(int x_, int y_, int w, int h, float vx_, float vy_)
    : x(float(x_)), y(float(y_)), vx(vx_), vy(vy_), width(float(w)), height(float(h))
{
    // With x 100 and w 64 the box spans 100 to 163.
    rect = rectangle(x, x + width - 1.f, y, y + height - 1.f);
    setImage(sprite, img_block3);
    sprite.setPosition(x, y);
    chooseTiling(sprite, w, h, tiled, tilesX, tilesY);
}
