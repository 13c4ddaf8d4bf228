#pragma once
// Helpers for the simulation tests: a level loaded from text on the headless
// window, and the keys held for the next steps.

#include "content/niveau.h"

#include <initializer_list>
#include <memory>
#include <string>

// A fresh level loaded from the level-file text (written to a temporary file).
std::unique_ptr<level> levelFromText(const std::string& text);
// A fresh level loaded from a file under tests/fixtures.
std::unique_ptr<level> levelFromFixture(const std::string& name);

// From the next step on, exactly these keys are held (among the keys the game
// reads in play), delivered as window events like a real keyboard.
void holdKeys(std::initializer_list<sf::Keyboard::Key> keys);

// Steps the level n times (no drawing).
void stepFrames(level& l, int n);
