/*
 * Creates a glass block 31 pixels across, unscaled and at rest.
 */
#include "content/glass.h"

#include "platform/ressource.h"

glass::glass(int x_, int y_) : x(float(x_)), y(float(y_))
{
    rect = rectangle(x, x + 31.f, y, y + 31.f);
    setImage(sprite, img_glass);
    sprite.setPosition(x, y);
}
