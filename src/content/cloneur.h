#pragma once
#include <SFML/Graphics.hpp>

// A one-shot device that creates a new hero at (cloneX, cloneY).
class cloneur {
public:
    int x = 0; // top-left of the entry pad
    int y = 0;
    int cloneX = 0; // where the new hero appears
    int cloneY = 0;
    bool active = true;
    sf::Sprite sprite; // img_cloneur

    cloneur(int x_, int y_, int cloneX_, int cloneY_);
    void draw();
};
