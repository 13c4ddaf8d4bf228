// The profile screen driven frame by frame with scripted mouse input, against
// save files in a temporary folder.

#include "content/lang.h"
#include "frontend/mainScreen.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// A game folder with the three translation files and both saves, made the
// working directory for the test.
class ProfileScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        useHeadlessScreen();
        ASSERT_TRUE(here.entered());
        writeFile("lang/lang_fr", "newGame\nNouvelle partie\nyes\nOui\n");
        writeFile("lang/lang_en", "newGame\nNew game\nyes\nYes\n");
        writeFile("lang/lang_de", "newGame\nNeues Spiel\n");
        writeFile("sav/language", "language\n1\n");
        textMap.clear();
        traductionLoad("lang/lang_en");
    }

    // One frame of the screen with these events waiting.
    bool frame(profileScreen& state, sauvegarde& profiles, sauvegarde& language, std::string& chosen,
               const std::vector<sf::Event>& events = {})
    {
        for (const sf::Event& event : events)
            ev::push(event);
        return profileScreenFrame(state, profiles, language, chosen);
    }

    gameFolderHere here{"lang", "sav"};
};

std::vector<sf::Event> clickAt(int x, int y)
{
    return {ev::mouseMove(x, y), ev::press()};
}

} // namespace

TEST_F(ProfileScreen, CreatesAProfileByTypedNameAndPlaysItWhenClicked)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    {
        // The name entry opens over the frame; the name is typed in its first frame.
        frameScript script([](int n) {
            if (n == 1)
                ev::type("bob\r");
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
        // Two of the name entry; the screen's next frame shows the new row.
        EXPECT_EQ(script.displays(), 2);
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "bob\n0\n");
    // Not chosen by itself: a click on its row plays it.
    EXPECT_FALSE(frame(state, profiles, language, chosen));
    EXPECT_TRUE(frame(state, profiles, language, chosen, clickAt(200, 50)));
    EXPECT_EQ(chosen, "bob");
}

TEST_F(ProfileScreen, WithoutProfilesClicksWhereRowsWouldBeDoNothing)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr, 10);
    for (auto spot : {std::make_pair(200, 50), std::make_pair(10, 40), std::make_pair(300, 300)})
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(spot.first, spot.second)));
    // One frame each: no dialog opened.
    EXPECT_EQ(script.displays(), 3);
    EXPECT_TRUE(profiles.items.empty());
}

TEST_F(ProfileScreen, RefusesATakenName)
{
    writeFile("sav/gameSav", "bob\n2\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script([](int n) {
        if (n == 1)
            ev::type("bob\r");
        if (n == 3) // the message's first frame
            ev::push(ev::press());
    }, 10);
    EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
    // Two frames of the name entry, one of the message.
    EXPECT_EQ(script.displays(), 3);
    EXPECT_EQ(profiles.items.size(), 1u);
    EXPECT_EQ(bytesOf("sav/gameSav"), "bob\n2\n");
}

TEST_F(ProfileScreen, DeletesARowOnYesAndKeepsItOnNo)
{
    writeFile("sav/gameSav", "ann\n1\nbob\n2\ncid\n3\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    for (bool yes : {false, true}) {
        // bob's row has its top at 70; its delete icon spans x 0..24, y 71..94.
        frameScript script([yes](int n) {
            if (n == 1)
                ev::clickAt(yes ? 138 : 500, 370);
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(10, 80)));
        EXPECT_EQ(script.displays(), 1); // the question's
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "ann\n1\ncid\n3\n");
    // cid moved up into the second row.
    EXPECT_TRUE(frame(state, profiles, language, chosen, clickAt(200, 90)));
    EXPECT_EQ(chosen, "cid");
}

TEST_F(ProfileScreen, TheDeleteIconIsOnlyTheUpperPartOfTheRowsLeftEnd)
{
    writeFile("sav/gameSav", "ann\n1\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    // Below the icon (y 55 > 30 + 24) or right of it (x 25): no question opens.
    for (auto spot : {std::make_pair(10, 55), std::make_pair(25, 40), std::make_pair(-1, 40)}) {
        frameScript script(nullptr, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(spot.first, spot.second)));
        EXPECT_EQ(script.displays(), 1) << spot.first << "," << spot.second;
    }
}

TEST_F(ProfileScreen, SelectsARowOnlyInsideItsMovedBox)
{
    writeFile("sav/gameSav", "ann\n1\nbob\n2\n");
    struct row {
        int x, y;
        const char* chosen; // null: nothing chosen
    };
    // Rows have their tops at 30 and 70, boxes 440 wide. The box moves right by B, the distance
    // of the pointer from the row's middle, kept within 5..40.
    const row rows[] = {
        {36, 50, "ann"},  {35, 50, nullptr},  {474, 50, "ann"}, {475, 50, nullptr}, // B = 5
        {50, 31, "ann"},  {49, 31, nullptr},  {488, 31, "ann"}, {489, 31, nullptr}, // B = 19
        {50, 69, "ann"},  {49, 69, nullptr},                                        // B = 19
        {200, 30, nullptr},                                                         // above the first band
        {200, 70, nullptr},                                                         // between the rows
        {200, 71, "bob"}, {200, 109, "bob"}, {200, 110, nullptr},
        {46, 105, "bob"}, {45, 105, nullptr},                                       // B = 15
    };
    for (const row& r : rows) {
        sauvegarde profiles("sav/gameSav"), language("sav/language");
        profileScreen state;
        std::string chosen;
        frameScript script(nullptr, 10);
        bool done = frame(state, profiles, language, chosen, clickAt(r.x, r.y));
        EXPECT_EQ(done, r.chosen != nullptr) << r.x << "," << r.y;
        if (r.chosen) {
            EXPECT_EQ(chosen, r.chosen) << r.x << "," << r.y;
        }
        EXPECT_EQ(script.displays(), done ? 0 : 1);
    }
}

TEST_F(ProfileScreen, FlagsSwitchTheLanguageAndTheLabel)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr);
    EXPECT_EQ(state.label.getString().toWideString(), L"New game");
    // German flag: x 512..640, y 201..264.
    frame(state, profiles, language, chosen, clickAt(600, 250));
    EXPECT_EQ(state.label.getString().toWideString(), L"Neues Spiel");
    EXPECT_EQ(bytesOf("sav/language"), "language\n2\n");
    // German lacks "yes": the English text stays.
    EXPECT_EQ(tr(L"yes"), L"Yes");
    frame(state, profiles, language, chosen, clickAt(600, 1));
    EXPECT_EQ(state.label.getString().toWideString(), L"Nouvelle partie");
    EXPECT_EQ(tr(L"yes"), L"Oui");
    // Beside the flags (below the French one): nothing changes.
    frame(state, profiles, language, chosen, clickAt(600, 65));
    frame(state, profiles, language, chosen, clickAt(511, 150));
    EXPECT_EQ(bytesOf("sav/language"), "language\n0\n");
    frame(state, profiles, language, chosen, clickAt(512, 101));
    EXPECT_EQ(state.label.getString().toWideString(), L"New game");
}

TEST_F(ProfileScreen, FlagsWriteBackALostLanguageEntry)
{
    for (const char* lost : {"", "garbage\nx\n", "\xff\xfe\n"}) {
        SCOPED_TRACE(lost);
        writeFile("sav/language", lost);
        sauvegarde profiles("sav/gameSav"), language("sav/language");
        profileScreen state;
        std::string chosen;
        frameScript script(nullptr);
        frame(state, profiles, language, chosen, clickAt(600, 250));
        EXPECT_EQ(state.label.getString().toWideString(), L"Neues Spiel");
        EXPECT_EQ(sauvegarde("sav/language").getLevel("language"), 2);
        textMap.clear();
        traductionLoad("lang/lang_en");
    }
}

TEST_F(ProfileScreen, FlagsSlideInAndStopShortOfTheirTargets)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr);
    for (int i = 0; i < 60; ++i)
        frame(state, profiles, language, chosen);
    EXPECT_EQ(state.flagX[0], 549);
    EXPECT_EQ(state.flagX[2], 549);
    frame(state, profiles, language, chosen, {ev::mouseMove(600, 30)});
    EXPECT_EQ(state.flagX[0], 549 + (512 - 549) / 10);
    for (int i = 0; i < 60; ++i)
        frame(state, profiles, language, chosen);
    EXPECT_EQ(state.flagX[0], 521);
    EXPECT_EQ(state.flagX[1], 549);
    frame(state, profiles, language, chosen, {ev::mouseMove(300, 300)});
    for (int i = 0; i < 60; ++i)
        frame(state, profiles, language, chosen);
    EXPECT_EQ(state.flagX[0], 531);
}

TEST_F(ProfileScreen, ComesOutOfBlackOverTwentyTwoFrames)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr);
    frame(state, profiles, language, chosen);
    EXPECT_EQ(state.fade, 255 - 12);
    for (int i = 1; i < 21; ++i)
        frame(state, profiles, language, chosen);
    EXPECT_GT(state.fade, 0);
    frame(state, profiles, language, chosen);
    EXPECT_LE(state.fade, 0);
}

TEST_F(ProfileScreen, EscapeThatEndsADialogDoesNotQuit)
{
    writeFile("sav/gameSav", "bob\n0\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    // Escape gives up the name entry and stays held: nothing is made, and
    // the screen goes on.
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::push(ev::keyDown(sf::Keyboard::Escape));
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
        EXPECT_FALSE(frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Escape)}));
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "bob\n0\n");
    frame(state, profiles, language, chosen, {ev::keyUp(sf::Keyboard::Escape), ev::mouseMove(0, 0)});
    // Escape closes the "name taken" message and stays held.
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::type("bob\r");
            if (n == 3)
                ev::push(ev::keyDown(sf::Keyboard::Escape));
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
        EXPECT_EQ(script.displays(), 3); // two of the name entry, one of the message
        EXPECT_FALSE(frame(state, profiles, language, chosen));
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "bob\n0\n");
}

TEST_F(ProfileScreen, CloseRequestAndEscapeEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    std::string chosen;
    EXPECT_EXIT(
        {
            profileScreen state;
            frame(state, profiles, language, chosen, {ev::closed()});
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            profileScreen state;
            frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Escape)});
        },
        ::testing::ExitedWithCode(0), "");
    // mainScreen ends the same way.
    EXPECT_EXIT(
        {
            ev::push(ev::closed());
            mainScreen(profiles, language);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// n profiles named p0, p1, ..., each with i finished levels.
std::string manyProfiles(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "p" + std::to_string(i) + "\n" + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST_F(ProfileScreen, TheNewGameButtonWinsOverEveryRow)
{
    // Twelve profiles: without scrolling, rows 10 and 11 would lie under the
    // button (y 390..469) and take its clicks.
    writeFile("sav/gameSav", manyProfiles(12));
    for (int y : {420, 431, 450, 469}) {
        sauvegarde profiles("sav/gameSav"), language("sav/language");
        profileScreen state;
        std::string chosen;
        frameScript script([](int n) {
            if (n == 1)
                ev::type("new\r");
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, y))) << "a row took the click at y " << y;
        EXPECT_TRUE(profiles.existProfile("new")) << y;
        profiles.deleteProfile("new");
    }
}

TEST_F(ProfileScreen, LongListsScrollByWheelArrowsAndKeys)
{
    writeFile("sav/gameSav", manyProfiles(15));
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr, 50);
    auto wheel = [](float delta) {
        sf::Event e;
        e.type = sf::Event::MouseWheelScrolled;
        e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
        e.mouseWheelScroll.delta = delta;
        e.mouseWheelScroll.x = 200;
        e.mouseWheelScroll.y = 200;
        return e;
    };
    frame(state, profiles, language, chosen);
    EXPECT_EQ(state.rows.first, 0);
    EXPECT_EQ(state.rows.shown, 9);
    // The wheel moves a row at a time, never past the ends.
    frame(state, profiles, language, chosen, {wheel(-1), wheel(-1)});
    EXPECT_EQ(state.rows.first, 2);
    frame(state, profiles, language, chosen, {wheel(-1), wheel(-1), wheel(-1), wheel(-1), wheel(-1)});
    EXPECT_EQ(state.rows.first, 6);
    frame(state, profiles, language, chosen, {wheel(1)});
    EXPECT_EQ(state.rows.first, 5);
    // The rows shown are the ones clicked: the first row on screen is p5.
    EXPECT_TRUE(frame(state, profiles, language, chosen, clickAt(200, 50)));
    EXPECT_EQ(chosen, "p5");

    // The arrows below the rows: up while rows hide above, down while rows
    // hide below.
    profileScreen arrows;
    arrows.rows.first = 3;
    frame(arrows, profiles, language, chosen, clickAt(190, 403));
    EXPECT_EQ(arrows.rows.first, 2);
    frame(arrows, profiles, language, chosen, clickAt(250, 403));
    frame(arrows, profiles, language, chosen, clickAt(250, 403));
    EXPECT_EQ(arrows.rows.first, 4);

    // Keys: Down to the last profile scrolls it into view; Return plays it.
    profileScreen keys;
    std::vector<sf::Event> downs(14, ev::keyDown(sf::Keyboard::Down));
    EXPECT_FALSE(frame(keys, profiles, language, chosen, downs));
    EXPECT_EQ(keys.rows.selected, 14);
    EXPECT_EQ(keys.rows.first, 6);
    EXPECT_TRUE(frame(keys, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Return)}));
    EXPECT_EQ(chosen, "p14");
    // Up past the first row stays on it.
    std::vector<sf::Event> ups(20, ev::keyDown(sf::Keyboard::Up));
    frame(keys, profiles, language, chosen, ups);
    EXPECT_EQ(keys.rows.selected, 0);
    EXPECT_EQ(keys.rows.first, 0);
}

TEST_F(ProfileScreen, KeysCreateAndDeleteProfiles)
{
    writeFile("sav/gameSav", "ann\n1\nbob\n2\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    // Down past the last row marks the button; Return there opens the name entry.
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::type("cyd\r");
        }, 10);
        frame(state, profiles, language, chosen,
              {ev::keyDown(sf::Keyboard::Down), ev::keyDown(sf::Keyboard::Down), ev::keyDown(sf::Keyboard::Return)});
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "ann\n1\nbob\n2\ncyd\n0\n");
    // Delete asks about the marked row; Left and Return answer yes.
    {
        frameScript script([](int n) {
            if (n == 1) {
                ev::push(ev::keyDown(sf::Keyboard::Left));
                ev::push(ev::keyDown(sf::Keyboard::Return));
            }
        }, 10);
        frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Up), ev::keyDown(sf::Keyboard::Delete)});
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "ann\n1\ncyd\n0\n");
    // The Return that answered is not seen by the screen: nothing is played.
    EXPECT_FALSE(frame(state, profiles, language, chosen));
    // Escape answers no.
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::push(ev::keyDown(sf::Keyboard::Escape));
        }, 10);
        frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Delete)});
        EXPECT_FALSE(frame(state, profiles, language, chosen)) << "the Escape that answered must not quit";
    }
    EXPECT_EQ(bytesOf("sav/gameSav"), "ann\n1\ncyd\n0\n");
}

TEST_F(ProfileScreen, APadAloneChoosesAProfileAndAnswersTheQuestion)
{
    writeFile("sav/gameSav", "ann\n1\nbob\n2\ncyd\n3\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    auto lean = [](sf::Joystick::Axis axis, float position) {
        sf::Event e;
        e.type = sf::Event::JoystickMoved;
        e.joystickMove.joystickId = 0;
        e.joystickMove.axis = axis;
        e.joystickMove.position = position;
        return e;
    };
    frameScript none(nullptr, 50);
    frame(state, profiles, language, chosen, {ev::padPlugged()});
    // D-pad down twice, the stick up once (each pushed and let go): the second row.
    EXPECT_FALSE(frame(state, profiles, language, chosen,
                       {lean(sf::Joystick::PovY, 100), lean(sf::Joystick::PovY, 0), lean(sf::Joystick::PovY, 100),
                        lean(sf::Joystick::PovY, 0), lean(sf::Joystick::Y, -80), lean(sf::Joystick::Y, 2)}));
    EXPECT_EQ(state.rows.selected, 1);
    // The stick held down moves one row, however long it is held.
    frame(state, profiles, language, chosen, {lean(sf::Joystick::Y, 60), lean(sf::Joystick::Y, 70), lean(sf::Joystick::Y, 65)});
    EXPECT_EQ(state.rows.selected, 2);
    frame(state, profiles, language, chosen, {lean(sf::Joystick::Y, 0), lean(sf::Joystick::PovY, -100), lean(sf::Joystick::PovY, 0)});
    EXPECT_EQ(state.rows.selected, 1);
    EXPECT_TRUE(frame(state, profiles, language, chosen, {ev::padButton(0)}));
    EXPECT_EQ(chosen, "bob");
}

TEST_F(ProfileScreen, ANameWithoutAVisibleCharacterMakesNoProfile)
{
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    // Nothing, spaces, a no-break and an ideographic space: the entry asks
    // again, and the player gives up.
    const std::vector<std::vector<sf::Uint32>> names = {{}, {' ', ' ', ' '}, {0xA0, 0x3000}};
    for (const auto& codes : names) {
        frameScript script([&codes](int n) {
            if (n == 1) {
                for (sf::Uint32 c : codes)
                    ev::push(ev::text(c));
                ev::push(ev::text(13));
            }
            if (n == 3)
                ev::push(ev::keyDown(sf::Keyboard::Escape));
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
        EXPECT_EQ(script.displays(), 3); // the name entry's
        frame(state, profiles, language, chosen, {ev::keyUp(sf::Keyboard::Escape)});
    }
    EXPECT_TRUE(profiles.items.empty());
    EXPECT_EQ(bytesOf("sav/gameSav"), "");
}

TEST_F(ProfileScreen, ProgressInWordsInTheCurrentLanguage)
{
    writeFile("lang/lang_en", "profileLevel\nLevel %1 of %2\nprofileFinished\nFinished\n");
    writeFile("lang/lang_de", "profileLevel\nLevel %1 von %2\nprofileFinished\nGeschafft\n");
    traductionLoad("lang/lang_en");
    EXPECT_EQ(progressWords(0, 18), L"Level 1 of 18");
    EXPECT_EQ(progressWords(10, 18), L"Level 11 of 18");
    EXPECT_EQ(progressWords(17, 18), L"Level 18 of 18");
    EXPECT_EQ(progressWords(18, 18), L"Finished");
    EXPECT_EQ(progressWords(25, 18), L"Finished");
    EXPECT_EQ(progressWords(-1, 18), L"Level 1 of 18");
    EXPECT_EQ(progressWords(3, 0), L"");
    traductionLoad("lang/lang_de");
    EXPECT_EQ(progressWords(10, 18), L"Level 11 von 18");
    EXPECT_EQ(progressWords(18, 18), L"Geschafft");
}

TEST_F(ProfileScreen, EveryMoveAndChoiceIsHeard)
{
    writeFile("sav/gameSav", "a\n0\nb\n2\nc\n1\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    profileScreen state;
    std::string chosen;
    frameScript script(nullptr, 50);
    auto moves = [] { return interfaceSoundsStarted(SB_uiMove); };
    auto choices = [] { return interfaceSoundsStarted(SB_uiChoose); };
    frame(state, profiles, language, chosen);
    int move = moves(), choose = choices();
    // Two presses of Down in one frame: the mark moved, one tick.
    frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Down), ev::keyDown(sf::Keyboard::Down)});
    EXPECT_EQ(state.rows.selected, 2);
    EXPECT_EQ(moves() - move, 1);
    // A frame with nothing new, and the pointer moving within one row: silent.
    move = moves();
    frame(state, profiles, language, chosen);
    frame(state, profiles, language, chosen, {ev::mouseMove(200, 50)});
    frame(state, profiles, language, chosen, {ev::mouseMove(210, 55)});
    EXPECT_EQ(moves() - move, 1) << "onto another row once";
    EXPECT_EQ(choices(), choose);
    // Return plays the marked profile, with the choosing sound.
    EXPECT_TRUE(frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Return)}));
    EXPECT_EQ(choices() - choose, 1);
}

TEST_F(ProfileScreen, ClicksLandWhereTheyDidAt640x480InAResizedWindow)
{
    writeFile("sav/gameSav", "ann\n1\nbob\n2\n");
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    // The window is 1280 x 720: the picture is 960 x 720 from x 160, scaled by 1.5.
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size.width = 1280;
    resized.size.height = 720;
    auto at = [](int x, int y) { return std::vector<sf::Event>{ev::mouseMove(160 + x * 3 / 2, y * 3 / 2), ev::press()}; };
    struct row {
        int x, y; // where the click would be at 640 x 480
        const char* chosen;
    };
    const row rows[] = {{200, 50, "ann"}, {200, 90, "bob"}, {28, 90, nullptr}, {200, 200, nullptr}};
    for (const row& r : rows) {
        reopenHeadlessScreen();
        profileScreen state;
        std::string chosen;
        frameScript script(nullptr, 10);
        frame(state, profiles, language, chosen, {resized});
        bool done = frame(state, profiles, language, chosen, at(r.x, r.y));
        EXPECT_EQ(done, r.chosen != nullptr) << r.x << "," << r.y;
        if (r.chosen) {
            EXPECT_EQ(chosen, r.chosen);
        }
    }
    reopenHeadlessScreen();
}

TEST_F(ProfileScreen, ANewProfileIsMarkedAndScrolledIntoView)
{
    // Few rows (no scrolling) and more rows than fit: the new one comes last.
    for (int before : {2, 12}) {
        SCOPED_TRACE(before);
        writeFile("sav/gameSav", manyProfiles(before));
        sauvegarde profiles("sav/gameSav"), language("sav/language");
        profileScreen state;
        std::string chosen;
        {
            frameScript script([](int n) {
                if (n == 1)
                    ev::type("new\r");
            }, 10);
            EXPECT_FALSE(frame(state, profiles, language, chosen, clickAt(300, 450)));
        }
        ASSERT_TRUE(profiles.existProfile("new"));
        EXPECT_EQ(state.rows.selected, before);
        EXPECT_LE(state.rows.first, before);
        EXPECT_LT(before, state.rows.first + state.rows.shown);
        // Return plays it, and its row is the one on screen for the mouse.
        frameScript script(nullptr, 10);
        EXPECT_TRUE(frame(state, profiles, language, chosen, {ev::keyDown(sf::Keyboard::Return)}));
        EXPECT_EQ(chosen, "new");
        chosen.clear();
        const int rowTop = 30 + 40 * (before - state.rows.first);
        EXPECT_TRUE(frame(state, profiles, language, chosen, clickAt(200, rowTop + 20)));
        EXPECT_EQ(chosen, "new");
    }
}

TEST_F(ProfileScreen, DialogsStandOverTheWholeScreen)
{
    // A dialog opens once the frame is drawn: its first frame holds every
    // draw of the screen's frame (rows below the asked one, the button, the
    // flags) and its own.
    writeFile("sav/gameSav", manyProfiles(3));
    struct row {
        const char* what;
        int x, y;        // the click that opens it
        sf::Event close; // in its first frame
    };
    const row rows[] = {
        {"delete question", 10, 40, ev::keyDown(sf::Keyboard::Escape)},
        {"name entry", 300, 450, ev::keyDown(sf::Keyboard::Escape)},
    };
    for (const row& r : rows) {
        sauvegarde profiles("sav/gameSav"), language("sav/language");
        profileScreen state;
        std::string chosen;
        std::size_t screenDraws = 0, dialogDraws = 0;
        {
            frameScript script(nullptr, 100);
            for (int i = 0; i < 30; ++i) // past the fade from black
                frame(state, profiles, language, chosen, {ev::mouseMove(r.x, r.y)});
            screenDraws = screen.lastFrameDrawCalls();
        }
        frameScript script([&](int n) {
            if (n == 1) {
                dialogDraws = screen.lastFrameDrawCalls();
                ev::push(r.close);
            }
        }, 10);
        EXPECT_FALSE(frame(state, profiles, language, chosen, {ev::press()}));
        EXPECT_GT(dialogDraws, screenDraws) << r.what;
        EXPECT_EQ(profiles.items.size(), 3u) << r.what;
        frame(state, profiles, language, chosen, {ev::keyUp(sf::Keyboard::Escape)});
    }
}

TEST_F(ProfileScreen, TheProfileComeBackFromIsMarkedAndShown)
{
    writeFile("sav/gameSav", manyProfiles(15));
    sauvegarde profiles("sav/gameSav"), language("sav/language");
    frameScript script(nullptr, 10);
    // Return at once plays the marked row: the one named, else the first
    // (also for a name that is no longer there).
    const std::pair<const char*, const char*> rows[] = {{"p12", "p12"}, {"p3", "p3"}, {"", "p0"}, {"gone", "p0"}};
    for (const auto& r : rows) {
        ev::push(ev::keyDown(sf::Keyboard::Return));
        EXPECT_EQ(mainScreen(profiles, language, 15, r.first), r.second) << r.first;
        ev::push(ev::keyUp(sf::Keyboard::Return));
    }
    EXPECT_EQ(script.displays(), 0);
}
