#include "shell/finishBeat.h"

#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "shell/musicPlayer.h"

#include <algorithm>

namespace {

void cover(const sf::View& view, const sf::Color& colour)
{
    sf::RectangleShape shape(view.getSize());
    shape.setPosition(view.getCenter() - view.getSize() / 2.f);
    shape.setFillColor(colour);
    screen.draw(shape);
}

} // namespace

bool playFinishBeat(const frozenFrame& last, musicPlayer* music)
{
    const sf::View view = screen.getView();
    bool quit = false;
    sf::Clock clock;
    for (int k = 1; k <= finishBeatFrames; ++k) {
        sf::Event event;
        while (screen.pollEvent(event))
            if (event.type == sf::Event::Closed || screen.pressed(action::quit))
                quit = true;
        if (quit)
            break;
        if (music)
            music->step();
        // A warm flash over the first four frames, under a fade to black.
        float u = float(k) / float(finishBeatFrames);
        float flash = std::max(0.f, 1.f - float(k) / 4.f);
        screen.clear();
        // The capture is scaled to cover the view, whatever the window's size.
        last.draw(screen);
        cover(view, sf::Color(255, 244, 214, sf::Uint8(170.f * flash)));
        cover(view, sf::Color(0, 0, 0, sf::Uint8(255.f * u * u * (3.f - 2.f * u))));
        screen.display();
        paceFrame(clock, 1.0 / 30);
    }
    return quit;
}
