// pellomir-sim: plays one level without a screen under a scripted input and
// prints the level's state as JSON, one object per frame with --trace, else
// the last frame's only. With --shot it draws on a real window instead (under
// a display, for example xvfb-run) and saves the frames asked for as PNG.
//
//   pellomir-sim [--data DIR] [--input SCRIPT] [--frames N] [--trace]
//                [--shot FRAME:FILE.png ...] LEVEL

#include "content/lang.h"
#include "content/niveau.h"
#include "frontend/sauvegarde.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "shell/replay.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

struct options {
    std::string dataDir;
    std::string scriptPath;
    std::string levelPath;
    long frames = -1; // -1: as many as the script holds
    bool trace = false;
    bool help = false;
    std::map<long, std::string> shots; // frame number to picture file
};

const char* const usageText =
    "usage: pellomir-sim [--data DIR] [--input SCRIPT] [--frames N] [--trace] [--shot FRAME:FILE.png ...] LEVEL";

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

// FRAME:FILE, FRAME from 1. A relative FILE is taken from where the command
// is started, as the script is.
bool readShot(const std::string& text, options& o, std::string& error)
{
    std::size_t colon = text.find(':');
    long frame = 0;
    if (colon == std::string::npos || colon + 1 == text.size() ||
        !readFrames(text.substr(0, colon).c_str(), frame) || frame < 1) {
        error = "--shot needs FRAME:FILE.png with FRAME from 1, not '" + text + "'";
        return false;
    }
    std::string file = text.substr(colon + 1);
    if (file[0] != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here))
            file = std::string(here) + "/" + file;
    }
    o.shots[frame] = file;
    return true;
}

// Saves what has been drawn into the window so far.
bool saveShot(const std::string& file)
{
    sf::RenderWindow* window = screen.renderWindow();
    sf::Texture texture;
    if (!window || !texture.create(window->getSize().x, window->getSize().y))
        return false;
    texture.update(*window);
    return texture.copyToImage().saveToFile(file);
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
        } else if (arg == "--data" || arg == "--input" || arg == "--frames" || arg == "--shot") {
            if (!hasValue) {
                error = "option " + arg + " needs a value; " + usageText;
                return false;
            }
            const char* value = argv[++i];
            if (arg == "--data")
                o.dataDir = value;
            else if (arg == "--input")
                o.scriptPath = value;
            else if (arg == "--shot") {
                if (!readShot(value, o, error))
                    return false;
            } else if (!readFrames(value, o.frames)) {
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

    // Screenshots need the real window, hence a display.
    bool shooting = !o.shots.empty();
    if (shooting && !std::getenv("DISPLAY"))
        return fail("--shot draws on a real window and needs a display (try xvfb-run -a)");
    if (!shooting)
        screen.useHeadless();
    initRessource();
    // Texts in the saved language, as in the game, so that panels and the
    // ending show their lines in screenshots.
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Titlebar | sf::Style::Close,
                  sf::ContextSettings(24, 8, 0));

    if (shooting)
        screen.useScriptedInput();

    long frames = o.frames >= 0 ? o.frames : script.frames();
    // The run goes on at least to the last frame asked for.
    if (shooting)
        frames = std::max(frames, o.shots.rbegin()->first);
    bool shotsFailed = false;
    std::string last;
    {
        level current;
        current.loadFromFile(o.levelPath);
        replay run(current, script);
        last = levelTrace(current, 0);
        while (run.frame() < frames && !run.ended()) {
            auto shot = o.shots.find(run.frame() + 1);
            if (shot == o.shots.end()) {
                run.runFrame();
            } else {
                run.runFrame([&] {
                    if (!saveShot(shot->second)) {
                        fail("cannot save frame " + std::to_string(shot->first) + " to '" + shot->second + "'");
                        shotsFailed = true;
                    }
                });
                o.shots.erase(shot);
            }
            last = levelTrace(current, run.frame());
            if (o.trace)
                std::cout << last << "\n";
        }
        if (!o.trace || run.frame() == 0)
            std::cout << last << "\n";
    }
    std::cout.flush();
    for (const auto& shot : o.shots) {
        fail("the level ended before frame " + std::to_string(shot.first) + "; '" + shot.second + "' not saved");
        shotsFailed = true;
    }
    return levelMissing || shotsFailed ? 2 : 0;
}
