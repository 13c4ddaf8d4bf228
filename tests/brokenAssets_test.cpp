// Every broken asset is one line of the game's own, naming the file, and the
// game goes on: a missing picture draws nothing, a missing sound is silent, a
// missing music track leaves the music out, a missing translation shows the
// keys (lang_test), a damaged level list or level is refused (levelList_test,
// loader_test). The libraries' own messages stay quiet.

#include "platform/ressource.h"
#include "shell/backgroundMusic.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(BrokenAssets, PicturesAndSoundsMissingOrDamagedAreOneLineEach)
{
    useHeadlessScreen();
    gameFolderHere here{"img", "img/decors", "snd"};
    ASSERT_TRUE(here.entered());
    writeFile("img/img_block.jpg", "not a picture at all");
    writeFile("snd/explosion.ogg", std::string(5000, 'x'));
    testing::internal::CaptureStderr();
    initRessource();
    initRessource();
    // Without a window a picture is read when its pixels are first needed.
    EXPECT_EQ(img_block.pixels().getSize(), sf::Vector2u(0, 0));
    std::string said = testing::internal::GetCapturedStderr();
    int pictures = 0, sounds = 0;
    pictureTable(pictures);
    soundTable(sounds);
    EXPECT_EQ(count(said, ": picture missing or damaged; it is drawn as nothing\n"), std::size_t(pictures));
    EXPECT_EQ(count(said, ": sound missing or damaged; it stays silent\n"), std::size_t(sounds));
    EXPECT_EQ(count(said, "img/img_block.jpg: picture missing"), 1u) << "damaged, said once";
    EXPECT_EQ(count(said, "snd/explosion.ogg: sound missing"), 1u);
    EXPECT_EQ(count(said, "\n"), std::size_t(pictures + sounds)) << said.substr(0, 400);
    EXPECT_EQ(said.find("Failed to"), std::string::npos) << "the libraries stay quiet";
    EXPECT_EQ(img_block.texture(), nullptr);
}

TEST(BrokenAssets, AMissingMusicTrackIsOneLineAndTheMusicGoesOn)
{
    gameFolderHere here{"snd"};
    ASSERT_TRUE(here.entered());
    writeFile("snd/backgroundMusic.ogg", "no music here");
    testing::internal::CaptureStderr();
    {
        backgroundMusic music;
        music.start();
        music.changeMusic("snd/backgroundMusic.ogg", 50);
        music.changeMusic("snd/backgroundMusic.ogg", 50);
        for (int i = 0; i < 60; ++i)
            music.step();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "snd/intro.ogg: music missing or damaged; the game goes on without it\n"
              "snd/backgroundMusic.ogg: music missing or damaged; the game goes on without it\n");
}

} // namespace
