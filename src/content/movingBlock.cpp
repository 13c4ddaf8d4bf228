#include "movingBlock.h"

#include "ressource.h"

movingBlock::movingBlock(int x_, int y_, int w, int h, float vx_, float vy_)
    : x(float(x_)), y(float(y_)), vx(vx_), vy(vy_), width(float(w)), height(float(h))
{
    rect = rectangle(x, x + width - 1.f, y, y + height - 1.f);
    setImage(sprite, img_block3);
    sprite.setPosition(x, y);
    if (w == 32 && h == 32) {
        tiled = false;
    } else if (w % 32 == 0 && h % 32 == 0) {
        tiled = true;
        tilesX = w / 32;
        tilesY = h / 32;
    } else {
        sprite.setScale((float(w) - 1.f) / 31.f, (float(h) - 1.f) / 31.f);
    }
}
