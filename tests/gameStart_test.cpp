// The game's start-up errors, from the program itself: each is one line on
// standard error and exit status 2, before any picture is loaded. The game is
// started from "/", so nothing depends on the working directory; the display
// is always missing, so no case can open a window.

#include "support_headless.h"
#include "support_player.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct gameRun {
    int status = -1;
    std::string errors;
};

// Runs the built game with these (shell-quoted) arguments, after prefix (an
// env command, which may undo the silent sound driver the runs get),
// writing its messages into folder.
gameRun runGameProgram(const std::string& arguments, const std::string& prefix, const std::string& folder)
{
    std::string errorsPath = folder + "/stderr";
    std::string command = "cd / && env ALSOFT_DRIVERS=null " + prefix + " '" + PELLOMIR_GAME_DIR + "/pellomir' " +
                          arguments + " >/dev/null 2>'" + errorsPath + "'";
    gameRun run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = bytesOf(errorsPath);
    return run;
}

const std::string noDisplay = "env -u DISPLAY";

TEST(GameStart, eachStartUpErrorIsOneLineAndStatusTwo)
{
    std::string tree = playerFolder();
    std::string user = tree + "/user"; // a player's folder that works
    std::filesystem::create_directories(tree + "/noSounds/img");
    std::filesystem::create_directories(tree + "/noSounds/lang");
    std::filesystem::create_directories(tree + "/noSounds/lvl");
    writeFile(tree + "/noSounds/lvl/LevelList", "Level1\n");
    writeFile(tree + "/aFile", "x");
    const std::string noSuchDisplay = "env DISPLAY=:4987";
    struct errorCase {
        const char* what;
        std::string prefix, arguments, message;
    } cases[] = {
        {"no display", noDisplay, "--userdir '" + user + "'",
         "pellomir: cannot open a display (DISPLAY is not set); run it in a desktop session or under xvfb-run\n"},
        {"a display that cannot be opened", noSuchDisplay, "--userdir '" + user + "'",
         "pellomir: cannot open a display (DISPLAY=:4987); run it in a desktop session or under xvfb-run\n"},
        {"a level played alone without a display", noDisplay, "--userdir '" + user + "' --level lvl/Level1",
         "pellomir: cannot open a display (DISPLAY is not set); run it in a desktop session or under xvfb-run\n"},
        {"a level played alone on a display that cannot be opened", noSuchDisplay,
         "--userdir '" + user + "' --level lvl/Level1",
         "pellomir: cannot open a display (DISPLAY=:4987); run it in a desktop session or under xvfb-run\n"},
        {"--data is a file", noDisplay, "--data '" + tree + "/aFile'",
         "pellomir: the game folder '" + tree + "/aFile' given with --data is not a folder; name the game folder "
         "with --data DIR\n"},
        {"--data lacks the sounds", noDisplay, "--data='" + tree + "/noSounds'",
         "pellomir: the game folder '" + tree + "/noSounds' given with --data lacks snd/; name the game folder "
         "with --data DIR\n"},
        {"--data does not exist", noDisplay, "--data '" + tree + "/none'",
         "pellomir: cannot use the game folder '" + tree + "/none': No such file or directory; name the game "
         "folder with --data DIR\n"},
        {"a player's folder inside a file", noDisplay, "--userdir '" + tree + "/aFile/pellomir'",
         "pellomir: cannot use the player's folder: cannot make '" + tree + "/aFile/pellomir': Not a directory "
         "(choose another one with --userdir DIR)\n"},
        {"an unexpected argument", noDisplay, "Level1",
         "pellomir: unexpected argument 'Level1'\nusage: pellomir [-h] [-V] [--data DIR] [--userdir DIR] [--level FILE]"},
        {"--data without its folder", noDisplay, "--data", "pellomir: option '--data' needs a value\n"},
    };
    for (const errorCase& c : cases) {
        gameRun run = runGameProgram(c.arguments, c.prefix, tree);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.errors.substr(0, c.message.size()), c.message) << c.what;
        // Nothing was loaded before the error: no picture or sound message.
        EXPECT_EQ(run.errors.find("Failed to"), std::string::npos) << c.what << ": " << run.errors;
    }
    removeTree(tree);
}

TEST(GameStart, aPlayersFolderThatCannotBeReadStopsTheGame)
{
    std::string tree = playerFolder();
    std::string closed = tree + "/closed";
    ::mkdir(closed.c_str(), 0300);
    giveToPlayer(closed);
    gameRun run;
    EXPECT_TRUE(asPlayer([&] {
        run = runGameProgram("--userdir '" + closed + "'", noDisplay, tree);
        return true;
    }));
    // The run happened in the child; read its result from the files.
    run.errors = bytesOf(tree + "/stderr");
    EXPECT_EQ(run.errors, "pellomir: cannot use the player's folder: cannot read '" + closed +
                              "': Permission denied (choose another one with --userdir DIR)\n");
    removeTree(tree);
}

TEST(GameStart, theBuildsGameFolderIsFoundFromAnywhereAndKeepsItsSaves)
{
    // Started from "/" without --data, the game finds its own folder: it gets
    // as far as the display check, with no load error and no folder made in
    // the player's home.
    std::string home = playerFolder();
    gameRun run = runGameProgram("", noDisplay + " HOME='" + home + "' XDG_DATA_HOME= XDG_CONFIG_HOME=", home);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors,
              "pellomir: cannot open a display (DISPLAY is not set); run it in a desktop session or under xvfb-run\n");
    EXPECT_FALSE(std::filesystem::exists(home + "/.local"));
    removeTree(home);
}

TEST(GameStart, aMachineWithoutSoundIsToldOnce)
{
    // Without a sound card or server the sounds go to OpenAL's null driver,
    // and the game says so; asked for with ALSOFT_DRIVERS, it says nothing.
    std::string home = playerFolder();
    std::string quiet = noDisplay + " -u PULSE_SERVER XDG_RUNTIME_DIR=/nonexistent HOME='" + home + "'";
    const std::string told = "pellomir: no sound device found; playing without sound\n";
    gameRun run = runGameProgram("", "env -u ALSOFT_DRIVERS " + quiet, home);
    bool soundCard = std::filesystem::exists("/dev/snd");
    EXPECT_EQ(run.errors.find(told) != std::string::npos, !soundCard) << run.errors;
    EXPECT_EQ(run.errors.find(told), run.errors.rfind(told)) << "told once";
    run = runGameProgram("", quiet, home);
    EXPECT_EQ(run.errors.find("no sound device"), std::string::npos) << run.errors;
    removeTree(home);
}

} // namespace
