// Feeds arbitrary bytes to makesound's music score reader: a score is read or
// refused with a message, never a crash, a hang or undefined behaviour. The
// input file is removed after every run.

#include "scratchRoot.h"
#include "score.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = scratchRoot() + "/pellomir-fuzz-score-" + std::to_string(getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    score piece;
    std::string error;
    if (!readScore(path, piece, error) && error.empty())
        std::abort();
    ::unlink(path.c_str());
    return 0;
}
