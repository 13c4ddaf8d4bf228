#pragma once
// The two folders the game works with: the game folder it reads (img/, snd/,
// lang/, lvl/) and the player's folder it writes (the saves and settings).
//
// The game folder is, in this order: the one named with --data; the
// program's own folder when it holds lvl/LevelList (the build's game folder);
// ../share/games/pellomir beside the program's folder (an install tree,
// wherever it is unpacked); the folder of the configured install prefix.
//
// A game folder whose sav/ can be written (the build's) keeps the saves there.
// An installed game keeps them in $XDG_DATA_HOME/pellomir (by default
// ~/.local/share/pellomir) and its settings in $XDG_CONFIG_HOME/pellomir (by
// default ~/.config/pellomir); --userdir DIR puts both in DIR. Nothing is
// ever written into an installed game folder.

#include <string>

// The folder of the saves (gameSav, language) and the one of the settings
// file, as start-up chose them. Until then, and in the tools and tests that
// never choose, both are "sav" in the working directory: the game folder's
// own sav/, as it has always been.
const std::string& userFolder();
const std::string& settingsFolder();
void setPlayerFolders(const std::string& user, const std::string& settings);
// A file of the player's folder: userFolder() + "/" + name.
std::string userFile(const std::string& name);

// The environment the choice depends on; empty strings stand for unset
// variables. currentEnvironment() reads the process's own.
struct playerEnvironment {
    std::string home, dataHome, configHome;
};
playerEnvironment currentEnvironment();

struct gameFolderChoice {
    std::string folder;     // absolute
    bool keepsSaves = false; // its sav/ is the player's folder
};

// Finds the game folder from the --data value (empty when not given) and the
// program's own path. On failure the message names what is missing, where
// it looked, and --data.
bool findGameFolder(const std::string& given, const std::string& programPath, gameFolderChoice& found,
                    std::string& error);
// The program's own path, from /proc/self/exe; empty when it cannot be read.
std::string programPath();

struct playerFolderChoice {
    std::string user, settings;
    std::string notice; // something the player should be told, or empty
};

// Chooses the player's folders for this game folder, from --userdir (empty
// when not given) and the environment. Always succeeds: without a home the
// game folder's sav/ is used and the notice says so.
playerFolderChoice choosePlayerFolders(const gameFolderChoice& game, const std::string& userdir,
                                       const playerEnvironment& env);

// Makes the player's folder (and its parents) when missing and copies into it
// every default save of defaults/ that it lacks. Fails, with the reason,
// when the folder cannot be made, is not a folder or cannot be read; a
// folder that can be read but not written is accepted (the saves say so
// when they are written). Copies that fail are told in notice.
bool preparePlayerFolder(const std::string& folder, const std::string& defaults, std::string& error,
                         std::string& notice);
// Makes a folder and its parents; true when it exists as a folder afterwards.
bool makeFolders(const std::string& folder, std::string& error);
