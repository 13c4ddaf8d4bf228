/*
 * Deletes the files beside the target whose names are the target's name, a dot and six letters or
 * digits. The path is split into folder and name, and each entry of the folder is tested against
 * that name.
 */
#include "platform/leftTemporaries.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <vector>

namespace {

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a replacing write gives its temporary file: the name, a dot and
// the six letters or digits mkstemp chooses.
bool isTemporaryOf(const std::string& name, const std::string& base)
{
    // For "a.cfg", the name "a.cfg.Ab12Cd" fits with 5 + 7 characters. Testing the length first
    // keeps the index of the dot in range.
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

void removeLeftTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target), base = baseNameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // Names are gathered first, so the folder does not change while it is being read.
    std::vector<std::string> left;
    while (dirent* entry = ::readdir(dir))
        if (isTemporaryOf(entry->d_name, base))
            left.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    for (const std::string& file : left)
        ::unlink(file.c_str());
}

