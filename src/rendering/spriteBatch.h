#pragma once
// Gathers consecutive sprites that share a texture and a blend mode into one
// vertex array, drawn in a single call. The triangles are those the sprite
// would have drawn, in the same order, so the pixels are the same; only the
// number of calls into the graphics driver changes (thousands of particles or
// background tiles per frame are too many single draws for a software
// renderer).

#include <SFML/Graphics.hpp>

#include <vector>

class spriteBatch {
public:
    spriteBatch() = default;
    spriteBatch(const spriteBatch&) = delete;
    spriteBatch& operator=(const spriteBatch&) = delete;
    // Draws what is still gathered.
    ~spriteBatch() { flush(); }

    // A sprite without a texture draws nothing, as in the library.
    void add(const sf::Sprite& sprite, const sf::BlendMode& blend = sf::BlendAlpha)
    {
        add(sprite, blend, sprite.getColor().a);
    }
    // The same, told the alpha of the sprite's tint: when no pixels are drawn
    // a particle's sprite is not brought up to date (particule::look), and
    // only its alpha decides whether it counts.
    void add(const sf::Sprite& sprite, const sf::BlendMode& blend, sf::Uint8 alpha);
    // Draws what has been gathered; call it before anything else is drawn.
    void flush();

private:
    std::vector<sf::Vertex> m_vertices;
    bool m_holding = false; // a sprite was added since the last flush (headless: none of its corners)
    const sf::Texture* m_texture = nullptr;
    sf::BlendMode m_blend;
};
