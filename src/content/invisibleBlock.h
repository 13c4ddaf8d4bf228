#pragma once
#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

class hero;

// A solid block shown only when the controlled hero comes near.
class invisibleBlock {
public:
    rectangle rect;
    sf::Sprite sprite; // img_block4, stretched to the box

    invisibleBlock(int x, int y, int w, int h);
    // Opacity fades with the distance between the two boxes' centres.
    void draw(hero controlled);
};
