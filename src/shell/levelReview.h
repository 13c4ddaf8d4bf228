#pragma once
// The warnings about a level that need the game itself: the level is loaded
// by the game's loader and its rules are measured with the game's own queries
// and phases, or by playing it headless. The headless window and the assets
// must be ready (as for pellomir-sim).

#include "content/levelCheck.h"

#include <string>
#include <vector>

// path is loaded again for every measure; text is its content and check what
// checkLevelText found in it. The first level of the list may be won by
// holding Right (it teaches walking).
std::vector<levelFinding> reviewLevel(const std::string& path, const std::string& text, const levelCheck& check,
                                      bool firstOfList);
