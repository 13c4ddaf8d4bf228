#include "platform/warmUp.h"

#include "platform/gameWindow.h"
#include "platform/glowBlend.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <vector>

namespace {

// Every mix of sides that are powers of two and sides that are not. None is
// 1 pixel wide and high: such a picture is drawn another way again (its
// coordinates need no scaling), and the game has none.
const sf::Vector2u sides[] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}};
const int pictureCount = int(sizeof(sides) / sizeof(sides[0]));

// The ways each picture is drawn in: as set, between pixels or on whole
// pixels, with either blend, and repeating (the tiled backgrounds, drawn on
// whole pixels with the usual blend); opaque pictures on whole pixels are
// also drawn without blending, repeating or not.
enum class blend { alpha, add, none };
struct pictureWay {
    bool smooth, repeat;
    blend mix;
};
const pictureWay pictureWays[] = {
    {false, false, blend::alpha}, {true, false, blend::alpha}, {false, false, blend::add},
    {true, false, blend::add},    {false, true, blend::alpha}, {false, false, blend::none},
    {false, true, blend::none},
};
const int pictureWayCount = int(sizeof(pictureWays) / sizeof(pictureWays[0]));

// The shapes without a picture come first, one per blend (the usual one,
// adding, and the arcs' glow and core in one), shaded smoothly and, as the
// game's gathered shapes of one colour per triangle are, flat.
const sf::BlendMode shapeBlends[] = {sf::BlendAlpha, sf::BlendAdd, blendAddOrCover};
const int shapeBlendCount = int(sizeof(shapeBlends) / sizeof(shapeBlends[0]));
const int shapeWays = 2 * shapeBlendCount;
const int wayCount = shapeWays + pictureCount * pictureWayCount;

// Fills each picture with the window's pixels under the view's corner, when
// the view shows them one to one; false otherwise (the game then draws
// nothing without blending either). The window is read once for all of them:
// a read waits for everything drawn so far.
bool holdWindowPixels(sf::RenderWindow& window, sf::Texture (&held)[pictureCount])
{
    sf::Vector2u size, shown = window.getSize();
    for (const sf::Vector2u& side : sides)
        size = sf::Vector2u(std::max(size.x, side.x), std::max(size.y, side.y));
    const sf::View& view = window.getView();
    if (view.getSize() != sf::Vector2f(shown) || view.getCenter() != view.getSize() / 2.f ||
        view.getRotation() != 0.f || view.getViewport() != sf::FloatRect(0.f, 0.f, 1.f, 1.f) || shown.x < size.x ||
        shown.y < size.y || !window.setActive(true))
        return false;
    std::vector<sf::Uint8> pixels(std::size_t(size.x) * size.y * 4);
    // The window's rows come bottom first.
    glReadPixels(0, GLint(shown.y - size.y), GLsizei(size.x), GLsizei(size.y), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    const std::size_t row = std::size_t(size.x) * 4;
    for (std::size_t top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(top * row), pixels.begin() + std::ptrdiff_t((top + 1) * row),
                         pixels.begin() + std::ptrdiff_t(bottom * row));
    for (int i = 0; i < pictureCount; ++i) {
        std::vector<sf::Uint8> part;
        for (std::size_t y = 0; y < sides[i].y; ++y)
            part.insert(part.end(), pixels.begin() + std::ptrdiff_t(y * row),
                        pixels.begin() + std::ptrdiff_t(y * row + sides[i].x * 4));
        held[i].update(part.data());
    }
    return true;
}

} // namespace

// The blended ways draw white pictures through a transparent colour; the
// ways without blending draw pictures of the window's own pixels, filled
// once a step before the first of them (filling a picture that a draw of the
// step has used would wait for that draw).
struct rendererWarmUp::pictures {
    sf::Texture texture[pictureCount];
    sf::Texture held[pictureCount];
};

rendererWarmUp::rendererWarmUp() = default;
rendererWarmUp::~rendererWarmUp() = default;

bool rendererWarmUp::step(double seconds)
{
    sf::RenderWindow* window = screen.renderWindow();
    if (!window)
        m_next = wayCount;
    if (m_next >= wayCount)
        return true;
    if (!m_pictures) {
        m_pictures = std::make_unique<pictures>();
        for (int i = 0; i < pictureCount; ++i) {
            sf::Image image;
            image.create(sides[i].x, sides[i].y, sf::Color::White);
            m_pictures->texture[i].loadFromImage(image);
            m_pictures->held[i].create(sides[i].x, sides[i].y);
        }
    }
    // Inside the view, where the renderer cannot drop the draws unmade, and
    // straight to the library: the game's own gathering would draw some of
    // them on whole pixels instead.
    const sf::View view = screen.getView();
    screen.setView(screen.getDefaultView());
    sf::Clock clock;
    bool held = false, shown = false; // the window's pixels are held, and shown one to one
    do {
        if (m_next < shapeWays) {
            const sf::Vertex shape[3] = {sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color::Transparent),
                                         sf::Vertex(sf::Vector2f(2.f, 0.f), sf::Color::Transparent),
                                         sf::Vertex(sf::Vector2f(0.f, 2.f), sf::Color::Transparent)};
            bool flat = m_next >= shapeBlendCount && window->setActive(true);
            if (flat)
                glShadeModel(GL_FLAT);
            window->draw(shape, 3, sf::Triangles, sf::RenderStates(shapeBlends[m_next % shapeBlendCount]));
            if (flat)
                glShadeModel(GL_SMOOTH);
        } else {
            int index = m_next - shapeWays;
            const pictureWay& way = pictureWays[index % pictureWayCount];
            if (way.mix == blend::none && !held) {
                held = true;
                shown = holdWindowPixels(*window, m_pictures->held);
            }
            int picture = index / pictureWayCount;
            sf::Texture& texture =
                way.mix == blend::none ? m_pictures->held[picture] : m_pictures->texture[picture];
            texture.setSmooth(way.smooth);
            texture.setRepeated(way.repeat);
            sf::Sprite sprite(texture);
            if (way.mix != blend::none) {
                sprite.setColor(sf::Color::Transparent);
                window->draw(sprite, sf::RenderStates(way.mix == blend::add ? sf::BlendAdd : sf::BlendAlpha));
            } else if (shown) {
                // Without blending the picture's texels replace the pixels:
                // it holds the very pixels under it.
                window->draw(sprite, sf::RenderStates(sf::BlendNone));
            }
        }
        ++m_next;
    } while (m_next < wayCount && double(clock.getElapsedTime().asSeconds()) < seconds);
    screen.setView(view);
    if (m_next < wayCount)
        return false;
    m_pictures.reset();
    return true;
}

void warmUpDrawing()
{
    rendererWarmUp warmUp;
    while (!warmUp.step(1.0)) {
    }
}
