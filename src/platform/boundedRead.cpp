#include "platform/boundedRead.h"

#include <fstream>

boundedRead readBounded(const std::string& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return boundedRead::missing;
    char chunk[65536];
    while (file) {
        file.read(chunk, sizeof chunk);
        std::size_t got = std::size_t(file.gcount());
        if (got > limit - bytes.size())
            return boundedRead::tooLarge;
        bytes.append(chunk, got);
    }
    return boundedRead::ok;
}
