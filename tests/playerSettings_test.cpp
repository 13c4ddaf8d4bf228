// The player's settings file: key value lines read into the record, unknown
// keys and bad values skipped with one message each, files that are no
// settings at all giving the defaults, and one key written back without
// touching the rest of the file.

#include "platform/playerSettings.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace {

// Counts line feeds, so a message counts only once its line is ended; empty text gives 0. The
// tests use it on the message stream to count messages without tying themselves to the wording.
int lineCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

} // namespace

TEST(PlayerSettings, ReadsKeyValueLines)
{
    struct row {
        const char* text;
        bool fullscreen;
        int music, effects;
        int messages;
    };
    // The sixth row's five lines are all refused: 101 and 99999 are above the range, -1 is below
    // it, 5x has trailing text and the fourth has no value. That makes five messages, and the
    // volume stays at 100. Blank lines, comments and a last line without its line feed cost no
    // message.
    const row rows[] = {
        {"", false, 100, 100, 0},
        {"fullscreen yes\nvolume.music 40\nvolume.effects 0\n", true, 40, 0, 0},
        {"# a comment\n\n   \nfullscreen on", true, 100, 100, 0},
        {"  fullscreen\t true \r\nvolume.music\t100\r\n", true, 100, 100, 0},
        {"fullscreen no\nfullscreen 1\n", true, 100, 100, 0}, // the last line wins
        {"volume.music 101\nvolume.music -1\nvolume.music 5x\nvolume.music\nvolume.music 99999\n", false, 100, 100, 5},
        {"volume.effects 30\nvolume.effects 300\n", false, 100, 30, 1}, // a bad value keeps the good one
        {"fullscreen maybe\n", false, 100, 100, 1},
        {"Fullscreen yes\nbrightness 3\n", false, 100, 100, 2}, // keys are case-sensitive
        {"volume.music 0\n", false, 0, 100, 0},
    };
    for (const row& r : rows) {
        // A fresh record for each row, so a key the text doesn't set must still show its default.
        playerSettings s;
        std::ostringstream messages;
        parseSettings(r.text, "settings", s, messages);
        EXPECT_EQ(s.fullscreen, r.fullscreen) << r.text;
        EXPECT_EQ(s.musicVolume, r.music) << r.text;
        EXPECT_EQ(s.effectsVolume, r.effects) << r.text;
        EXPECT_EQ(lineCount(messages.str()), r.messages) << r.text << messages.str();
    }
}

TEST(PlayerSettings, AMessageNamesTheFileTheLineAndWhatWasWrong)
{
    playerSettings s;
    std::ostringstream messages;
    parseSettings("fullscreen yes\nvolume.music loud\n", "/home/p/.config/pellomir/settings", s, messages);
    EXPECT_EQ(messages.str(), "pellomir: /home/p/.config/pellomir/settings, line 2: 'loud' is not a value for "
                              "volume.music (a whole number from 0 to 100); line ignored\n");
}

TEST(PlayerSettings, ManyBadLinesGiveAFewMessagesNotThousands)
{
    std::string text;
    // Every key is different, so dropping repeated messages alone would not keep the count low.
    for (int i = 0; i < 5000; ++i)
        text += "junk" + std::to_string(i) + " 1\n";
    // A good line after all the junk: the limit is on messages, and reading must go on to the end.
    text += "volume.music 7\n";
    playerSettings s;
    std::ostringstream messages;
    parseSettings(text, "settings", s, messages);
    EXPECT_EQ(s.musicVolume, 7);
    EXPECT_LE(lineCount(messages.str()), 11);
}

TEST(PlayerSettings, FilesThatHoldNoSettingsGiveTheDefaultsAndOneMessage)
{
    gameFolderHere here({"sav", "sav/folder"});
    ASSERT_TRUE(here.entered());
    // The length is needed: 15 characters of a valid line plus 4 more bytes. Without it the string
    // would end at the zero byte and leave a proper settings file.
    std::string binary("fullscreen yes\n\0\x01\xff\xfe", 19);
    writeFile("sav/binary", binary);
    writeFile("sav/huge", std::string(200 * 1024, 'x'));
    writeFile("sav/locked", "fullscreen yes\n");
    ::chmod("sav/locked", 0);
    bool locked = ::access("sav/locked", R_OK) != 0; // root reads anything

    struct row {
        const char* path;
        int messages;
    };
    const row rows[] = {
        {"sav/missing", 0}, {"sav/binary", 1}, {"sav/huge", 1}, {"sav/folder", 1}, {"sav/locked", locked ? 1 : 0},
        {"nowhere/at/all/settings", 0},
    };
    // The checks in this loop don't leave the test when they fail, so the locked file's mode is
    // put back in any case.
    for (const row& r : rows) {
        std::ostringstream messages;
        playerSettings s = loadSettings(r.path, messages);
        // When the locked file can be read after all, its "fullscreen yes" counts, so only this
        // check is skipped. The file sets no volume, so 100 holds either way.
        if (std::string(r.path) != "sav/locked" || locked) {
            EXPECT_FALSE(s.fullscreen) << r.path;
        }
        EXPECT_EQ(s.musicVolume, 100) << r.path;
        EXPECT_EQ(lineCount(messages.str()), r.messages) << r.path << ": " << messages.str();
        if (r.messages) {
            EXPECT_NE(messages.str().find(r.path), std::string::npos) << messages.str();
        }
    }
    ::chmod("sav/locked", 0644);
}

TEST(PlayerSettings, StoringAKeyKeepsTheRestOfTheFile)
{
    gameFolderHere here({"sav"});
    ASSERT_TRUE(here.entered());
    playerSettings s;
    // Differs from the default, so a stored "yes" must come from this record. Its music volume is
    // still 100, yet the file's 30 has to survive, as only the named key is written.
    s.fullscreen = true;
    std::ostringstream messages;

    writeFile("sav/settings", "# mine\nvolume.music 30\nfullscreen no\nbind.left A\nfullscreen no\n");
    ASSERT_TRUE(storeSetting("sav/settings", s, "fullscreen", messages));
    EXPECT_EQ(bytesOf("sav/settings"), "# mine\nvolume.music 30\nfullscreen yes\nbind.left A\nfullscreen no\n");

    // A missing file, and missing folders above it, are made.
    ASSERT_TRUE(storeSetting("a/b/settings", s, "volume.effects", messages));
    EXPECT_EQ(bytesOf("a/b/settings"), "volume.effects 100\n");
    // The last line without its line feed gets one.
    writeFile("sav/short", "volume.music 3");
    ASSERT_TRUE(storeSetting("sav/short", s, "fullscreen", messages));
    EXPECT_EQ(bytesOf("sav/short"), "volume.music 3\nfullscreen yes\n");
    // The three stores above share this stream; it must be empty here for the count of 1 at the
    // end to belong to the refused file.
    EXPECT_EQ(messages.str(), "");

    // What is written reads back.
    std::ostringstream none;
    EXPECT_TRUE(loadSettings("sav/short", none).fullscreen);
    EXPECT_EQ(loadSettings("sav/short", none).musicVolume, 3);

    // A file that is no settings file is not overwritten.
    writeFile("sav/binary", std::string("x\0y", 3));
    EXPECT_FALSE(storeSetting("sav/binary", s, "fullscreen", messages));
    EXPECT_EQ(bytesOf("sav/binary"), std::string("x\0y", 3));
    EXPECT_EQ(lineCount(messages.str()), 1);
}

TEST(PlayerSettings, AFolderThatCannotBeWrittenGivesOneMessage)
{
    gameFolderHere here({"ro"});
    ASSERT_TRUE(here.entered());
    ::chmod("ro", 0555);
    // Permissions don't bind root, so the result is tested rather than assumed. The skip returns
    // at once, so the mode has to be restored before it.
    if (::access("ro", W_OK) == 0) {
        ::chmod("ro", 0755);
        GTEST_SKIP() << "running as root: every folder is writable";
    }
    playerSettings s;
    std::ostringstream messages;
    EXPECT_FALSE(storeSetting("ro/settings", s, "fullscreen", messages));
    EXPECT_EQ(lineCount(messages.str()), 1);
    ::chmod("ro", 0755);
}
