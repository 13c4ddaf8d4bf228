/*
 * Places the block's box and sprite together at its whole-pixel starting position.
 */
#include "content/movableBlock.h"

#include "platform/ressource.h"

movableBlock::movableBlock(int x_, int y_) : x(float(x_)), y(float(y_))
{
    rect = rectangle(x, x + 31.f, y, y + 31.f);
    setImage(sprite, img_block2);
    sprite.setPosition(x, y);
}
