#pragma once
#include <string>
#include <vector>

// The level files of lvl/LevelList, in playing order, each as "lvl/" + its line
// taken byte for byte (no trimming; empty lines kept), except for a carriage
// return at its end, which a list saved with Windows line ends leaves there. A
// missing list gives an empty vector; a list larger than 1 MiB is refused with
// a message and gives an empty vector too.
std::vector<std::string> levelListLoader();

// The entries of a level list's bytes, as levelListLoader gives them.
std::vector<std::string> levelListFromText(const std::string& bytes);
