#pragma once
#include "content/block.h"
#include "geometry/forme.h"

// A zone that moves a touching hero by a fixed offset. Not drawn.
class teleporter {
public:
    rectangle rect;
    int dx = 0;
    int dy = 0;

    teleporter(int x, int y, int w, int h, int dx_, int dy_) : rect(pixelBox(x, y, w, h)), dx(dx_), dy(dy_) {}
};
