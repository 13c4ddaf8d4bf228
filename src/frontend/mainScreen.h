#pragma once
// The profile screen: the rows of the player profiles with their progress, a
// button to start a new profile, delete icons, and three flags that switch the
// language. Driven by the mouse or the keys (Up and Down mark a row, Return
// plays it or opens the name entry on the button, Delete asks to delete it);
// the rows scroll by the mouse wheel or the arrows above and below them.
// Escape and closing the window end the program.

#include "frontend/sauvegarde.h"
#include "frontend/scrollList.h"

#include <SFML/Graphics.hpp>

#include <string>

// What the screen keeps from one frame to the next.
struct profileScreen {
    int x = 0, y = 0;       // pointer, picture pixels
    bool clicked = false;   // a left press came during this frame
    int fade = 255;         // opacity of the black layer the screen comes out of
    int flagX[3] = {640, 640, 640}; // the flags slide in from the right edge
    int levelCount = 0;     // levels of the level list, for the progress words
    scrollList rows;        // which rows show; the marked one (rows.count: the button)
    sf::Sprite flags[3];    // French, English, German: language values 0, 1, 2
    sf::Sprite deleteIcon;
    sf::Sprite newGameButton;
    sf::Sprite tile;        // background tile, 24 pixels apart
    sf::Text label;         // the new-game button's label
    sf::Clock clock;

    profileScreen();
    // Sets the label to the current language's text and centres it on the button.
    void refreshLabel();
};

// Rows shown at a time: they stop above the new-game button.
constexpr int profileRowsShown = 9;

// Runs one frame of the screen. Returns true, with the name in chosen, when a
// profile row was clicked or Return pressed on it (that frame is not
// displayed). Ends the program on a close request or while Escape is held.
bool profileScreenFrame(profileScreen& state, sauvegarde& profileSave, sauvegarde& languageSave, std::string& chosen);

// While a save cannot be written, a warning runs along the top of the screen,
// above the first row and left of the flags: tr("saveFailed") in the game
// font scaled by saveWarningScale, within saveWarningWidth pixels.
constexpr float saveWarningScale = 0.6f;
constexpr float saveWarningWidth = 496.f;

// Runs the screen until a profile is chosen and returns its name. levelCount
// is the length of the level list, for the progress shown on each row; the
// profile named `marked` (the one the player comes back from) is marked and
// shown at the start, else the first row.
std::string mainScreen(sauvegarde& profileSave, sauvegarde& languageSave, int levelCount = 0,
                       const std::string& marked = std::string());

// The progress of a profile in words: "Level 11 of 18", or "Finished" once
// every level is done (as the current language says it).
std::wstring progressWords(int finishedLevels, int levelCount);

// Decimal digits of the value, with a minus sign when negative.
std::string intToString(int value);
