/*
 * Starts a hero at rest, with its fall measured from there.
 */
#include "content/hero.h"

#include "platform/ressource.h"

hero::hero(float x_, float y_) : rect(x_, x_ + 29.f, y_, y_ + 29.f), x(x_), y(y_), fallTop(y_)
{
    setImage(sprite, img_hero_left);
    sprite.setPosition(x, y);
}
