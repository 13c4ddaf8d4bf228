// Every action of a level starts its sound in the frame in which it happens,
// and in no other: small levels played under scripts, as pellomir-sim plays
// them, with the effects started in each frame read as the trace lists them.

#include "content/niveau.h"
#include "geometry/gameRandom.h"
#include "platform/effectVoice.h"
#include "platform/effectsVolume.h"
#include "platform/ressource.h"
#include "shell/inputScript.h"
#include "shell/levelTrace.h"
#include "shell/replay.h"
#include "support_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A floor across the window; the exit far away in the top right corner.
const std::string ground = "b 0 448 640 32\ne 600 0 32 32\n";

std::vector<std::string> startedNames(const level& l)
{
    std::vector<std::string> names;
    for (const soundEffect* effect : l.soundsStarted)
        names.push_back(effect->name());
    return names;
}

struct playedLevel {
    std::unique_ptr<level> lvl;
    std::vector<std::vector<std::string>> sounds; // per frame, from frame 1
};

// Plays the level under the script, each hero starting with life (0: as loaded).
playedLevel play(const std::string& text, const std::string& scriptText, int life = 0)
{
    inputScript script;
    std::string error;
    EXPECT_TRUE(script.parse(scriptText, error)) << error;
    gameSeed(1);
    playedLevel played{levelFromText(text), {}};
    if (life > 0)
        for (hero& h : played.lvl->heroes)
            h.life = life;
    replay run(*played.lvl, script);
    while (run.frame() < script.frames() && !run.ended()) {
        run.runFrame();
        played.sounds.push_back(startedNames(*played.lvl));
    }
    return played;
}

std::vector<int> framesWith(const playedLevel& played, const std::string& effect)
{
    std::vector<int> frames;
    for (std::size_t i = 0; i < played.sounds.size(); ++i)
        for (const std::string& name : played.sounds[i])
            if (name == effect)
                frames.push_back(int(i) + 1);
    return frames;
}

struct soundCase {
    const char* what;
    std::string level;
    const char* script;
    const char* effect;
    std::vector<int> frames; // every frame in which the effect starts
    int life;                // the heroes' life at the start, 0 as loaded
};

const soundCase soundCases[] = {
    {"a hero standing still makes no land sound", ground + "h 64 418\n", "60\n", "land", {}, 0},
    {"a short drop is not a landing", ground + "h 64 400\n", "30\n", "land", {}, 0},
    {"a fall from height lands once, on touching the ground", ground + "h 64 300\n", "40\n", "land", {13}, 0},
    {"a jump is heard when the hero leaves the ground", ground + "h 64 418\n", "2\n1 Up\n40\n", "jump", {3}, 0},
    {"and its landing when it comes down", ground + "h 64 418\n", "2\n1 Up\n40\n", "land", {23}, 0},
    {"Up held jumps again at every landing", ground + "h 64 418\n", "40 Up\n", "jump", {1, 22}, 0},
    {"no jump under a ceiling that holds the hero down", ground + "b 0 386 640 32\nh 64 418\n", "10 Up\n",
     "jump", {}, 0},
    {"switching heroes: one sound per press, none while held", ground + "h 64 418\nh 200 418\n",
     "1\n4 Space\n2\n1 Space\n3\n", "switch", {2, 8}, 0},
    {"a lone hero has nobody to switch to", ground + "h 64 418\n", "1\n1 Space\n3\n", "switch", {}, 0},
    {"a cloner makes its clone with a sound", ground + "h 64 418\nclone 120 416 400 300\n", "30 Right\n",
     "cloner", {12}, 0},
    {"a teleporter moves the hero with a sound", ground + "h 64 418\nt 120 400 32 48 300 0\n", "20 Right\n",
     "teleport", {8}, 0},
    {"a button counts each arrival, the last one brighter", ground + "h 64 418\nbouton 130 440 3\n",
     "20 Right\n30 Left\n", "button", {9}, 0},
    {"the last count", ground + "h 64 418\nbouton 130 440 3\n", "20 Right\n30 Left\n", "buttonLast", {32}, 0},
    {"a button that has counted everything is silent", ground + "h 64 418\nbouton 130 440 2\n",
     "20 Right\n30 Left\n", "buttonLast", {9}, 0},
    {"a plate goes down when a hero steps on it", ground + "h 64 418\ndetector 130 440 40 8\n", "40 Right\n",
     "plateDown", {9}, 0},
    {"and comes up when the hero has walked off", ground + "h 64 418\ndetector 130 440 40 8\n", "40 Right\n",
     "plateUp", {21}, 0},
    {"spikes standing out from the start are silent; they sound when they slide out again",
     ground + "h 64 418\ndetector 130 440 40 8\npic 400 448 90 1 0 0\n", "40 Right\n", "spikes", {21}, 0},
    {"a spike hurts the hero on it", ground + "h 385 418\npic 400 448 90 1 0\n", "10\n", "hurt", {1}, 0},
    {"the hero dies in the next hero phase", ground + "h 385 418\npic 400 448 90 1 0\n", "10\n", "death", {2}, 0},
    {"a beam hurts at most every 10 frames", ground + "h 300 418\nl 100 433 0 0 0 0 0\n", "35\n", "hurt",
     {1, 11, 21, 31}, 1000},
    {"a falling block shakes when the hero stands on it", ground + "f 64 300\nh 64 270\n", "40\n", "shake", {1}, 0},
    {"and lands on the floor once", ground + "f 64 300\nh 64 270\n", "40\n", "blockLand", {26}, 0},
    {"the exit: finished, with its sound", "b 0 448 640 32\ne 200 400 32 48\nh 64 418\n", "60 Right\n",
     "finish", {21}, 0},
    {"an arc going live is in the list", ground + "h 64 418\nelec 300 300 400 300 0.5 20 0\n", "45\n",
     "electricity", {1, 20, 40}, 0},
};

class SoundEvent : public ::testing::TestWithParam<soundCase> {};

TEST_P(SoundEvent, StartsInItsFrameAndNoOther)
{
    const soundCase& c = GetParam();
    playedLevel played = play(c.level, c.script, c.life);
    EXPECT_EQ(framesWith(played, c.effect), c.frames) << c.what;
}

INSTANTIATE_TEST_SUITE_P(table, SoundEvent, ::testing::ValuesIn(soundCases));

TEST(SoundEvent, AHeroStandingStillMakesNoSoundAtAll)
{
    playedLevel played = play(ground + "h 64 418\nm 300 416\ng 400 416\n", "90\n");
    for (std::size_t i = 0; i < played.sounds.size(); ++i)
        EXPECT_TRUE(played.sounds[i].empty()) << "frame " << i + 1 << ": " << played.sounds[i].front();
}

// Plays the level frame by frame, noting in which frames the body of the
// kind given (the first movable block, else the first glass) moved and in
// which the push loop was on.
struct pushRun {
    std::vector<float> moved; // pixels
    std::vector<bool> loopOn;
    std::vector<int> starts;
};

pushRun playPush(const std::string& text, const std::string& scriptText)
{
    inputScript script;
    std::string error;
    EXPECT_TRUE(script.parse(scriptText, error)) << error;
    auto l = levelFromText(text);
    replay run(*l, script);
    pushRun r;
    auto bodyX = [&] { return l->movableBlocks.empty() ? l->glasses.front().x : l->movableBlocks.front().x; };
    while (run.frame() < script.frames()) {
        float before = bodyX();
        run.runFrame();
        r.moved.push_back(std::fabs(bodyX() - before));
        r.loopOn.push_back(l->pushLoop.on);
        for (const std::string& name : startedNames(*l))
            if (name == "push")
                r.starts.push_back(int(run.frame()));
    }
    return r;
}

TEST(SoundEvent, APushLoopPlaysWhileTheBlockSlidesAndStopsWhenItStops)
{
    // The hero walks to the block, pushes it into the wall and keeps pushing.
    for (const char* body : {"m 140 416\n", "g 140 416\n"}) {
        SCOPED_TRACE(body);
        pushRun r = playPush(ground + "h 100 418\nb 300 384 32 64\n" + body, "150 Right\n");
        ASSERT_EQ(r.starts.size(), 1u) << "one loop, started once";
        int start = r.starts[0];
        EXPECT_GT(r.moved[std::size_t(start - 1)], 0.f) << "starts in the first frame the block slides";
        EXPECT_EQ(r.moved[std::size_t(start - 2)], 0.f);
        // Pushed, it speeds up to 4/3 pixel a frame. The frame it meets the wall
        // (it drifts the last half pixel there) the push ends: from then on
        // the block stands, the hero still pushing, and all is quiet.
        int stop = start + 1; // the first push moves it 0.8 pixel
        while (r.moved[std::size_t(stop - 1)] > 1.f)
            ++stop;
        for (int f = start; f < stop; ++f)
            EXPECT_TRUE(r.loopOn[std::size_t(f - 1)]) << "frame " << f;
        for (int f = stop; f <= 150; ++f)
            EXPECT_FALSE(r.loopOn[std::size_t(f - 1)]) << "frame " << f;
        EXPECT_GT(stop - start, 50) << "slid all the way to the wall";
    }
}

TEST(SoundEvent, APushLoopStopsOnceTheHeroLetsGo)
{
    pushRun r = playPush(ground + "h 100 418\nm 140 416\n", "40 Right\n40\n");
    ASSERT_EQ(r.starts.size(), 1u);
    // Let go, the hero drifts on against the block for a few frames; the loop
    // ends with the push, however far the block still drifts.
    int last = 0;
    for (int f = 1; f <= 80; ++f)
        if (r.loopOn[std::size_t(f - 1)])
            last = f;
    EXPECT_GT(last, 40);
    EXPECT_LT(last, 50);
    for (int f = last + 1; f <= 80; ++f)
        EXPECT_FALSE(r.loopOn[std::size_t(f - 1)]);
}

TEST(SoundEvent, GlassMeltsWithALoopUntilItIsGone)
{
    // The beam runs just above the floor, so it melts the glass to its end.
    auto l = levelFromText(ground + "h 64 418\nl 100 445 0 0 0 0 0\ng 300 416\n");
    inputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("200\n", error));
    replay run(*l, script);
    std::vector<int> starts;
    int goneAt = 0;
    while (run.frame() < script.frames()) {
        run.runFrame();
        for (const std::string& name : startedNames(*l))
            if (name == "melt")
                starts.push_back(int(run.frame()));
        if (!goneAt && l->glasses.empty())
            goneAt = int(run.frame());
        EXPECT_EQ(l->meltLoop.on, goneAt == 0 || goneAt == run.frame()) << "frame " << run.frame();
    }
    EXPECT_EQ(starts, std::vector<int>{1});
    EXPECT_GT(goneAt, 100) << "melting takes 0.2 pixels a frame";
}

TEST(SoundEvent, TwoHeroesLandingTogetherMakeOneThud)
{
    playedLevel played = play(ground + "h 64 300\nh 200 300\n", "40\n");
    EXPECT_EQ(framesWith(played, "land"), std::vector<int>{13});
    EXPECT_EQ(played.sounds[12], std::vector<std::string>{"land"});
}

TEST(SoundEvent, EveryEffectPlaysAtTheEffectsVolume)
{
    setEffectsVolume(40);
    // A launcher's own sound, an arc's loop and the push loop start at the
    // player's volume, and so does a one-shot of the sound list.
    playedLevel played =
        play(ground + "h 100 418\nm 140 416\narrowLauncher 300 300 0\narrowLauncherDetector 0 0 640 480 1 0\n"
                      "elec 300 200 400 200 0.9 20 0\n",
             "11 Right\n");
    level& l = *played.lvl;
    l.playSound(SB_jump);
    ASSERT_FALSE(l.sounds.empty());
    EXPECT_FLOAT_EQ(l.sounds.front().volume(), 40.f);
    EXPECT_EQ(framesWith(played, "arrowLauncher"), std::vector<int>{1});
    // A launcher's voice is let go once its sound ends: fire it again to see it.
    l.fireLauncher(0);
    const effectVoice* launcherVoice = l.deviceVoices.voiceOf(&l.arrowLaunchers.front());
    const effectVoice* arcVoice = l.deviceVoices.voiceOf(&l.electricities.front());
    ASSERT_TRUE(launcherVoice);
    ASSERT_TRUE(arcVoice);
    EXPECT_FLOAT_EQ(launcherVoice->volume(), 40.f);
    EXPECT_FLOAT_EQ(arcVoice->volume(), 40.f);
    EXPECT_TRUE(l.pushLoop.on);
    EXPECT_FLOAT_EQ(l.pushLoop.sound.volume(), 40.f);
    setEffectsVolume(250);
    EXPECT_EQ(effectsVolume(), 100);
    setEffectsVolume(-3);
    EXPECT_EQ(effectsVolume(), 0);
    setEffectsVolume(100);
}

TEST(SoundEvent, ARunNobodyHearsCountsTheSameSoundsWithoutPlayingThem)
{
    // pellomir-sim and the checker hear nothing: no voice plays, so no effect
    // is decoded and no audio device opened, and the level still starts
    // every effect in the same frames.
    for (const soundCase& c : soundCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> heard = play(c.level, c.script, c.life).sounds;
        setSoundsHeard(false);
        playedLevel silent = play(c.level, c.script, c.life);
        setSoundsHeard(true);
        EXPECT_EQ(silent.sounds, heard);
        for (const effectVoice& voice : silent.lvl->sounds)
            EXPECT_EQ(voice.status(), sf::SoundSource::Stopped);
    }
}

TEST(SoundEvent, AVoiceDecodesItsEffectWhenItFirstPlaysWhereSoundsAreHeard)
{
    soundEffect jump(PELLOMIR_GAME_DIR "/snd/jump.ogg");
    EXPECT_EQ(jump.name(), "jump");
    effectVoice voice(jump);
    setSoundsHeard(false);
    voice.play();
    setSoundsHeard(true);
    EXPECT_FALSE(jump.decoded());
    EXPECT_EQ(voice.status(), sf::SoundSource::Stopped);
    voice.resume();
    EXPECT_EQ(voice.status(), sf::SoundSource::Stopped) << "a voice that never played does not start";

    voice.setLoop(true);
    voice.play();
    EXPECT_TRUE(jump.decoded());
    EXPECT_GT(jump.buffer().getSampleCount(), 0u);
    EXPECT_EQ(voice.status(), sf::SoundSource::Playing);
    voice.pause();
    EXPECT_EQ(voice.status(), sf::SoundSource::Paused);
    voice.resume();
    EXPECT_EQ(voice.status(), sf::SoundSource::Playing);
    effectVoice copy = voice;
    EXPECT_EQ(copy.effect(), &jump);
    EXPECT_EQ(copy.status(), sf::SoundSource::Stopped) << "a copy plays the same effect but is not playing";
    copy.play();
    EXPECT_EQ(copy.status(), sf::SoundSource::Playing);
    voice.stop();
    copy.stop();
    EXPECT_EQ(voice.status(), sf::SoundSource::Stopped);
}

} // namespace
