/*
 * Sets up an arrow's sprite once; step moves the tip and leaves the sprite alone.
 */
#include "content/arrow.h"

#include "geometry/angles.h"
#include "platform/ressource.h"

#include <cmath>

arrow::arrow(float x_, float y_, float vx_, float vy_) : tip(x_, y_), x(x_), y(y_), vx(vx_), vy(vy_)
{
    setImage(sprite, img_arrow);
    sprite.setPosition(x, y);
    sprite.setOrigin(24.f, 8.f);
    // Screen y grows downwards, hence -vy: flying straight up (vx 0, vy -17) gives about 90.
    setAngle(sprite, float(std::atan2(-double(vy), double(vx)) * arrowRadiansToDegrees));
}
