// pellomir-sim: plays one level without a screen under a scripted input and
// prints the level's state as JSON, one object per frame with --trace, else
// the last frame's only. With --shot it draws on a real window instead (under
// a display, for example xvfb-run) and saves the frames asked for as PNG;
// --window draws on a real window without saving anything. --timing writes
// what every frame cost as CSV.
//
//   pellomir-sim [-h] [-V] [--data DIR] [--input SCRIPT] [--frames N] [--trace]
//                [--window] [--timing FILE.csv] [--shot FRAME:FILE.png ...] LEVEL

#include "content/lang.h"
#include "content/niveau.h"
#include "frontend/sauvegarde.h"
#include "platform/commandLine.h"
#include "platform/display.h"
#include "platform/gameFolders.h"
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
    bool window = false;
    std::string timingPath;
    std::map<long, std::string> shots; // frame number to picture file
};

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

// The game folder: the one given, else the working directory when it holds
// a level list (run from a game folder, as the tests and authors do), else
// the one the game itself would find.
bool enterGameFolder(const std::string& given, std::string& error)
{
    std::string folder = given;
    if (folder.empty()) {
        gameFolderChoice found;
        std::string unused;
        if (std::ifstream("lvl/LevelList").good() || !findGameFolder("", programPath(), found, unused))
            return true;
        folder = found.folder;
    }
    if (chdir(folder.c_str()) != 0) {
        error = "cannot enter the game folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    options o;
    const commandLine line{
        "pellomir-sim", "LEVEL", "Plays one level without a screen and prints its state as JSON.",
        {
            {"data", 0, "DIR", "the game folder to run in", storeValue(o.dataDir)},
            {"input", 0, "SCRIPT", "the keys held, one line COUNT [KEY ...] per span", storeValue(o.scriptPath)},
            {"frames", 0, "N", "frames to run (default: as many as the script holds)",
             [&o](const std::string& value, std::string& error) {
                 if (readFrames(value.c_str(), o.frames))
                     return true;
                 error = "--frames needs a whole number of frames, not '" + value + "'";
                 return false;
             }},
            {"trace", 0, nullptr, "print the state after every frame", setFlag(o.trace)},
            {"window", 0, nullptr, "draw on a real window, saving nothing", setFlag(o.window)},
            {"timing", 0, "FILE.csv", "write the time and draw calls of every frame", storeValue(o.timingPath)},
            {"shot", 0, "FRAME:FILE.png", "draw on a real window and save that frame (repeatable)",
             [&o](const std::string& value, std::string& error) { return readShot(value, o, error); }},
        }};
    std::vector<std::string> operands;
    int status = readCommandLine(line, argc, argv, operands);
    if (status >= 0)
        return status;
    if (operands.empty())
        return commandLineError(line, "no level given");
    if (operands.size() > 1)
        return commandLineError(line, "only one level can be played");
    o.levelPath = operands[0];
    std::string error;
    // The script is read before the game folder is entered, so a relative
    // path means what it says on the command line.
    inputScript script;
    if (!o.scriptPath.empty() && !script.loadFromFile(o.scriptPath, error))
        return fail(error);
    std::ofstream timing;
    if (!o.timingPath.empty()) {
        timing.open(o.timingPath);
        if (!timing)
            return fail("cannot write the timing file '" + o.timingPath + "'");
        timing << "frame,step_ms,draw_ms,display_ms,requests,draw_calls,state_runs,panel_displays\n";
    }
    if (!enterGameFolder(o.dataDir, error))
        return fail(error);
    bool levelMissing = !std::ifstream(o.levelPath).good();
    if (levelMissing)
        fail("cannot open the level '" + o.levelPath + "'; playing it as an empty level");

    // Screenshots need the real window, hence a display.
    bool shooting = !o.shots.empty();
    bool onWindow = shooting || o.window;
    std::string display;
    if (onWindow && !canOpenDisplay(display))
        return fail(std::string(shooting ? "--shot" : "--window") + " draws on a real window and needs a display (" +
                    display + "; try xvfb-run -a)");
    if (!onWindow)
        screen.useHeadless();
    initRessource();
    // Texts in the saved language, as in the game, so that panels and the
    // ending show their lines in screenshots.
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);

    if (onWindow)
        screen.useScriptedInput();

    long frames = o.frames >= 0 ? o.frames : script.frames();
    // The run goes on at least to the last frame asked for.
    if (shooting)
        frames = std::max(frames, o.shots.rbegin()->first);
    bool shotsFailed = false;
    {
        level current;
        current.loadFromFile(o.levelPath);
        replay run(current, script);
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
            if (timing.is_open()) {
                const replay::frameTiming& t = run.lastTiming();
                const gameWindow::frameCounts& c = screen.lastFrameCounts();
                timing << run.frame() << ',' << t.step << ',' << t.draw << ',' << t.display << ',' << c.requests
                       << ',' << c.calls << ',' << c.runs << ',' << t.panelDisplays << '\n';
            }
            // The state is written only where it is printed.
            if (o.trace)
                std::cout << levelTrace(current, run.frame()) << "\n";
        }
        if (!o.trace || run.frame() == 0)
            std::cout << levelTrace(current, run.frame()) << "\n";
    }
    std::cout.flush();
    for (const auto& shot : o.shots) {
        fail("the level ended before frame " + std::to_string(shot.first) + "; '" + shot.second + "' not saved");
        shotsFailed = true;
    }
    bool timingFailed = !o.timingPath.empty() && !timing.flush();
    if (timingFailed)
        fail("cannot write the timing file '" + o.timingPath + "'");
    return levelMissing || shotsFailed || timingFailed ? 2 : 0;
}
