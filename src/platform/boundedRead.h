#pragma once
// Reading a whole text file the player or an author may have damaged, with a
// limit on its size: a file that never ends (a device such as /dev/zero, or a
// runaway generator) is refused instead of filling the memory.

#include <cstddef>
#include <string>

enum class boundedRead { ok, missing, tooLarge };

// Reads the file's bytes into `bytes`, at most `limit` of them. missing when it
// cannot be opened, tooLarge (bytes then holds a part only) when it has more.
boundedRead readBounded(const std::string& path, std::size_t limit, std::string& bytes);
