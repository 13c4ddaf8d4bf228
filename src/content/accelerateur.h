#pragma once
#include "geometry/forme.h"

// A zone that changes a touching hero's speed: (v + a) * factor. Not drawn.
class accelerateur {
public:
    float ax = 0.f; // added to the hero's speed, pixels per frame
    float ay = 0.f;
    float factor = 1.f; // then multiplies it
    rectangle rect;

    accelerateur(float x1, float y1, float x2, float y2, float ax_, float ay_, float factor_)
        : ax(ax_), ay(ay_), factor(factor_), rect(x1, x2, y1, y2)
    {
    }
};
