/*
 * Places the device's sprite at its entry pad; the clone's point is only stored.
 */
#include "content/cloneur.h"

#include "platform/ressource.h"

cloneur::cloneur(int x_, int y_, int cloneX_, int cloneY_) : x(x_), y(y_), cloneX(cloneX_), cloneY(cloneY_)
{
    setImage(sprite, img_cloneur);
    sprite.setPosition(float(x), float(y));
}
