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
#include "platform/boundedRead.h"
#include "platform/commandLine.h"
#include "platform/display.h"
#include "platform/effectVoice.h"
#include "platform/gameFolders.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"
#include "shell/gameSetup.h"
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
#include <list>
#include <map>
#include <vector>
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
    std::string overviewPath;          // the whole camera region, one picture
    long overviewFrame = 0;            // after this many frames
    bool frameGiven = false;           // --frame, which only --overview reads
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

// A relative picture path is taken from where the command is started.
std::string fromHere(const std::string& file)
{
    if (file.empty() || file[0] == '/')
        return file;
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + file : file;
}

// What the layers of a frame change while they draw (beams, melting glass,
// sparks, the ending's sequence, damage), kept so that every part of an
// overview shows the same moment.
struct drawnState {
    std::vector<laserTurret> turrets;
    std::vector<glass> glasses;
    particleStore particules;
    std::list<special> specials;
    std::vector<hero> heroes;

    explicit drawnState(const level& l)
        : turrets(l.laserTurrets), glasses(l.glasses), particules(l.particules), specials(l.specials),
          heroes(l.heroes)
    {
    }
    void restore(level& l) const
    {
        l.laserTurrets = turrets;
        l.glasses = glasses;
        l.particules = particules;
        l.specials = specials;
        l.heroes = heroes;
    }
};

// More pixels than this make no picture (a hostile camera region).
const long long maxOverviewPixels = 64LL * 1000 * 1000;

// Draws the whole region the camera can show, view by view, into one picture:
// the "v" bounds (at least one view large), or the window's default view for
// a level without them. The hearts and text panels are not part of it.
bool saveOverview(level& l, const std::string& file, std::string& error)
{
    sf::RenderWindow* window = screen.renderWindow();
    if (!window) {
        error = "the overview needs a real window";
        return false;
    }
    long long x0 = 0, y0 = 0, x1 = 640, y1 = 480;
    if (l.viewInstalled) {
        x0 = l.viewMinX;
        y0 = l.viewMinY;
        x1 = std::max<long long>(l.viewMaxX, x0 + 640);
        y1 = std::max<long long>(l.viewMaxY, y0 + 480);
    }
    if ((x1 - x0) * (y1 - y0) > maxOverviewPixels) {
        error = "the camera region (" + std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) +
                " pixels) is too large for one picture";
        return false;
    }
    sf::Image picture;
    picture.create(unsigned(x1 - x0), unsigned(y1 - y0), sf::Color::Black);
    sf::Texture texture;
    if (!texture.create(window->getSize().x, window->getSize().y)) {
        error = "cannot read the window";
        return false;
    }
    const drawnState moment(l);
    for (long long top = y0;; top += 480) {
        long long tileTop = std::min(top, y1 - 480);
        for (long long left = x0;; left += 640) {
            long long tileLeft = std::min(left, x1 - 640);
            moment.restore(l);
            l.cameraX = int(tileLeft + 320);
            l.cameraY = int(tileTop + 240);
            screen.setView(sf::View(sf::FloatRect(float(tileLeft), float(tileTop), 640.f, 480.f)));
            screen.clear();
            l.drawScene();
            screen.flush();
            texture.update(*window);
            picture.copy(texture.copyToImage(), unsigned(tileLeft - x0), unsigned(tileTop - y0),
                         sf::IntRect(0, 0, 640, 480));
            if (tileLeft + 640 >= x1)
                break;
        }
        if (tileTop + 480 >= y1)
            break;
    }
    moment.restore(l);
    if (!picture.saveToFile(file)) {
        error = "cannot save the overview to '" + file + "'";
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
            {"overview", 0, "FILE.png", "draw the whole camera region into one picture (needs a display)",
             [&o](const std::string& value, std::string&) {
                 o.overviewPath = fromHere(value);
                 return true;
             }},
            {"frame", 0, "N", "with --overview: the picture after N frames of the script (default 0)",
             [&o](const std::string& value, std::string& error) {
                 if (readFrames(value.c_str(), o.overviewFrame)) {
                     o.frameGiven = true;
                     return true;
                 }
                 error = "--frame needs a whole number of frames, not '" + value + "'";
                 return false;
             }},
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
    bool overview = !o.overviewPath.empty();
    if (overview && o.frames >= 0)
        return commandLineError(line, "--overview runs to its --frame; leave out --frames");
    if (o.frameGiven && !overview)
        return commandLineError(line, "--frame needs --overview FILE.png (use --frames to run a number of frames)");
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
    if (!enterToolGameFolder(o.dataDir, error))
        return fail(error);
    // Only a plain file is read: a pipe would wait for a writer for good.
    bool levelMissing = true;
    if (::access(o.levelPath.c_str(), R_OK) != 0)
        fail("cannot open the level '" + fromHere(o.levelPath) + "' (taken from the game folder); playing it as an "
             "empty level");
    else if (!isPlainFile(o.levelPath))
        fail("the level '" + fromHere(o.levelPath) + "' is " + whatIsThere(o.levelPath) +
             ", not a file; playing it as an empty level");
    else
        levelMissing = false;

    // Screenshots need the real window, hence a display.
    bool shooting = !o.shots.empty() || overview;
    bool onWindow = shooting || o.window;
    std::string display;
    if (onWindow && !canOpenDisplay(display))
        return fail(std::string(overview ? "--overview" : (shooting ? "--shot" : "--window")) +
                    " draws on a real window and needs a display (" + display + "; try xvfb-run -a)");
    if (!onWindow)
        screen.useHeadless();
    // Nobody listens to a replay: no sound is decoded and no audio device
    // opened (the trace still lists every effect started).
    setSoundsHeard(false);
    initRessource();
    // Texts in the saved language, as in the game, so that panels and the
    // ending show their lines in screenshots.
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);

    if (onWindow) {
        screen.useScriptedInput();
        // Timed as the game plays, which warms the renderer up first.
        warmUpDrawing();
    }

    long frames = o.frames >= 0 ? o.frames : script.frames();
    if (overview)
        frames = o.overviewFrame;
    // The run goes on at least to the last frame asked for.
    if (!o.shots.empty())
        frames = std::max(frames, o.shots.rbegin()->first);
    bool shotsFailed = false;
    {
        level current;
        current.loadFromFile(o.levelPath);
        replay run(current, script);
        run.timeFrames(timing.is_open());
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
        if (overview && run.frame() < o.overviewFrame) {
            fail("the level ended after frame " + std::to_string(run.frame()) + ", before frame " +
                 std::to_string(o.overviewFrame) + "; '" + o.overviewPath + "' not saved");
            shotsFailed = true;
        } else if (overview && !saveOverview(current, o.overviewPath, error)) {
            fail(error);
            shotsFailed = true;
        }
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
