#pragma once
#include <string>
#include <vector>

// The level files of lvl/LevelList, in playing order, each as "lvl/" + its line
// taken byte for byte (no trimming; empty lines kept). A missing list gives an
// empty vector.
std::vector<std::string> levelListLoader();
