#pragma once
// A small ordered list of named integers kept in a text file: two lines per
// entry, the name and then its value in decimal, each ending with a line feed.
// The profile save maps each profile name to its number of finished levels;
// the language save holds the single entry "language".

#include <cstddef>
#include <string>
#include <vector>

struct SavItem {
    std::string name; // bytes exactly as stored in the file
    int value = 0;
};

class sauvegarde {
public:
    std::vector<SavItem> items; // in file order; names need not be unique
    std::string path;         // relative to the working directory, or absolute
    // Why the save could not be written the last time it was tried (or
    // checked); empty while it can. The profile screen tells the player.
    std::string problem;
    // A save that exists but cannot be read (or is a folder) is never written
    // over, so that the profiles in it are not lost.
    bool keepFile = false;

    // Reads the file; a missing or unreadable file gives an empty list. Never
    // writes the save, but removes the temporary files that an earlier write
    // cut short (the program killed mid-write) left beside it. A file larger
    // than maxBytes (or one that never ends, such as /dev/zero) or a pipe is
    // not read, and never written over, like an unreadable one.
    explicit sauvegarde(std::string path);
    // Tens of thousands of profiles fit; a player's save is a few hundred bytes.
    static constexpr std::size_t maxBytes = std::size_t(4) << 20;

    // Writes the whole list back. The new contents go to a temporary file in the
    // same folder, which then replaces the save in one rename, so a crash or a
    // full disk never leaves a half-written save. A folder that refuses new
    // files while the save itself may be changed gets the save rewritten in
    // place. A save that is a symbolic link is written to the file it points
    // to. When it cannot be written at all the list still holds the change,
    // problem says why, and standard error is told (once per file).
    void sync();
    // Whether the save could be written, checked without writing; when not,
    // sets problem and tells standard error as sync would.
    bool writable();

    bool existProfile(std::string name) const;
    // Appends an entry with value 0 (line feeds in the name are dropped);
    // callers check existProfile first.
    void newProfile(std::string name);
    // Removes the first entry with that name; writes only when one was removed.
    void deleteProfile(std::string name);
    // Sets the first entry with that name; a missing name changes and writes nothing.
    void setLevel(std::string name, int value);
    // Value of the first entry with that name, -1 when there is none.
    int getLevel(std::string name) const;

    // Whether sync waits for the bytes to reach the disk (fsync). Only the
    // fuzz targets turn it off, to run thousands of writes a second.
    static bool waitForDisk;
};

// A write over the process's file-size limit then fails like one on a full
// disk (the save keeps its old contents) instead of killing the game with
// SIGXFSZ. The game calls it once at start.
void ignoreFileSizeLimitSignal();

// Reads a decimal integer the way a formatted stream read does: leading white
// space skipped, an optional sign, digits up to the first non-digit, the rest
// ignored. No digits: 0 and false. Out of range: the nearest limit and false.
bool intOf(int& result, std::string text);
