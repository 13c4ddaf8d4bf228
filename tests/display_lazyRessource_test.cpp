// The game's start reads its pictures as they are first drawn, and a level
// keeps only the large sceneries it shows: every picture read late, or let go
// and read again, has the very pixels of its file, and a missing one is told
// once, when it is first needed. Runs under xvfb-run.

#include "content/niveau.h"
#include "platform/effectVoice.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// What the texture holds against what the file holds.
void expectFilePixels(const picture& image, const char* path)
{
    sf::Image file;
    ASSERT_TRUE(file.loadFromFile(path));
    ASSERT_NE(image.texture(), nullptr);
    sf::Image shown = image.texture()->copyToImage();
    ASSERT_EQ(shown.getSize(), file.getSize()) << path;
    std::size_t bytes = std::size_t(file.getSize().x) * file.getSize().y * 4;
    EXPECT_TRUE(std::equal(file.getPixelsPtr(), file.getPixelsPtr() + bytes, shown.getPixelsPtr())) << path;
}

TEST(LazyRessource, PicturesAreReadWhenFirstNeededAndReadAgainTheSame)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    prepareRessource();
    EXPECT_FALSE(img_block.ready());
    EXPECT_FALSE(img_arbreDecorsFront.ready());

    // A sprite made from a picture reads it.
    sf::Sprite sprite;
    setImage(sprite, img_arbreDecorsFront);
    EXPECT_TRUE(img_arbreDecorsFront.ready());
    const sf::Texture* texture = img_arbreDecorsFront.texture();
    EXPECT_EQ(sprite.getTexture(), texture);
    expectFilePixels(img_arbreDecorsFront, "img/decors/arbreDecorsFront.png");
    ASSERT_NE(litParts(*texture), nullptr) << "a sparse scenery is drawn part by part";

    // Let go, then read again in place: sprites keep pointing at it.
    keepOnlySceneries({});
    EXPECT_FALSE(img_arbreDecorsFront.ready());
    EXPECT_EQ(litParts(*texture), nullptr);
    EXPECT_EQ(img_arbreDecorsFront.getSize(), sf::Vector2u(1280, 480));
    EXPECT_EQ(img_arbreDecorsFront.texture(), texture);
    expectFilePixels(img_arbreDecorsFront, "img/decors/arbreDecorsFront.png");
    EXPECT_NE(litParts(*texture), nullptr);
    EXPECT_TRUE(texture->isSmooth()) << "its smoothing comes back with it";

    // Behind the splash: everything but the sceneries.
    while (!loadMoreRessource(1.0)) {
    }
    EXPECT_TRUE(img_block.ready());
    EXPECT_TRUE(img_accueil.ready());
    EXPECT_FALSE(img_arbreDecorsBack.ready());
    expectFilePixels(img_coeur, "img/img_coeur.png");
    EXPECT_FALSE(img_coeur.texture()->isSmooth());
    EXPECT_NE(gameFont(), nullptr);
}

TEST(LazyRessource, TheFontLookedForBehindIsTheGamesFont)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    lookForFontBehind();
    lookForFontBehind(); // a second call starts no second search
    const sf::Font* font = gameFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getInfo().family, "Liberation Sans");
    EXPECT_EQ(gameFont(), font);
}

TEST(LazyRessource, ALevelKeepsTheSceneriesItShowsAndLetsTheOthersGo)
{
    ASSERT_EQ(chdir(PELLOMIR_GAME_DIR), 0);
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    prepareRessource();
    struct levelCase {
        const char* text;
        std::vector<const picture*> kept;
    };
    const levelCase cases[] = {
        {"d0 0 0 15\nd1 0 0 16\n", {&img_arbreDecorsFront, &img_arbreDecorsBack}},
        {"d0 0 0 16\n", {&img_arbreDecorsBack}},
        // The charging seat lights its picture over the scene.
        {"special 4\nd1 0 0 26\n", {&img_arbreDecorsEndBack2, &img_arbreDecors6Front}},
        {"d0 0 0 3\nd0 0 0 99\n", {}},
    };
    const picture* sceneries[] = {&img_arbreDecorsFront, &img_arbreDecorsBack, &img_arbreDecorsEndBack2,
                                  &img_arbreDecors6Front, &img_arbreDecors5Front};
    for (const levelCase& c : cases) {
        SCOPED_TRACE(c.text);
        level l;
        l.loadFromText(std::string("h 10 10\n") + c.text);
        for (std::size_t i = 0; i < std::size(sceneries); ++i) {
            bool kept = std::find(c.kept.begin(), c.kept.end(), sceneries[i]) != c.kept.end();
            EXPECT_EQ(sceneries[i]->ready(), kept) << "scenery " << i;
        }
    }
}

TEST(LazyRessource, AMissingPictureOrSoundIsToldOnceWhenFirstNeeded)
{
    gameFolderHere here{"img", "img/decors", "snd"};
    ASSERT_TRUE(here.entered());
    writeFile("img/img_coeur.png", "not a picture");
    openGameWindow(sf::Style::Titlebar | sf::Style::Close);
    testing::internal::CaptureStderr();
    prepareRessource();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "") << "nothing is read yet";

    testing::internal::CaptureStderr();
    sf::Sprite heart;
    setImage(heart, img_coeur);
    setImage(heart, img_coeur);
    EXPECT_EQ(img_coeur.getSize(), sf::Vector2u(0, 0));
    effectVoice jump(SB_jump);
    jump.play();
    jump.play();
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "img/img_coeur.png: picture missing or damaged; it is drawn as nothing\n"
                    "snd/jump.ogg: sound missing or damaged; it stays silent\n");
    EXPECT_EQ(jump.status(), sf::SoundSource::Stopped);
    // The game goes on: the picture draws nothing.
    screen.clear();
    screen.draw(heart);
    screen.display();
}

} // namespace
