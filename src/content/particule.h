#pragma once
// Short-lived visual effects: a sprite, a behaviour and six numbers. Particles
// never touch the game state.

#include <SFML/Graphics.hpp>

class particule {
public:
    using stepFunctionType = bool (*)(particule&);

    sf::Sprite sprite;
    stepFunctionType stepFunction = nullptr; // returns true when the particle is finished
    float vx = 0.f; // as a rule the horizontal speed, pixels per frame
    float vy = 0.f;
    float x = 0.f;  // tracked position, for the behaviours that place the sprite
    float y = 0.f;
    float intensity = 0.f; // usually the opacity, sometimes a life counter
    int age = 0;           // frame counter, or remaining life
    sf::BlendMode blend = sf::BlendAlpha; // kept with the particle, passed when drawing

    explicit particule(stepFunctionType function) : stepFunction(function) {}
    bool step() { return stepFunction(*this); }
    void draw(); // on the window with its own blend mode
};
