// Every translated line must fit where the game draws it, measured with the
// game's own font at size 30 (so this needs a display: the font makes GL
// textures when measured).

#include "content/lang.h"
#include "frontend/dialogs.h"
#include "frontend/mainScreen.h"
#include "platform/ressource.h"
#include "support_gameTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// Room on each place, in pixels.
constexpr float textPanelWidth = 370;  // a 384-px panel, lines 5 px in
constexpr float introLineWidth = 580;  // pages start 30 px into the 640-px window
constexpr float namePromptWidth = 285; // the prompt must be narrower, or no letter can be typed
constexpr float buttonLabelWidth = 280; // inside the 300-px new-game button
// The end panel picture is taken as 300 px wide, drawn 40 px left of the panel
// x; its lines start 15 px left of that x, so 25 px into the picture, and keep
// 15 px from its right edge.
constexpr float endPanelLineWidth = 260;
constexpr float dialogLineWidth = 364; // the 384-px dialog panel, 10 px each side
constexpr float answerWidth = 150;     // "yes" and "no" share the panel's lower edge
// A profile row is 440 px wide; the name (at most 285 px) starts 10 px in, the
// progress ends 10 px before the right end and keeps 10 px from the name.
constexpr float rowProgressWidth = 125;
constexpr float pauseLineWidth = 600;

// A typical profile name, placed right after the last line of the deletion question.
const std::wstring typicalName = L"Alexandra";

float limitOf(textPlace place)
{
    switch (place) {
    case textPlace::introPage: return introLineWidth;
    case textPlace::menuButton: return buttonLabelWidth;
    case textPlace::namePrompt: return namePromptWidth - 1;
    case textPlace::dialogLine:
    case textPlace::dialogNamed: return dialogLineWidth;
    case textPlace::answer: return answerWidth;
    case textPlace::endPanel: return endPanelLineWidth;
    case textPlace::textPanel: return textPanelWidth;
    case textPlace::saveWarning: return saveWarningWidth / saveWarningScale;
    case textPlace::rowProgress: return rowProgressWidth;
    case textPlace::pauseLine: return pauseLineWidth;
    }
    return 0;
}

class fitTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite()
    {
        // The pictures load from the game folder; the font comes from the system.
        if (chdir(PELLOMIR_GAME_DIR) == 0)
            initRessource();
    }
};

TEST_P(fitTest, everyLineFitsItsPlace)
{
    ASSERT_NE(gameFont(), nullptr) << "no font found: the fit cannot be measured";
    textMap.clear();
    traductionLoad(GetParam());
    sf::Text text;
    useGameFont(text);
    ASSERT_EQ(text.getCharacterSize(), 30u);
    for (const gameTextKey& k : gameTextKeys()) {
        std::wstring line = tr(std::wstring(k.key.begin(), k.key.end()));
        if (k.place == textPlace::dialogNamed)
            line += typicalName;
        // The progress is drawn small, with the widest numbers it can show.
        text.setCharacterSize(k.place == textPlace::rowProgress ? 16 : 30);
        if (k.place == textPlace::rowProgress)
            line = fillIn(line, {L"88", L"88"});
        text.setString(sf::String(line));
        float width = text.getLocalBounds().width;
        if (std::getenv("PELLOMIR_SHOW_WIDTHS"))
            std::printf("%s %s %.0f / %.0f\n", GetParam().c_str(), k.key.c_str(), width, limitOf(k.place));
        EXPECT_LE(width, limitOf(k.place)) << GetParam() << ": " << k.key << " is " << width << " px wide";
    }
    textMap.clear();
}

// The answers stand inside the dialog panel with room on every side, on one
// line: the translated ones, and made-up ones with descenders and accents.
TEST_P(fitTest, theAnswersHaveRoomInsideTheDialogPanel)
{
    ASSERT_NE(gameFont(), nullptr) << "no font found: the fit cannot be measured";
    textMap.clear();
    traductionLoad(GetParam());
    const std::pair<std::wstring, std::wstring> answers[] = {
        {tr(L"yes"), tr(L"no")},
        {L"Jqp", L"gy"},
        {L"\u00c4\u00e7", L"\u00dfy"},
    };
    const float room = 8.f;
    for (const auto& pair : answers) {
        sf::Text left, right;
        useGameFont(left);
        useGameFont(right);
        left.setString(sf::String(pair.first));
        right.setString(sf::String(pair.second));
        placeAnswers(left, right);
        EXPECT_EQ(left.getPosition().y, right.getPosition().y);
        for (const sf::Text* answer : {&left, &right}) {
            sf::FloatRect letters = answer->getGlobalBounds();
            std::string what = GetParam() + ": " + answer->getString().toAnsiString();
            EXPECT_GE(letters.left, dialogPanel.left + room) << what;
            EXPECT_LE(letters.left + letters.width, dialogPanel.left + dialogPanel.width - room) << what;
            EXPECT_LE(letters.top + letters.height, dialogPanel.top + dialogPanel.height - room) << what;
            EXPECT_GE(letters.top, dialogPanel.top + dialogPanel.height / 2) << what << " is not in the lower half";
        }
    }
    textMap.clear();
}

INSTANTIATE_TEST_SUITE_P(shipped, fitTest, ::testing::ValuesIn(gameLanguageFiles()), languageFileName());

} // namespace
