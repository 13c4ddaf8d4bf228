#pragma once
#include <SFML/Graphics.hpp>

// An arrow trap; arrows leave from its centre (x + 16, y + 16).
class arrowLauncher {
public:
    float x = 0.f; // top-left
    float y = 0.f;
    sf::Sprite sprite; // img_arrowLauncher; its sound is SB_arrowLauncher
    float angle = 0.f; // firing direction, degrees

    arrowLauncher(float x_, float y_, float angle_);
    void draw();
};
