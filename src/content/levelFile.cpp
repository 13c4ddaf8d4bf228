#include "content/levelFile.h"


bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool notspace(char c)
{
    return !space(c);
}

std::vector<std::string> splitString(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && space(text[i]))
            ++i;
        std::size_t start = i;
        while (i < n && notspace(text[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(text, start, i - start);
    }
    return tokens;
}

namespace {

// A token of one to nine digits, with a minus sign or none: read here as the
// stream reads it (no overflow is possible), without building a stream. Any
// other token is left to the stream.
bool plainInt(const std::string& token, int& value)
{
    const bool negative = !token.empty() && token[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (token.size() == first || token.size() - first > 9)
        return false;
    int read = 0;
    for (std::size_t at = first; at < token.size(); ++at) {
        if (token[at] < '0' || token[at] > '9')
            return false;
        read = read * 10 + (token[at] - '0');
    }
    value = negative ? -read : read;
    return true;
}

} // namespace

int intField(const std::vector<std::string>& tokens, std::size_t i)
{
    int value = 0;
    if (i < tokens.size() && !plainInt(tokens[i], value))
        from_string(value, tokens[i], std::dec);
    return value;
}

float realField(const std::vector<std::string>& tokens, std::size_t i)
{
    float value = 0.f;
    if (i < tokens.size())
        from_string(value, tokens[i], std::dec);
    return value;
}
