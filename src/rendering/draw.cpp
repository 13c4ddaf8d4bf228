#include "niveau.h"

#include "gameWindow.h"

void level::draw()
{
    screen.clear();
}
