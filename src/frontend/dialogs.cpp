#include "frontend/dialogs.h"

#include "content/lang.h"
#include "frontend/textSize.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"

#include <cmath>

namespace {

const sf::Color grey(100, 100, 100, 255);

// A nearly transparent black layer over the frozen picture.
sf::RectangleShape makeVeil()
{
    sf::RectangleShape veil(sf::Vector2f(640.f, 480.f));
    veil.setFillColor(sf::Color(0, 0, 0, 1));
    return veil;
}

sf::RectangleShape makePanel()
{
    sf::RectangleShape panel(sf::Vector2f(dialogPanel.width, dialogPanel.height));
    panel.setPosition(dialogPanel.left, dialogPanel.top);
    panel.setFillColor(sf::Color::White);
    return panel;
}

sf::Text makeText(const std::wstring& string, const sf::Color& color)
{
    sf::Text text;
    useGameFont(text);
    text.setString(string);
    text.setFillColor(color);
    return text;
}

// The message of popup and question ends on the window's middle line.
sf::Text makeMessage(const std::wstring& message)
{
    sf::Text text = makeText(message, sf::Color::Black);
    sf::Vector2f size = textSize(text);
    text.setPosition(320.f - size.x / 2, 240.f - size.y);
    return text;
}

void discardPendingEvents()
{
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
}

bool isSpace(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Drops the last character of a UTF-8 name: its lead byte and what follows.
void dropLastCharacter(std::string& name)
{
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
        name.pop_back();
    if (!name.empty())
        name.pop_back();
}

} // namespace

void placeAnswers(sf::Text& left, sf::Text& right)
{
    // Both answers written as one text give the line's lowest letter below
    // the point a text is placed at.
    sf::Text line(left);
    line.setString(left.getString() + right.getString());
    sf::FloatRect letters = line.getLocalBounds();
    const float bottom = dialogPanel.top + dialogPanel.height - 10.f;
    const float y = std::round(bottom - (letters.top + letters.height));
    left.setPosition(dialogPanel.left + 10.f, y);
    right.setPosition(dialogPanel.left + dialogPanel.width - 10.f - textSize(right).x, y);
}

bool isNameCharacter(sf::Uint32 c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    // Line and paragraph separators would break the name's line on screen;
    // surrogates and values past U+10FFFF are no characters at all.
    if (c == 0x2028 || c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return false;
    return true;
}

bool hasVisibleCharacter(const std::string& utf8Name)
{
    for (wchar_t c : decodeUtf8(utf8Name))
        if (!isSpace(char32_t(c)) && isNameCharacter(sf::Uint32(c)))
            return true;
    return false;
}

void popup(const std::wstring& message)
{
    sf::RectangleShape veil = makeVeil();
    sf::RectangleShape panel = makePanel();
    sf::Text text = makeMessage(message);
    discardPendingEvents();
    frozenFrame background = screen.capture();
    sf::Clock clock;
    for (;;) {
        sf::Event event;
        if (screen.pollEvent(event)) {
            bool click = event.type == sf::Event::MouseButtonPressed;
            // A left click, or a press of any key or pad button.
            if ((click ? event.mouseButton.button == sf::Mouse::Left : screen.anyPress()) || screen.closeRequested()) {
                if (!screen.closeRequested())
                    playInterfaceSound(SB_uiBack);
                screen.swallowHeldKeys();
                return;
            }
            continue;
        }
        background.draw(screen);
        screen.draw(veil);
        screen.draw(panel);
        screen.draw(text);
        screen.display();
        paceFrame(clock, 0.05);
    }
}

bool question(const std::wstring& message, const std::wstring& leftAnswer, const std::wstring& rightAnswer)
{
    sf::RectangleShape veil = makeVeil();
    sf::RectangleShape panel = makePanel();
    sf::Text text = makeMessage(message);
    sf::Text left = makeText(leftAnswer, sf::Color::Black);
    sf::Text right = makeText(rightAnswer, sf::Color::Black);
    sf::Vector2f leftSize = textSize(left), rightSize = textSize(right);
    placeAnswers(left, right);
    // The answers' zones reach 10 pixels beyond their texts, in whole pixels.
    const int top = int(364.f - leftSize.y);
    const int leftEnd = int(leftSize.x + 148.f);
    const int rightStart = int(492.f - rightSize.x);

    discardPendingEvents();
    frozenFrame background = screen.capture();
    sf::Clock clock;
    int x = 0, y = 0;
    bool clicked = false;
    enum { none, leftMarked, rightMarked } marked = none; // by the keyboard
    // The left answer is the one that goes ahead ("yes"), the right one goes back.
    auto answer = [](bool result) {
        if (!screen.closeRequested())
            playInterfaceSound(result ? SB_uiChoose : SB_uiBack);
        screen.swallowHeldKeys();
        return result;
    };
    int lastHovered = -1; // the answer under the pointer: 0 left, 1 right, -1 none
    for (;;) {
        sf::Event event;
        if (screen.pollEvent(event)) {
            if (screen.closeRequested())
                return answer(false);
            if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
                clicked = true;
            else if (event.type == sf::Event::MouseMoved) {
                x = event.mouseMove.x;
                y = event.mouseMove.y;
                marked = none;
            } else if (screen.pressed(action::left)) {
                if (marked != leftMarked)
                    playInterfaceSound(SB_uiMove);
                marked = leftMarked;
            } else if (screen.pressed(action::right)) {
                if (marked != rightMarked)
                    playInterfaceSound(SB_uiMove);
                marked = rightMarked;
            } else if (screen.pressed(action::back)) {
                return answer(false);
            } else if (screen.pressed(action::choose) && marked != none) {
                return answer(marked == leftMarked);
            }
            continue;
        }
        background.draw(screen);
        screen.draw(veil);
        screen.draw(panel);
        screen.draw(text);
        screen.draw(left);
        screen.draw(right);

        // The answer under the pointer shows black from the next frame on.
        left.setFillColor(grey);
        right.setFillColor(grey);
        bool candidate = false, hasCandidate = false;
        if (top <= y && y <= 384 && 128 <= x && x <= 512) {
            if (x <= leftEnd) {
                left.setFillColor(sf::Color::Black);
                candidate = hasCandidate = true;
            } else if (x >= rightStart) {
                right.setFillColor(sf::Color::Black);
                candidate = false;
                hasCandidate = true;
            }
        }
        int hovered = hasCandidate ? (candidate ? 0 : 1) : -1;
        if (hovered != lastHovered && hovered >= 0)
            playInterfaceSound(SB_uiMove);
        lastHovered = hovered;
        if (marked != none) {
            left.setFillColor(marked == leftMarked ? sf::Color::Black : grey);
            right.setFillColor(marked == rightMarked ? sf::Color::Black : grey);
        }
        if (hasCandidate && clicked)
            return answer(candidate);

        screen.display();
        paceFrame(clock, 0.1);
        clicked = false;
    }
}

std::string getName()
{
    // Names must fit in the input frame.
    const float widthLimit = 285.f;

    // While the name is empty the prompt shows in its place. Return on a
    // name with nothing to see keeps the entry open: the name is cleared and
    // the prompt comes back, red for half a second, with the sound of a no.
    const sf::Color refusedColour(190, 20, 20);
    constexpr int refusedFrames = 15;
    int refused = 0; // frames left in red
    sf::Text text = makeText(tr(L"enterYourName"), grey);
    auto show = [&text](const std::string& name) {
        if (name.empty()) {
            text.setString(tr(L"enterYourName"));
            text.setFillColor(grey);
        } else {
            text.setString(sf::String::fromUtf8(name.begin(), name.end()));
            text.setFillColor(sf::Color::Black);
        }
    };
    auto centre = [&text]() { text.setPosition(320.f - textSize(text).x / 2, 225.f); };
    centre();
    std::string name;

    sf::Sprite frame;
    setImage(frame, img_cadreInput);
    frame.setPosition(160.f, 208.f);
    sf::RectangleShape veil = makeVeil();
    frozenFrame background = screen.capture();
    sf::Clock clock;
    bool finished = false;
    while (!finished) {
        sf::Event event;
        while (screen.pollEvent(event)) {
            if (screen.closeRequested() || screen.pressed(action::back)) {
                if (!screen.closeRequested())
                    playInterfaceSound(SB_uiBack);
                screen.swallowHeldKeys();
                return std::string();
            }
            if (event.type != sf::Event::TextEntered)
                continue;
            sf::Uint32 c = event.text.unicode;
            if (c == 8) {
                if (!name.empty()) {
                    dropLastCharacter(name);
                    show(name);
                }
            } else if (c == 13 && !hasVisibleCharacter(name)) {
                playInterfaceSound(SB_uiBack);
                name.clear();
                show(name);
                refused = refusedFrames;
            } else if (c == 13) {
                playInterfaceSound(SB_uiChoose);
                finished = true;
            } else if (isNameCharacter(c)) {
                // Control characters never enter a name: a line feed would
                // split the save file's name line in two.
                if (textSize(text).x < widthLimit) {
                    appendUtf8(name, char32_t(c));
                    show(name);
                    refused = 0;
                }
            }
            centre();
        }
        background.draw(screen);
        screen.draw(veil);
        screen.draw(frame);
        if (refused > 0) {
            --refused;
            text.setFillColor(refused > 0 ? refusedColour : grey);
        }
        screen.draw(text);
        screen.display();
        paceFrame(clock);
    }
    screen.swallowHeldKeys();
    return name;
}
