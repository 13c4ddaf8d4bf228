#include "support_simulation.h"

#include "platform/gameWindow.h"
#include "shell/inputScript.h"
#include "support_headless.h"

#include <algorithm>

std::unique_ptr<level> levelFromText(const std::string& text)
{
    useHeadlessScreen();
    auto l = std::make_unique<level>();
    l->loadFromFile(writeTempFile(text));
    return l;
}

std::unique_ptr<level> levelFromFixture(const std::string& name)
{
    useHeadlessScreen();
    auto l = std::make_unique<level>();
    l->loadFromFile(fixture(name));
    return l;
}

void holdKeys(std::initializer_list<sf::Keyboard::Key> keys)
{
    for (sf::Keyboard::Key key : inputScript::scriptKeys()) {
        sf::Event event;
        event.type = std::find(keys.begin(), keys.end(), key) != keys.end() ? sf::Event::KeyPressed
                                                                              : sf::Event::KeyReleased;
        event.key.code = key;
        event.key.alt = event.key.control = event.key.shift = event.key.system = false;
        screen.pushEvent(event);
    }
}

void stepFrames(level& l, int n)
{
    for (int i = 0; i < n; ++i)
        l.step();
}
