#include "content/creeper.h"

#include "platform/ressource.h"

#include <cstdlib>

creeper::creeper(int x_, int y_) : x(float(x_)), y(float(y_))
{
    frame = std::rand() % 10; // so that creepers do not waddle in step
    setImage(sprite, img_creeper);
    sprite.setOrigin(8.f, 16.f);
    updateGeometry();
}
