#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <limits>

// A player character; clones are heroes too.
class hero {
public:
    rectangle rect;    // 30 x 30: (x, y) to (x + 29, y + 29)
    sf::Sprite sprite; // its image follows facingLeft when drawn
    float x = 0.f;     // top-left corner
    float y = 0.f;
    float vx = 0.f;    // pixels per frame
    float vy = 0.f;
    int life = 7;      // dies once 0 or less
    bool facingLeft = true;
    float fallTop = 0.f; // highest point (smallest y) since it last stood: the height of a fall

    hero(float x_, float y_);
    void updateGeometry() { rect = rectangle(x, x + 29.f, y, y + 29.f); }
    // Life stops at the lowest int instead of wrapping round to a full life:
    // one frame under thousands of beams can take it there, and an arc or an
    // arrow may hit the same hero after them.
    void loseLife(long long amount)
    {
        life = int(std::max<long long>(std::numeric_limits<int>::min(), life - amount));
    }
    void draw();
};
