#include "frontend/sauvegarde.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <fstream>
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

sauvegarde::sauvegarde(std::string path_) : path(std::move(path_))
{
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return;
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

namespace {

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

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

} // namespace

void sauvegarde::sync()
{
    std::string bytes;
    for (const SavItem& item : items) {
        bytes += item.name;
        bytes += '\n';
        bytes += std::to_string(item.value);
        bytes += '\n';
    }

    // A save the player may not write stays as it is, as an in-place write would.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return;

    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return;
    bool ok = ::fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.data(), path.c_str()) != 0) {
        ::unlink(temp.data());
        return;
    }
    // The rename itself must reach the disk too.
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
