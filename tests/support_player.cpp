/*
 * Runs permission checks under an unprivileged user id and prepares folders which that user owns.
 * When the tests do not run as root, asPlayer calls the check directly and giveToPlayer changes
 * nothing. Under root the check runs in a forked child, so only its yes or no comes back;
 * variables it changes keep their old values in the parent.
 */
#include "support_player.h"

#include "support_headless.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

const uid_t playerId = 65534; // nobody, and its group nogroup

} // namespace

bool asPlayer(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::setgid(playerId) != 0 || ::setuid(playerId) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // A child that is killed by a signal counts as false, like exit codes 1 and 2.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void giveToPlayer(const std::string& path)
{
    if (::geteuid() == 0 && ::chown(path.c_str(), playerId, playerId) != 0)
        return;
}

std::string playerFolder()
{
    // writeTempFile is used for its unique name; the file makes way for a folder.
    std::string folder = writeTempFile("", "player");
    ::unlink(folder.c_str());
    ::mkdir(folder.c_str(), 0755);
    giveToPlayer(folder);
    // The player must be able to walk down to it.
    std::string parent = folder.substr(0, folder.find_last_of('/'));
    ::chmod(parent.c_str(), 0755);
    return folder;
}

void removeTree(const std::string& path)
{
    std::error_code error;
    // Folders made read-only by a test are opened up again first.
    for (auto it = std::filesystem::recursive_directory_iterator(path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_directory(error))
            ::chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(path, error);
}
