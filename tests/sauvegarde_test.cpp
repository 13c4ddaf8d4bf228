// The save file: its exact bytes, first-match lookups, number reading, and
// that a failed write never damages the save already on disk.

#include "frontend/sauvegarde.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

namespace {

// A fresh empty folder for one save file.
std::string freshFolder()
{
    std::string probe = writeTempFile("", "savdir");
    ::unlink(probe.c_str());
    ::mkdir(probe.c_str(), 0700);
    return probe;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

TEST(IntOf, ReadsLikeAFormattedIntegerRead)
{
    struct row {
        const char* text;
        int value;
        bool ok;
    };
    const row rows[] = {
        {"12", 12, true},
        {"12abc", 12, true},
        {" 7", 7, true},
        {"\t\r\n 42", 42, true},
        {"5 word", 5, true},
        {"+3", 3, true},
        {"-5", -5, true},
        {"007", 7, true},
        {"2147483647", INT_MAX, true},
        {"-2147483648", INT_MIN, true},
        {"2147483648", INT_MAX, false},
        {"-2147483649", INT_MIN, false},
        {"99999999999999999999999", INT_MAX, false},
        {"-99999999999999999999999", INT_MIN, false},
        {"abc", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"-", 0, false},
        {"- 5", 0, false},
        {"x12", 0, false},
    };
    for (const row& r : rows) {
        int value = 1234;
        bool ok = intOf(value, r.text);
        EXPECT_EQ(value, r.value) << '"' << r.text << '"';
        EXPECT_EQ(ok, r.ok) << '"' << r.text << '"';
    }
}

TEST(Sauvegarde, ReadsEveryNameLineAsAnEntry)
{
    std::string path = writeTempFile("alice\n3\nbob\nletters\n\n12 words\ncr\r\n 7\nlast\n");
    sauvegarde save(path);
    std::vector<std::pair<std::string, int>> got;
    for (const SavItem& item : save.items)
        got.emplace_back(item.name, item.value);
    std::vector<std::pair<std::string, int>> want = {
        {"alice", 3}, {"bob", 0}, {"", 12}, {"cr\r", 7}, {"last", 0}};
    EXPECT_EQ(got, want);
}

TEST(Sauvegarde, MissingFileIsAnEmptyList)
{
    sauvegarde save("/nonexistent-folder/gameSav");
    EXPECT_TRUE(save.items.empty());
    EXPECT_EQ(save.getLevel("anyone"), -1);
    EXPECT_EQ(save.getLevel(""), -1);
    EXPECT_FALSE(save.existProfile(""));
}

TEST(Sauvegarde, SyncReproducesTheFileByteForByte)
{
    const std::string text = "alice\n3\nbob\n0\n\n7\nneg\n-4\nbig\n2147483647\nlow\n-2147483648\nspace \n1\n";
    std::string path = writeTempFile(text);
    sauvegarde save(path);
    save.sync();
    EXPECT_EQ(bytesOf(path), text);
    sauvegarde again(path);
    again.sync();
    EXPECT_EQ(bytesOf(path), text);
}

TEST(Sauvegarde, EmptyListWritesAnEmptyFile)
{
    std::string path = writeTempFile("solo\n1\n");
    sauvegarde save(path);
    save.deleteProfile("solo");
    EXPECT_EQ(bytesOf(path), "");
}

TEST(Sauvegarde, ChangesAreWrittenAtOnce)
{
    std::string path = writeTempFile("");
    sauvegarde save(path);
    save.newProfile("ann");
    EXPECT_EQ(bytesOf(path), "ann\n0\n");
    save.newProfile("");
    EXPECT_EQ(bytesOf(path), "ann\n0\n\n0\n");
    save.setLevel("ann", 4);
    EXPECT_EQ(bytesOf(path), "ann\n4\n\n0\n");
    save.deleteProfile("ann");
    EXPECT_EQ(bytesOf(path), "\n0\n");
    sauvegarde reread(path);
    ASSERT_EQ(reread.items.size(), 1u);
    EXPECT_EQ(reread.items.front().name, "");
    EXPECT_EQ(reread.getLevel(""), 0);
}

TEST(Sauvegarde, DuplicateNamesActOnTheFirstInFileOrder)
{
    std::string path = writeTempFile("twin\n1\n");
    sauvegarde save(path);
    save.newProfile("twin");
    EXPECT_EQ(bytesOf(path), "twin\n1\ntwin\n0\n");
    EXPECT_EQ(save.getLevel("twin"), 1);
    save.setLevel("twin", 5);
    EXPECT_EQ(bytesOf(path), "twin\n5\ntwin\n0\n");
    save.deleteProfile("twin");
    EXPECT_EQ(bytesOf(path), "twin\n0\n");
    EXPECT_EQ(save.getLevel("twin"), 0);
}

TEST(Sauvegarde, MissingNamesNeitherChangeNorRewriteTheFile)
{
    // "007" would be written back as "7", so any rewrite would show.
    const std::string text = "a\n007\n";
    std::string path = writeTempFile(text);
    sauvegarde save(path);
    save.setLevel("b", 3);
    save.deleteProfile("b");
    EXPECT_EQ(bytesOf(path), text);
    ASSERT_EQ(save.items.size(), 1u);
    EXPECT_EQ(save.getLevel("a"), 7);
    EXPECT_EQ(save.getLevel("b"), -1);
}

TEST(Sauvegarde, ALineFeedCannotSplitANameIntoEntries)
{
    std::string path = writeTempFile("");
    sauvegarde save(path);
    save.newProfile("eve\nmallory\n99");
    EXPECT_EQ(bytesOf(path), "evemallory99\n0\n");
    EXPECT_EQ(sauvegarde(path).items.size(), 1u);
}

TEST(Sauvegarde, UnwritableFolderKeepsTheChangeInMemory)
{
    sauvegarde save("/nonexistent-folder/gameSav");
    save.newProfile("kept");
    save.setLevel("kept", 2);
    EXPECT_TRUE(save.existProfile("kept"));
    EXPECT_EQ(save.getLevel("kept"), 2);
    struct stat info;
    EXPECT_NE(::stat("/nonexistent-folder", &info), 0);
}

TEST(Sauvegarde, WritingLeavesNoOtherFileBehind)
{
    std::string folder = freshFolder();
    std::string path = folder + "/gameSav";
    sauvegarde save(path);
    save.newProfile("one");
    save.setLevel("one", 1);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"});
}

// A write that fails half-way (a full disk, or the program killed while
// writing) must leave the previous save whole. The child process writes a save
// larger than it is allowed to, so its write stops after 16 bytes.
TEST(Sauvegarde, InterruptedWriteLeavesTheOldFileWhole)
{
    for (bool killed : {false, true}) {
        std::string folder = freshFolder();
        std::string path = folder + "/gameSav";
        const std::string old = "alice\n3\nbob\n12\n";
        std::ofstream(path, std::ios::binary) << old;

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Killed: the default action of SIGXFSZ ends the process mid-write.
            // Not killed: the write fails as on a full disk and sync returns.
            ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            struct rlimit limit = {16, 16};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            sauvegarde save(path);
            save.newProfile(std::string(200, 'x'));
            ::_exit(save.items.size() == 3 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the change must stay in memory";
            // A failed write cleans up after itself.
            EXPECT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"});
        }
        EXPECT_EQ(bytesOf(path), old) << (killed ? "killed" : "disk full");
        sauvegarde reread(path);
        EXPECT_EQ(reread.getLevel("bob"), 12);
        // The temporary file of a killed write goes at the next start.
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"});
    }
}

TEST(Sauvegarde, TheGameSurvivesItsFileSizeLimit)
{
    std::string folder = freshFolder();
    std::string path = folder + "/gameSav";
    std::ofstream(path, std::ios::binary) << "alice\n3\n";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        ignoreFileSizeLimitSignal();
        struct rlimit limit = {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        sauvegarde save(path);
        save.newProfile(std::string(200, 'x'));
        ::_exit(save.items.size() == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytesOf(path), "alice\n3\n");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"});
}

TEST(Sauvegarde, OnlyItsOwnLeftTemporariesAreRemoved)
{
    std::string folder = freshFolder();
    const std::vector<std::string> kept = {"gameSav", "gameSav.bak", "gameSav.ABC12", "gameSav.ABC1234",
                                           "gameSav.AB-123", "language.Ab12Z9", "xgameSav.Ab12Z9"};
    for (const std::string& name : kept)
        writeFile(folder + "/" + name, "x\n1\n");
    writeFile(folder + "/gameSav.Ab12Z9", "half");
    writeFile(folder + "/gameSav.000000", "");
    sauvegarde save(folder + "/gameSav");
    std::vector<std::string> left = filesIn(folder);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// The save is replaced by a new file on every change; the new file takes the
// old one's permissions, whatever the umask, so a save the player keeps
// private stays private.
TEST(Sauvegarde, RewrittenSaveKeepsItsPermissions)
{
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0604)}) {
        std::string path = freshFolder() + "/gameSav";
        std::ofstream(path, std::ios::binary) << "alice\n3\n";
        ::chmod(path.c_str(), mode);
        mode_t oldMask = ::umask(0077);
        sauvegarde save(path);
        save.setLevel("alice", 4);
        ::umask(oldMask);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(bytesOf(path), "alice\n4\n");
    }
}

// A save file the player made read-only is left alone (the change stays in
// memory), even though its folder would allow replacing it. Run as an
// unprivileged user, since root may write anything.
TEST(Sauvegarde, ReadOnlySaveIsNotReplaced)
{
    std::string folder = freshFolder();
    ::chmod(folder.c_str(), 0777);
    ::chmod(folder.substr(0, folder.find_last_of('/')).c_str(), 0755);
    std::string path = folder + "/gameSav";
    const std::string old = "alice\n3\n";
    std::ofstream(path, std::ios::binary) << old;
    ::chmod(path.c_str(), 0444);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() == 0 && ::setuid(65534) != 0)
            ::_exit(2);
        sauvegarde save(path);
        save.setLevel("alice", 4);
        ::_exit(save.getLevel("alice") == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not drop privileges";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the change must stay in memory";
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"gameSav"});
}

// A save of up to 4 MiB is read whole; a larger one, one that never ends or a
// pipe is not read (nor waited for) and never written over, and the reason is
// kept for the profile screen's warning.
TEST(Sauvegarde, ASaveTooLargeToBeRealIsRefusedAndKept)
{
    std::string entries;
    for (std::size_t i = 0; i < sauvegarde::maxBytes / 4; ++i)
        entries += "x\n0\n";
    ASSERT_EQ(entries.size(), sauvegarde::maxBytes);
    {
        sauvegarde full(writeTempFile(entries, "fullSav"));
        EXPECT_EQ(full.items.size(), sauvegarde::maxBytes / 4);
        EXPECT_TRUE(full.problem.empty());
    }
    std::string folder = freshFolder();
    const std::string pipe = folder + "/pipeSav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct refused {
        std::string path, reason;
    };
    for (const refused& c : {refused{writeTempFile(entries + "y", "overSav"), "larger than 4 MiB"},
                             refused{"/dev/zero", "a device"}, refused{pipe, "a pipe"}}) {
        sauvegarde save(c.path);
        EXPECT_TRUE(save.items.empty()) << c.path;
        EXPECT_NE(save.problem.find(c.reason), std::string::npos) << c.path << ": " << save.problem;
        EXPECT_TRUE(save.keepFile) << c.path;
        if (c.path != pipe && c.path != "/dev/zero") {
            save.newProfile("eve");
            EXPECT_EQ(save.items.size(), 1u);
            EXPECT_EQ(bytesOf(c.path), entries + "y");
        }
    }
}
