#include "shell/levelListLoader.h"

#include "support_headless.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the loader in a scratch folder holding lvl/LevelList with these bytes
// (or no list at all).
std::vector<std::string> loadList(const char* bytes, std::size_t size, bool present = true)
{
    gameFolderHere here{"lvl"};
    if (!here.entered())
        return {"no scratch folder"};
    if (present)
        std::ofstream("lvl/LevelList", std::ios::binary).write(bytes, std::streamsize(size));
    return levelListLoader();
}

struct listCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
};

TEST(LevelList, LinesAreTakenByteForByte)
{
    const listCase cases[] = {
        {"plain", "Level1\nLevel2\n", {"lvl/Level1", "lvl/Level2"}},
        {"no final line feed", "Level1\nLevel2", {"lvl/Level1", "lvl/Level2"}},
        {"empty line kept", "Level1\n\nLevel2\n", {"lvl/Level1", "lvl/", "lvl/Level2"}},
        {"blanks kept", " Level1 \n", {"lvl/ Level1 "}},
        {"carriage return kept", "Level1\r\nLevel2\r\n", {"lvl/Level1\r", "lvl/Level2\r"}},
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

} // namespace
