/*
 * Places the block's box and sprite together; updateGeometry repeats both after a move.
 */
#include "content/fallingBlock.h"

#include "platform/ressource.h"

fallingBlock::fallingBlock(float x_, float y_) : rect(x_, x_ + 31.f, y_, y_ + 31.f), x(x_), y(y_)
{
    setImage(sprite, img_block2);
    sprite.setPosition(x, y);
}
