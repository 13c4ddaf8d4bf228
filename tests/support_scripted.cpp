/*
 * Helpers for level tests that find specials, hold or release Space, hook the display and take
 * started sounds. Input goes through the headless window's queue, which holdSpace and the
 * displayHook destructor drain completely, so events a test still needs must be pushed afterwards.
 */
#include "support_scripted.h"

#include "platform/gameWindow.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <algorithm>

special& findSpecial(level& lvl, int type)
{
    for (special& event : lvl.specials)
        if (event.type == type)
            return event;
    ADD_FAILURE() << "no special of type " << type;
    // Lets the caller carry on after the recorded failure; this one object is shared by later
    // misses, with any changes made to it.
    static special none(-1);
    return none;
}

void holdSpace(bool down)
{
    useHeadlessScreen();
    screen.pushEvent(keyEvent(down ? sf::Event::KeyPressed : sf::Event::KeyReleased, sf::Keyboard::Space));
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
}

displayHook::displayHook(std::function<void(int)> fn) : m_count(std::make_shared<int>(0))
{
    useHeadlessScreen();
    m_previous = screen.onDisplay;
    // The hook holds its own share of the counter and does not refer to the displayHook object.
    std::shared_ptr<int> count = m_count;
    screen.onDisplay = [count, fn]() {
        ++*count;
        if (fn)
            fn(*count);
    };
}

displayHook::~displayHook()
{
    screen.onDisplay = m_previous;
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
    // Space may still be held after pressSpaceEveryFrame, which pushes presses without a release.
    holdSpace(false);
}

std::function<void(int)> pressSpaceEveryFrame()
{
    return [](int) { screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space)); };
}

int takeSounds(level& lvl, const soundEffect& effect)
{
    int n = 0;
    for (auto it = lvl.sounds.begin(); it != lvl.sounds.end();) {
        if (it->effect() == &effect) {
            ++n;
            it = lvl.sounds.erase(it);
        } else {
            ++it;
        }
    }
    // Started once per frame at most: a phase run again without a step is
    // another frame once its sounds have been taken.
    auto& started = lvl.soundsStarted;
    started.erase(std::remove(started.begin(), started.end(), &effect), started.end());
    return n;
}
