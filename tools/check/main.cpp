// pellomir-check: tells a level author what the game will make of a level
// file. One line per finding, "FILE:LINE: error: ..." or "FILE:LINE:
// warning: ...", at most fifty per file. Errors are lines the game reads as
// something else than written and references that point at nothing;
// warnings are rules of the game that surprise authors, measured by loading
// the level and playing it headless with the game's own code.
//
//   pellomir-check [--data DIR] LEVEL...
//
// Exit status: 0 nothing to say, 1 something reported, 2 a file that cannot
// be read (or a bad command line).

#include "content/lang.h"
#include "content/levelCheck.h"
#include "frontend/sauvegarde.h"
#include "platform/commandLine.h"
#include "platform/effectVoice.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/gameSetup.h"
#include "shell/levelListLoader.h"
#include "shell/levelReview.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataDir;
    const commandLine line{
        "pellomir-check", "LEVEL...", "Checks level files: what the game will read, and the traps of its rules.",
        {
            {"data", 0, "DIR", "the game folder whose pictures, sounds and level list to use", storeValue(dataDir)},
        }};
    std::vector<std::string> given;
    int status = readCommandLine(line, argc, argv, given);
    if (status >= 0)
        return status;
    if (given.empty())
        return commandLineError(line, "no level given");

    // Level paths mean what they say on the command line, whatever --data.
    std::vector<std::string> paths;
    for (const std::string& p : given)
        paths.push_back(absolute(p));
    std::string error;
    if (!enterToolGameFolder(dataDir, error)) {
        std::cerr << "pellomir-check: " << error << "\n";
        return 2;
    }
    screen.useHeadless();
    setSoundsHeard(false); // the checker plays levels that nobody hears
    initRessource();
    loadLanguage(sauvegarde("sav/language").getLevel("language"));
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Titlebar | sf::Style::Close,
                  sf::ContextSettings(24, 8, 0));
    std::vector<std::string> list = levelListLoader();
    std::string first = list.empty() ? std::string() : canonical(list.front());

    status = 0;
    for (std::size_t f = 0; f < paths.size(); ++f) {
        std::string text, reason;
        if (!readLevelText(paths[f], text, reason)) {
            std::cout << findingLine(given[f], {0, true, "cannot read the level: " + reason}) << "\n";
            status = 2;
            continue;
        }
        levelCheck check = checkLevelText(text);
        std::vector<levelFinding> all = check.findings;
        std::vector<levelFinding> played = reviewLevel(paths[f], text, check, canonical(paths[f]) == first);
        all.insert(all.end(), played.begin(), played.end());
        for (const std::string& out : findingLines(given[f], all))
            std::cout << out << "\n";
        if (!all.empty() && status == 0)
            status = 1;
    }
    std::cout.flush();
    return status;
}
