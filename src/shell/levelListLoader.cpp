/*
 * Reads lvl/LevelList, relative to the working directory, and turns its lines into level paths in
 * the order they stand; a list that cannot be read gives no levels, and a missing one does so
 * without a message.
 */
#include "shell/levelListLoader.h"

#include "platform/boundedRead.h"

#include <iostream>

namespace {

// The game's list is a few hundred bytes.
constexpr std::size_t maxListBytes = 1u << 20;

} // namespace

std::vector<std::string> levelListFromText(const std::string& bytes)
{
    std::vector<std::string> levels;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t length = end - start;
        // The length test keeps end - 1 inside the text when the first line is empty. "A\r\nB" has
        // its first newline at 2, so length drops from 2 to 1 and gives "lvl/A".
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        levels.push_back("lvl/" + bytes.substr(start, length));
        start = end + 1;
    }
    return levels;
}

std::vector<std::string> levelListLoader()
{
    std::string bytes;
    switch (readBounded("lvl/LevelList", maxListBytes, bytes)) {
    case boundedRead::missing:
        return {};
    case boundedRead::notAFile:
        std::cerr << "Level list lvl/LevelList: it is " << whatIsThere("lvl/LevelList")
                  << "; no level is played" << std::endl;
        return {};
    case boundedRead::tooLarge:
        std::cerr << "Level list lvl/LevelList: larger than 1 MiB, no level is played" << std::endl;
        return {};
    case boundedRead::ok:
        break;
    }
    return levelListFromText(bytes);
}
