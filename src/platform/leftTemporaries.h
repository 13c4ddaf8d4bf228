#pragma once
// Files are replaced through a temporary file beside them ("NAME.XXXXXX", as
// mkstemp makes it) and a rename. A write cut short by the end of the program
// (killed, power lost) leaves that temporary file behind; the next start
// removes it.

#include <string>

// Removes the temporaries of `target` (names of exactly that form) in its folder.
void removeLeftTemporaries(const std::string& target);
