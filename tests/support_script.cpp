/*
 * Builds input events and feeds them to the headless window from its display hook. A frameScript
 * installs that hook, counts the displays and lets its callback push events for the next frame
 * through the ev helpers. Its destructor puts the old hook back and empties the event queue, so
 * nested scripts must end in reverse order of their creation.
 */
#include "support_script.h"

#include "platform/gameWindow.h"

namespace ev {

sf::Event mouseMove(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

sf::Event press(sf::Mouse::Button button)
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = button;
    event.mouseButton.x = 0;
    event.mouseButton.y = 0;
    return event;
}

sf::Event keyDown(sf::Keyboard::Key key)
{
    return keyEvent(sf::Event::KeyPressed, key);
}

sf::Event keyUp(sf::Keyboard::Key key)
{
    return keyEvent(sf::Event::KeyReleased, key);
}

sf::Event text(sf::Uint32 code)
{
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = code;
    return event;
}

sf::Event closed()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

sf::Event padPlugged(unsigned id)
{
    sf::Event event;
    event.type = sf::Event::JoystickConnected;
    event.joystickConnect.joystickId = id;
    return event;
}

sf::Event padButton(unsigned button, unsigned id)
{
    sf::Event event;
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton.joystickId = id;
    event.joystickButton.button = button;
    return event;
}

void push(const sf::Event& event)
{
    screen.pushEvent(event);
}

// The press itself carries position 0, 0, so the place of the click comes from the move queued
// before it.
void clickAt(int x, int y)
{
    push(mouseMove(x, y));
    push(press());
}

void type(const std::string& bytes)
{
    // Taken as unsigned, a byte such as 0xE9 becomes code 233; a signed char would turn into a
    // huge code.
    for (unsigned char c : bytes)
        push(text(c));
}

} // namespace ev

frameScript::frameScript(std::function<void(int)> feed, int limit)
    : m_feed(std::move(feed)), m_limit(limit), m_previous(screen.onDisplay)
{
    screen.onDisplay = [this]() {
        ++m_displays;
        // The limit is tested before the feed: with a limit of 5 the callback sees displays 1 to
        // 4, and the fifth throws.
        if (m_displays >= m_limit)
            throw scriptLimit{m_displays};
        if (m_feed)
            m_feed(m_displays);
    };
}

frameScript::~frameScript()
{
    screen.onDisplay = m_previous;
    // Leftover events and keys must not leak into the next test.
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        screen.pushEvent(ev::keyUp(sf::Keyboard::Key(key)));
    while (screen.pollEvent(event)) {
    }
}
