/*
 * Feeds level text to the level class, from fixture files, temporary files or strings, and
 * compares the objects it builds. Each line is split into words, the first word picks the kind of
 * object and the rest are read as numbers, so the tests cover keywords, number reading, limits and
 * refusals in turn. The Loader tests build whole levels under the headless screen. The LevelFile
 * tests at the end call the parsing helpers alone and need no screen. Results are read straight
 * from the level's public lists, in the order the lines stood in the text.
 */
#include "content/levelFile.h"

#include "content/niveau.h"
#include "geometry/numeric.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

class Loader : public ::testing::Test {
protected:
    // Runs before each test body, so the screen is in place before a level is constructed.
    void SetUp() override { useHeadlessScreen(); }
};

TEST_F(Loader, EveryKeywordBuildsItsObject)
{
    level l;
    l.loadFromFile(fixture("every_keyword"));

    // "b", "nd" and the solid square of the arrow launcher, in file order.
    ASSERT_EQ(l.blocks.size(), 3u);
    // The order is x1, x2, y1, y2, and a block's far edges are its last pixels: 0 to 639 is 640
    // wide, which gives the 20 tiles of 32 checked below.
    EXPECT_TRUE(l.blocks[0].rect == rectangle(0, 639, 448, 479));
    EXPECT_TRUE(l.blocks[0].visible);
    EXPECT_TRUE(l.blocks[0].tiled);
    EXPECT_EQ(l.blocks[0].tilesX, 20);
    EXPECT_EQ(l.blocks[0].tilesY, 1);
    EXPECT_FALSE(l.blocks[1].visible);
    EXPECT_TRUE(l.blocks[1].rect == rectangle(500, 531, 0, 479));
    EXPECT_FALSE(l.blocks[2].visible);
    // The launcher stands at 100.7, 50.2. Its square starts at the truncated 100, 50 and ends 31
    // pixels further, while the launcher itself keeps the fractions, as checked below.
    EXPECT_TRUE(l.blocks[2].rect == rectangle(100, 131, 50, 81)) << "launcher square truncated";

    // Sizes are asserted before an element is read: ASSERT_EQ leaves the test at once, where
    // EXPECT_EQ would go on and index an empty list.
    ASSERT_EQ(l.heroes.size(), 1u);
    EXPECT_EQ(l.heroCount, 1);
    EXPECT_EQ(l.heroes[0].x, 64.f);
    EXPECT_EQ(l.heroes[0].life, 7);
    EXPECT_TRUE(l.heroes[0].facingLeft);

    ASSERT_EQ(l.invisibleBlocks.size(), 1u);
    EXPECT_TRUE(l.invisibleBlocks[0].rect == rectangle(100, 139, 200, 231));
    ASSERT_EQ(l.fallingBlocks.size(), 1u);
    EXPECT_TRUE(l.fallingBlocks[0].rect == rectangle(200, 231, 300, 331));
    ASSERT_EQ(l.movableBlocks.size(), 1u);
    EXPECT_TRUE(l.movableBlocks[0].rect == rectangle(250, 281, 300, 331));
    ASSERT_EQ(l.movingBlocks.size(), 1u);
    EXPECT_EQ(l.movingBlocks[0].vx, 2.5f);
    EXPECT_EQ(l.movingBlocks[0].vy, -1.f);
    EXPECT_TRUE(l.movingBlocks[0].tiled);
    EXPECT_EQ(l.movingBlocks[0].tilesX, 2);
    EXPECT_TRUE(l.movingBlocks[0].rect == rectangle(300, 363, 100, 131));

    EXPECT_TRUE(l.finish.rect == rectangle(600, 632, 400, 448)) << "exit zone has no - 1";
    EXPECT_EQ(l.viewMinX, 0);
    EXPECT_EQ(l.viewMinY, 0);
    EXPECT_EQ(l.viewMaxX, 1280);
    EXPECT_EQ(l.viewMaxY, 960);
    // The camera's limits of 1280 by 960 bound where it may go; what it shows stays 640 by 480.
    EXPECT_EQ(l.view.getSize(), sf::Vector2f(640, 480));

    ASSERT_EQ(l.laserTurrets.size(), 1u);
    const laserTurret& t = l.laserTurrets[0];
    EXPECT_EQ(t.x, 50);
    EXPECT_EQ(t.angle, 45);
    EXPECT_EQ(t.baseAngle, 45);
    EXPECT_EQ(t.supportX, 70);
    EXPECT_EQ(t.mode, 2);
    EXPECT_EQ(t.speed, 3);
    // SFML turns clockwise and reports a rotation from 0 up to 360, so -45 reads back as 315.
    EXPECT_EQ(t.sprite.getRotation(), 315.f) << "counter-clockwise 45 is clockwise 315";

    ASSERT_EQ(l.glasses.size(), 1u);
    EXPECT_EQ(l.glasses[0].sizeX, 31.f);
    ASSERT_EQ(l.teleporters.size(), 1u);
    EXPECT_TRUE(l.teleporters[0].rect == rectangle(10, 39, 20, 59));
    EXPECT_EQ(l.teleporters[0].dy, -50);
    // The teleporter line in the fixture switches this off.
    EXPECT_FALSE(l.smoothCamera);

    ASSERT_EQ(l.electricities.size(), 1u);
    EXPECT_EQ(l.electricities[0].dutyRatio, 0.5f);
    EXPECT_EQ(l.electricities[0].period, 60);
    EXPECT_EQ(l.electricities[0].phase, 7);
    EXPECT_FALSE(l.electricities[0].soundOn);

    ASSERT_EQ(l.cloneurs.size(), 1u);
    EXPECT_EQ(l.cloneurs[0].cloneX, 300);
    EXPECT_TRUE(l.cloneurs[0].active);
    ASSERT_EQ(l.decorsBack.size(), 1u);
    ASSERT_EQ(l.decorsFront.size(), 1u);
    ASSERT_EQ(l.staticMiroirs.size(), 1u);
    EXPECT_EQ(l.staticMiroirs[0].angle, 45);
    ASSERT_EQ(l.creepers.size(), 1u);
    EXPECT_EQ(l.creepers[0].vx, -2.f);

    ASSERT_EQ(l.arrowLaunchers.size(), 1u);
    EXPECT_EQ(l.arrowLaunchers[0].x, 100.7f);
    EXPECT_EQ(l.arrowLaunchers[0].y, 50.2f);
    EXPECT_EQ(l.arrowLaunchers[0].angle, 45.f);

    ASSERT_EQ(l.arrowLauncherDetectors.size(), 1u);
    const arrowLauncherDetector& a = l.arrowLauncherDetectors[0];
    EXPECT_TRUE(a.rect == rectangle(10, 40, 20, 60));
    EXPECT_EQ(a.mode, 2);
    EXPECT_EQ(a.launcherIndex, 0);

    EXPECT_EQ(l.pincettes.size(), 1u);
    ASSERT_EQ(l.textpopups.size(), 1u);
    EXPECT_EQ(l.textpopups.front().pageCount, 2);
    ASSERT_EQ(l.specials.size(), 1u);
    EXPECT_EQ(l.specials.front().type, 4);
    EXPECT_EQ(l.specials.front().values, (std::vector<int>{0, 0, 60}));

    ASSERT_EQ(l.detectors.size(), 1u);
    EXPECT_TRUE(l.detectors[0].rect == rectangle(10, 40, 20, 60));
    ASSERT_EQ(l.pics.size(), 1u);
    EXPECT_EQ(l.pics[0].angle, 90);
    EXPECT_EQ(l.pics[0].threshold, 1);
    EXPECT_EQ(l.pics[0].mode, 2);
    EXPECT_EQ(l.pics[0].detectorIds, (std::vector<int>{0, 3, 5}));

    ASSERT_EQ(l.accelerateurs.size(), 1u);
    const accelerateur& acc = l.accelerateurs.front();
    EXPECT_TRUE(acc.rect == rectangle(10, 40, 20, 60));
    EXPECT_EQ(acc.ax, 1.f);
    EXPECT_EQ(acc.ay, -2.f);
    EXPECT_EQ(acc.factor, 0.5f);

    ASSERT_EQ(l.boutons.size(), 1u);
    EXPECT_TRUE(l.boutons.front().rect == rectangle(96, 104, 46, 54));
    EXPECT_EQ(l.boutons.front().positions, 4);

    // The camera starts on the first hero, here at x 64.
    EXPECT_EQ(l.cameraX, 64);
    EXPECT_EQ(l.cameraY, 96);
    EXPECT_FALSE(l.finished || l.restart || l.quit);
}

TEST_F(Loader, LastExitAndCameraLinesWin)
{
    level l;
    // The later line replaces the whole earlier one. The exit runs from 5 to 5 + 7 = 12 and from 6
    // to 6 + 8 = 14, with no pixel taken off as a block would have.
    l.loadFromText("e 0 0 10 10\nv 0 0 100 100\ne 5 6 7 8\nv 1 2 3 4\n");
    EXPECT_TRUE(l.finish.rect == rectangle(5, 12, 6, 14));
    EXPECT_EQ(l.viewMinX, 1);
    EXPECT_EQ(l.viewMinY, 2);
    EXPECT_EQ(l.viewMaxX, 3);
    EXPECT_EQ(l.viewMaxY, 4);
}

TEST_F(Loader, TeleporterAnywhereTurnsCameraEasingOff)
{
    level before, after;
    // The teleporter comes before the hero here and last in the other level, so the setting must
    // not depend on the order of lines.
    before.loadFromText("t 0 0 1 1 0 0\nh 10 10\n");
    after.loadFromText("h 10 10\nb 0 0 32 32\nt 0 0 1 1 0 0\n");
    EXPECT_FALSE(before.smoothCamera);
    EXPECT_FALSE(after.smoothCamera);
    level none;
    none.loadFromText("h 10 10\n");
    EXPECT_TRUE(none.smoothCamera);
}

TEST_F(Loader, BlanksTabsAndWindowsLineEnds)
{
    level l;
    l.loadFromFile(fixture("windows_line_ends"));
    ASSERT_EQ(l.blocks.size(), 1u);
    ASSERT_EQ(l.heroes.size(), 1u);
    EXPECT_EQ(l.heroes[0].x, 64.5f);
    EXPECT_EQ(l.heroes[0].y, 96.f);
    EXPECT_TRUE(l.finish.rect == rectangle(1, 4, 2, 6));
    // The hero keeps 64.5 while the camera, a whole number, starts at 64.
    EXPECT_EQ(l.cameraX, 64) << "camera truncated toward zero";
}

TEST_F(Loader, FinalLineWithoutLineFeed)
{
    level l;
    l.loadFromText("b 0 0 32 32\nh 1 2");
    EXPECT_EQ(l.heroes.size(), 1u);
}

TEST_F(Loader, SpikeDetectorIndices)
{
    level l;
    // The first five numbers describe the spikes and any further ones are detector ids, so a line
    // with exactly five has an empty list.
    l.loadFromText("pic 1 2 3 4 5\npic 1 2 3 4 5 9\npic 1 2 3 4 5 9 8 7 6\n");
    ASSERT_EQ(l.pics.size(), 3u);
    EXPECT_TRUE(l.pics[0].detectorIds.empty());
    EXPECT_EQ(l.pics[1].detectorIds, (std::vector<int>{9}));
    EXPECT_EQ(l.pics[2].detectorIds, (std::vector<int>{9, 8, 7, 6}));
}

TEST_F(Loader, NumbersReadFromTheStartOfTheirToken)
{
    level l;
    // Integer fields stop at the first character that does not fit: 12.7 gives 12 and 3x gives 3.
    // The hero's fields are floats and take the exponent, so 1.5e1 gives 15.
    l.loadFromText("b 12.7 3x 32 32\nh 1.5e1 -2.25\n");
    ASSERT_EQ(l.blocks.size(), 1u);
    EXPECT_EQ(l.blocks[0].rect.x1, 12.f) << "an integer stops at the dot";
    EXPECT_EQ(l.blocks[0].rect.y1, 3.f);
    ASSERT_EQ(l.heroes.size(), 1u);
    EXPECT_EQ(l.heroes[0].x, 15.f);
    EXPECT_EQ(l.heroes[0].y, -2.25f);
}

// Missing or unreadable numbers count as 0; the line still builds its object.
TEST_F(Loader, MissingAndUnreadableNumbersReadAsZero)
{
    level l;
    l.loadFromText("b\nh abc\nmm 1 2\nl\nelec 1\naccelerateur\nv 5\n");
    ASSERT_EQ(l.blocks.size(), 1u);
    // With every number 0 the far edge is 0 + 0 - 1 = -1.
    EXPECT_TRUE(l.blocks[0].rect == rectangle(0, -1, 0, -1));
    ASSERT_EQ(l.heroes.size(), 1u);
    EXPECT_EQ(l.heroes[0].x, 0.f);
    ASSERT_EQ(l.movingBlocks.size(), 1u);
    // Numbers that are present still count: only those after the 2 are missing and read as 0.
    EXPECT_EQ(l.movingBlocks[0].x, 1.f);
    EXPECT_EQ(l.movingBlocks[0].vx, 0.f);
    EXPECT_EQ(l.laserTurrets.size(), 1u);
    EXPECT_EQ(l.electricities.size(), 1u);
    EXPECT_EQ(l.electricities[0].period, 0);
    EXPECT_EQ(l.accelerateurs.size(), 1u);
    EXPECT_EQ(l.viewMinX, 5);
    EXPECT_EQ(l.viewMaxY, 0);
}

TEST_F(Loader, KeywordsAreExactAndCaseSensitive)
{
    level l;
    // Nothing treats # as a comment sign; it is simply no keyword, so the rest of its line is
    // skipped. Empty and blank lines have no first word at all.
    l.loadFromText("B 0 0 32 32\nbb 0 0 32 32\nH 1 1\n# b 0 0 32 32\n\n   \n");
    EXPECT_TRUE(l.blocks.empty());
    EXPECT_TRUE(l.heroes.empty());
}

TEST_F(Loader, MissingFileGivesAnEmptyLevel)
{
    // Capturing starts before the load, or the message would go to the real stderr and the
    // comparison would see nothing.
    testing::internal::CaptureStderr();
    level l;
    l.loadFromFile("/nonexistent/lvl/nothing");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Impossible d'ouvrir le fichier ! /nonexistent/lvl/nothing\n");
    EXPECT_TRUE(l.heroes.empty());
    // A level that could not be read keeps the values it was constructed with.
    EXPECT_EQ(l.cameraX, 0);
    EXPECT_TRUE(l.finish.rect == rectangle(0, 0, 0, 0));
}

TEST_F(Loader, HostileInputLoadsWithoutHarm)
{
    std::string text;
    text += "b 0 0 100000000 100000000\n";
    text += "b 99999999999999 -99999999999999 2147483647 2147483647\n";
    // This line adds a block too, the launcher's solid square, which is the third one counted
    // below.
    text += "arrowLauncher 1e30 -1e30 1e999\n";
    // 1e39 is beyond the largest float, about 3.4e38. The hero is still built, and the camera that
    // follows from it must clamp.
    text += "h 1e39 nan\n";
    // Trailing blanks add no ids; the 20000 spaces only make the line long.
    text += "pic 1 2 3 4 5" + std::string(20000, ' ') + "\n";
    std::string many = "pic 0 0 0 0 0";
    for (int i = 0; i < 5000; ++i)
        many += " " + std::to_string(i);
    text += many + "\n";
    text += std::string(100000, 'x') + "\n";
    // The length is passed because a string built from the pointer alone would end at the zero
    // byte and leave a plain "b", which is a keyword. The - 1 drops the literal's own terminator.
    const char gluedToBinary[] = "b\0\x01\xff 1 2 3";
    text += std::string(gluedToBinary, sizeof gluedToBinary - 1) + "\n";
    level l;
    l.loadFromText(text);
    ASSERT_EQ(l.blocks.size(), 3u) << "a keyword glued to binary bytes is no keyword";
    // 100000000 / 32 = 3125000. The count is only stored at load time, with no object made for
    // each tile.
    EXPECT_EQ(l.blocks[0].tilesX, 3125000);
    EXPECT_EQ(l.blocks[2].rect.x1, float(INT_MAX)) << "the launcher square clamps its place";
    ASSERT_EQ(l.heroes.size(), 1u);
    EXPECT_EQ(l.cameraX, INT_MAX);
    EXPECT_EQ(l.heroes[0].y, 0.f);
    ASSERT_EQ(l.pics.size(), 2u);
    EXPECT_EQ(l.pics[1].detectorIds.size(), 5000u);
    EXPECT_EQ(l.blocks[1].rect.x1, float(INT_MAX)) << "out-of-range integers read as the limit";
}

TEST_F(Loader, AFileOrLineOverItsLimitIsRefusedWithAMessage)
{
    // The first ten characters and the filler make a line of exactly 1048576 characters without
    // its line feed. The filler is a surplus word and is ignored; the hero on the next line shows
    // that reading goes on.
    const std::string justUnder = "b 1 2 3 4 " + std::string((1u << 20) - 10, 'x') + "\nh 5 6\n";
    std::string tooManyLines;
    // Ten bytes a line, so this ends at 4194310, six bytes over 4 MiB.
    while (tooManyLines.size() <= (4u << 20))
        tooManyLines += "b 1 2 3 4\n";
    // /dev/zero has no end, so it has to be refused for what it is rather than by reading it to a
    // limit. In the case of the long line, a good hero line stands before it.
    struct limitCase {
        const char* what;
        std::string path;
        std::string message; // after the path; empty: loaded
    } cases[] = {
        {"a device that never ends", "/dev/zero", ": it is a device; not loaded\n"},
        {"a line just under 1 MiB", writeTempFile(justUnder), ""},
        {"a line over 1 MiB", writeTempFile("h 5 6\nb 1 2 3 4 " + std::string(1u << 20, 'x') + "\n"),
         ": line 2 is longer than 1 MiB, level not loaded\n"},
        {"a file over 4 MiB", writeTempFile(tooManyLines), ": larger than 4 MiB, not loaded\n"},
    };
    for (const limitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each capture is ended by the matching Get call below before the next case starts
        // another.
        testing::internal::CaptureStderr();
        level l;
        l.loadFromFile(c.path);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.message.empty()) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(l.blocks.size(), 1u);
            EXPECT_EQ(l.heroes.size(), 1u);
        } else {
            EXPECT_EQ(err, "Level " + c.path + c.message);
            EXPECT_TRUE(l.blocks.empty());
            EXPECT_TRUE(l.heroes.empty()) << "played as an empty level";
        }
    }
}

TEST(LevelFile, SplitString)
{
    // No text and nothing but whitespace both give no words, so a caller must check for an empty
    // result before taking the first word.
    EXPECT_TRUE(splitString("").empty());
    EXPECT_TRUE(splitString(" \t\r\n\v\f").empty());
    // Runs of blanks count as one separator, and a carriage return is one too, which is how
    // Windows line ends disappear.
    EXPECT_EQ(splitString("  a\tbb  c\r"), (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_EQ(splitString("x"), (std::vector<std::string>{"x"}));
}

TEST(LevelFile, IntegersReadAsTheStreamReadsThem)
{
    // Plain digits take a short way; every token must read as the stream
    // reads it, at the edges of that way and far from it.
    std::vector<std::string> tokens = {"0", "-0", "7", "-7", "007", "-007", "123456789", "-123456789",
                                       "999999999", "-999999999", "1234567890", "-1234567890", "2147483647",
                                       "2147483648", "-2147483648", "-2147483649", "99999999999999", "+5", "-",
                                       "--5", "5-", "12abc", "1e5", "0x1f", "1.5", "-.5", "", "\xd9\xa3", "+"};
    // The seed is fixed and the standard lays down what mt19937 produces, so a failing token comes
    // up again on every run and platform.
    std::mt19937 random(1);
    const std::string alphabet = "0123456789-+.e x";
    for (int n = 0; n < 20000; ++n) {
        std::string token;
        // Lengths run from 1 to 12, on both sides of the nine and ten digits where int ends. Three
        // picks in four are plain digits and the fourth is any of the 16 characters, so long
        // numbers are common and broken ones still occur.
        for (int length = int(random() % 12) + 1; length > 0; --length)
            token += random() % 4 ? alphabet[random() % 10] : alphabet[random() % alphabet.size()];
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        int streamed = 0;
        from_string(streamed, token, std::dec);
        // The token is handed over as a line of one word, so it is field 0 and is not split, even
        // where it holds a space.
        EXPECT_EQ(intField({token}, 0), streamed) << "'" << token << "'";
    }
}

TEST(LevelFile, TruncToIntClamps)
{
    // Truncation goes toward zero, so -2.9 gives -2 and not -3. Converting a double outside int's
    // range, or NaN, is undefined in C++, so these values need an answer of their own: the nearer
    // limit, or 0 for NaN.
    EXPECT_EQ(truncToInt(100.7), 100);
    EXPECT_EQ(truncToInt(-2.9), -2);
    EXPECT_EQ(truncToInt(1e30), INT_MAX);
    EXPECT_EQ(truncToInt(-1e30), INT_MIN);
    EXPECT_EQ(truncToInt(std::nan("")), 0);
}

} // namespace
