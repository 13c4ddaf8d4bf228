#pragma once
#include "geometry/forme.h"

// The level exit: a hero touching this zone completes the level. Built from
// the level file without the "- 1": it spans x to x + w.
class finishBlock {
public:
    rectangle rect{0.f, 0.f, 0.f, 0.f};

    finishBlock() = default;
    finishBlock(int x, int y, int w, int h)
        : rect(float(x), float(double(x) + w), float(y), float(double(y) + h))
    {
    }
};
