#include "platform/warmUp.h"

#include "platform/gameWindow.h"
#include "platform/ressource.h"

void warmUpDrawing()
{
    if (screen.headless())
        return;
    screen.setView(screen.getDefaultView());
    const sf::BlendMode blends[] = {sf::BlendAlpha, sf::BlendAdd};
    int count = 0;
    const pictureEntry* pictures = pictureTable(count);
    for (const sf::BlendMode& blend : blends) {
        for (int i = 0; i < count; ++i) {
            // A picture not read yet is not read for this.
            if (!pictures[i].image->ready())
                continue;
            const sf::Texture* texture = pictures[i].image->texture();
            if (!texture || texture->getSize().x == 0)
                continue;
            // One call per picture, so that each picture's filtering is built:
            // on whole pixels (drawn unsmoothed), between pixels (drawn as the
            // picture is set), and repeating (the scrolling backgrounds), with
            // the last pixel of the picture on the window's first.
            sf::Sprite pixel(*texture, sf::IntRect(0, 0, 1, 1));
            screen.draw(pixel, sf::RenderStates(blend));
            screen.flush();
            pixel.setPosition(0.5f, 0.f);
            screen.draw(pixel, sf::RenderStates(blend));
            screen.flush();
            if (blend == sf::BlendAlpha) {
                sf::Sprite whole(*texture);
                whole.setPosition(1.f - float(texture->getSize().x), 1.f - float(texture->getSize().y));
                if (screen.drawTiled(whole, 1, 1))
                    screen.flush();
            }
        }
        const sf::Vertex shape[3] = {sf::Vertex(sf::Vector2f(0.f, 0.f)), sf::Vertex(sf::Vector2f(2.f, 0.f)),
                                     sf::Vertex(sf::Vector2f(0.f, 2.f))};
        screen.draw(shape, 3, sf::Triangles, sf::RenderStates(blend));
        screen.flush();
    }
    screen.clear(sf::Color::Black);
}
