// Feeds arbitrary bytes to the save-file and translation-file readers: a save
// read and written back must reproduce its entries, and no translation file
// may crash or hang the loader.

#include "content/lang.h"
#include "frontend/sauvegarde.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = "/tmp/pellomir-fuzz-files-" + std::to_string(getpid());
    static const bool made = ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
    if (!made)
        return 0;
    const std::string path = folder + "/file";
    writeBytes(path, data, size);

    traductionLoad(path);
    tr(L"newGame");

    sauvegarde save(path);
    if (!save.items.empty()) {
        std::string first = save.items.front().name;
        save.setLevel(first, 12345);
        sauvegarde again(path);
        if (again.items.size() != save.items.size() || again.getLevel(first) != save.getLevel(first))
            std::abort();
    }
    return 0;
}
