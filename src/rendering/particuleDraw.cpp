/*
 * Puts one particle into the window immediately, unbatched.
 */
#include "content/particule.h"

#include "platform/gameWindow.h"

void particule::draw()
{
    // SFML takes the blend mode with each draw.
    screen.draw(look(), sf::RenderStates(blend()));
}
