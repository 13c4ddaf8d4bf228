// Feeds arbitrary bytes to the level list reader: one entry per line, each
// "lvl/" and its line without the line feed and a last carriage return.

#include "shell/levelListLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> levels = levelListFromText(bytes);
    std::size_t lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines;
    if (levels.size() != lines)
        std::abort();
    for (const std::string& entry : levels)
        if (entry.compare(0, 4, "lvl/") != 0 || entry.find('\n') != std::string::npos)
            std::abort();
    return 0;
}
