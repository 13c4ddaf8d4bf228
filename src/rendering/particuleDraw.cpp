#include "particule.h"

#include "gameWindow.h"

void particule::draw()
{
    // The blend mode travels with the particle: the window takes it per draw.
    screen.draw(sprite, sf::RenderStates(blend));
}
