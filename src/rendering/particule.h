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
    void draw();
};

// The spawners: each returns a ready particle; the caller inserts it at the
// front of the level's particules.
particule accParticule(int x, int y, float speed, int life);
particule particuleWind(int x, int y);
particule arbreBossParticule(int x, int y, sf::Color colour);
particule particuleDead(int x, int y);
particule particuleArrow(int x, int y);
particule particuleCreeperExplosion(int x, int y);
particule particuleCloneur(int x, int y);
particule particuleLaserOnGlass(int ex, int ey, int sx, int sy);
particule particuleLaserOnHero(int ex, int ey, int sx, int sy);
particule fireParticule(int x, int y);
