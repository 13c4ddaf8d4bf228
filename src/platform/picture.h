#pragma once
// One picture of the game. Its texture, which sprites draw from, exists only
// when the window has a display; it is made once and reloaded in place, so
// sprites made before a reload keep pointing at a valid texture. Its pixels
// are read from the file only when something asks for them (the boss tree is
// sampled from them): a window keeps no second copy of every picture, and a
// headless run decodes nothing it does not look at.

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

class picture {
public:
    // A file that cannot be read leaves the picture empty (the library prints
    // its own message when the file is decoded); the game runs on without it.
    bool loadFromFile(const std::string& path);
    void setSmooth(bool smooth);

    const sf::Image& pixels() const;
    const sf::Texture* texture() const { return m_texture.get(); }
    sf::Vector2u getSize() const;

private:
    std::string m_path;
    mutable sf::Image m_pixels;
    mutable bool m_pixelsRead = false;
    std::unique_ptr<sf::Texture> m_texture;
};

// A large picture that is mostly transparent (the front scenery over the
// whole view) is drawn only where it has pixels: the parts of its texture,
// rectangles in picture pixels, that hold a pixel which is not fully
// transparent, or touch one (a smoothed picture blends its neighbours in).
// Null for a texture that is not such a picture.
const std::vector<sf::IntRect>* litParts(const sf::Texture& texture);

// Whether every pixel of this large picture is fully opaque (a back scenery
// that hides whatever lies under it).
bool opaquePicture(const sf::Texture& texture);

// The cells of 16 x 16 picture pixels (smaller along the right and bottom
// edges) of a large picture in which every pixel is fully opaque: what a back
// scenery hides of the background. Null for a texture without such cells.
struct opaqueCells {
    static const int size = 16;
    int columns = 0, rows = 0;
    sf::Vector2i picture;       // the picture's size, where the edge cells end
    std::vector<char> opaque;   // row by row
};
const opaqueCells* opaqueCellsOf(const sf::Texture& texture);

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
