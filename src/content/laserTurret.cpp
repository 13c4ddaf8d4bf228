/*
 * Sets up a turret around its pivot; the starting angle also becomes baseAngle, the middle of the
 * swing in turretSwinging mode.
 */
#include "content/laserTurret.h"

#include "platform/ressource.h"

laserTurret::laserTurret(int x_, int y_, int angle_, int supportX_, int supportY_, int mode_, int speed_)
    : x(x_), y(y_), angle(angle_), supportX(supportX_), supportY(supportY_), mode(mode_), speed(speed_),
      baseAngle(angle_)
{
    setImage(sprite, img_turret);
    sprite.setOrigin(10.f, 3.f);
    setAngle(sprite, float(angle));
    sprite.setPosition(float(x), float(y));
}
