// Feeds arbitrary bytes to pellomir-sim's input script reader: a script is
// read or refused with a reason, and the keys it holds can be asked for any
// frame.

#include "shell/inputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    inputScript script;
    std::string error;
    bool read = script.parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (read != error.empty() || error.find('\n') != std::string::npos)
        std::abort();
    long frames = script.frames();
    if (frames < 0)
        std::abort();
    for (long frame : {0L, frames / 2, frames - 1, frames, frames + 1})
        if (script.keysAt(frame).size() > inputScript::scriptKeys().size())
            std::abort();
    return 0;
}
