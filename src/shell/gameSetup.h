#pragma once
// What the game settles before its first window: the game folder it works
// in, the player's folder, a display to draw on. Each failure is one line on
// standard error and exit status 2, before anything is loaded.

#include <string>

// Finds and enters the game folder, chooses and prepares the player's folder,
// and checks that a display can be opened; says once when the sound plays
// into nothing.
// Returns -1 when the game can start, else the exit status.
int setUpGame(const std::string& dataOption, const std::string& userdirOption);
