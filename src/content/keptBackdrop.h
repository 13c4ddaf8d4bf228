#pragma once
#include "platform/gameWindow.h"

// The bottom layers of a level's frame (the background, the back scenery, the
// charging seat's light, and in the ending the darkening over them with the
// glowing tree when nothing is drawn in between) as the window showed them,
// kept while the camera, the seat's charge and the darkening stay what they
// were.
struct keptBackdrop {
    // What the bottom layers show.
    struct look {
        int cameraX = 0, cameraY = 0, charge = 0, fade = 0;
        bool operator==(const look& other) const
        {
            return cameraX == other.cameraX && cameraY == other.cameraY && charge == other.charge &&
                   fade == other.fade;
        }
    };
    frozenFrame picture;
    bool holds = false; // the picture holds the layers as `shows` draws them
    look shows;
    bool seen = false;  // the frame before drew the layers as `last` (on the window)
    look last;
    // This frame: the layers may be kept and look as `now`, the same as in
    // the frame before (`again`); they run up to the ending's tree
    // (`throughEnding`); they were copied from the picture (`copied`).
    bool keeps = false, again = false, throughEnding = false, copied = false;
    look now;
};
