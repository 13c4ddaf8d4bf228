/*
 * Places the trap's sprite at (x, y), unturned; angle is only stored.
 */
#include "content/arrowLauncher.h"

#include "platform/ressource.h"

arrowLauncher::arrowLauncher(float x_, float y_, float angle_) : x(x_), y(y_), angle(angle_)
{
    setImage(sprite, img_arrowLauncher);
    sprite.setPosition(x, y);
}
