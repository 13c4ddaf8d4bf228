#pragma once
// Reading a whole text file the player or an author may have damaged, with a
// limit on its size: a file that never ends (a runaway generator) is refused
// instead of filling the memory. Only plain files are read: a pipe would wait
// for a writer that may never come, a device may never end or wait for input,
// and a folder holds no text. Those are refused without reading (a device is
// not even opened).

#include <cstddef>
#include <string>

enum class boundedRead { ok, missing, notAFile, tooLarge };

// Reads the file's bytes into `bytes`, at most `limit` of them. missing when it
// cannot be opened or read (errno tells why), notAFile when the path names a
// folder, a pipe, a device or a socket, tooLarge (bytes then holds a part only)
// when it has more.
boundedRead readBounded(const std::string& path, std::size_t limit, std::string& bytes);

// Whether the path names a plain file (links followed): what readBounded reads.
bool isPlainFile(const std::string& path);

// What the path names instead of a plain file, for messages: "a folder",
// "a pipe", "a device", "a socket"; "not a plain file" for anything else.
std::string whatIsThere(const std::string& path);
