#pragma once
#include "geometry/forme.h"

// A button that counts the arrivals of heroes, up to positions - 1.
class bouton {
public:
    rectangle rect;     // 8 x 8 around the button's point
    int value = 0;      // presses counted so far; picks img_button[value]
    int positions = 0;  // how many values the button has
    bool pressed = false; // a hero touched it in the previous frame

    bouton(int x, int y, int positions_)
        : rect(float(x) - 4.f, float(x) + 4.f, float(y) - 4.f, float(y) + 4.f), positions(positions_)
    {
    }
};
