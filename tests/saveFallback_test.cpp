// Saves that cannot be written the usual way: a folder that refuses new files
// gets the save rewritten in place, a symbolic link is written through, the
// temporary files of a killed game are cleared when the save is opened, and
// a save that cannot be written at all is told once while the progress stays
// in memory.

#include "frontend/sauvegarde.h"
#include "support_headless.h"
#include "support_player.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// A set makes comparisons independent of the order in which the folder is listed. Hidden entries
// are included, so a stray temporary file shows up under whatever name it has.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A save owned by the player in a folder of its own with the given mode.
std::string playerSave(const std::string& text, mode_t fileMode, mode_t folderMode)
{
    // The modes are set last: a folder already at 0555 would refuse the creation of gameSav to an
    // ordinary user.
    std::string folder = playerFolder();
    std::string path = folder + "/gameSav";
    writeFile(path, text);
    giveToPlayer(path);
    ::chmod(path.c_str(), fileMode);
    ::chmod(folder.c_str(), folderMode);
    return path;
}

// Folder mode 0555 rules out a temporary file beside the save, while file mode 0644 still lets its
// owner write, which leaves rewriting in place as the way to succeed.
TEST(SaveFallback, aFolderThatRefusesNewFilesGetsTheSaveRewrittenInPlace)
{
    // Longer and shorter than before: the old bytes never outlive the new end.
    struct inPlaceCase {
        // The first case grows from 8 to 12 bytes. The second shrinks from 15 to 8, so without a
        // cut at the new end "bob\n12\n" would stay behind.
        std::string before;
        std::function<void(sauvegarde&)> change;
        std::string after;
    } cases[] = {
        {"alice\n3\n", [](sauvegarde& s) { s.setLevel("alice", 12345); }, "alice\n12345\n"},
        {"alice\n3\nbob\n12\n", [](sauvegarde& s) { s.deleteProfile("bob"); }, "alice\n3\n"},
        {"", [](sauvegarde& s) { s.newProfile("eve"); }, "eve\n0\n"},
    };
    for (const inPlaceCase& c : cases) {
        std::string path = playerSave(c.before, 0644, 0555);
        std::string folder = path.substr(0, path.find_last_of('/'));
        // The conditions are folded into one bool for the outer EXPECT_TRUE, so a failure names
        // the case but not the condition that broke.
        EXPECT_TRUE(asPlayer([&] {
            sauvegarde save(path);
            c.change(save);
            return save.problem.empty() && save.writable();
        })) << c.after;
        EXPECT_EQ(bytesOf(path), c.after);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"gameSav"});
        removeTree(folder);
    }
}

// With the file at 0444 and its folder at 0555, both ways of writing are closed: in place and by
// replacement.
TEST(SaveFallback, aSaveThatCannotBeWrittenIsToldOnceAndKeptInMemory)
{
    const std::string old = "alice\n3\n";
    std::string path = playerSave(old, 0444, 0555);
    std::string folder = path.substr(0, path.find_last_of('/'));
    EXPECT_TRUE(asPlayer([&] {
        sauvegarde save(path);
        // Capture begins after the constructor, so the single message has to come from writable()
        // or a later change. One question and two failed changes must still give one line in
        // total.
        testing::internal::CaptureStderr();
        bool toldAtStart = !save.writable();
        save.setLevel("alice", 4);
        save.setLevel("alice", 5);
        std::string told = testing::internal::GetCapturedStderr();
        return toldAtStart && save.getLevel("alice") == 5 && save.problem == "Permission denied" &&
               countOf(told, "pellomir: cannot write the save '" + path + "': Permission denied") == 1 &&
               countOf(told, "\n") == 1;
    }));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"gameSav"});
    removeTree(folder);
}

TEST(SaveFallback, aMissingSaveInAFolderThatRefusesItIsToldAtStart)
{
    std::string folder = playerFolder();
    ::chmod(folder.c_str(), 0555);
    std::string path = folder + "/gameSav";
    EXPECT_TRUE(asPlayer([&] {
        sauvegarde save(path);
        testing::internal::CaptureStderr();
        // No profile has been changed yet, so asking is enough to discover that the save could not
        // be created.
        bool writable = save.writable();
        std::string told = testing::internal::GetCapturedStderr();
        return !writable && !save.problem.empty() && countOf(told, path) == 1;
    }));
    removeTree(folder);
}

// Mode 0200 allows writing but not reading, and the 0755 folder allows replacement. The system
// would let the write through, so the old bytes survive only if the save itself declines.
TEST(SaveFallback, aSaveThatCannotBeReadIsNeverWrittenOver)
{
    // Read as empty and written back, it would lose every profile in it.
    const std::string old = "alice\n3\nbob\n7\n";
    std::string path = playerSave(old, 0200, 0755);
    EXPECT_TRUE(asPlayer([&] {
        // Capture starts before the constructor here, so the message counts whether it is given on
        // opening or on the first change.
        testing::internal::CaptureStderr();
        sauvegarde save(path);
        save.newProfile("eve");
        std::string told = testing::internal::GetCapturedStderr();
        return save.existProfile("eve") && save.problem.find("cannot be read") != std::string::npos &&
               countOf(told, path) == 1;
    }));
    ::chmod(path.c_str(), 0644);
    // The mode had to be opened up first, since an ordinary user could not read the file back at
    // 0200.
    EXPECT_EQ(bytesOf(path), old);
    removeTree(path.substr(0, path.find_last_of('/')));
}

// This runs without asPlayer because the refusal depends on what the path is, not on permissions,
// and so holds for root as well.
TEST(SaveFallback, aSaveThatIsAFolderStaysAFolder)
{
    std::string folder = playerFolder();
    std::string path = folder + "/gameSav";
    ::mkdir(path.c_str(), 0755);
    testing::internal::CaptureStderr();
    sauvegarde save(path);
    save.newProfile("eve");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(save.items.size() == 1 && save.existProfile("eve"));
    EXPECT_EQ(save.problem, "it is a folder");
    EXPECT_NE(told.find(path), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"gameSav"});
    removeTree(folder);
}

TEST(SaveFallback, aFullDiskIsToldAndTheOldSaveStaysWhole)
{
    std::string folder = playerFolder();
    std::string path = folder + "/gameSav";
    const std::string old = "alice\n3\n";
    writeFile(path, old);
    // The file size limit and the ignored signal apply to the whole process, so they are set in a
    // child to keep them away from the other tests.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes past 16 bytes fail as they would on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::close(2); // the message itself is checked elsewhere
        // The old save is 8 bytes and the new one would be 111, so the write stops at the limit.
        // Written in place, it would already have damaged the old content.
        sauvegarde save(path);
        save.newProfile(std::string(100, 'x'));
        ::_exit(save.problem.empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child exits with 0 only when problem was set; death by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure must be known";
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"gameSav"});
    removeTree(folder);
}

TEST(SaveFallback, aSymbolicLinkIsWrittenThroughAndStaysALink)
{
    struct linkCase {
        const char* what;
        // A leading '@' stands for the test's own folder, whose path is not known until the loop
        // creates it. Other targets are relative to the folder holding the link.
        std::vector<std::pair<std::string, std::string>> links; // link name, its target
        std::string file;                                       // the file written
    } cases[] = {
        {"relative", {{"gameSav", "real/gameSav"}}, "real/gameSav"},
        {"to a missing file", {{"gameSav", "real/new"}}, "real/new"},
        {"a chain", {{"gameSav", "hop"}, {"hop", "real/gameSav"}}, "real/gameSav"},
        {"absolute", {{"gameSav", "@/real/gameSav"}}, "real/gameSav"},
    };
    for (const linkCase& c : cases) {
        std::string folder = playerFolder();
        ::mkdir((folder + "/real").c_str(), 0755);
        // This file exists in each case, so the link to real/new leaves two names in the folder,
        // and the others leave one.
        writeFile(folder + "/real/gameSav", "alice\n3\n");
        for (const auto& link : c.links) {
            std::string target = link.second[0] == '@' ? folder + link.second.substr(1) : link.second;
            ASSERT_EQ(::symlink(target.c_str(), (folder + "/" + link.first).c_str()), 0);
        }
        sauvegarde save(folder + "/gameSav");
        save.newProfile("bob");
        EXPECT_EQ(save.problem, "") << c.what;
        std::string expected = c.file == "real/new" ? "bob\n0\n" : "alice\n3\nbob\n0\n";
        EXPECT_EQ(bytesOf(folder + "/" + c.file), expected) << c.what;
        // Renaming a new file onto the link's own path would have turned it into a plain file.
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/gameSav")) << c.what;
        EXPECT_EQ(namesIn(folder + "/real").size(), c.file == "real/new" ? 2u : 1u) << c.what;
        removeTree(folder);
    }
}

TEST(SaveFallback, theTemporaryFilesOfAKilledGameAreRemovedAndNothingElse)
{
    std::string folder = playerFolder();
    // A temporary is the save's name, a dot and exactly six letters or digits. Zz9 is too short,
    // abcdefg too long, ab-12c has a dash, and gameSavX and language are other names. FOLDER fits
    // the pattern but is a directory, so it stays.
    for (const char* name : {"gameSav", "gameSav.Ab12Cd", "gameSav.000000", "gameSav.Zz9", "gameSav.abcdefg",
                             "gameSav.ab-12c", "gameSavX.Ab12Cd", "language.Q1w2E3", "notes"})
        writeFile(folder + "/" + name, "x\n1\n");
    ::mkdir((folder + "/gameSav.FOLDER").c_str(), 0755);
    // Opening is enough to clear them; no change is made to the save.
    sauvegarde opened(folder + "/gameSav");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"gameSav", "gameSav.Zz9", "gameSav.abcdefg", "gameSav.ab-12c",
                                                       "gameSavX.Ab12Cd", "language.Q1w2E3", "notes",
                                                       "gameSav.FOLDER"}));
    // Through a link, the temporaries lie beside the file it points to.
    ::mkdir((folder + "/real").c_str(), 0755);
    writeFile(folder + "/real/save", "x\n1\n");
    // The prefix to match comes from the target's name, save, and not from the link's name,
    // linked.
    writeFile(folder + "/real/save.Q1w2E3", "");
    ASSERT_EQ(::symlink("real/save", (folder + "/linked").c_str()), 0);
    sauvegarde linked(folder + "/linked");
    EXPECT_EQ(namesIn(folder + "/real"), std::set<std::string>{"save"});
    removeTree(folder);
}

} // namespace
