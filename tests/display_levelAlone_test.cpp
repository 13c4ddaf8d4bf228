// A level played alone (pellomir --level) shows its first frame with only
// what that frame draws read, then warms the renderer up and reads every
// other picture in the spare time of its first frames, so that no picture is
// left to be read midway through the level. Runs under xvfb-run.

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "shell/startSequence.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The pictures of the table that are read, and how many of them there are
// (the sceneries of img/decors are read only by the levels that show them).
int readPictures(int& pictures)
{
    int count = 0, read = 0;
    const pictureEntry* table = pictureTable(count);
    pictures = 0;
    for (int i = 0; i < count; ++i) {
        if (std::string(table[i].path).compare(0, 11, "img/decors/") == 0)
            continue;
        ++pictures;
        if (table[i].image->ready())
            ++read;
    }
    return read;
}

} // namespace

TEST(LevelAlone, ReadsThePicturesItDoesNotShowInItsFirstFrames)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    // Plain ground under the hero: walls, the background, the hero, hearts.
    char level[] = "/tmp/pellomir-alone-XXXXXX";
    int file = mkstemp(level);
    ASSERT_GE(file, 0);
    close(file);
    std::ofstream(level) << "h 100 100\nb 0 132 640 32\n";

    screen.useScriptedInput();
    int displays = 0, pictures = 0, readAtFirst = -1;
    screen.onDisplay = [&] {
        if (++displays == 1)
            readAtFirst = readPictures(pictures);
        else if (displays == 100)
            screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
    };
    gameOptions options;
    options.onlyLevel = level;
    EXPECT_EQ(runGame(options), 0);
    screen.onDisplay = nullptr;
    std::remove(level);

    EXPECT_GT(displays, 99);
    EXPECT_GT(readAtFirst, 0);
    EXPECT_LT(readAtFirst, pictures / 2);
    EXPECT_EQ(readPictures(pictures), pictures);
}
