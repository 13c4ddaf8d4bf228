// pellomir-sim --shot under a display: the frames asked for are saved as the
// window showed them.

#include "support_headless.h"
#include "support_simTool.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(SimShot, SavesEveryFrameAskedFor)
{
    std::string first = writeTempFile("", "shot") + ".png", later = writeTempFile("", "shot") + ".png";
    toolRun r = runSimTool("--shot 1:'" + first + "' --shot 40:'" + later + "' '" + fixture("render_all.lvl") + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    // The run went on to the last frame asked for.
    EXPECT_EQ(r.output.rfind("{\"frame\":40,", 0), 0u) << r.output.substr(0, 80);
    sf::Image a, b;
    ASSERT_TRUE(a.loadFromFile(first));
    ASSERT_TRUE(b.loadFromFile(later));
    EXPECT_EQ(a.getSize(), sf::Vector2u(640, 480));
    // The hearts of the hero under control sit along the bottom left.
    EXPECT_NE(a.getPixel(20, 466), a.getPixel(20, 440));
    // Things moved between the two frames (the platform, the tweezers).
    int differing = 0;
    for (unsigned y = 0; y < 480; y += 4)
        for (unsigned x = 0; x < 640; x += 4)
            differing += a.getPixel(x, y) != b.getPixel(x, y);
    EXPECT_GT(differing, 100);
}

TEST(SimShot, PlaysExactlyAsTheHeadlessRun)
{
    // Keys held from the first frame: the real window's own start-up events
    // (a focus loss among them) must not drop them.
    std::string script = writeTempFile("12 Right\n6 Right Up\n20 Left\n", "script");
    std::string level = "'" + fixture("render_all.lvl") + "'";
    toolRun headless = runSimTool("--trace --input '" + script + "' " + level);
    toolRun real = runSimTool("--trace --input '" + script + "' --shot 38:'" + writeTempFile("", "shot") +
                              ".png' " + level);
    EXPECT_EQ(real.status, 0) << real.errors;
    ASSERT_FALSE(headless.output.empty());
    EXPECT_EQ(real.output, headless.output);
}

TEST(SimWindow, PlaysAsTheHeadlessRunAndCountsTheCalls)
{
    std::string script = writeTempFile("12 Right\n6 Right Up\n", "script");
    std::string level = "'" + fixture("render_all.lvl") + "'";
    std::string csv = writeTempFile("", "timing");
    toolRun headless = runSimTool("--trace --input '" + script + "' " + level);
    toolRun real = runSimTool("--trace --window --timing '" + csv + "' --input '" + script + "' " + level);
    EXPECT_EQ(real.status, 0) << real.errors;
    ASSERT_FALSE(headless.output.empty());
    EXPECT_EQ(real.output, headless.output);
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    int frames = 0;
    while (std::getline(in, line)) {
        ++frames;
        // requests, draw calls, state runs: every frame draws, and no run
        // holds fewer than one call.
        std::vector<long> columns;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            columns.push_back(std::stol(line.substr(start, comma - start)));
        columns.push_back(std::stol(line.substr(start)));
        ASSERT_EQ(columns.size(), 8u) << line;
        EXPECT_GT(columns[5], 0) << line;
        EXPECT_GT(columns[6], 0) << line;
    }
    EXPECT_EQ(frames, 18);
}

TEST(SimShot, ReportsShotsAfterTheLevelEnded)
{
    // The hero stands in the exit: the level ends in frame 1.
    std::string level = writeTempFile("v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 60 400 40 48\n");
    std::string file = writeTempFile("", "shot") + ".png";
    toolRun r = runSimTool("--shot 5:'" + file + "' '" + level + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("ended before frame 5"), std::string::npos) << r.errors;
}

TEST(SimShot, NoFontIsSaidOnceAndTheRunGoesOn)
{
    std::string config = writeTempFile("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", "fonts.conf");
    std::string file = writeTempFile("", "shot") + ".png";
    toolRun r = runSimTool("--shot 2:'" + file + "' '" + fixture("render_all.lvl") + "'",
                           "env FONTCONFIG_FILE='" + config + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    const std::string message =
        "No font found: the game's texts are not shown (install the package fonts-liberation2)\n";
    std::size_t at = r.errors.find(message);
    ASSERT_NE(at, std::string::npos) << r.errors;
    EXPECT_EQ(r.errors.find(message, at + 1), std::string::npos) << "said once";
}

} // namespace
