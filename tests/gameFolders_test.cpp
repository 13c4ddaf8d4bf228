// Where the game reads and writes: the game folder found in its fixed order
// (--data, the program's own folder, ../share/games/pellomir beside it, the
// install prefix), the player's folder chosen from --userdir and the
// environment, and that folder made and filled with the default saves.

#include "platform/gameFolders.h"
#include "support_headless.h"
#include "support_player.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

// A fresh folder for one case, removed with the object.
struct scratchTree {
    // Paths are joined as plain text without tidying, so the tests can compare them with the found
    // folders character by character.
    std::string root;
    scratchTree() : root(playerFolder()) {}
    ~scratchTree() { removeTree(root); }
    std::string operator/(const std::string& sub) const { return root + "/" + sub; }
};

// Makes a game folder at path with these parts ("img", "snd", "lang",
// "lvl/LevelList", "sav").
void makeGameFolder(const std::string& path, std::initializer_list<const char*> parts)
{
    std::filesystem::create_directories(path);
    // Copying each part into a std::string makes the comparison below one of text; on const char*
    // it would compare addresses.
    for (std::string part : parts) {
        // The level list is the one part that is a file: it needs its folder first and gets one
        // line of content. The other parts are made as empty folders.
        if (part == "lvl/LevelList") {
            std::filesystem::create_directories(path + "/lvl");
            writeFile(path + "/lvl/LevelList", "Level1\n");
        } else {
            std::filesystem::create_directories(path + "/" + part);
        }
    }
}

// A complete game folder. At namespace scope the list's array lives as long as the list itself, so
// the tests can pass it on freely.
const std::initializer_list<const char*> whole = {"img", "snd", "lang", "lvl/LevelList", "sav"};

TEST(GameFolders, theGameFolderIsFoundInItsOrder)
{
    struct lookupCase {
        const char* what;
        bool ownFolder, installTree, given;
        std::string expected; // relative to the tree
        bool keepsSaves;
    } cases[] = {
        {"the program's own folder", true, false, false, "games", true},
        {"own folder before the install tree", true, true, false, "games", true},
        {"the install tree beside the program", false, true, false, "share/games/pellomir", false},
        {"--data before everything", true, true, true, "mine", true},
    };
    for (const lookupCase& c : cases) {
        // A new tree for each case keeps folders made for one from being found in the next.
        scratchTree tree;
        if (c.ownFolder)
            makeGameFolder(tree / "games", whole);
        if (c.installTree)
            makeGameFolder(tree / "share/games/pellomir", whole);
        if (c.given)
            makeGameFolder(tree / "mine", whole);
        gameFolderChoice found;
        std::string error;
        // The second argument is the path of the program, which need not exist here. Its folder is
        // games in the tree, so the install tree beside it is share/games/pellomir in the same
        // tree.
        ASSERT_TRUE(findGameFolder(c.given ? tree / "mine" : "", tree / "games/pellomir", found, error))
            << c.what << ": " << error;
        EXPECT_EQ(found.folder, tree / c.expected) << c.what;
        EXPECT_EQ(found.keepsSaves, c.keepsSaves) << c.what;
    }
}

// Lacking sav/ does not stop a folder from being chosen, it only clears keepsSaves. The same must
// hold when sav/ exists but refuses writing.
TEST(GameFolders, onlyAGameFolderWhoseSavesCanBeWrittenKeepsThem)
{
    scratchTree tree;
    makeGameFolder(tree / "games", {"img", "snd", "lang", "lvl/LevelList"});
    gameFolderChoice found;
    std::string error;
    ASSERT_TRUE(findGameFolder("", tree / "games/pellomir", found, error)) << error;
    EXPECT_FALSE(found.keepsSaves) << "no sav/";
    std::filesystem::create_directories(tree / "games/sav");
    giveToPlayer(tree / "games/sav");
    ::chmod((tree / "games/sav").c_str(), 0555);
    // Mode bits do not hold back the superuser, so the read-only case is tried through asPlayer.
    // The lambda works on its own locals and reports only by its bool result.
    EXPECT_TRUE(asPlayer([&] {
        gameFolderChoice asSeen;
        std::string unused;
        return findGameFolder("", tree / "games/pellomir", asSeen, unused) && !asSeen.keepsSaves;
    })) << "a read-only sav/";
}

TEST(GameFolders, aRelativeDataFolderIsTakenFromTheWorkingDirectory)
{
    scratchTree tree;
    makeGameFolder(tree / "here/game", whole);
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // The working directory belongs to the whole process. It is put back before the lookup's
    // result is asserted, since a failed ASSERT returns at once and would leave later tests in a
    // removed folder.
    ASSERT_EQ(::chdir((tree / "here").c_str()), 0);
    gameFolderChoice found;
    std::string error;
    bool ok = findGameFolder("./game/../game", "", found, error);
    ASSERT_EQ(::chdir(old), 0);
    ASSERT_TRUE(ok) << error;
    // The answer is absolute and has its dot parts resolved: "./game/../game" taken from here
    // becomes here/game.
    EXPECT_EQ(found.folder, tree / "here/game");
}

TEST(GameFolders, aFolderThatCannotBeUsedIsNamedWithWhatItLacks)
{
    struct failCase {
        const char* what;
        std::function<void(const scratchTree&)> make;
        bool given;
        // The message is checked in pieces because it may also hold a path from the build's
        // install prefix, of which only the ending is known here.
        std::vector<std::string> said; // parts of the message, the tree's path for '@'
    } cases[] = {
        {"no game anywhere", [](const scratchTree&) {}, false,
         {"cannot find the game's data (lvl/LevelList) in '@/games', '@/share/games/pellomir' or '",
          "share/games/pellomir'", "--data DIR"}},
        {"the program's folder lacks the sounds and pictures",
         [](const scratchTree& t) { makeGameFolder(t / "games", {"lang", "lvl/LevelList"}); }, false,
         {"the game folder '@/games' lacks img/ and snd/", "--data DIR"}},
        {"the install tree lacks the translations",
         [](const scratchTree& t) { makeGameFolder(t / "share/games/pellomir", {"img", "snd", "lvl/LevelList"}); },
         false, {"the game folder '@/share/games/pellomir' lacks lang/", "--data DIR"}},
        {"--data lacks everything", [](const scratchTree& t) { makeGameFolder(t / "mine", {}); }, true,
         {"the game folder '@/mine' given with --data lacks img/, snd/, lang/ and lvl/LevelList", "--data DIR"}},
        {"--data is a file", [](const scratchTree& t) { writeFile(t / "mine", "x"); }, true,
         {"the game folder '@/mine' given with --data is not a folder"}},
        {"--data does not exist", [](const scratchTree&) {}, true,
         {"cannot use the game folder '@/mine': No such file or directory"}},
    };
    for (const failCase& c : cases) {
        scratchTree tree;
        c.make(tree);
        // A whole install tree does not stand in for a broken --data folder.
        if (c.given)
            makeGameFolder(tree / "share/games/pellomir", whole);
        gameFolderChoice found;
        std::string error;
        EXPECT_FALSE(findGameFolder(c.given ? tree / "mine" : "", tree / "games/pellomir", found, error)) << c.what;
        // The part is taken by value because its placeholders are replaced in place.
        for (std::string part : c.said) {
            // Each round replaces the first '@' left, so "'@/games', '@/share/games/pellomir'"
            // takes two. The search starts over from the beginning, which ends only because the
            // tree's path holds no '@' itself.
            for (std::size_t at = part.find('@'); at != std::string::npos; at = part.find('@'))
                part.replace(at, 1, tree.root);
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ":\n" << error << "\nlacks\n" << part;
        }
    }
}

TEST(GameFolders, thePlayersFolderFollowsTheOptionTheGameFolderAndTheEnvironment)
{
    // These paths are only text to the choice being tested. The flag is keepsSaves: with true the
    // game folder's sav/ serves for saves and settings alike, even when XDG_DATA_HOME is set.
    const gameFolderChoice installed{"/usr/share/games/pellomir", false};
    const gameFolderChoice build{"/src/build/game", true};
    struct choiceCase {
        const char* what;
        gameFolderChoice game;
        std::string userdir;
        // The environment is handed in as values, so the cases neither read nor change the real
        // variables of the test process.
        playerEnvironment env; // home, data home, config home
        std::string user, settings;
        // True where no usable home or XDG data folder is left and the saves fall back to the game
        // folder, which the player must be told.
        bool told;
    } cases[] = {
        {"installed", installed, "", {"/home/ann", "", ""},
         "/home/ann/.local/share/pellomir", "/home/ann/.config/pellomir", false},
        {"XDG folders", installed, "", {"/home/ann", "/data", "/conf/"}, "/data/pellomir", "/conf/pellomir", false},
        {"relative XDG folders are ignored", installed, "", {"/home/ann", "data", "conf"},
         "/home/ann/.local/share/pellomir", "/home/ann/.config/pellomir", false},
        {"the build's game folder", build, "", {"/home/ann", "/data", ""}, "/src/build/game/sav",
         "/src/build/game/sav", false},
        {"--userdir", build, "/tmp/p/", {"/home/ann", "", ""}, "/tmp/p", "/tmp/p", false},
        {"no home", installed, "", {"", "", ""}, "/usr/share/games/pellomir/sav", "/usr/share/games/pellomir/sav",
         true},
        {"a relative home", installed, "", {"ann", "", ""}, "/usr/share/games/pellomir/sav",
         "/usr/share/games/pellomir/sav", true},
        {"no home but XDG_DATA_HOME", installed, "", {"", "/data", ""}, "/data/pellomir", "/data/pellomir", false},
    };
    for (const choiceCase& c : cases) {
        // An option beats everything and serves for both folders, losing its trailing slash:
        // "/tmp/p/" gives "/tmp/p". With only a data home of "/data", the settings have no folder
        // of their own and join the saves in "/data/pellomir".
        playerFolderChoice choice = choosePlayerFolders(c.game, c.userdir, c.env);
        EXPECT_EQ(choice.user, c.user) << c.what;
        EXPECT_EQ(choice.settings, c.settings) << c.what;
        EXPECT_EQ(!choice.notice.empty(), c.told) << c.what;
        if (c.told) {
            // A relative home such as "ann" counts as not set and gives the same notice.
            EXPECT_NE(choice.notice.find("HOME is not set; the saves are kept in '" + c.user + "'"),
                      std::string::npos) << choice.notice;
        }
    }
}

TEST(GameFolders, thePlayersFolderIsMadeWithTheDefaultSavesAndKeepsItsOwn)
{
    scratchTree tree;
    makeGameFolder(tree / "data", {"sav"});
    // An empty default save must be copied too, so below it is looked for as a file and not by its
    // content.
    writeFile(tree / "data/sav/gameSav", "");
    writeFile(tree / "data/sav/language", "language\n1\n");
    std::string user = tree / "home/.local/share/pellomir";
    std::string error, notice;
    // None of the folders from home downwards exist yet, so the whole chain has to be made.
    ASSERT_TRUE(preparePlayerFolder(user, tree / "data/sav", error, notice)) << error;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(bytesOf(user + "/language"), "language\n1\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(user + "/gameSav"));
    // A second start keeps what the player has.
    writeFile(user + "/language", "language\n2\n");
    std::filesystem::remove(user + "/gameSav");
    // The link points at nothing. A check that follows links would take the save for missing and
    // copy the default over it, so a dangling link has to count as something the player has.
    ASSERT_EQ(::symlink("elsewhere", (user + "/gameSav").c_str()), 0);
    ASSERT_TRUE(preparePlayerFolder(user, tree / "data/sav", error, notice)) << error;
    EXPECT_EQ(bytesOf(user + "/language"), "language\n2\n");
    EXPECT_TRUE(std::filesystem::is_symlink(user + "/gameSav"));
    // The game folder's own sav/ is its own player's folder: nothing to copy.
    ASSERT_TRUE(preparePlayerFolder(tree / "data/sav", tree / "data/sav", error, notice)) << error;
    EXPECT_EQ(notice, "");
}

TEST(GameFolders, aPlayersFolderThatCannotBeUsedIsRefusedAndAReadOnlyOneIsTaken)
{
    scratchTree tree;
    makeGameFolder(tree / "data", {"sav"});
    writeFile(tree / "data/sav/language", "language\n1\n");
    writeFile(tree / "file", "x");
    std::string error, notice;
    EXPECT_FALSE(preparePlayerFolder(tree / "file", tree / "data/sav", error, notice));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    EXPECT_FALSE(preparePlayerFolder("", tree / "data/sav", error, notice));
    // The parent is a regular file, so making the folder fails with the system's "Not a
    // directory", which the message passes on.
    EXPECT_FALSE(preparePlayerFolder(tree / "file/pellomir", tree / "data/sav", error, notice));
    EXPECT_NE(error.find("cannot make '" + tree / "file/pellomir" + "': Not a directory"), std::string::npos) << error;

    std::filesystem::create_directories(tree / "locked");
    std::filesystem::create_directories(tree / "closed");
    std::filesystem::create_directories(tree / "readOnly");
    // Ownership goes over before the modes are set. 0555 allows listing and entering but no new
    // files; 0300 allows writing and entering but no listing.
    for (const char* name : {"locked", "closed", "readOnly"})
        giveToPlayer(tree / name);
    ::chmod((tree / "locked").c_str(), 0555);
    ::chmod((tree / "closed").c_str(), 0300);
    ::chmod((tree / "readOnly").c_str(), 0555);
    EXPECT_TRUE(asPlayer([&] {
        // These are separate from the outer error and notice, and the three results are gathered
        // into one bool for asPlayer to return.
        std::string why, told;
        bool cannotMake = !preparePlayerFolder(tree / "locked/pellomir", tree / "data/sav", why, told) &&
                          why.find("Permission denied") != std::string::npos;
        // Here the whole message is compared, so nothing may be added around the path and the
        // system's reason.
        bool cannotRead = !preparePlayerFolder(tree / "closed", tree / "data/sav", why, told) &&
                          why == "cannot read '" + tree / "closed" + "': Permission denied";
        // Emptied so that the text looked for next can only come from the read-only folder's own
        // call.
        told.clear();
        // A folder that can be read but not written is accepted: the call succeeds, and the failed
        // copy is told as a notice instead of an error.
        bool readOnlyTaken = preparePlayerFolder(tree / "readOnly", tree / "data/sav", why, told) &&
                             told.find("cannot copy the default save 'language'") != std::string::npos;
        return cannotMake && cannotRead && readOnlyTaken;
    }));
}

// Holds only while no test in the same process has set the folders. The answers are relative, so
// they depend on the working directory, and userFile puts the name after the folder with a slash.
TEST(GameFolders, toolsAndTestsKeepTheGameFoldersOwnSaves)
{
    // Nothing chose a player's folder in this process.
    EXPECT_EQ(userFolder(), "sav");
    EXPECT_EQ(settingsFolder(), "sav");
    EXPECT_EQ(userFile("gameSav"), "sav/gameSav");
}

} // namespace
