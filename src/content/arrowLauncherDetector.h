#pragma once
#include "geometry/forme.h"

// What a trap zone does when a hero touches it, as level files number it. A
// negative mode fires on every frame a hero touches the zone.
enum trapZoneMode : int {
    trapOff = 0,       // never fires (a one-shot zone after its shot)
    trapOneShot = 1,   // fires once, then is off
    trapArmed = 2,     // fires, then reloads
    trapReloading = 3, // counts its reload frames, then is armed again
};

// The trigger zone of an arrow trap. Not drawn.
class arrowLauncherDetector {
public:
    rectangle rect;
    int launcherIndex = 0; // index in the level's arrowLaunchers
    int mode = trapOff;    // a trapZoneMode, or negative: every touching frame
    int counter = 0;       // reload frames

    // Note the order: both x bounds, then both y bounds.
    arrowLauncherDetector(int x1, int x2, int y1, int y2, int mode_, int launcherIndex_)
        : rect(float(x1), float(x2), float(y1), float(y2)), launcherIndex(launcherIndex_), mode(mode_)
    {
    }
};
