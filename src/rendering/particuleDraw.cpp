#include "content/particule.h"

#include "platform/gameWindow.h"

void particule::draw()
{
    screen.draw(sprite, sf::RenderStates(blend));
}
