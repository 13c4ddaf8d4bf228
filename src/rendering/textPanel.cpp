#include "rendering/textPanel.h"

#include "content/textpopup.h"

#include "geometry/numeric.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"

#include <algorithm>

int ydecal = 640;

void showTextPanel(textpopup& panel)
{
    panel.draw(screen);
}

void textpopup::draw(gameWindow& window)
{
    // The frame drawn so far stays frozen behind the panel.
    draw(window, window.capture());
}

void textpopup::draw(gameWindow& window, const frozenFrame& backdrop)
{
    // A panel without pages has nothing to wait for.
    if (pageCount <= 0)
        return;
    ydecal = 640;
    // The key press that led here must not dismiss the panel.
    sf::Event event;
    while (window.pollEvent(event)) {
    }

    int page = 0;
    int frames = 0; // frames shown of the current page
    sf::Clock clock;
    for (;;) {
        // Closing the window ends the game, panel or not.
        if (window.closeRequested())
            return;
        ++frames;
        backdrop.draw(window);
        drawAux(window, page);
        window.display();
        paceFrame(clock);
        ydecal = int(ydecal + (100 - ydecal) / 10.0);
        while (window.pollEvent(event)) {
            // Presses in the first ten frames of a page are lost, so a held or
            // hurried key cannot skip a page unread.
            if (frames <= 10)
                continue;
            bool turn = window.pressed(action::page) || event.type == sf::Event::MouseButtonPressed;
            if (!turn)
                continue;
            ++page;
            playInterfaceSound(SB_page);
            ydecal = 640;
            if (page >= pageCount)
                return;
            frames = 0; // also drops the rest of this frame's events: one page per frame
        }
    }
}

namespace {

// Without pixels the shapes are only counted, as the window counts a shape.
bool countedOnly(gameWindow& window)
{
    if (window.drawsPixels())
        return false;
    window.countOnly(nullptr, sf::BlendAlpha, false);
    return true;
}

void fillRect(gameWindow& window, int x1, int y1, int x2, int y2, const sf::Color& colour)
{
    if (countedOnly(window))
        return;
    sf::RectangleShape shape(sf::Vector2f(float(x2 - x1), float(y2 - y1)));
    shape.setPosition(float(x1), float(y1));
    shape.setFillColor(colour);
    window.draw(shape);
}

void fillDisc(gameWindow& window, int x, int y, float radius, const sf::Color& colour)
{
    if (countedOnly(window))
        return;
    sf::CircleShape shape(radius);
    shape.setOrigin(radius, radius);
    shape.setPosition(float(x), float(y));
    shape.setFillColor(colour);
    window.draw(shape);
}

} // namespace

void textpopup::drawAux(gameWindow& window, int page)
{
    const sf::Color dark(3, 3, 3, 255);
    const sf::Color light = sf::Color::White;
    const sf::View& view = window.getView();
    // A camera at absurd coordinates (a hostile level) must not overflow the
    // panel's arithmetic; no real level comes near a billion pixels.
    const double limit = 1e9;
    int left = truncToInt(std::clamp(double(view.getCenter().x - view.getSize().x / 2.f), -limit, limit));
    int top = truncToInt(std::clamp(double(view.getCenter().y - view.getSize().y / 2.f), -limit, limit));
    int L = left + 128, R = left + 512;
    int T = top + ydecal + 96, B = top + ydecal + 480;

    // A white panel with corners rounded by 15 pixels in a dark frame 10
    // pixels wide: two crossed rectangles and a disc at each corner, twice.
    fillRect(window, L, T - 25, R, B + 25, dark);
    fillRect(window, L - 25, T, R + 25, B, dark);
    const int cornerX[4] = {L, R, R, L};
    const int cornerY[4] = {T, T, B, B};
    for (int c = 0; c < 4; ++c) {
        fillDisc(window, cornerX[c], cornerY[c], 25.f, dark);
        fillDisc(window, cornerX[c], cornerY[c], 15.f, light);
    }
    fillRect(window, L, T - 15, R, B + 15, light);
    fillRect(window, L - 15, T, R + 15, B, light);

    // Without a font (no display) the lines keep their places but show nothing.
    if (text.getFont() && page >= 0 && page < pageCount) {
        text.setFillColor(dark);
        const std::vector<std::wstring>& lines = pages[std::size_t(page)];
        for (std::size_t n = 0; n < lines.size(); ++n) {
            text.setString(sf::String(lines[n]));
            text.setPosition(float(L + 5), float(T + 5 + 40 * int(n)));
            window.draw(text);
        }
    }

    icon.setPosition(float(R - 128), float(B - 135));
    window.draw(icon);
}
