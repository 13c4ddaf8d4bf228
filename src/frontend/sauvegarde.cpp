#include "frontend/sauvegarde.h"

#include "platform/boundedRead.h"
#include "platform/leftTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

bool intOf(int& result, std::string text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        result = 0;
        return false;
    }
    // Accumulated as a negative number, which reaches INT_MIN without overflow.
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (!overflow) {
            value = value * 10 - (text[i] - '0');
            if (value < -static_cast<long long>(INT_MAX) - 1)
                overflow = true;
        }
    }
    if (!negative)
        value = -value;
    if (overflow || value > INT_MAX) {
        result = negative ? INT_MIN : INT_MAX;
        return false;
    }
    result = static_cast<int>(value);
    return true;
}

namespace {

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save path stands for: a symbolic link is followed to the file
// it points to (which may not exist yet), so that writing replaces that file
// and leaves the link in place.
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> target(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || std::size_t(n) >= target.size())
            return path;
        std::string next(target.data(), std::size_t(n));
        path = next[0] == '/' ? next : folderOf(path) + "/" + next;
    }
    return path;
}

// Every save problem is told once on standard error, however often the
// game tries again.
void tell(const std::string& path, const std::string& reason)
{
    static std::set<std::string> told;
    if (told.insert(path).second)
        std::cerr << "pellomir: cannot write the save '" << path << "': " << reason
                  << "; the progress lives on only until the game ends\n";
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The new file keeps the old one's permissions, or gets the usual ones.
mode_t modeFor(const std::string& path)
{
    struct stat old;
    if (::stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether the save at target (links followed) could be written; the reason
// when not.
bool canWrite(const std::string& target, std::string& reason)
{
    struct stat info;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            reason = "it is a folder";
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        return true;
    }
    if (::access(folderOf(target).c_str(), W_OK | X_OK) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The save rewritten where it is, as a plain write would: for a folder that
// refuses new files but lets its save be changed. The new bytes go over the
// old ones before the rest is cut, so a write that fails half way leaves no
// shorter file than before.
bool writeInPlace(const std::string& target, const std::string& bytes, std::string& reason)
{
    int fd = ::open(target.c_str(), O_WRONLY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 &&
              (!sauvegarde::waitForDisk || ::fsync(fd) == 0);
    if (!ok)
        reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// The new contents go to a temporary file in the same folder, which then
// replaces the save in one rename, so a crash or a full disk never leaves a
// half-written save.
bool writeSave(const std::string& target, const std::string& bytes, std::string& reason)
{
    if (!canWrite(target, reason))
        return false;
    std::vector<char> temp(target.begin(), target.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        int error = errno;
        struct stat info;
        if ((error == EACCES || error == EPERM) && ::stat(target.c_str(), &info) == 0)
            return writeInPlace(target, bytes, reason);
        reason = "cannot make a file in '" + folderOf(target) + "': " + std::strerror(error);
        return false;
    }
    bool ok = ::fchmod(fd, modeFor(target)) == 0 && writeAll(fd, bytes) &&
              (!sauvegarde::waitForDisk || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.data(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        reason = std::strerror(error);
        return false;
    }
    // The rename itself must reach the disk too.
    int folder = sauvegarde::waitForDisk ? ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace

bool sauvegarde::waitForDisk = true;

void ignoreFileSizeLimitSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

sauvegarde::sauvegarde(std::string path_) : path(std::move(path_))
{
    removeLeftTemporaries(followLinks(path));
    struct stat info;
    bool exists = ::stat(path.c_str(), &info) == 0;
    std::string bytes;
    switch (readBounded(path, maxBytes, bytes)) {
    case boundedRead::missing:
        // A save that is there but cannot be read is never written over:
        // the list would start empty and every profile in it would be lost.
        if (exists) {
            problem = std::string("it cannot be read: ") + std::strerror(errno);
            keepFile = true;
        }
        return;
    case boundedRead::notAFile:
        problem = "it is " + whatIsThere(path);
        keepFile = true;
        return;
    case boundedRead::tooLarge:
        problem = "it is larger than 4 MiB, so it was not read";
        keepFile = true;
        return;
    case boundedRead::ok:
        break;
    }
    std::istringstream file(bytes);
    bytes.clear();
    std::string name, valueText;
    while (std::getline(file, name)) {
        // A name line at the very end, without a value line, still counts (value 0).
        if (!std::getline(file, valueText))
            valueText.clear();
        SavItem item;
        item.name = name;
        intOf(item.value, valueText);
        items.push_back(item);
    }
}

void sauvegarde::sync()
{
    std::string bytes;
    for (const SavItem& item : items) {
        bytes += item.name;
        bytes += '\n';
        bytes += std::to_string(item.value);
        bytes += '\n';
    }
    std::string reason = problem;
    if (!keepFile && writeSave(followLinks(path), bytes, reason)) {
        problem.clear();
        return;
    }
    problem = reason;
    tell(path, reason);
}

bool sauvegarde::writable()
{
    std::string reason = problem;
    if (!keepFile && canWrite(followLinks(path), reason))
        return true;
    problem = reason;
    tell(path, reason);
    return false;
}

namespace {

template <class List>
auto firstNamed(List& items, const std::string& name)
{
    auto it = items.begin();
    while (it != items.end() && it->name != name)
        ++it;
    return it;
}

} // namespace

bool sauvegarde::existProfile(std::string name) const
{
    return firstNamed(items, name) != items.end();
}

void sauvegarde::newProfile(std::string name)
{
    // A name is one line of the file: a line feed in it would split it into
    // entries of its own, so line feeds are left out.
    SavItem item;
    for (char c : name)
        if (c != '\n')
            item.name += c;
    items.push_back(item);
    sync();
}

void sauvegarde::deleteProfile(std::string name)
{
    auto it = firstNamed(items, name);
    if (it == items.end())
        return;
    items.erase(it);
    sync();
}

void sauvegarde::setLevel(std::string name, int value)
{
    auto it = firstNamed(items, name);
    if (it == items.end())
        return;
    it->value = value;
    sync();
}

int sauvegarde::getLevel(std::string name) const
{
    auto it = firstNamed(items, name);
    return it == items.end() ? -1 : it->value;
}
