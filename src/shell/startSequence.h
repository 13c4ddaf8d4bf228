#pragma once
// The game from its start: assets, music, splash, profile screen, intro, then
// the levels from the profile's progress on, saving it after every finished
// level, and back to the start after the last one.

#include <string>

struct gameOptions {
    std::string onlyLevel;   // play this one level file again and again
    std::string recordPath;  // with onlyLevel: write each attempt's keys there
    bool fullscreen = false; // start in fullscreen, whatever the settings say
};

// Plays the whole game; returns the exit status once the player quits (the
// profile screen ends the process itself). With a level file named, plays that
// one level again and again instead, without splash, profiles or saving; with
// a record file named too, every attempt at it is written there as an input
// script when it ends, until an attempt finishes the level (that one stays).
int runGame(const gameOptions& options = gameOptions());

// A level of the list that cannot be read would be an empty room restarting
// for ever: the game names it once on standard error and passes over it
// (progress is saved as the next level is finished, as always).
bool playableLevel(const std::string& path);

// Where the player's settings file lies.
std::string settingsPath();

// Makes "C.UTF-8" the program's locale where the system has it. The game
// decodes its translation files itself, so a missing locale changes nothing.
void installLocale();
