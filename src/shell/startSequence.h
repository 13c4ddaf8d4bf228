#pragma once
// The game from its start: assets, music, splash, profile screen, intro, then
// the levels from the profile's progress on, saving it after every finished
// level, and back to the start after the last one.

#include <string>

// Plays the whole game; returns the exit status once a level asks to quit (the
// profile screen ends the process itself). With a level file named, plays that
// one level again and again instead, without splash, profiles or saving; with
// a record file named too, every attempt at it is written there as an input
// script when it ends, until an attempt finishes the level (that one stays).
int runGame(const std::string& onlyLevel = std::string(), const std::string& recordPath = std::string());

// Makes "C.UTF-8" the program's locale where the system has it. The game
// decodes its translation files itself, so a missing locale changes nothing.
void installLocale();
