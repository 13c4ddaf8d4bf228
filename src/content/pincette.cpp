/*
 * Gives the tweezers and the hero figure their pictures before the scene.
 */
#include "content/pincette.h"

#include "platform/ressource.h"

pincette::pincette()
{
    setImage(sprite, img_pincette);
    setImage(heroSprite, img_hero_left);
    heroSprite.setScale(0.85f, 1.f);
}
