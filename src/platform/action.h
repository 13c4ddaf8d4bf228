#pragma once
// What the player asks of the game. Every action is bound to keys and pad
// inputs (inputSettings); the game reads actions, never devices, so a level
// cannot tell a pad from the keyboard.

enum class action {
    left,
    right,
    jump,
    switchHero,
    restart,
    quit,
    pause,
    page,     // turns a text panel's page, ends the ending
    menuUp,
    menuDown,
    choose,
    back,
};

constexpr int actionCount = 12;

// The action's name in the settings file: "bind.<name>".
const char* actionName(action a);
