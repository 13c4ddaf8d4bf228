#pragma once
#include "platform/gameWindow.h"

// The bottom layers of a level's frame (the background, the back scenery and
// the charging seat's light) as the window showed them, kept while the
// camera and the seat's charge stay what they were.
struct keptBackdrop {
    // What the bottom layers show.
    struct look {
        int cameraX = 0, cameraY = 0, charge = 0;
        bool operator==(const look& other) const
        {
            return cameraX == other.cameraX && cameraY == other.cameraY && charge == other.charge;
        }
    };
    frozenFrame picture;
    bool holds = false; // the picture holds the layers as `shows` draws them
    look shows;
    bool seen = false;  // the frame before drew the layers as `last` (on the window)
    look last;
};
