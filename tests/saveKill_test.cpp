// Saves survive kill -9: a child process writes the save over and over
// (profiles added, levels set, profiles deleted) and is killed at a random
// moment, a thousand times. Each time the save reads back whole, as one of the
// states the child wrote, with no profile lost, and the next start leaves no
// temporary file behind.

#include "frontend/sauvegarde.h"
#include "platform/playerSettings.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// The profiles the child never deletes, and the one it adds and deletes.
const char* const kept[] = {"alice", "bob", "Zoë", "dave", "eve"};
const char* const passing = "passing visitor";

// What the child does until it is killed: every change is one whole write.
// It says on `ready` when it starts writing, so that the kill's random moment
// falls among the writes however long the fork took on a busy machine.
[[noreturn]] void writeForever(const std::string& path, int ready)
{
    sauvegarde save(path);
    while (save.existProfile(passing))
        save.deleteProfile(passing);
    char go = 1;
    if (::write(ready, &go, 1) != 1)
        ::_exit(3);
    for (int round = 1;; ++round) {
        save.newProfile(passing);
        save.setLevel(kept[round % 5], round);
        save.setLevel(passing, round);
        save.deleteProfile(passing);
    }
}

TEST(SaveKill, ASaveKilledMidWriteIsWholeOldOrNew)
{
    std::string folder = writeTempFile("", "killdir");
    ::unlink(folder.c_str());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/gameSav";
    {
        sauvegarde first(path);
        for (const char* name : kept)
            first.newProfile(name);
    }
    std::mt19937 random(17);
    std::uniform_int_distribution<int> moment(0, 4000);
    std::string previous = bytesOf(path);
    int changed = 0;
    for (int kill = 0; kill < 1000; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            writeForever(path, ready[1]);
        ::close(ready[1]);
        char go = 0;
        bool started = ::read(ready[0], &go, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(started) << "the writer died before writing";
        ::usleep(useconds_t(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The next start: the save reads back whole, and what the killed
        // write left beside it is gone.
        sauvegarde again(path);
        ASSERT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"}) << "after kill " << kill;
        std::string bytes = bytesOf(path);
        std::string rewritten;
        for (const SavItem& item : again.items)
            rewritten += item.name + "\n" + std::to_string(item.value) + "\n";
        ASSERT_EQ(bytes, rewritten) << "a save is whole lines, after kill " << kill;
        for (const char* name : kept)
            ASSERT_TRUE(again.existProfile(name)) << name << " lost after kill " << kill;
        ASSERT_LE(again.items.size(), 6u) << "at most the passing visitor more";
        changed += bytes != previous;
        previous = bytes;
    }
    // How many kills come after a write depends on the disk's speed; some do.
    EXPECT_GT(changed, 0) << "the child wrote before some kills";
}

// The same for the settings file: a child stores the music volume over and
// over; each kill leaves the old settings or the new ones, readable without a
// word, and the next start leaves no temporary file.
TEST(SaveKill, SettingsKilledMidWriteAreWholeOldOrNew)
{
    std::string folder = writeTempFile("", "killset");
    ::unlink(folder.c_str());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/settings";
    writeFile(path, "# mine\nfullscreen yes\nvolume.music 50\n");
    std::mt19937 random(18);
    std::uniform_int_distribution<int> moment(0, 4000);
    for (int kill = 0; kill < 1000; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ostringstream quiet;
            playerSettings settings;
            settings.fullscreen = true;
            for (int round = 0;; ++round) {
                settings.musicVolume = round % 101;
                storeSetting(path, settings, "volume.music", quiet);
            }
        }
        ::usleep(useconds_t(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::ostringstream messages;
        playerSettings read = loadSettings(path, messages);
        ASSERT_EQ(messages.str(), "") << "after kill " << kill;
        ASSERT_TRUE(read.fullscreen) << "after kill " << kill;
        ASSERT_EQ(bytesOf(path).rfind("# mine\n", 0), 0u) << "the comment stays";
        ASSERT_EQ(filesIn(folder), std::vector<std::string>{"settings"}) << "after kill " << kill;
    }
}

} // namespace
