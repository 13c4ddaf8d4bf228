#pragma once
// The game's own word on an asset it cannot use: one line on standard error
// naming the file and what the game does without it, said once per file
// however often the file is loaded again. The libraries' own messages about
// the same file are kept quiet while it loads.

#include <SFML/System/Err.hpp>

#include <streambuf>
#include <string>

// Says "FILE: what" once for that file.
void tellBrokenAsset(const std::string& file, const std::string& what);

// While it lives, SFML's own error messages go nowhere.
class quietLibraries {
public:
    quietLibraries() : m_previous(sf::err().rdbuf(nullptr)) {}
    ~quietLibraries() { sf::err().rdbuf(m_previous); }
    quietLibraries(const quietLibraries&) = delete;
    quietLibraries& operator=(const quietLibraries&) = delete;

private:
    std::streambuf* m_previous;
};
