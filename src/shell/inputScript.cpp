/*
 * Converts between the text form of a key script and a list of spans, each a frame count with the
 * keys held for it. The list grows either from text, through loadFromFile and parse, or one frame
 * at a time through hold; text and saveToFile turn it back into lines that parse accepts. Lookups
 * walk the spans from the start, so their order is the order of play. One table of names and keys
 * serves both directions.
 */
#include "shell/inputScript.h"

#include "platform/boundedRead.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

struct keyName {
    const char* name;
    sf::Keyboard::Key key;
};

const keyName keyNames[] = {{"Left", sf::Keyboard::Left}, {"Right", sf::Keyboard::Right},
                            {"Up", sf::Keyboard::Up},     {"Space", sf::Keyboard::Space},
                            {"R", sf::Keyboard::R},       {"Escape", sf::Keyboard::Escape}};

// The digits-only test comes first because strtol alone would take a sign, leading blanks or
// trailing letters: "-3" and "3x" are refused, "007" gives 7. count is left alone on failure.
bool readCount(const std::string& token, long& count)
{
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtol reports overflow through errno and never clears it, so an old ERANGE would refuse a
    // good count.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(token.c_str(), &end, 10);
    if (errno == ERANGE || value > INT_MAX)
        return false;
    count = value;
    return true;
}

} // namespace

const std::vector<sf::Keyboard::Key>& inputScript::scriptKeys()
{
    static const std::vector<sf::Keyboard::Key> keys = [] {
        std::vector<sf::Keyboard::Key> all;
        for (const keyName& k : keyNames)
            all.push_back(k.key);
        return all;
    }();
    return keys;
}

// Appends to spans without clearing them, so a second call extends the script.
bool inputScript::parse(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string lineText;
    int number = 0;
    while (std::getline(lines, lineText)) {
        ++number;
        std::istringstream tokens(lineText);
        std::string token;
        // Only a '#' that starts the first word makes a comment; in "3 Left # note" it is looked
        // up as a key and the parse fails.
        if (!(tokens >> token) || token[0] == '#')
            continue;
        span s;
        if (!readCount(token, s.count)) {
            error = "line " + std::to_string(number) + ": '" + token + "' is not a frame count";
            return false;
        }
        while (tokens >> token) {
            auto found = std::find_if(std::begin(keyNames), std::end(keyNames),
                                      [&](const keyName& k) { return token == k.name; });
            if (found == std::end(keyNames)) {
                error = "line " + std::to_string(number) + ": unknown key '" + token +
                        "' (keys: Left Right Up Space R Escape)";
                return false;
            }
            if (std::find(s.keys.begin(), s.keys.end(), found->key) == s.keys.end())
                s.keys.push_back(found->key);
        }
        spans.push_back(s);
    }
    return true;
}

bool inputScript::loadFromFile(const std::string& path, std::string& error)
{
    // A recording that changes its keys every frame takes about a megabyte an
    // hour; a script over this is not one.
    constexpr std::size_t maxBytes = std::size_t(64) << 20;
    std::string text;
    switch (readBounded(path, maxBytes, text)) {
    case boundedRead::missing:
        error = "cannot read the input script '" + path + "'";
        return false;
    case boundedRead::notAFile:
        error = "cannot read the input script '" + path + "': it is " + whatIsThere(path);
        return false;
    case boundedRead::tooLarge:
        error = "cannot read the input script '" + path + "': it is larger than 64 MiB";
        return false;
    case boundedRead::ok:
        break;
    }
    return parse(text, error);
}

long inputScript::frames() const
{
    long total = 0;
    for (const span& s : spans)
        total += s.count;
    return total;
}

const std::vector<sf::Keyboard::Key>& inputScript::keysAt(long frame) const
{
    static const std::vector<sf::Keyboard::Key> none;
    // With spans of 3 and 2 frames, frame 4 passes the first, becomes 1 and falls in the second;
    // frame 5 becomes 0 after both and gets the empty list.
    for (const span& s : spans) {
        if (frame < s.count)
            return s.keys;
        frame -= s.count;
    }
    return none;
}

void inputScript::hold(const std::vector<sf::Keyboard::Key>& keys)
{
    // Kept in the order of scriptKeys, so equal sets compare equal.
    std::vector<sf::Keyboard::Key> held;
    for (sf::Keyboard::Key key : scriptKeys())
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            held.push_back(key);
    // A span stops growing at INT_MAX because readCount refuses more; the next equal frame opens a
    // new span.
    if (!spans.empty() && spans.back().keys == held && spans.back().count < INT_MAX) {
        ++spans.back().count;
        return;
    }
    span s;
    s.count = 1;
    s.keys = held;
    spans.push_back(s);
}

std::string inputScript::text(const std::vector<std::string>& comments) const
{
    std::string out;
    for (const std::string& comment : comments)
        out += "# " + comment + "\n";
    for (const span& s : spans) {
        out += std::to_string(s.count);
        for (sf::Keyboard::Key key : s.keys)
            for (const keyName& k : keyNames)
                if (k.key == key)
                    out += std::string(" ") + k.name;
        out += "\n";
    }
    return out;
}

bool inputScript::saveToFile(const std::string& path, const std::vector<std::string>& comments,
                             std::string& error) const
{
    // Cleared so that the message cannot carry the reason of an earlier, unrelated failure.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file << text(comments);
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    if (file)
        file.close();
    if (!file) {
        error = "cannot write the input script '" + path + "'";
        if (errno != 0)
            error += std::string(": ") + std::strerror(errno);
        return false;
    }
    return true;
}
