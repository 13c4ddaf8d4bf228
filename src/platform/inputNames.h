#pragma once
// Every physical input has one number: keyboard keys first (SFML's key codes),
// then the pad's buttons, then the pad's directions. Bindings and input state
// are plain arrays over that range.

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <string>

enum class padDirection { padLeft, padRight, padUp, padDown, stickLeft, stickRight, stickUp, stickDown };

constexpr int padDirectionCount = 8;
constexpr int firstPadButton = sf::Keyboard::KeyCount;
constexpr int firstPadDirection = firstPadButton + int(sf::Joystick::ButtonCount);
constexpr int inputCount = firstPadDirection + padDirectionCount;

constexpr int keyInput(sf::Keyboard::Key key) { return int(key); }
constexpr int padButtonInput(unsigned button) { return firstPadButton + int(button); }
constexpr int padDirectionInput(padDirection d) { return firstPadDirection + int(d); }

// The name written in the settings file: SFML's key names ("Left", "A",
// "Enter", "Num1"), "Button0" to "Button31", "PadLeft", "StickUp" and so on.
std::string inputName(int input);
// The input with that name, in any letter case; -1 for an unknown name.
int inputByName(const std::string& name);
