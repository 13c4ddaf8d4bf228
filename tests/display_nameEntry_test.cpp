// The name entry's width limit, measured with the game's font (which needs a
// display): letters are taken while the shown text is narrower than 285 px.

#include "content/lang.h"
#include "frontend/dialogs.h"
#include "frontend/sauvegarde.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

float widthOf(const std::string& utf8)
{
    sf::Text text;
    useGameFont(text);
    text.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
    return text.getLocalBounds().width;
}

class NameEntry : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        if (chdir(PELLOMIR_GAME_DIR) == 0)
            initRessource();
    }
    void SetUp() override
    {
        ASSERT_NE(gameFont(), nullptr) << "no font found";
        textMap[L"enterYourName"] = L"Name?";
    }

    // Types the bytes in the entry's first frame and returns the name.
    std::string typed(const std::string& bytes)
    {
        frameScript script([&](int n) {
            if (n == 1)
                ev::type(bytes);
        }, 20);
        return getName();
    }

    // Types the code points in the entry's first frame, then Return.
    std::string typedCodes(const std::u32string& codes)
    {
        frameScript script([&](int n) {
            if (n == 1) {
                for (char32_t c : codes)
                    ev::push(ev::text(sf::Uint32(c)));
                ev::push(ev::text(13));
            }
        }, 20);
        return getName();
    }
};

} // namespace

TEST_F(NameEntry, StopsTakingLettersAt285Pixels)
{
    for (char letter : {'W', 'm', 'a', 'i'}) {
        std::string name = typed(std::string(80, letter) + "\r");
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_not_of(letter), std::string::npos);
        EXPECT_LT(widthOf(name.substr(1)), 285.f) << letter;
        EXPECT_GE(widthOf(name), 285.f) << letter;
    }
    // Narrow letters allow more of them.
    EXPECT_GT(typed(std::string(80, 'i') + "\r").size(), typed(std::string(80, 'W') + "\r").size());
}

TEST_F(NameEntry, BackspaceMakesRoomAgain)
{
    std::string full = typed(std::string(80, 'W') + "\r");
    std::string name = typed(std::string(80, 'W') + "\b" + "i\r");
    EXPECT_EQ(name, full.substr(1) + "i");
}

TEST_F(NameEntry, APromptTooWideAdmitsNoLetter)
{
    textMap[L"enterYourName"] = L"Please type the name of your new profile";
    // No letter enters, so Return finds the name empty and the entry stays
    // open until the script's end.
    EXPECT_THROW(typed("abc\r"), scriptLimit);
}

TEST_F(NameEntry, AccentedNamesRoundTripThroughTheSaveAndShowWithTheFont)
{
    const std::u32string codes = U"J\u00fcrgen B\u0153\u00df \u00e9";
    std::string name = typedCodes(codes);
    EXPECT_EQ(name, "J\xc3\xbcrgen B\xc5\x93\xc3\x9f \xc3\xa9");
    EXPECT_LT(widthOf(name), 285.f);
    // Every letter has its own glyph in the game's font.
    for (char32_t c : std::u32string(U"\u00e9\u00fc\u00df\u0153"))
        EXPECT_GT(gameFont()->getGlyph(sf::Uint32(c), 30, false).bounds.width, 0.f) << std::hex << unsigned(c);

    gameFolderHere here({"sav"});
    ASSERT_TRUE(here.entered());
    const std::string path = "sav/gameSav";
    {
        sauvegarde save(path);
        save.newProfile(name);
        save.newProfile("Zo\xc3\xab");
    }
    sauvegarde again(path);
    ASSERT_EQ(again.items.size(), 2u);
    EXPECT_EQ(again.items.front().name, name);
    EXPECT_EQ(again.getLevel(name), 0);
    std::wstring shown = decodeUtf8(again.items.front().name);
    EXPECT_EQ(shown, std::wstring(codes.begin(), codes.end()));
}

TEST_F(NameEntry, WideLettersBeyondAsciiStopAt285PixelsToo)
{
    for (char32_t letter : {U'\u0153', U'\u00df', U'\u00e9', U'\u00dc'}) {
        std::string name = typedCodes(std::u32string(60, letter));
        std::wstring wide = decodeUtf8(name);
        ASSERT_FALSE(wide.empty());
        EXPECT_EQ(wide.find_first_not_of(wchar_t(letter)), std::wstring::npos);
        std::string shorter = name;
        shorter.erase(0, name.size() / wide.size()); // one letter less
        EXPECT_LT(widthOf(shorter), 285.f) << unsigned(letter);
        EXPECT_GE(widthOf(name), 285.f) << unsigned(letter);
    }
}
