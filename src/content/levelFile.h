#pragma once
// The pieces of the level file reader: the line splitter and the number reader.

#include <cstddef>
#include <ios>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// Limits far above any real level (the largest file of the game is under
// 2 KB, its longest line under 100 bytes), so that a file that never ends or
// one runaway line cannot fill the memory or stall the game. The loader
// refuses a level past them, and the level checker says so.
constexpr std::size_t maxLevelBytes = 4u << 20;
constexpr std::size_t maxLevelLineBytes = 1u << 20;

// The standard white-space characters: space, tab, line feed, carriage return,
// vertical tab, form feed. A carriage return left by Windows line ends is thus
// just one more blank.
bool space(char c);
bool notspace(char c);

// The maximal runs of non-blank characters of a line, in order.
std::vector<std::string> splitString(const std::string& text);

// Reads a number from the start of text, with the manipulator applied to the
// stream (the loader passes std::dec). Characters after the number are
// ignored; true when something could be read. A failed read leaves 0, an
// out-of-range one the nearest limit, as the standard stream does.
template <class T>
bool from_string(T& value, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&))
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    value = T();
    return !(stream >> manipulator >> value).fail();
}

// The number at index i of a line's tokens, read as the loader reads it: a
// token that is missing or cannot be read counts as 0, so reading never goes
// past the line.
int intField(const std::vector<std::string>& tokens, std::size_t i);
float realField(const std::vector<std::string>& tokens, std::size_t i);
