#pragma once
// The pieces of the level file reader: the line splitter and the number reader.

#include <ios>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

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
