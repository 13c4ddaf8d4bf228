// The name entry's width limit, measured with the game's font (which needs a
// display): letters are taken while the shown text is narrower than 285 px.

#include "content/lang.h"
#include "frontend/dialogs.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

float widthOf(const std::string& name)
{
    sf::Text text;
    useGameFont(text);
    text.setString(name);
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
    EXPECT_EQ(typed("abc\r"), "");
}
