// pellomir-sim: plays one level without a screen under a scripted input and
// prints the level's state as JSON, one object per frame with --trace, else
// the last frame's only.
//
//   pellomir-sim [--data DIR] [--input SCRIPT] [--frames N] [--trace] LEVEL

#include "gameWindow.h"
#include "inputScript.h"
#include "levelTrace.h"
#include "niveau.h"
#include "replay.h"
#include "ressource.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct options {
    std::string dataDir;
    std::string scriptPath;
    std::string levelPath;
    long frames = -1; // -1: as many as the script holds
    bool trace = false;
    bool help = false;
};

const char* const usageText =
    "usage: pellomir-sim [--data DIR] [--input SCRIPT] [--frames N] [--trace] LEVEL";

int fail(const std::string& message)
{
    std::cerr << "pellomir-sim: " << message << "\n";
    return 2;
}

bool readFrames(const char* text, long& frames)
{
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0)
        return false;
    frames = value;
    return true;
}

// Reads the command line; on a bad one, sets the message and returns false.
bool parseOptions(int argc, char** argv, options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            o.help = true;
            return true;
        }
        if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--data" || arg == "--input" || arg == "--frames") {
            if (!hasValue) {
                error = "option " + arg + " needs a value; " + usageText;
                return false;
            }
            const char* value = argv[++i];
            if (arg == "--data")
                o.dataDir = value;
            else if (arg == "--input")
                o.scriptPath = value;
            else if (!readFrames(value, o.frames)) {
                error = "--frames needs a whole number of frames, not '" + std::string(value) + "'";
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'; " + std::string(usageText);
            return false;
        } else if (o.levelPath.empty()) {
            o.levelPath = arg;
        } else {
            error = "only one level can be played; " + std::string(usageText);
            return false;
        }
    }
    if (o.levelPath.empty()) {
        error = std::string("no level given; ") + usageText;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error))
        return fail(error);
    if (o.help) {
        std::cout << usageText << "\n";
        return 0;
    }
    // The script is read before the game folder is entered, so a relative
    // path means what it says on the command line.
    inputScript script;
    if (!o.scriptPath.empty() && !script.loadFromFile(o.scriptPath, error))
        return fail(error);
    if (!o.dataDir.empty() && chdir(o.dataDir.c_str()) != 0)
        return fail("cannot enter the game folder '" + o.dataDir + "': " + std::strerror(errno));
    bool levelMissing = !std::ifstream(o.levelPath).good();
    if (levelMissing)
        fail("cannot open the level '" + o.levelPath + "'; playing it as an empty level");

    screen.useHeadless();
    initRessource();
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Titlebar | sf::Style::Close,
                  sf::ContextSettings(24, 8, 0));

    long frames = o.frames >= 0 ? o.frames : script.frames();
    std::string last;
    {
        level current;
        current.loadFromFile(o.levelPath);
        replay run(current, script);
        last = levelTrace(current, 0);
        while (run.frame() < frames && !run.ended()) {
            run.runFrame();
            last = levelTrace(current, run.frame());
            if (o.trace)
                std::cout << last << "\n";
        }
        if (!o.trace || run.frame() == 0)
            std::cout << last << "\n";
    }
    std::cout.flush();
    return levelMissing ? 2 : 0;
}
