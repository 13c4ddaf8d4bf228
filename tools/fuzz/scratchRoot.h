#pragma once
// Where the fuzz targets put the few files their readers need: memory
// (/dev/shm) when the machine has it, as a disk's renames and removals would
// make each run wait for it; else /tmp.

#include <sys/stat.h>

#include <string>

inline std::string scratchRoot()
{
    struct stat info;
    return ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : "/tmp";
}
