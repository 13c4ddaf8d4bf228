/*
 * Writes exact bytes to lvl/LevelList and compares the paths that levelListLoader() returns. The
 * loader takes no path and reads from the working directory, so a gameFolderHere must be alive
 * while it runs. Most cases go through loadList(); the oversized list is written by hand because
 * its message on stderr is compared too.
 */
#include "shell/levelListLoader.h"

#include "support_headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

// Runs the loader in a scratch folder holding lvl/LevelList with these bytes
// (or no list at all).
std::vector<std::string> loadList(const char* bytes, std::size_t size, bool present = true)
{
    gameFolderHere here{"lvl"};
    // A marker entry fails the callers that expect an empty list as well.
    if (!here.entered())
        return {"no scratch folder"};
    // The stream is a temporary: it is flushed and closed when this statement ends, before the
    // loader opens the file.
    if (present)
        std::ofstream("lvl/LevelList", std::ios::binary).write(bytes, std::streamsize(size));
    return levelListLoader();
}

struct listCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
};

TEST(LevelList, LinesAreTakenByteForByteButTheirCarriageReturn)
{
    // An empty file gives no entry, while a lone line feed ends one empty line and gives "lvl/".
    const listCase cases[] = {
        {"plain", "Level1\nLevel2\n", {"lvl/Level1", "lvl/Level2"}},
        {"no final line feed", "Level1\nLevel2", {"lvl/Level1", "lvl/Level2"}},
        {"empty line kept", "Level1\n\nLevel2\n", {"lvl/Level1", "lvl/", "lvl/Level2"}},
        {"blanks kept", " Level1 \n", {"lvl/ Level1 "}},
        {"windows line ends", "Level1\r\nLevel2\r\n", {"lvl/Level1", "lvl/Level2"}},
        {"only the last carriage return dropped", "Level1\r\r\n\rLevel2\r", {"lvl/Level1\r", "lvl/\rLevel2"}},
        {"a lone carriage return", "\r\n", {"lvl/"}},
        {"empty file", "", {}},
        {"only a line feed", "\n", {"lvl/"}},
    };
    for (const listCase& c : cases)
        EXPECT_EQ(loadList(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
}

TEST(LevelList, MissingListIsEmpty)
{
    EXPECT_TRUE(loadList("", 0, false).empty());
}

TEST(LevelList, AListOverItsLimitIsRefusedWithAMessage)
{
    gameFolderHere here{"lvl"};
    ASSERT_TRUE(here.entered());
    std::string bytes;
    // At 7 bytes a line this ends at 1048579, three bytes over 1 MiB.
    while (bytes.size() <= (1u << 20))
        bytes += "Level1\n";
    writeFile("lvl/LevelList", bytes);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(levelListLoader().empty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Level list lvl/LevelList: larger than 1 MiB, no level is played\n");
}

TEST(LevelList, AListJustUnderTheLimitIsRead)
{
    std::string bytes;
    // Ends at 1048572 bytes, 149796 lines, four bytes under 1 MiB.
    while (bytes.size() + 8 <= (1u << 20))
        bytes += "Level1\n";
    EXPECT_EQ(loadList(bytes.data(), bytes.size()).size(), bytes.size() / 7);
}

} // namespace
