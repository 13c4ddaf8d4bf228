#include "content/particule.h"

#include "platform/ressource.h"

namespace {

// What each kind looks like: its picture, the sprite's origin and scale, and
// whether it adds its light to what lies under it or is mixed by its alpha.
struct kindLook {
    const picture* image;
    float originX, originY;
    float scaleX, scaleY;
    bool adds;
};

constexpr int kindCount = int(particleKind::fire) + 1;

const kindLook& lookOf(particleKind kind)
{
    static const kindLook looks[kindCount] = {
        {&img_particule_p, 16.f, 4.f, 1.f, 1.f, true},           // accelerator
        {&img_particule_line, 0.f, 0.f, 0.3f, 5.f, false},       // wind
        {&img_particule_pixel, 1.f, 1.f, 1.f, 1.f, false},       // treeBurst
        {&img_hero_left, 0.f, 0.f, 1.f, 1.f, false},             // deadHero
        {&img_particule_arrow, 3.f, 3.f, 1.f, 1.f, false},       // arrowPuff
        {&img_particule_explosion, 16.f, 16.f, 2.f, 2.f, true},  // creeperDebris
        {&img_particule_etincelles, 3.f, 3.f, 2.f, 2.f, true},   // clonerSpark
        {&img_particule_etincelles, 3.f, 3.f, 2.f, 2.f, true},   // glassSpark
        {&img_particule_etincelles, 3.f, 3.f, 1.f, 1.f, true},   // heroSpark
        {&img_particule_fire, 8.f, 8.f, 2.f, 2.f, true},         // fire
    };
    return looks[int(kind)];
}

} // namespace

const sf::BlendMode& particule::blend() const
{
    return lookOf(kind).adds ? sf::BlendAdd : sf::BlendAlpha;
}

const sf::Sprite& particule::look()
{
    settle();
    static sf::Sprite sprites[kindCount];
    static bool shaped[kindCount] = {};
    const kindLook& shape = lookOf(kind);
    sf::Sprite& sprite = sprites[int(kind)];
    if (!shaped[int(kind)]) {
        shaped[int(kind)] = true;
        sprite.setOrigin(shape.originX, shape.originY);
        sprite.setScale(shape.scaleX, shape.scaleY);
    }
    // Under the headless backend pictures have no texture, and the sprite none.
    const sf::Texture* texture = shape.image->texture();
    if (texture && sprite.getTexture() != texture)
        sprite.setTexture(*texture, true);
    sprite.setPosition(place);
    sprite.setRotation(turn);
    sprite.setColor(tint);
    return sprite;
}
