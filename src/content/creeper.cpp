#include "content/creeper.h"

#include "geometry/gameRandom.h"
#include "platform/ressource.h"


creeper::creeper(int x_, int y_) : x(float(x_)), y(float(y_))
{
    frame = gameRandom() % 10; // so that creepers do not waddle in step
    setImage(sprite, img_creeper);
    sprite.setOrigin(8.f, 16.f);
    updateGeometry();
}
