#include "levelListLoader.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the loader in a scratch folder holding lvl/LevelList with these bytes
// (or no list at all).
std::vector<std::string> loadList(const char* bytes, std::size_t size, bool present = true)
{
    std::string dir = writeTempFile("", "dir");
    ::unlink(dir.c_str());
    ::mkdir(dir.c_str(), 0700);
    ::mkdir((dir + "/lvl").c_str(), 0700);
    if (present)
        std::ofstream(dir + "/lvl/LevelList", std::ios::binary).write(bytes, std::streamsize(size));
    char old[4096];
    if (!getcwd(old, sizeof old) || chdir(dir.c_str()) != 0)
        return {"chdir failed"};
    std::vector<std::string> list = levelListLoader();
    if (chdir(old) != 0)
        return {"chdir back failed"};
    return list;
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
