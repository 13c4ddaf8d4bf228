#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

// A fixed mirror that reflects laser beams.
class staticMiroir {
public:
    line segment;      // the reflecting surface
    sf::Sprite sprite; // img_miroir (32 pixels long), origin (0, 4), stretched to the segment
    int supportX = 0;  // end of the support line, drawn from the centre
    int supportY = 0;
    int centerX = 0;
    int centerY = 0;
    int angle = 0; // direction of the segment, degrees, truncated

    staticMiroir(int x1, int y1, int x2, int y2, int supportX_, int supportY_);
    void draw();
};
