/*
 * Makes levels on the headless window and drives them by queued key events and plain steps.
 */
#include "support_simulation.h"

#include "platform/gameWindow.h"
#include "shell/inputScript.h"
#include "support_headless.h"

#include <algorithm>

std::unique_ptr<level> levelFromText(const std::string& text)
{
    useHeadlessScreen();
    auto l = std::make_unique<level>();
    l->loadFromText(text);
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
    // Each key gets an event, pressed or released, so keys held by an earlier call are let go. A
    // key outside scriptKeys() is ignored even if it is listed.
    for (sf::Keyboard::Key key : inputScript::scriptKeys()) {
        bool held = std::find(keys.begin(), keys.end(), key) != keys.end();
        screen.pushEvent(keyEvent(held ? sf::Event::KeyPressed : sf::Event::KeyReleased, key));
    }
}

void stepFrames(level& l, int n)
{
    for (int i = 0; i < n; ++i)
        l.step();
}
