#pragma once
// What the game settles before its first window: the game folder it works
// in, the player's folder, a display to draw on. Each failure is one line on
// standard error and exit status 2, before anything is loaded.

#include <string>

// Finds and enters the game folder, chooses and prepares the player's folder,
// and checks that a display can be opened; says once when the sound plays
// into nothing. A level to be played alone (--level) is checked once the game
// folder is entered: one that cannot be read or that has errors is refused
// with the level checker's messages, which name the file; a record file for
// it that would replace another file or cannot be written is refused too.
// Returns -1 when the game can start, else the exit status.
int setUpGame(const std::string& dataOption, const std::string& userdirOption,
              const std::string& onlyLevel = std::string(), const std::string& recordPath = std::string());

// For the tools run by authors and tests (pellomir-sim, pellomir-check): the
// game folder given, else the working directory when it holds a level list
// (run from a game folder), else the one the game itself would find. False
// with the message when it cannot be entered.
bool enterToolGameFolder(const std::string& given, std::string& error);
