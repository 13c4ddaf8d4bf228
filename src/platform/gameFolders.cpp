/*
 * Settles which folder the game reads from and which ones the player's files go to. findGameFolder
 * comes first, since choosePlayerFolders decides from its result and keepsSaves; that second step
 * only works out paths and makes no folder. preparePlayerFolder then makes a chosen folder and
 * fills in missing default saves. The choice takes effect for userFolder, settingsFolder and
 * userFile only once setPlayerFolders stores it. Failures come back as false with a text in error,
 * while lesser troubles go into a notice.
 */
#include "platform/gameFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

// Where an install puts the data, from the build's install settings: seen
// from the program's folder, and as the full path of the configured prefix.
#ifndef PELLOMIR_DATA_FROM_GAMES
#define PELLOMIR_DATA_FROM_GAMES "../share/games/pellomir"
#endif
#ifndef PELLOMIR_INSTALLED_DATA
#define PELLOMIR_INSTALLED_DATA "/usr/local/share/games/pellomir"
#endif

namespace {

std::string userFolderPath = "sav";
std::string settingsFolderPath = "sav";

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Puts the working directory before a relative path; when that directory cannot be read, the path
// comes back unchanged and still relative.
std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here))
        return path;
    return path.empty() || path == "." ? std::string(here) : std::string(here) + "/" + path;
}

// "/a/b/../c" as "/a/c", without asking the file system (parts may not exist).
std::string tidy(const std::string& path)
{
    // The parts serve as a stack: ".." takes the last one off, and at the root it does nothing, so
    // "/../a" gives "/a". The result starts with "/" whatever the input, so a relative path must
    // go through absolute first.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a game folder lacks, as "img/, snd/ and lvl/LevelList"; empty when whole.
std::string missingParts(const std::string& folder)
{
    std::vector<std::string> missing;
    for (const char* part : {"img", "snd", "lang"})
        if (!isFolder(folder + "/" + part))
            missing.push_back(std::string(part) + "/");
    if (!isFile(folder + "/lvl/LevelList"))
        missing.push_back("lvl/LevelList");
    std::string text;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // With img/, snd/ and lang/ missing, i = 1 adds ", " and i = 2, the last, adds " and ".
        if (i > 0)
            text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    return text;
}

bool savesCanStay(const std::string& folder)
{
    std::string sav = folder + "/sav";
    return isFolder(sav) && ::access(sav.c_str(), R_OK | W_OK | X_OK) == 0;
}

bool copyFile(const std::string& from, const std::string& to, std::string& error)
{
    int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info;
    // The copy keeps the default's read and write bits, drops execute bits, and gains read and
    // write for its owner: 0444 becomes 0644, so a read-only default still yields a save that can
    // be rewritten. The umask may clear bits again.
    mode_t mode = ::fstat(in, &info) == 0 ? (info.st_mode & 0666) | 0600 : 0644;
    // O_EXCL makes open fail when the target exists, so an existing save is never overwritten, and
    // the unlink below only concerns a file made here.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (out < 0) {
        error = std::strerror(errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok)
            break;
    }
    ok = ok && ::fsync(out) == 0;
    if (!ok)
        error = std::strerror(errno);
    // close stands first in the condition so that it runs even after a failed copy.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(to.c_str()); // no half copy takes the place of a save
    return ok;
}

} // namespace

const std::string& userFolder()
{
    return userFolderPath;
}

const std::string& settingsFolder()
{
    return settingsFolderPath;
}

// Stores the paths unchecked and makes nothing; references handed out earlier by userFolder and
// settingsFolder see the new values.
void setPlayerFolders(const std::string& user, const std::string& settings)
{
    userFolderPath = user;
    settingsFolderPath = settings;
}

std::string userFile(const std::string& name)
{
    return userFolderPath + "/" + name;
}

playerEnvironment currentEnvironment()
{
    return {env("HOME"), env("XDG_DATA_HOME"), env("XDG_CONFIG_HOME")};
}

std::string programPath()
{
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    return std::string(path, std::size_t(n));
}

bool findGameFolder(const std::string& given, const std::string& program, gameFolderChoice& found,
                    std::string& error)
{
    const std::string useData = "; name the game folder with --data DIR";
    // A folder named by the player is the only candidate: when it fails, the search below is not
    // tried.
    if (!given.empty()) {
        std::string folder = tidy(absolute(given));
        struct stat info;
        if (::stat(folder.c_str(), &info) != 0) {
            error = "cannot use the game folder '" + given + "': " + std::strerror(errno) + useData;
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            error = "the game folder '" + given + "' given with --data is not a folder" + useData;
            return false;
        }
        std::string missing = missingParts(folder);
        if (!missing.empty()) {
            error = "the game folder '" + folder + "' given with --data lacks " + missing + useData;
            return false;
        }
        found.folder = folder;
        found.keepsSaves = savesCanStay(folder);
        return true;
    }

    std::vector<std::string> places;
    if (!program.empty()) {
        std::string own = folderOf(program);
        // The program's folder must stay first, because keepsSaves below is granted by index 0.
        places.push_back(own);
        // For a program at /usr/games/pellomir and the default setting, this gives
        // /usr/share/games/pellomir; an absolute setting does not depend on the program's folder.
        std::string relative = PELLOMIR_DATA_FROM_GAMES;
        places.push_back(tidy(relative[0] == '/' ? relative : own + "/" + relative));
    }
    places.push_back(PELLOMIR_INSTALLED_DATA);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // lvl/LevelList marks a place as the game's. A place without it is passed over, but one
        // that has it and lacks another part ends the search with an error.
        if (!isFile(places[i] + "/lvl/LevelList"))
            continue;
        std::string missing = missingParts(places[i]);
        if (!missing.empty()) {
            error = "the game folder '" + places[i] + "' lacks " + missing + useData;
            return false;
        }
        found.folder = places[i];
        // Only the program's own folder is a game folder that may keep its
        // saves; the others are installed data and are never written.
        found.keepsSaves = !program.empty() && i == 0 && savesCanStay(places[i]);
        return true;
    }
    error = "cannot find the game's data (lvl/LevelList) in ";
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            error += i + 1 == places.size() ? " or " : ", ";
        error += "'" + places[i] + "'";
    }
    error += useData;
    return false;
}

playerFolderChoice choosePlayerFolders(const gameFolderChoice& game, const std::string& userdir,
                                       const playerEnvironment& env)
{
    playerFolderChoice choice;
    if (!userdir.empty()) {
        choice.user = choice.settings = tidy(absolute(userdir));
        return choice;
    }
    if (game.keepsSaves) {
        choice.user = choice.settings = game.folder + "/sav";
        return choice;
    }
    // XDG_DATA_HOME and XDG_CONFIG_HOME count only as absolute paths; a
    // relative value is ignored, as the desktop's folder rules say.
    auto base = [&env](const std::string& set, const char* underHome) {
        if (!set.empty() && set[0] == '/')
            return set;
        if (!env.home.empty() && env.home[0] == '/')
            return env.home + underHome;
        return std::string();
    };
    // Each base is the variable when absolute, else the place under an absolute HOME, else empty.
    std::string data = base(env.dataHome, "/.local/share");
    std::string config = base(env.configHome, "/.config");
    if (data.empty()) {
        choice.user = choice.settings = game.folder + "/sav";
        choice.notice = "HOME is not set; the saves are kept in '" + choice.user + "'";
        return choice;
    }
    choice.user = tidy(data + "/pellomir");
    // The config base can be empty while data is not: XDG_DATA_HOME is absolute, but neither HOME
    // nor XDG_CONFIG_HOME is.
    choice.settings = config.empty() ? choice.user : tidy(config + "/pellomir");
    return choice;
}

bool makeFolders(const std::string& folder, std::string& error)
{
    if (folder.empty()) {
        error = "no folder named";
        return false;
    }
    std::string path;
    std::size_t start = folder[0] == '/' ? 1 : 0;
    if (start == 1)
        path = "/";
    // Makes one level per round: "/a/b" tries "/a", then "/a/b".
    while (start <= folder.size()) {
        std::size_t slash = folder.find('/', start);
        if (slash == std::string::npos)
            slash = folder.size();
        path += folder.substr(start, slash - start);
        // EEXIST is no failure here, even when the name belongs to a plain file; the isFolder
        // check at the end catches that. New folders are open to their owner only.
        if (!path.empty() && path != "/" && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make '" + path + "': " + std::strerror(errno);
            return false;
        }
        path += "/";
        start = slash + 1;
    }
    if (!isFolder(folder)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

bool preparePlayerFolder(const std::string& folder, const std::string& defaults, std::string& error,
                         std::string& notice)
{
    if (!makeFolders(folder, error))
        return false;
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        error = "cannot read '" + folder + "': " + std::strerror(errno);
        return false;
    }
    // When the saves live in the defaults folder itself there is nothing to copy. Both are made
    // absolute first, so "sav" seen from /game equals "/game/sav".
    if (tidy(absolute(defaults)) == tidy(absolute(folder)))
        return true;
    DIR* dir = ::opendir(defaults.c_str());
    if (!dir)
        return true; // no defaults: every save starts empty
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        std::string from = defaults + "/" + name, to = folder + "/" + name;
        struct stat info;
        // Skips entries that are not plain files, "." and ".." among them, and names the player
        // already has. lstat looks at a link itself, so even a dangling link counts as there.
        if (!isFile(from) || ::lstat(to.c_str(), &info) == 0)
            continue;
        std::string why;
        // A failed copy is only noted and the loop goes on, so the other defaults are still tried.
        if (!copyFile(from, to, why))
            notice += (notice.empty() ? "" : "; ") + std::string("cannot copy the default save '") + name +
                      "' into '" + folder + "': " + why;
    }
    ::closedir(dir);
    return true;
}
