#pragma once
// One picture of the game. Its texture, which sprites draw from, exists only
// when the window has a display; it is made once and reloaded in place, so
// sprites made before a reload keep pointing at a valid texture. Its pixels
// are read from the file only when something asks for them (the boss tree is
// sampled from them): a window keeps no second copy of every picture, and a
// headless run decodes nothing it does not look at. A picture may also be left
// to be read the first time it is drawn or measured (the game starts on its
// splash and reads the rest behind it), and let go when nothing shows it; it
// is read again, with the same pixels, when it is next needed.

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

class picture {
public:
    picture() = default;
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;
    ~picture();

    // A file that cannot be read leaves the picture empty (the library prints
    // its own message when the file is decoded); the game runs on without it.
    bool loadFromFile(const std::string& path);
    void setSmooth(bool smooth);
    // Remembers the file and the smoothing; with a window the picture is read
    // when it is first drawn or measured (a file that cannot be read is told
    // then). Headless, it is the same as loadFromFile.
    void loadLater(const std::string& path, bool smooth);
    // Whether its texture is there (read, or nothing left for later).
    bool ready() const { return !m_later; }
    // Reads a picture left for later now.
    void load() const;
    // Lets the texture go (nothing may be drawing it); it is read again when
    // next needed. Only a picture with a file to read it from again.
    void release();

    const sf::Image& pixels() const;
    // The texture sprites draw from, read now if it was left for later.
    const sf::Texture* texture() const;
    sf::Vector2u getSize() const;

private:
    bool readFile(const std::string& path) const;

    std::string m_path;
    bool m_smooth = false;
    mutable bool m_later = false;
    mutable sf::Image m_pixels;
    mutable bool m_pixelsRead = false;
    mutable std::unique_ptr<sf::Texture> m_texture;
};

// A large picture that is mostly transparent (the front scenery over the
// whole view) is drawn only where it has pixels: the parts of its texture,
// rectangles in picture pixels, that hold a pixel which is not fully
// transparent, or touch one (a smoothed picture blends its neighbours in).
// Null for a texture that is not such a picture.
const std::vector<sf::IntRect>* litParts(const sf::Texture& texture);

// The cells of 16 x 16 picture pixels (smaller along the right and bottom
// edges) of a picture in which every pixel is fully opaque, or every pixel
// fully transparent: where the picture hides what lies under it, and where it
// changes nothing. Null for a texture without such cells.
struct pictureCells {
    static const int size = 16;
    int columns = 0, rows = 0;
    sf::Vector2i picture;     // the picture's size, where the edge cells end
    std::vector<char> opaque; // row by row
    std::vector<char> clear;  // row by row
    bool allOpaque = false;   // every pixel of the picture
};
const pictureCells* cellsOf(const sf::Texture& texture);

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
