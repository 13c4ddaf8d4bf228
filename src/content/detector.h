#pragma once
#include "geometry/forme.h"

// A pressure zone read by spikes. Not drawn.
class detector {
public:
    rectangle rect;
    bool pressed = false; // some hero touches the zone in this frame

    detector(int x1, int y1, int x2, int y2) : rect(float(x1), float(x2), float(y1), float(y2)) {}
};
