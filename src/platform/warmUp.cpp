#include "platform/warmUp.h"

#include "platform/gameWindow.h"

#include <SFML/Graphics.hpp>

namespace {

// Every mix of sides that are powers of two and sides that are not. None is
// 1 pixel wide and high: such a picture is drawn another way again (its
// coordinates need no scaling), and the game has none.
const sf::Vector2u sides[] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}};
const int pictureCount = int(sizeof(sides) / sizeof(sides[0]));

// The ways each picture is drawn in: as set, between pixels or on whole
// pixels, with either blend, and repeating (the tiled backgrounds, drawn on
// whole pixels with the usual blend).
struct pictureWay {
    bool smooth, repeat, add;
};
const pictureWay pictureWays[] = {
    {false, false, false}, {true, false, false}, {false, false, true}, {true, false, true}, {false, true, false},
};
const int pictureWayCount = int(sizeof(pictureWays) / sizeof(pictureWays[0]));

// The shapes without a picture come first, one per blend.
const int shapeWays = 2;
const int wayCount = shapeWays + pictureCount * pictureWayCount;

} // namespace

struct rendererWarmUp::pictures {
    sf::Texture texture[pictureCount];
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
        }
    }
    // Inside the view, where the renderer cannot drop the draws unmade, and
    // straight to the library: the game's own gathering would draw some of
    // them on whole pixels instead.
    const sf::View view = screen.getView();
    screen.setView(screen.getDefaultView());
    sf::Clock clock;
    do {
        if (m_next < shapeWays) {
            const sf::Vertex shape[3] = {sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color::Transparent),
                                         sf::Vertex(sf::Vector2f(2.f, 0.f), sf::Color::Transparent),
                                         sf::Vertex(sf::Vector2f(0.f, 2.f), sf::Color::Transparent)};
            window->draw(shape, 3, sf::Triangles, sf::RenderStates(m_next == 0 ? sf::BlendAlpha : sf::BlendAdd));
        } else {
            int index = m_next - shapeWays;
            sf::Texture& texture = m_pictures->texture[index / pictureWayCount];
            const pictureWay& way = pictureWays[index % pictureWayCount];
            texture.setSmooth(way.smooth);
            texture.setRepeated(way.repeat);
            sf::Sprite sprite(texture);
            sprite.setColor(sf::Color::Transparent);
            window->draw(sprite, sf::RenderStates(way.add ? sf::BlendAdd : sf::BlendAlpha));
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
