// pellomir-sim --shot: the command-line cases that need no display.

#include "support_headless.h"
#include "support_simTool.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(SimShot, RefusesBadShotsAndRunsWithoutADisplay)
{
    const char* bad[] = {"--shot 0:a.png", "--shot x:a.png", "--shot 3", "--shot 3:", "--shot -2:a.png"};
    for (const char* arguments : bad) {
        toolRun r = runSimTool(std::string(arguments) + " '" + fixture("render_all.lvl") + "'");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.errors.find("--shot needs FRAME:FILE.png"), std::string::npos) << r.errors;
    }
}

TEST(SimShot, ADisplayThatCannotBeOpenedIsAMessageNotACrash)
{
    // Screenshots draw on a real window: without a display, or with one that
    // does not answer, a clear message and status 2.
    const std::pair<const char*, const char*> cases[] = {
        {"env -u DISPLAY", "needs a display (DISPLAY is not set"},
        {"env DISPLAY=:4711", "needs a display (DISPLAY=:4711"},
        {"env DISPLAY=bogus", "needs a display (DISPLAY=bogus"},
    };
    for (const auto& c : cases) {
        toolRun r = runSimTool("--shot 1:/tmp/never.png '" + fixture("render_all.lvl") + "'", c.first);
        EXPECT_EQ(r.status, 2) << c.first;
        EXPECT_NE(r.errors.find(c.second), std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find("Failed to open X11 display"), std::string::npos) << r.errors;
    }
}

} // namespace
