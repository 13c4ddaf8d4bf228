#pragma once
// Scripted input for the modal screens under the headless window: events are
// made with the helpers below and pushed from a callback run after every
// display, so a blocking screen or dialog gets its input frame by frame.

#include <SFML/Window/Event.hpp>

#include <functional>
#include <string>

namespace ev {
sf::Event mouseMove(int x, int y);
sf::Event press(sf::Mouse::Button button = sf::Mouse::Left);
sf::Event keyDown(sf::Keyboard::Key key);
sf::Event keyUp(sf::Keyboard::Key key);
sf::Event text(sf::Uint32 code);
sf::Event closed();
// The pad numbered id plugged in; a press of one of its buttons.
sf::Event padPlugged(unsigned id = 0);
sf::Event padButton(unsigned button, unsigned id = 0);
// Queues on the window, now.
void push(const sf::Event& event);
// A move to (x, y) followed by a left press.
void clickAt(int x, int y);
// One text event per byte.
void type(const std::string& bytes);
} // namespace ev

// Thrown after the display limit, to end a screen that would run for ever.
struct scriptLimit {
    int displays;
};

// While alive, counts displays and calls feed(n) after the n-th one; after
// `limit` displays it throws scriptLimit instead. The display hook it
// replaced comes back when it ends.
class frameScript {
public:
    explicit frameScript(std::function<void(int)> feed, int limit = 5000);
    ~frameScript();
    int displays() const { return m_displays; }

private:
    std::function<void(int)> m_feed;
    int m_limit;
    int m_displays = 0;
    std::function<void()> m_previous; // put back when the script ends
};
