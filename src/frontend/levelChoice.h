#pragma once
// The level choice of a profile that has finished the game: every level of
// the list in a scrolling column of rows, by the mouse (click a row, the
// wheel, the arrows under the rows) or the keys (Up, Down, Return); Escape or
// the Back button go back to the profile screen.

#include "frontend/scrollList.h"

#include <SFML/Graphics.hpp>

struct levelChoiceScreen {
    int x = 0, y = 0;     // pointer, picture pixels
    bool clicked = false; // a left press came during this frame
    scrollList rows;      // which rows show; the marked one (rows.count: the Back button)
    sf::Sprite backButton;
    sf::Sprite tile;      // background tile, 24 pixels apart
    sf::Text label;       // the Back button's label
    sf::Clock clock;

    levelChoiceScreen();
};

// What a frame of the choice ended with.
constexpr int levelChoiceGoesOn = -2;
constexpr int levelChoiceBack = -1;

// Runs one frame of the choice among levelCount levels: the index of the
// chosen level (that frame is not displayed), levelChoiceBack for Escape, the
// Back button or a close request, or levelChoiceGoesOn.
int levelChoiceFrame(levelChoiceScreen& state, int levelCount);
