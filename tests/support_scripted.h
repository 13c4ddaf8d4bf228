#pragma once
// Helpers for the tests of the scripted scenes (levels come from
// support_simulation.h, events from support_script.h): scripted key
// presses and the headless display hook that feeds a modal panel.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "support_script.h"
#include "support_simulation.h"

#include <SFML/Graphics.hpp>

#include <functional>
#include <memory>
#include <string>


// The first special of that type in the level (the test fails without one).
special& findSpecial(level& lvl, int type);

// Sets the window's tracked key state for Space, as a player holding it down.
void holdSpace(bool down);

// Runs fn after every display of the window while it lives (a modal loop's
// frames), then puts back the hook it replaced and drops whatever events are
// still queued.
class displayHook {
public:
    explicit displayHook(std::function<void(int)> fn);
    ~displayHook();
    displayHook(const displayHook&) = delete;
    displayHook& operator=(const displayHook&) = delete;
    int displays() const { return *m_count; }

private:
    std::shared_ptr<int> m_count;
    std::function<void()> m_previous; // put back when the hook goes
};

// Presses Space once at every display, as the headless runner does.
std::function<void(int)> pressSpaceEveryFrame();

// Counts the one-shot sounds in flight that play that buffer, and forgets
// them (also as started in this frame).
int takeSounds(level& lvl, const soundEffect& effect);
