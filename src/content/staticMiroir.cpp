/*
 * Derives a mirror's centre, angle and stretched sprite from its two end points.
 */
#include "content/staticMiroir.h"

#include "geometry/angles.h"
#include "platform/ressource.h"

#include <cmath>

staticMiroir::staticMiroir(int x1, int y1, int x2, int y2, int supportX_, int supportY_)
    : segment(float(x1), float(y1), float(x2), float(y2)), supportX(supportX_), supportY(supportY_),
      centerX(int((double(x1) + x2) / 2)), centerY(int((double(y1) + y2) / 2))
{
    // The y difference is reversed because y grows downwards; truncation is towards zero, so (0,0)
    // to (2,1) gives -26, not -27.
    angle = int(std::atan2(double(y1) - y2, double(x2) - x1) / degreesToRadians);
    double length = std::sqrt((double(x2) - x1) * (double(x2) - x1) + (double(y2) - y1) * (double(y2) - y1));
    setImage(sprite, img_miroir);
    sprite.setPosition(float(x1), float(y1));
    sprite.setOrigin(0.f, 4.f);
    setAngle(sprite, float(angle));
    // The picture is 32 pixels long, so a 64-pixel segment gives 2.
    sprite.setScale(float(length / 32), 1.f);
}
