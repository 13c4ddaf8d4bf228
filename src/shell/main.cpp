// Pellomir: the program entry. With no arguments it is the whole game; the
// options are for level authors and for running from elsewhere.

#include "shell/startSequence.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void usage(std::ostream& out)
{
    out << "Usage: pellomir [--data DIR] [--level FILE]\n"
           "  --data DIR    run in the game folder DIR (default: the current directory)\n"
           "  --level FILE  play that one level file again and again (for level authors)\n"
           "  --help        show this help\n"
           "  --version     show the version\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataDir, onlyLevel;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            usage(std::cout);
            return 0;
        }
        if (arg == "--version") {
            std::cout << "pellomir " << PELLOMIR_VERSION << "\n";
            return 0;
        }
        if ((arg == "--data" || arg == "--level") && i + 1 < argc) {
            (arg == "--data" ? dataDir : onlyLevel) = argv[++i];
            continue;
        }
        std::cerr << "pellomir: unknown option '" << arg << "'\n";
        usage(std::cerr);
        return 2;
    }
    if (!dataDir.empty() && chdir(dataDir.c_str()) != 0) {
        std::cerr << "pellomir: cannot enter the game folder '" << dataDir << "': " << std::strerror(errno) << "\n";
        return 2;
    }
    return runGame(onlyLevel);
}
