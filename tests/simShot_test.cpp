// pellomir-sim --shot: the command-line cases that need no display.

#include "support_headless.h"
#include "support_simTool.h"

#include <gtest/gtest.h>

namespace {

TEST(SimShot, RefusesBadShotsAndRunsWithoutADisplay)
{
    const char* bad[] = {"--shot 0:a.png", "--shot x:a.png", "--shot 3", "--shot 3:", "--shot -2:a.png"};
    for (const char* arguments : bad) {
        toolRun r = runSimTool(std::string(arguments) + " '" + fixture("render_all.lvl") + "'");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.errors.find("--shot needs FRAME:FILE.png"), std::string::npos) << r.errors;
    }
    // Screenshots draw on a real window: without a display, a clear message
    // instead of a crash.
    toolRun r = runSimTool("--shot 1:/tmp/never.png '" + fixture("render_all.lvl") + "'", "env -u DISPLAY");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("needs a display"), std::string::npos) << r.errors;
}

} // namespace
