/*
 * Sets the block's box and stretches its picture: a width of 32 gives scale 1.
 */
#include "content/invisibleBlock.h"

#include "content/block.h"
#include "platform/ressource.h"

invisibleBlock::invisibleBlock(int x, int y, int w, int h) : rect(pixelBox(x, y, w, h))
{
    setImage(sprite, img_block4);
    sprite.setPosition(float(x), float(y));
    sprite.setScale((float(w) - 1.f) / 31.f, (float(h) - 1.f) / 31.f);
}
