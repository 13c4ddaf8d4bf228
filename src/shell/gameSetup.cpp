#include "shell/gameSetup.h"

#include "platform/display.h"
#include "platform/gameFolders.h"
#include "platform/ressource.h"

#include <unistd.h>

#include <cerrno>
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

} // namespace

int setUpGame(const std::string& dataOption, const std::string& userdirOption)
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

    if (soundPlaysIntoNothing())
        tell("no sound device found; playing without sound");
    // Before any picture becomes a texture: without a display the graphics
    // library aborts the process.
    std::string display;
    if (!canOpenDisplay(display))
        return fail("cannot open a display (" + display + "); run it in a desktop session or under xvfb-run");
    return -1;
}
