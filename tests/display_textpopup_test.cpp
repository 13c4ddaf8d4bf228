// The text panel as drawn on a real window: a white panel with rounded
// corners in a dark frame, placed against the view's top-left corner.

#include "content/textpopup.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"

#include <gtest/gtest.h>

namespace {

void openWindow()
{
    if (!screen.renderWindow() || !screen.renderWindow()->isOpen())
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
}

} // namespace

TEST(DisplayTextPopup, RoundedPanelInADarkFrameRelativeToTheView)
{
    openWindow();
    // A view far from the origin: the panel must follow it.
    sf::View view(sf::FloatRect(0.f, 0.f, 640.f, 480.f));
    view.setCenter(1000.f, 700.f);
    screen.setView(view);
    const sf::Color backdrop(0, 128, 0);
    screen.clear(backdrop);
    ydecal = 100; // settled
    textpopup panel(0);
    panel.drawAux(screen, 0);
    frozenFrame frame = screen.capture();
    ASSERT_NE(frame.texture(), nullptr);
    sf::Image shot = frame.texture()->copyToImage();
    screen.display();
    screen.setView(screen.getDefaultView());

    // In window pixels: L 128, R 512, T 196 (B lies below the window).
    const sf::Color dark(3, 3, 3);
    struct row {
        unsigned x, y;
        sf::Color colour;
        const char* where;
    };
    const row rows[] = {
        {320, 300, sf::Color::White, "inside"},
        {320, 176, dark, "top frame"},
        {320, 165, backdrop, "above the frame"},
        {108, 300, dark, "left frame"},
        {100, 300, backdrop, "left of the frame"},
        {120, 300, sf::Color::White, "left margin"},
        {532, 300, dark, "right frame"},
        {540, 300, backdrop, "right of the frame"},
        {108, 176, backdrop, "outside the rounded corner"},
        {113, 181, dark, "frame at the corner"},
        {120, 188, sf::Color::White, "white rounded corner"},
    };
    for (const row& r : rows) {
        sf::Color c = shot.getPixel(r.x, r.y);
        EXPECT_EQ(c.r, r.colour.r) << r.where;
        EXPECT_EQ(c.g, r.colour.g) << r.where;
        EXPECT_EQ(c.b, r.colour.b) << r.where;
    }
}
