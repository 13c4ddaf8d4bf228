#pragma once
// Short-lived visual effects: a sprite, a behaviour and six numbers. Particles
// never touch the game state.

#include <SFML/Graphics.hpp>

class particule {
public:
    using stepFunctionType = bool (*)(particule&);

    // The picture, its origin and scale. Where it stands, how it is turned
    // and its tint are kept in place, turn and tint below, which the steps
    // change (thousands of particles per frame); look() hands them to the
    // sprite when it is drawn.
    sf::Sprite sprite;
    sf::Vector2f place;
    float turn = 0.f; // degrees, as the library keeps a rotation: reduced to 0 .. 360
    sf::Color tint = sf::Color::White;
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
    // The sprite as it is drawn: placed, turned and tinted.
    const sf::Sprite& look()
    {
        sprite.setPosition(place);
        sprite.setRotation(turn);
        sprite.setColor(tint);
        return sprite;
    }
    void draw(); // on the window with its own blend mode
};
