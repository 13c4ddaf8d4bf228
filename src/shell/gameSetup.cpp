#include "shell/gameSetup.h"

#include "content/levelCheck.h"
#include "platform/boundedRead.h"
#include "platform/display.h"
#include "platform/gameFolders.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/recordTarget.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>

namespace {

int fail(const std::string& message)
{
    std::cerr << "pellomir: " << message << "\n";
    return 2;
}

void tell(const std::string& message)
{
    if (!message.empty())
        std::cerr << "pellomir: " << message << "\n";
}

// The checker's own lines on standard error; false when the level cannot be
// played as written. The game reads it from the game folder (entered now), so
// a file it cannot read is named as it was looked for.
bool levelPlayable(const std::string& path)
{
    std::string text, reason;
    if (!readLevelText(path, text, reason)) {
        char here[PATH_MAX];
        std::string where;
        if (path[0] != '/' && getcwd(here, sizeof here))
            where = " '" + std::string(here) + "/" + path + "' (taken from the game folder)";
        std::cerr << findingLine(path, {0, true, "cannot read the level" + where + ": " + reason}) << "\n";
        return false;
    }
    levelCheck check = checkLevelText(text);
    for (const std::string& line : findingLines(path, check.findings))
        std::cerr << line << "\n";
    return !check.hasErrors();
}

} // namespace

int setUpGame(const std::string& dataOption, const std::string& userdirOption, const std::string& onlyLevel,
              const std::string& recordPath)
{
    gameFolderChoice game;
    std::string error;
    if (!findGameFolder(dataOption, programPath(), game, error))
        return fail(error);
    if (::chdir(game.folder.c_str()) != 0)
        return fail("cannot enter the game folder '" + game.folder + "': " + std::strerror(errno));

    playerFolderChoice player = choosePlayerFolders(game, userdirOption, currentEnvironment());
    tell(player.notice);
    std::string copyNotice;
    if (!preparePlayerFolder(player.user, game.folder + "/sav", error, copyNotice))
        return fail("cannot use the player's folder: " + error + " (choose another one with --userdir DIR)");
    tell(copyNotice);
    // The settings only matter once they are changed; a folder that cannot be
    // made is told now and the game goes on with its default settings.
    if (player.settings != player.user && !makeFolders(player.settings, error))
        tell("the settings cannot be kept: " + error);
    setPlayerFolders(player.user, player.settings);

    if (!onlyLevel.empty() && !levelPlayable(onlyLevel))
        return 2;
    if (!recordPath.empty() && !prepareRecordTarget(onlyLevel, recordPath, error))
        return fail(error);
    if (soundPlaysIntoNothing())
        tell("no sound device found; playing without sound");

    // Before any picture becomes a texture: without a display the graphics
    // library aborts the process.
    std::string display;
    if (!canOpenDisplay(display))
        return fail("cannot open a display (" + display + "); run it in a desktop session or under xvfb-run");
    makeRendererBehind();
    return -1;
}

bool enterToolGameFolder(const std::string& given, std::string& error)
{
    std::string folder = given;
    if (folder.empty()) {
        gameFolderChoice found;
        std::string unused;
        if (isPlainFile("lvl/LevelList") || !findGameFolder("", programPath(), found, unused))
            return true;
        folder = found.folder;
    }
    if (::chdir(folder.c_str()) != 0) {
        error = "cannot enter the game folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    return true;
}
