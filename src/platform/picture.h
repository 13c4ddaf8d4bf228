#pragma once
// One picture of the game. Its pixels are always loaded (the boss tree is
// sampled from them); its texture, which sprites draw from, exists only when
// the window has a display. The texture object is made once and reloaded in
// place, so sprites made before a reload keep pointing at a valid texture.

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>

class picture {
public:
    // A file that cannot be read leaves the picture empty (the library prints
    // its own message); the game runs on without it.
    bool loadFromFile(const std::string& path);
    void setSmooth(bool smooth);

    const sf::Image& pixels() const { return m_pixels; }
    const sf::Texture* texture() const { return m_texture.get(); }
    sf::Vector2u getSize() const { return m_pixels.getSize(); }

private:
    sf::Image m_pixels;
    std::unique_ptr<sf::Texture> m_texture;
};

// Points the sprite at the picture's texture (resetting its texture rectangle),
// or leaves it without one under the headless backend.
void setImage(sf::Sprite& sprite, const picture& image);

// The game's angles turn counter-clockwise on screen; the library's rotation
// turns clockwise.
inline void setAngle(sf::Transformable& object, float degrees)
{
    object.setRotation(-degrees);
}
inline void rotateBy(sf::Transformable& object, float degrees)
{
    object.rotate(-degrees);
}
