// Every file the game and its tools read by name (a level, the level list, the
// save, the settings, a translation, an input script) may turn out to be a
// pipe, a folder or a device. Each is refused with a message naming it, and
// the reader goes on as for a missing file: opening a pipe must not wait for
// a writer, and a device must not be read without end.

#include "content/lang.h"
#include "content/levelCheck.h"
#include "content/niveau.h"
#include "frontend/sauvegarde.h"
#include "platform/playerSettings.h"
#include "shell/inputScript.h"
#include "shell/levelListLoader.h"
#include "support_headless.h"
#include "support_simTool.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct outcome {
    bool finished = false; // false: still reading when the wait ran out
    std::string said;      // what the reader told, standard error included
};

// Runs read in a child process, so that a reader that waits for good fails
// the test instead of stopping it. The wait is generous: a refusal takes no
// time, a reader that waits never ends.
outcome readInChild(const std::function<std::string()>& read)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], 2);
        std::string said = read();
        std::fflush(stderr);
        std::cerr.flush();
        std::size_t done = 0;
        while (done < said.size()) {
            ssize_t n = ::write(out[1], said.data() + done, said.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    outcome result;
    std::string text;
    for (;;) {
        pollfd waiting{out[0], POLLIN, 0};
        if (::poll(&waiting, 1, 30000) <= 0)
            break;
        char buffer[4096];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            result.finished = true;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    if (!result.finished)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.finished = result.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.said = text;
    return result;
}

struct specialFile {
    const char* kind; // as the messages name it
    std::string path;
};

// A pipe nobody writes to, a folder and a device that never ends. The pipe
// and the folder are made in the working folder, under name.
std::vector<specialFile> specialFiles(const std::string& name)
{
    const std::string pipe = name + ".pipe", folder = name + ".folder";
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
    return {{"a pipe", pipe}, {"a folder", folder}, {"a device", "/dev/zero"}};
}

struct reader {
    const char* what;
    // Reads the file and returns what it told (and "[read]" where it took
    // anything from the file).
    std::function<std::string(const std::string& path)> read;
};

TEST(SpecialFiles, EveryReaderRefusesThemWithAMessageNamingTheFile)
{
    useHeadlessScreen();
    gameFolderHere here{"lvl", "sav", "lang"};
    ASSERT_TRUE(here.entered());
    const reader readers[] = {
        {"level",
         [](const std::string& path) {
             testing::internal::CaptureStderr();
             level l;
             l.loadFromFile(path);
             std::string said = testing::internal::GetCapturedStderr();
             return said + (l.blocks.empty() && l.heroes.empty() ? "" : "[read]");
         }},
        {"level check",
         [](const std::string& path) {
             std::string text, reason;
             return readLevelText(path, text, reason) ? std::string("[read]") : path + ": " + reason;
         }},
        {"save",
         [](const std::string& path) {
             sauvegarde save(path);
             return path + ": " + save.problem + (save.keepFile ? "" : " (would be written over)") +
                    (save.items.empty() ? "" : "[read]");
         }},
        {"settings",
         [](const std::string& path) {
             std::ostringstream messages;
             playerSettings s = loadSettings(path, messages);
             return messages.str() + (s.fullscreen || s.musicVolume != 100 ? "[read]" : "");
         }},
        {"translation",
         [](const std::string& path) {
             std::string reason;
             return traductionLoad(path, &reason) ? std::string("[read]") : path + ": " + reason;
         }},
        {"input script",
         [](const std::string& path) {
             inputScript script;
             std::string error;
             return script.loadFromFile(path, error) ? std::string("[read]") : error;
         }},
    };
    for (const reader& r : readers) {
        for (const specialFile& f : specialFiles(std::string("sav/") + r.what)) {
            SCOPED_TRACE(std::string(r.what) + " that is " + f.kind);
            outcome o = readInChild([&] { return r.read(f.path); });
            ASSERT_TRUE(o.finished) << "the reader waited or did not end";
            EXPECT_EQ(o.said.find("[read]"), std::string::npos) << o.said;
            EXPECT_NE(o.said.find(f.path), std::string::npos) << o.said;
            // The settings file says "not a plain file" for all of them.
            if (std::string(r.what) != "settings") {
                EXPECT_NE(o.said.find(f.kind), std::string::npos) << o.said;
            } else {
                EXPECT_NE(o.said.find("not a plain file"), std::string::npos) << o.said;
            }
        }
    }
}

TEST(SpecialFiles, ALevelListThatIsNoFilePlaysNoLevel)
{
    for (const char* kind : {"a pipe", "a folder", "a device"}) {
        SCOPED_TRACE(kind);
        gameFolderHere here{"lvl"};
        ASSERT_TRUE(here.entered());
        std::string k = kind;
        if (k == "a pipe") {
            ASSERT_EQ(::mkfifo("lvl/LevelList", 0600), 0);
        } else if (k == "a folder") {
            ASSERT_EQ(::mkdir("lvl/LevelList", 0700), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", "lvl/LevelList"), 0);
        }
        outcome o = readInChild([] {
            testing::internal::CaptureStderr();
            std::vector<std::string> levels = levelListLoader();
            return testing::internal::GetCapturedStderr() + (levels.empty() ? "" : "[read]");
        });
        ASSERT_TRUE(o.finished) << "the list was waited for";
        EXPECT_EQ(o.said, "Level list lvl/LevelList: it is " + k + "; no level is played\n");
    }
}

TEST(SpecialFiles, TheToolsRefuseThemAndExitWithTwo)
{
    gameFolderHere here{"scratch"};
    ASSERT_TRUE(here.entered());
    char folder[4096];
    ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
    const std::string script = writeTempFile("5\n", "script");
    const std::string level = fixture("walk.lvl");
    for (const specialFile& f : specialFiles("scratch/given")) {
        SCOPED_TRACE(f.kind);
        const std::string path = f.path[0] == '/' ? f.path : std::string(folder) + "/" + f.path;
        // timeout ends a tool that waits (status 124).
        struct toolCase {
            const char* program;
            std::string arguments;
        } cases[] = {
            {"pellomir-sim", "--frames 40 '" + path + "'"},
            {"pellomir-sim", "--input '" + path + "' '" + level + "'"},
            {"pellomir-check", "'" + path + "'"},
        };
        for (const toolCase& c : cases) {
            SCOPED_TRACE(c.program + (" " + c.arguments));
            toolRun run = runGameTool(c.program, c.arguments, "timeout 60");
            EXPECT_EQ(run.status, 2) << run.errors;
            EXPECT_NE((run.output + run.errors).find(path), std::string::npos) << run.output << run.errors;
            EXPECT_NE((run.output + run.errors).find(f.kind), std::string::npos) << run.output << run.errors;
        }
    }
}

} // namespace
