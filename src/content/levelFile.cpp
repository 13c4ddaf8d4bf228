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

int intField(const std::vector<std::string>& tokens, std::size_t i)
{
    int value = 0;
    if (i < tokens.size())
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
