// The drawing of heroes, creepers, arrows, traps, cloners and scenery.

#include "content/arrow.h"
#include "content/arrowLauncher.h"
#include "content/cloneur.h"
#include "content/creeper.h"
#include "content/decor.h"
#include "content/hero.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

void hero::draw()
{
    // The tint was set by the level just before: white for the hero under
    // control, yellowish for the others.
    setImage(sprite, facingLeft ? img_hero_left : img_hero_right);
    sprite.setPosition(x, y);
    screen.draw(sprite);
}

void creeper::draw()
{
    sprite.setPosition(x, y);
    if (state == 0) {
        // Walking: it waddles sideways by up to 2 pixels.
        static const int waddle[8] = {-2, -1, 0, 1, 2, 1, 0, -1};
        int i = (frame / 2) % 8;
        sprite.setPosition(x + float(waddle[i < 0 ? i + 8 : i]), y);
        screen.draw(sprite);
        return;
    }
    // Lit: it pulses every other frame, a faint copy then a larger one on top.
    if (frame % 2 != 0) {
        screen.draw(sprite);
        return;
    }
    sprite.setColor(sf::Color(255, 255, 255, 100));
    sprite.setScale(1.f, 1.f);
    screen.draw(sprite);
    sprite.setColor(sf::Color(255, 255, 255, 150));
    sprite.setScale(1.3f, 1.3f);
    screen.draw(sprite);
    sprite.setScale(1.f, 1.f);
    sprite.setColor(sf::Color::White);
}

void arrow::draw()
{
    // Twice at the same place, so its half-transparent pixels come out stronger.
    sprite.setPosition(x, y);
    screen.draw(sprite);
    screen.draw(sprite);
}

void arrowLauncher::draw()
{
    screen.draw(sprite);
}

void cloneur::draw()
{
    // The entry pad, then the exit pad.
    sprite.setPosition(float(x), float(y));
    screen.draw(sprite);
    sprite.setPosition(float(cloneX), float(cloneY));
    screen.draw(sprite);
    sprite.setPosition(float(x), float(y));
}

void decor::draw()
{
    screen.draw(sprite);
}
