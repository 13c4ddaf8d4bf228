#pragma once
#include <SFML/Graphics.hpp>

// The tweezers of a short scripted scene: they bring a hero figure down and
// let it fall.
class pincette {
public:
    int counter = 0;       // frames since the level started
    sf::Sprite sprite;     // img_pincette
    sf::Sprite heroSprite; // img_hero_left, 0.85 times as wide

    pincette();
    void step() { ++counter; }
    void draw();
};
