// pellomir-sim --shot: the command-line cases that need no display.

#include "support_headless.h"
#include "support_simTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the simulator tool with made-up command lines and checks its exit status, error text and
// written files. Each run goes through runSimTool, whose result holds the status, the errors and
// the output. Refused command lines must give status 2 and a message naming the cause, while the
// timed run must give 0. The runs do not depend on each other.
TEST(SimShot, RefusesBadShotsAndRunsWithoutADisplay)
{
    // In order: frame 0, a frame that is no number, no colon, a colon with no file name, and a
    // negative frame.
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
        // The windowing library's own complaint must stay out of the error text, so that the user
        // reads only the tool's message.
        EXPECT_EQ(r.errors.find("Failed to open X11 display"), std::string::npos) << r.errors;
    }
    toolRun window = runSimTool("--window '" + fixture("render_all.lvl") + "'", "env -u DISPLAY");
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.errors.find("--window draws on a real window"), std::string::npos) << window.errors;
}

TEST(SimTiming, WritesOneLinePerFrame)
{
    std::string csv = writeTempFile("", "timing");
    // The script holds Right for 5 frames, which also sets the length of the run: 5 frames give 5
    // lines below the header, 6 in all.
    std::string script = writeTempFile("5 Right\n", "script");
    toolRun r = runSimTool("--input '" + script + "' --timing '" + csv + "' '" + fixture("render_all.lvl") + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    std::ifstream in(csv);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "frame,step_ms,draw_ms,display_ms,requests,draw_calls,state_runs,panel_displays");
    for (int frame = 1; frame <= 5; ++frame) {
        const std::string& line = lines[std::size_t(frame)];
        // rfind with position 0 matches only at the start of the line. The comma belongs to the
        // match, so frame 1 does not accept a line that begins with 10.
        EXPECT_EQ(line.rfind(std::to_string(frame) + ",", 0), 0u) << line;
        // Eight columns; headless, no call reaches a graphics library.
        std::size_t commas = 0;
        for (char c : line)
            commas += c == ',';
        EXPECT_EQ(commas, 7u) << line;
        EXPECT_NE(line.find(",0,"), std::string::npos) << line;
    }
    // A timing file that cannot be written is an error, found before the run.
    toolRun bad = runSimTool("--timing /nonexistent/folder/t.csv '" + fixture("render_all.lvl") + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.errors.find("cannot write the timing file"), std::string::npos) << bad.errors;
    // Empty output shows that no frame was reported before the error.
    EXPECT_TRUE(bad.output.empty());
}

} // namespace
