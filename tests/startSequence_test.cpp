// The whole game from its start under the headless window: splash, profile
// screen, intro, levels and the saved progress, driven by a script that knows
// how many frames each screen shows.

#include "content/lang.h"
#include "platform/effectsVolume.h"
#include "platform/gameFolders.h"
#include "platform/gameWindow.h"
#include "shell/backgroundMusic.h"
#include "shell/finishBeat.h"
#include "shell/frameLoop.h"
#include "shell/startSequence.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The splash shows 79 frames when pressed at every frame.
const int splashFrames = 79;

// A game folder of two levels: the first one's exit lies under its hero, the
// second is plain ground.
class StartSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        useHeadlessScreen();
        ASSERT_TRUE(here.entered());
        writeFile("lvl/LevelList", "First\nSecond\n");
        writeFile("lvl/First", "h 100 100\nb 0 132 640 32\ne 64 64 128 128\n");
        writeFile("lvl/Second", "h 100 100\nb 0 132 640 32\n");
        writeFile("sav/language", "language\n1\n");
        writeFile("lang/lang_en", "newGame\nNew game\n");
    }

    gameFolderHere here{"lvl", "lang", "sav", "img", "snd"};
};

void pressAKey()
{
    ev::push(ev::keyDown(sf::Keyboard::Space));
    ev::push(ev::keyUp(sf::Keyboard::Space));
}

} // namespace

// Events pushed after the splash's last display are taken by its last,
// undisplayed frame; the profile screen's first frame is display 80.
const int profileScreenStart = splashFrames + 1;

TEST_F(StartSequence, ANewProfileSeesTheIntroAndItsProgressIsSavedPerLevel)
{
    // The display of the first level's only frame.
    const int firstLevel = splashFrames + 4 + 413 + 1;
    frameScript script([&](int n) {
        const int p = profileScreenStart;
        if (n < splashFrames)
            pressAKey();
        else if (n == p)
            ev::clickAt(300, 450); // new game: the name entry opens in the next frame
        else if (n == p + 1)
            ev::type("neo\r");
        else if (n == p + 3)
            ev::clickAt(200, 50); // its row
        else if (n > p + 3 && (n < firstLevel || n >= firstLevel + finishBeatFrames))
            // The intro takes these as presses; the second level as a quit
            // (none in the finish beat, which would quit there).
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 3000);
    EXPECT_EQ(runGame(), 0);
    // Splash, four frames of the profile screen and its name entry, the
    // intro's 413 frames (the new window drops the presses left after it),
    // then one frame of each level with the finish beat between them.
    EXPECT_EQ(script.displays(), firstLevel + finishBeatFrames + 1);
    // The first level was finished; quitting in the second stored nothing.
    EXPECT_EQ(bytesOf("sav/gameSav"), "neo\n1\n");
}

TEST_F(StartSequence, AProfileWithProgressStartsAtItsLevelWithoutTheIntro)
{
    writeFile("sav/gameSav", "old\n1\n");
    frameScript script([](int n) {
        if (n < splashFrames)
            pressAKey();
        else if (n == profileScreenStart)
            ev::clickAt(200, 50);
        else if (n > profileScreenStart)
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 3000);
    EXPECT_EQ(runGame(), 0);
    // One frame of the profile screen, two of the second level.
    EXPECT_EQ(script.displays(), splashFrames + 1 + 2);
    EXPECT_EQ(bytesOf("sav/gameSav"), "old\n1\n");
}

TEST_F(StartSequence, AFinishedProfileChoosesLevelsToPlayAgain)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    writeFile("sav/gameSav", "done\n2\n");
    // Choosing a profile past the last level opens the level choice; its
    // first row plays the first level (finished in its first frame, then the
    // finish beat), the choice comes back, Escape returns to the profile
    // screen with the progress untouched, and closing it ends the program.
    const int p = profileScreenStart;
    const int backAtChoice = p + 2 + finishBeatFrames + 1;
    EXPECT_EXIT(
        {
            frameScript script([](int n) {
                if (n < splashFrames)
                    pressAKey();
                else if (n == p)
                    ev::clickAt(200, 50);
                else if (n == p + 1)
                    ev::clickAt(200, 50);
                else if (n == backAtChoice)
                    ev::push(ev::keyDown(sf::Keyboard::Escape));
                else if (n == backAtChoice + 1) {
                    std::fprintf(stderr, "profile screen again with %s\n", bytesOf("sav/gameSav").c_str());
                    ev::push(ev::closed());
                }
            }, 3000);
            runGame();
        },
        ::testing::ExitedWithCode(0), "profile screen again with done\n2\n");
}

TEST_F(StartSequence, ALevelOfTheListThatCannotBeReadIsPassedOver)
{
    // The list's second level is missing: the profile at 1 goes on to the
    // third, finishes it in its first frame and is saved past it; then the
    // game starts again and closing the splash ends it.
    writeFile("lvl/LevelList", "First\nMissing\nThird\n");
    writeFile("lvl/Third", "h 100 100\nb 0 132 640 32\ne 64 64 128 128\n");
    writeFile("sav/gameSav", "old\n1\n");
    frameScript script([](int n) {
        if (n < splashFrames)
            pressAKey();
        else if (n == profileScreenStart)
            ev::clickAt(200, 50);
        else if (n > profileScreenStart + 2 + finishBeatFrames)
            ev::push(ev::closed());
    }, 3000);
    EXPECT_EQ(runGame(), 0);
    EXPECT_EQ(bytesOf("sav/gameSav"), "old\n3\n");
}

TEST(PlayableLevel, ALevelThatCannotBeReadIsNamedAndPassedOver)
{
    gameFolderHere here{"lvl"};
    ASSERT_TRUE(here.entered());
    writeFile("lvl/Here", "h 1 1\n");
    EXPECT_TRUE(playableLevel("lvl/Here"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(playableLevel("lvl/Gone"));
    EXPECT_FALSE(playableLevel("lvl"));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot play lvl/Gone of lvl/LevelList"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot play lvl of lvl/LevelList (it is a folder)"), std::string::npos) << said;
}

TEST_F(StartSequence, OneLevelIsPlayedAgainAndAgainWithoutProfiles)
{
    // The first level is finished in its first frame and, after the finish
    // beat, comes again; Escape pressed in its second beat quits there.
    const int secondTime = 1 + finishBeatFrames + 1;
    frameScript script([&](int n) {
        if (n == secondTime)
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 3000);
    gameOptions oneLevel;
    oneLevel.onlyLevel = "lvl/First";
    EXPECT_EQ(runGame(oneLevel), 0);
    EXPECT_EQ(script.displays(), secondTime);
    EXPECT_EQ(bytesOf("sav/gameSav"), "");
}

TEST_F(StartSequence, TheEffectsPlayAtThePlayersVolume)
{
    writeFile("sav/settings", "volume.effects 35\n");
    frameScript script([](int n) {
        if (n == 1)
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 100);
    gameOptions oneLevel;
    oneLevel.onlyLevel = "lvl/First";
    EXPECT_EQ(runGame(oneLevel), 0);
    EXPECT_EQ(effectsVolume(), 35);
    setEffectsVolume(100);
}

TEST_F(StartSequence, EachFrameOfALevelAdvancesTheMusicFade)
{
    writeFile("lvl/LevelArbreBoss", "h 100 100\nb 0 132 640 32\n");
    backgroundMusic music;
    frameScript script([](int n) {
        if (n == 3)
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 100);
    // The boss level picks its own music, then four frames fade it in.
    EXPECT_EQ(playLevel("lvl/LevelArbreBoss", &music), levelOutcome::quit);
    EXPECT_EQ(music.current, 1);
    EXPECT_EQ(music.fadeStep, 4);
    EXPECT_EQ(music.fadeLength, 100);
}

TEST_F(StartSequence, AnInstalledGameKeepsItsProgressAndLanguageInThePlayersFolder)
{
    // The game folder's own saves stay as they are; the player's folder has
    // its own language (German, whose label the row click does not need).
    writeFile("sav/gameSav", "");
    ASSERT_EQ(::mkdir("player", 0755), 0);
    writeFile("player/language", "language\n2\n");
    writeFile("player/gameSav", "");
    writeFile("lang/lang_de", "newGame\nNeues Spiel\n");
    setPlayerFolders("player", "player");
    frameScript script([](int n) {
        const int p = profileScreenStart;
        if (n < splashFrames)
            pressAKey();
        else if (n == p)
            ev::clickAt(300, 450);
        else if (n == p + 1)
            ev::type("neo\r");
        else if (n == p + 3)
            ev::clickAt(200, 50);
        else if (n > p + 3)
            ev::push(ev::keyDown(sf::Keyboard::Escape));
    }, 3000);
    EXPECT_EQ(runGame(), 0);
    setPlayerFolders("sav", "sav");
    EXPECT_EQ(tr(L"newGame"), L"Neues Spiel") << "the language comes from the player's folder";
    EXPECT_EQ(bytesOf("player/gameSav"), "neo\n1\n");
    EXPECT_EQ(bytesOf("sav/gameSav"), "");
    EXPECT_EQ(bytesOf("sav/language"), "language\n1\n");
}

TEST_F(StartSequence, ClosingTheWindowOnTheSplashOrInTheIntroEndsTheGame)
{
    {
        frameScript script([](int n) {
            if (n == 3)
                ev::push(ev::closed());
        }, 3000);
        EXPECT_EQ(runGame(), 0);
        EXPECT_EQ(script.displays(), 3);
    }
    reopenHeadlessScreen();
    {
        // A new profile: the intro comes, and is closed in its fifth frame.
        const int p = profileScreenStart;
        frameScript script([](int n) {
            if (n < splashFrames)
                pressAKey();
            else if (n == p)
                ev::clickAt(300, 450);
            else if (n == p + 1)
                ev::type("neo\r");
            else if (n == p + 3)
                ev::clickAt(200, 50);
            else if (n == p + 8)
                ev::push(ev::closed());
        }, 3000);
        EXPECT_EQ(runGame(), 0);
        EXPECT_EQ(script.displays(), p + 8);
        EXPECT_EQ(bytesOf("sav/gameSav"), "neo\n0\n");
    }
    reopenHeadlessScreen();
}

TEST_F(StartSequence, FullscreenComesFromTheSettingsAndF11IsRemembered)
{
    writeFile("sav/settings", "# the player's\nfullscreen yes\nvolume.music 80\n");
    sf::Event f11;
    f11.type = sf::Event::KeyPressed;
    f11.key = sf::Event::KeyEvent{sf::Keyboard::F11, false, false, false, false};
    bool startedFullscreen = false;
    frameScript script([&](int n) {
        if (n == 1)
            startedFullscreen = screen.fullscreen();
        if (n == 2)
            ev::push(f11);
        if (n == 4)
            ev::push(ev::closed());
    }, 3000);
    EXPECT_EQ(runGame(), 0);
    EXPECT_TRUE(startedFullscreen);
    EXPECT_FALSE(screen.fullscreen());
    EXPECT_EQ(bytesOf("sav/settings"), "# the player's\nfullscreen no\nvolume.music 80\n");
    reopenHeadlessScreen();
}
