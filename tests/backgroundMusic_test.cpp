// The music controller's cross-fades, without a sound device (the audio
// library plays into nothing under ALSOFT_DRIVERS=null).

#include "shell/backgroundMusic.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A short silent piece, written for the test.
std::string silentPiece()
{
    static std::string path;
    if (path.empty()) {
        path = writeTempFile("", "piece") + ".ogg";
        sf::OutputSoundFile out;
        if (out.openFromFile(path, 44100, 1)) {
            std::vector<sf::Int16> samples(44100, 0);
            out.write(samples.data(), samples.size());
        }
    }
    return path;
}

int volumeOf(const sf::Music& player)
{
    return int(std::lround(player.getVolume()));
}

} // namespace

TEST(BackgroundMusic, StartsWithNoFadeRunning)
{
    backgroundMusic music;
    EXPECT_EQ(music.current, 0);
    EXPECT_EQ(music.previous, 1);
    EXPECT_TRUE(music.players[1].getLoop());
    music.players[0].setVolume(40.f);
    music.players[1].setVolume(60.f);
    for (int i = 0; i < 5; ++i)
        music.step();
    EXPECT_EQ(volumeOf(music.players[0]), 40);
    EXPECT_EQ(volumeOf(music.players[1]), 60);
}

TEST(BackgroundMusic, FadeVolumesAreTruncatedIntegerPercentages)
{
    struct row {
        int frames;
        std::vector<std::pair<int, int>> volumes; // new player, old player, after each step
    };
    const row rows[] = {
        {4, {{25, 75}, {50, 50}, {75, 25}, {100, 0}}},
        {3, {{33, 67}, {66, 34}, {100, 0}}},
        {7, {{14, 86}, {28, 72}, {42, 58}, {57, 43}, {71, 29}, {85, 15}, {100, 0}}},
        {1, {{100, 0}}},
    };
    for (const row& r : rows) {
        backgroundMusic music;
        music.changeMusic("/nonexistent-folder/missing.ogg", r.frames);
        EXPECT_EQ(music.current, 1);
        for (const auto& want : r.volumes) {
            music.step();
            EXPECT_EQ(volumeOf(music.players[music.current]), want.first) << r.frames << " frames";
            EXPECT_EQ(volumeOf(music.players[music.previous]), want.second) << r.frames << " frames";
        }
        EXPECT_EQ(music.fadeStep, r.frames);
        // Done: further steps change nothing.
        music.players[music.previous].setVolume(55.f);
        music.step();
        EXPECT_EQ(volumeOf(music.players[music.previous]), 55);
    }
}

TEST(BackgroundMusic, ANewPieceIsSilentUntilItsFadeBegins)
{
    // Whatever the player's music volume, and also on a player that has
    // never faded out (the first change of a game or of a level played alone).
    // The first step of a 50-frame fade gives 2 % of it (0.6 at 30, rounded here).
    const std::pair<int, int> rows[] = {{100, 2}, {30, 1}, {0, 0}};
    for (const auto& [volume, afterOneStep] : rows) {
        backgroundMusic music;
        music.volume = volume;
        music.changeMusic(silentPiece(), 50);
        EXPECT_EQ(music.players[music.current].getStatus(), sf::Music::Playing) << volume;
        EXPECT_EQ(volumeOf(music.players[music.current]), 0) << volume;
        music.step();
        EXPECT_EQ(volumeOf(music.players[music.current]), afterOneStep) << volume;
    }
}

TEST(BackgroundMusic, TheOldPlayerStopsWhenTheFadeEnds)
{
    backgroundMusic music;
    music.changeMusic(silentPiece(), 2);
    music.changeMusic(silentPiece(), 2);
    // Both play: the second change restarted the fade on the player that was fading out.
    EXPECT_EQ(music.current, 0);
    EXPECT_EQ(music.fadeStep, 0);
    EXPECT_EQ(music.players[0].getStatus(), sf::Music::Playing);
    EXPECT_EQ(music.players[1].getStatus(), sf::Music::Playing);
    music.step();
    EXPECT_EQ(music.players[1].getStatus(), sf::Music::Playing);
    music.step();
    EXPECT_EQ(music.players[0].getStatus(), sf::Music::Playing);
    EXPECT_EQ(music.players[1].getStatus(), sf::Music::Stopped);
}

TEST(BackgroundMusic, AZeroFrameChangeLeavesTheOldMusicPlaying)
{
    backgroundMusic music;
    music.changeMusic(silentPiece(), 2);
    music.step();
    music.step();
    music.changeMusic(silentPiece(), 0);
    for (int i = 0; i < 3; ++i)
        music.step();
    EXPECT_EQ(music.players[0].getStatus(), sf::Music::Playing);
    EXPECT_EQ(music.players[1].getStatus(), sf::Music::Playing);
    // The new piece keeps the volume its player had: 0 from the earlier
    // fade-out; the old one goes on at full volume.
    EXPECT_EQ(music.current, 0);
    EXPECT_EQ(volumeOf(music.players[0]), 0);
    EXPECT_EQ(volumeOf(music.players[1]), 100);
}

TEST(BackgroundMusic, SpecialLevelsRestartTheirMusicOnEveryLoad)
{
    struct row {
        const char* level;
        bool special;
    };
    const row rows[] = {
        {"lvl/LevelArbreBoss", true}, {"lvl/LevelEnd", true},
        {"lvl/Level1", false},        {"lvl/levelarbreboss", false},
        {"LevelEnd", false},          {"", false},
    };
    for (const row& r : rows) {
        backgroundMusic music;
        music.setLevel(r.level);
        EXPECT_EQ(music.current, r.special ? 1 : 0) << r.level;
        EXPECT_EQ(music.fadeStep, r.special ? 0 : 100) << r.level;
        EXPECT_EQ(music.fadeLength, 100) << r.level;
        if (!r.special)
            continue;
        for (int i = 0; i < 30; ++i)
            music.step();
        // A restart of the level fades in again from the other player.
        music.setLevel(r.level);
        EXPECT_EQ(music.current, 0) << r.level;
        EXPECT_EQ(music.fadeStep, 0) << r.level;
    }
}

TEST(BackgroundMusic, FadesRunRelativeToThePlayersMusicVolume)
{
    // The same integer percentages as at full volume, scaled: at 50 the new
    // piece rises 0, 5, 10 ... 50 and the old one falls 50 ... 0.
    backgroundMusic music;
    music.volume = 50;
    music.start();
    EXPECT_EQ(volumeOf(music.players[music.current]), 50);
    music.changeMusic(silentPiece(), 10);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 10; ++i) {
        music.step();
        seen.push_back({volumeOf(music.players[music.current]), volumeOf(music.players[music.previous])});
    }
    EXPECT_EQ(seen.front(), std::make_pair(5, 45));
    EXPECT_EQ(seen[4], std::make_pair(25, 25));
    EXPECT_EQ(seen.back(), std::make_pair(50, 0));

    backgroundMusic silent;
    silent.volume = 0;
    silent.start();
    silent.changeMusic(silentPiece(), 4);
    for (int i = 0; i < 4; ++i) {
        silent.step();
        EXPECT_EQ(volumeOf(silent.players[silent.current]), 0);
    }
}
