#pragma once
#include "geometry/forme.h"

// The trigger zone of an arrow trap. Not drawn.
class arrowLauncherDetector {
public:
    rectangle rect;
    int launcherIndex = 0; // index in the level's arrowLaunchers
    int mode = 0;          // 0 off, 1 one shot, 2 armed, 3 reloading, negative: every touching frame
    int counter = 0;       // reload frames

    // Note the order: both x bounds, then both y bounds.
    arrowLauncherDetector(int x1, int x2, int y1, int y2, int mode_, int launcherIndex_)
        : rect(float(x1), float(x2), float(y1), float(y2)), launcherIndex(launcherIndex_), mode(mode_)
    {
    }
};
