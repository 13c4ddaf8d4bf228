// Where pellomir --level FILE --record SCRIPT may write: never over the level
// or a file that is not a recording, and an unwritable path is told before
// anything is played.

#include "shell/recordTarget.h"
#include "support_headless.h"
#include "support_simTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

TEST(RecordTarget, RefusesToReplaceAnythingButARecording)
{
    const std::string level = writeTempFile("h 64 418\ne 0 0 16 16\n", "level");
    const std::string folder = writeTempFile("", "folder") + ".d";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    const std::string link = folder + "/link";
    ASSERT_EQ(::symlink(level.c_str(), link.c_str()), 0);
    const std::string notes = writeTempFile("my notes\n", "notes");
    const std::string earlier = writeTempFile("# recorded with pellomir --level lvl/X --record\n12 Right\n", "earlier");
    const std::string empty = writeTempFile("", "empty");
    const struct {
        std::string path, reason; // reason "": accepted
    } cases[] = {
        {level, "it is the level itself"},
        {link, "it is the level itself"},
        {folder + "/../" + folder.substr(folder.rfind('/') + 1) + "/link", "it is the level itself"},
        {notes, "the file exists and is not a recording (remove it or choose another name)"},
        {folder, "it is not a plain file"},
        {"/nonexistent/folder/script", "No such file or directory"},
        {earlier, ""},
        {empty, ""},
        {folder + "/new", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        bool accepted = prepareRecordTarget(level, c.path, error);
        EXPECT_EQ(accepted, c.reason.empty()) << c.path << ": " << error;
        if (!c.reason.empty()) {
            EXPECT_EQ(error, "cannot record to '" + c.path + "': " + c.reason);
        }
    }
    // Nothing was replaced, and the new path now exists for the recording.
    EXPECT_EQ(bytesOf(level), "h 64 418\ne 0 0 16 16\n");
    EXPECT_EQ(bytesOf(notes), "my notes\n");
    EXPECT_EQ(bytesOf(earlier), "# recorded with pellomir --level lvl/X --record\n12 Right\n");
    EXPECT_EQ(::access((folder + "/new").c_str(), W_OK), 0);
}

// The game refuses before it needs a display, and leaves the level alone.
TEST(GameProgram, ARecordingNeverReplacesTheLevel)
{
    const std::string text = "v 0 0 640 480\nb 0 448 640 32\nh 64 300\ne 40 400 80 48\n";
    const std::string level = writeTempFile(text, "level");
    toolRun run = runGameTool("pellomir", "--level '" + level + "' --record '" + level + "'", "env -u DISPLAY");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "pellomir: cannot record to '" + level + "': it is the level itself\n");
    EXPECT_EQ(bytesOf(level), text);
    run = runGameTool("pellomir", "--level '" + level + "' --record /nonexistent/folder/script", "env -u DISPLAY");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "pellomir: cannot record to '/nonexistent/folder/script': No such file or directory\n");
}

} // namespace
