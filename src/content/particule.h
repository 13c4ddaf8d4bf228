#pragma once
// Short-lived visual effects: a kind, which gives the picture, its origin,
// scale and blend and the behaviour, and a few numbers. Particles never touch
// the game state; the rules only count them.

#include <SFML/Graphics.hpp>

#include <cstdint>

enum class particleKind : std::uint8_t {
    accelerator,   // the rising streaks of an accelerator column
    wind,          // the streaks of the wind
    treeBurst,     // a pixel of the boss tree, scattered when it bursts
    deadHero,      // the ghost of a hero rising
    arrowPuff,     // the trail of a flying arrow
    creeperDebris, // a creeper's explosion
    clonerSpark,   // the sparks of a cloner at work
    glassSpark,    // a laser melting glass
    heroSpark,     // a laser burning a hero
    fire,          // the fires on the boss tree
};

class particule {
public:
    particleKind kind;
    // How many particles of its kind, age and intensity lie just before it
    // among the level's particles (see particleStore::push_front).
    std::uint16_t run = 0;
    // Where it stands, how it is turned and its tint; look() hands them to a
    // sprite of its kind when it is drawn.
    sf::Vector2f place;
    float turn = 0.f; // degrees, as the library keeps a rotation: reduced to 0 .. 360
    sf::Color tint = sf::Color::White;
    float vx = 0.f; // as a rule the horizontal speed, pixels per frame
    float vy = 0.f;
    float x = 0.f;  // tracked position, for the behaviours that place the sprite
    float y = 0.f;
    float intensity = 0.f; // usually the opacity, sometimes a life counter
    int age = 0;           // frame counter, or remaining life; for a pixel of the
                           // tree leaving its dimming behind: where the store keeps it
    // The flight of a fire (place, speeds, intensity, tint), of an
    // accelerator's streak (place, speeds), of wind (place, tint) or of a
    // spark (place, turn, speeds, intensity, tint) draws no random number
    // and is only ever seen: stepped among the level's
    // particles it is left behind by this many frames, and settle() catches
    // it up before it is looked at. Without a window, the newest pixel of a
    // run of the tree's pixels may leave the run's dimming behind as well
    // (see particleStore::backlog).
    int behind = 0;

    explicit particule(particleKind what) : kind(what) {}
    // One frame of its behaviour; true when the particle is finished.
    bool step();
    // Catches up the flight that stepping among the level's particles
    // (stepParticules) left behind.
    void settle();
    const sf::BlendMode& blend() const;
    // The sprite as it is drawn: its kind's picture, origin and scale, placed,
    // turned and tinted (the particle settled first). One sprite per kind is
    // shared: it holds this particle until the next look() at its kind.
    const sf::Sprite& look();
    void draw(); // on the window with its own blend mode
};
