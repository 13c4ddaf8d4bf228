#include "frontend/dialogs.h"

#include "content/lang.h"
#include "frontend/textSize.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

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
    sf::RectangleShape panel(sf::Vector2f(384.f, 288.f));
    panel.setPosition(128.f, 96.f);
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

} // namespace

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
            if (click ? event.mouseButton.button == sf::Mouse::Left : screen.anyPress())
                return;
            continue;
        }
        background.drawAt(screen, sf::Vector2f(0.f, 0.f));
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
    // Each answer sits 10 pixels inside a lower corner of the panel.
    left.setPosition(138.f, 374.f - leftSize.y);
    right.setPosition(502.f - rightSize.x, 374.f - rightSize.y);
    // The answers' zones reach 10 pixels beyond their texts, in whole pixels.
    const int top = int(364.f - leftSize.y);
    const int leftEnd = int(leftSize.x + 148.f);
    const int rightStart = int(492.f - rightSize.x);

    discardPendingEvents();
    frozenFrame background = screen.capture();
    sf::Clock clock;
    int x = 0, y = 0;
    bool clicked = false;
    for (;;) {
        sf::Event event;
        if (screen.pollEvent(event)) {
            if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
                clicked = true;
            else if (event.type == sf::Event::MouseMoved) {
                x = event.mouseMove.x;
                y = event.mouseMove.y;
            }
            continue;
        }
        background.drawAt(screen, sf::Vector2f(0.f, 0.f));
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
        if (hasCandidate && clicked)
            return candidate;

        screen.display();
        paceFrame(clock, 0.1);
        clicked = false;
    }
}

std::string getName()
{
    // Names must fit in the input frame.
    const float widthLimit = 285.f;

    sf::Text text = makeText(tr(L"enterYourName"), grey);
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
            if (event.type != sf::Event::TextEntered)
                continue;
            sf::Uint32 c = event.text.unicode;
            if (c == 8) {
                if (!name.empty()) {
                    name.pop_back();
                    text.setString(name);
                }
            } else if (c == 13) {
                finished = true;
            } else if (c >= 32 && c <= 126) {
                // Control characters never enter a name: a line feed would
                // split the save file's name line in two.
                if (textSize(text).x < widthLimit) {
                    name += char(c);
                    text.setString(name);
                    text.setFillColor(sf::Color::Black);
                }
            }
            centre();
        }
        background.drawAt(screen, sf::Vector2f(0.f, 0.f));
        screen.draw(veil);
        screen.draw(frame);
        screen.draw(text);
        screen.display();
        paceFrame(clock);
    }
    return name;
}
