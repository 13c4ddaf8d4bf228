/*
 * Draws a scrolling column of level rows over a tiled background and turns pointer, wheel and keys
 * into a choice, one frame per call, so the caller owns the loop. Each call first drains the
 * events into the state kept between frames: pointer, marked row and scroll position. A key can
 * end the choice there, before anything is drawn. A click is only noted, then tested against the
 * Back button, and after that against each row and arrow as it is drawn.
 */
#include "frontend/levelChoice.h"

#include "content/lang.h"
#include "frontend/mainScreen.h"
#include "frontend/textSize.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <cstdlib>

namespace {

// The rows and the button lie where the profile screen has them.
constexpr int rowsTop = 30;
constexpr int rowHeight = 40;
constexpr int rowWidth = 440;
const sf::Color markColour(255, 210, 0);
constexpr int upArrowLeft = 170, downArrowLeft = 230, arrowWidth = 40;
// The band ends at 413 and the Back button's zone starts at 417, so one click cannot hit both.
constexpr int arrowTop = 393, arrowBottom = 413;

bool onBackButton(const levelChoiceScreen& s)
{
    return 417 <= s.y && s.y <= 479 && 171 <= s.x && s.x <= 469;
}

bool onArrow(const levelChoiceScreen& s, int left)
{
    return left <= s.x && s.x <= left + arrowWidth && arrowTop <= s.y && s.y <= arrowBottom;
}

// Points up when tipY is the smaller value and down when it is the larger, since y grows
// downwards. For left 170 the tip is at x 190 and the base runs from 176 to 204.
void drawArrow(int left, float tipY, float baseY)
{
    sf::ConvexShape arrow(3);
    arrow.setPoint(0, sf::Vector2f(float(left) + arrowWidth / 2.f, tipY));
    arrow.setPoint(1, sf::Vector2f(float(left + 6), baseY));
    arrow.setPoint(2, sf::Vector2f(float(left + arrowWidth - 6), baseY));
    arrow.setFillColor(sf::Color::White);
    arrow.setOutlineThickness(2.f);
    arrow.setOutlineColor(sf::Color::Black);
    screen.draw(arrow);
}

} // namespace

levelChoiceScreen::levelChoiceScreen()
{
    setImage(backButton, img_newGame);
    backButton.setPosition(170.f, 416.f);
    setImage(tile, img_background);
    useGameFont(label);
    label.setFillColor(sf::Color::Black);
    label.setString(sf::String(tr(L"back")));
    // Centring measures the text, so the font and the string must be set first.
    label.setPosition(320.f - textSize(label).x / 2, 430.f);
    rows.shown = profileRowsShown;
}

int levelChoiceFrame(levelChoiceScreen& s, int levelCount)
{
    scrollList& list = s.rows;
    setRowCount(list, levelCount);
    s.clicked = false;
    sf::Event event;
    while (screen.pollEvent(event)) {
        if (screen.closeRequested() || screen.pressed(action::back)) {
            screen.swallowHeldKeys();
            return levelChoiceBack;
        }
        // The mark follows the pointer only when it moves, so a resting mouse does not undo a
        // choice made by keys.
        if (event.type == sf::Event::MouseMoved) {
            s.x = event.mouseMove.x;
            s.y = event.mouseMove.y;
            int row = rowAt(list, s.y, rowsTop, rowHeight);
            if (row >= 0)
                list.selected = row;
            else if (onBackButton(s))
                list.selected = list.count;
        } else if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left) {
            s.clicked = true;
        } else if (event.type == sf::Event::MouseWheelScrolled &&
                   event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel) {
            // One row per wheel event, whatever the size of delta.
            scrollBy(list, event.mouseWheelScroll.delta > 0 ? -1 : event.mouseWheelScroll.delta < 0 ? 1 : 0);
        } else if (screen.pressed(action::menuUp)) {
            selectRow(list, list.selected - 1);
        } else if (screen.pressed(action::menuDown)) {
            selectRow(list, list.selected + 1);
        } else if (screen.pressed(action::choose)) {
            return list.selected < list.count ? list.selected : levelChoiceBack;
        }
    }
    if (s.clicked && onBackButton(s))
        return levelChoiceBack;

    screen.clear(sf::Color::White);
    for (int x = 0; x <= 624; x += 24)
        for (int y = 0; y <= 480; y += 24) {
            s.tile.setPosition(float(x), float(y));
            screen.draw(s.tile);
        }

    sf::Text name;
    useGameFont(name);
    for (int index = list.first; index < list.count && index < list.first + list.shown; ++index) {
        const int j = rowsTop + rowHeight * (index - list.first);
        // Distance from the pointer to the row's middle, held to 5..40 so the colour sums below
        // fit a byte. For the row at j 30, pointer y 50 gives 5 (box at x 35, alpha 235) and y 100
        // gives 40 (x 70, alpha 95).
        int B = std::abs((s.y - 20) - j);
        B = B < 5 ? 5 : B > 40 ? 40 : B;
        sf::RectangleShape box{sf::Vector2f(float(rowWidth), float(rowHeight))};
        box.setPosition(float(30 + B), float(j));
        box.setFillColor(sf::Color(sf::Uint8(B + 50), sf::Uint8(2 * B + 100), sf::Uint8(2 * B + 150),
                                   sf::Uint8(255 - 4 * B)));
        box.setOutlineThickness(3.f);
        box.setOutlineColor(index == list.selected ? markColour : sf::Color::Black);
        screen.draw(box);
        // The index stands in for the number of finished levels, so row 0 reads as level 1.
        name.setString(progressWords(index, levelCount));
        name.setFillColor(sf::Color::Black);
        name.setPosition(float(40 + B), float(j));
        screen.draw(name);
        name.setFillColor(sf::Color::White);
        name.setPosition(float(38 + B), float(j - 2));
        screen.draw(name);
        // The row's sideways shift B is part of the test, so the clickable area moves with the
        // box.
        if (s.clicked && j < s.y && s.y <= j + rowHeight - 1 && B + 30 < s.x && s.x <= B + 30 + rowWidth - 1)
            return index;
    }

    if (list.first > 0) {
        drawArrow(upArrowLeft, float(arrowTop + 2), float(arrowBottom - 2));
        if (s.clicked && onArrow(s, upArrowLeft))
            scrollBy(list, -1);
    }
    if (list.first + list.shown < list.count) {
        drawArrow(downArrowLeft, float(arrowBottom - 2), float(arrowTop + 2));
        // The rows are already drawn, so a scroll shows from the next frame on.
        if (s.clicked && onArrow(s, downArrowLeft))
            scrollBy(list, 1);
    }

    bool marked = list.selected == list.count;
    s.backButton.setColor(onBackButton(s) || marked ? sf::Color::White : sf::Color(200, 200, 200));
    screen.draw(s.backButton);
    screen.draw(s.label);

    paceFrame(s.clock);
    screen.display();
    return levelChoiceGoesOn;
}
