#include "shell/inputScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

struct keyName {
    const char* name;
    sf::Keyboard::Key key;
};

const keyName keyNames[] = {{"Left", sf::Keyboard::Left}, {"Right", sf::Keyboard::Right},
                            {"Up", sf::Keyboard::Up},     {"Space", sf::Keyboard::Space},
                            {"R", sf::Keyboard::R},       {"Escape", sf::Keyboard::Escape}};

bool readCount(const std::string& token, long& count)
{
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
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

bool inputScript::parse(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string lineText;
    int number = 0;
    while (std::getline(lines, lineText)) {
        ++number;
        std::istringstream tokens(lineText);
        std::string token;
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
    struct stat info;
    std::ifstream file(path, std::ios::binary);
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !file) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read the input script '" + path + "'";
        return false;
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

std::vector<sf::Keyboard::Key> inputScript::keysAt(long frame) const
{
    for (const span& s : spans) {
        if (frame < s.count)
            return s.keys;
        frame -= s.count;
    }
    return {};
}
