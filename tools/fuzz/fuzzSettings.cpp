// Feeds arbitrary bytes to the player's settings reader (fullscreen, volumes,
// key bindings, the pad's deadzone): nothing may crash, and every value the
// reader keeps reads back the same once written out.

#include "platform/playerSettings.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream messages;
    playerSettings read;
    parseSettings(std::string(reinterpret_cast<const char*>(data), size), "fuzz", read, messages);
    std::string written;
    for (const settingKey& key : settingKeys())
        written += std::string(key.name) + " " + key.write(read) + "\n";
    playerSettings again;
    std::ostringstream none;
    parseSettings(written, "fuzz", again, none);
    for (const settingKey& key : settingKeys())
        if (key.write(again) != key.write(read))
            std::abort();
    return 0;
}
