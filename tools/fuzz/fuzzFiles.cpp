// Feeds arbitrary bytes to the save-file and translation-file readers: a save
// read and written back must reproduce its entries, and no translation file
// may crash or hang the loader. The input file is removed after every run, so
// the target leaves nothing behind (its folder goes when it ends).

#include "content/lang.h"
#include "frontend/sauvegarde.h"
#include "scratchRoot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A folder of the process's own (a save looks through its folder for left
// temporary files), removed when the process ends.
struct scratchFolder {
    std::string path = scratchRoot() + "/pellomir-fuzz-files-" + std::to_string(getpid());
    scratchFolder() { ::mkdir(path.c_str(), 0700); }
    ~scratchFolder() { ::rmdir(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const scratchFolder folder;
    static const std::string path = folder.path + "/file";
    // Thousands of saves a second: the bytes need not reach the disk.
    sauvegarde::waitForDisk = false;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }

    // Each input on its own, as the game's first load: the table would
    // otherwise grow with every input.
    textMap.clear();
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
    ::unlink(path.c_str());
    return 0;
}
