/*
 * Tests a recording's destination step by step: whether it is the level, is no plain file, holds
 * other content or cannot be opened; the first that applies fills error and returns false.
 */
#include "shell/recordTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

const char* const recordingHeader = "recorded with pellomir --level ";

bool prepareRecordTarget(const std::string& levelPath, const std::string& recordPath, std::string& error)
{
    const std::string named = "cannot record to '" + recordPath + "': ";
    struct stat record {};
    if (::stat(recordPath.c_str(), &record) == 0) {
        struct stat level {};
        // Device and inode together identify a file, so a symbolic or hard link to the level is
        // caught too.
        if (::stat(levelPath.c_str(), &level) == 0 && level.st_dev == record.st_dev && level.st_ino == record.st_ino) {
            error = named + "it is the level itself";
            return false;
        }
        // Comes before the stream below, as opening a named pipe for reading would wait for a
        // writer.
        if (!S_ISREG(record.st_mode)) {
            error = named + "it is not a plain file";
            return false;
        }
        // Only an earlier recording is replaced: anything else may be work.
        std::ifstream existing(recordPath, std::ios::binary);
        std::string first;
        const std::string header = std::string("# ") + recordingHeader;
        // The size is tested first because getline fails on an empty file, which would then be
        // refused.
        if (record.st_size > 0 &&
            (!std::getline(existing, first) || first.compare(0, header.size(), header) != 0)) {
            error = named + "the file exists and is not a recording (remove it or choose another name)";
            return false;
        }
    }
    // Opened without truncating: what is there stays until an attempt ends.
    int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = named + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}
