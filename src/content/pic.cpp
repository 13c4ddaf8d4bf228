/*
 * Sets up a spike from its level data, its sprite placed and turned on the base point.
 */
#include "content/pic.h"

#include "platform/ressource.h"

#include <utility>

pic::pic(int x_, int y_, int angle_, int threshold_, int mode_, std::vector<int> detectorIds_)
    : x(x_), y(y_), angle(angle_), threshold(threshold_), mode(mode_), detectorIds(std::move(detectorIds_))
{
    setImage(sprite, img_pic);
    // The middle of the picture's left edge is the pivot.
    sprite.setOrigin(0.f, 8.f);
    setAngle(sprite, float(angle));
    sprite.setPosition(float(x), float(y));
}
