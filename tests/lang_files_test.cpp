// The translation files the game ships: each one defines every key the game
// looks up exactly once, in clean line pairs, so that no text is missing or
// shifted onto the wrong key in any language.

#include "content/lang.h"
#include "support_gameTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class languageFile : public ::testing::TestWithParam<std::string> {};

TEST_P(languageFile, holdsEveryKeyOnceInCleanLinePairs)
{
    bool opened = false;
    std::vector<std::string> lines = readLines(GetParam(), opened);
    ASSERT_TRUE(opened) << GetParam();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size() % 2, 0u) << "an odd number of lines leaves a key without its text";

    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A blank line or a carriage return would shift or spoil every pair after it.
        EXPECT_FALSE(line.empty()) << "blank line " << i + 1;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "carriage return on line " << i + 1;
        EXPECT_EQ(decodeUtf8(line).find(L'\xFFFD'), std::wstring::npos) << "invalid UTF-8 on line " << i + 1;
        if (i % 2 == 0)
            ++seen[line];
    }

    std::set<std::string> known;
    for (const gameTextKey& k : gameTextKeys()) {
        known.insert(k.key);
        EXPECT_EQ(seen[k.key], 1) << "key " << k.key;
    }
    for (const auto& entry : seen)
        EXPECT_TRUE(known.count(entry.first)) << "unknown key line '" << entry.first << "'";
}

TEST_P(languageFile, endsWithALineFeed)
{
    bool opened = false;
    std::vector<std::string> lines = readLines(GetParam(), opened);
    ASSERT_TRUE(opened);
    FILE* f = std::fopen(GetParam().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, -1, SEEK_END);
    int last = std::fgetc(f);
    std::fclose(f);
    EXPECT_EQ(last, '\n');
}

TEST_P(languageFile, givesATextForEveryKeyThroughTheGameLoader)
{
    textMap.clear();
    traductionLoad(GetParam());
    for (const gameTextKey& k : gameTextKeys()) {
        std::wstring key(k.key.begin(), k.key.end());
        EXPECT_FALSE(tr(key).empty()) << k.key;
    }
    textMap.clear();
}

INSTANTIATE_TEST_SUITE_P(shipped, languageFile, ::testing::ValuesIn(gameLanguageFiles()), languageFileName());

} // namespace
