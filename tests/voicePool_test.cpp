// The devices' shared voices: however many arcs and launchers sound at once,
// a level takes a bounded number of the sound device's voices, and the sounds
// nearest the camera are the ones heard.

#include "content/niveau.h"
#include "platform/voicePool.h"
#include "support_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The arcs' hum: a few seconds, long enough to play on through a test.
const soundEffect& tone()
{
    static soundEffect hum(PELLOMIR_GAME_DIR "/snd/electricity.ogg");
    return hum;
}

sf::Vector2f at(float x, float y = 0.f)
{
    return {x, y};
}

// Owners are the addresses of these: device i stands at x = 10 i.
int devices[100];

std::set<int> heard(const voicePool& pool)
{
    std::set<int> owners;
    for (int i = 0; i < 100; ++i)
        if (pool.voiceOf(&devices[i]))
            owners.insert(i);
    return owners;
}

std::set<int> range(int first, int last)
{
    std::set<int> owners;
    for (int i = first; i <= last; ++i)
        owners.insert(i);
    return owners;
}

TEST(VoicePool, TheLoopsNearestTheListenerAreHeard)
{
    voicePool pool;
    pool.listenFrom(at(0));
    for (int i = 0; i < 100; ++i)
        pool.keepLoop(&devices[i], tone(), at(10.f * float(i)), at(10.f * float(i)), true);
    EXPECT_EQ(pool.voicesMade(), voicePool::voiceCount);
    EXPECT_EQ(heard(pool), range(0, 31));
    // The camera goes to the other end: the voices follow it.
    pool.listenFrom(at(1000));
    EXPECT_EQ(heard(pool), range(68, 99));
    EXPECT_EQ(pool.voicesMade(), voicePool::voiceCount);
    // A loop that stops gives its voice to the nearest silent one.
    pool.keepLoop(&devices[99], tone(), {}, {}, false);
    EXPECT_EQ(heard(pool), range(68, 98));
    pool.listenFrom(at(1000));
    EXPECT_EQ(heard(pool), range(67, 98));
    // Started again, it is nearer than every sound heard: it takes the farthest one's voice at once.
    pool.keepLoop(&devices[99], tone(), at(990), at(990), true);
    EXPECT_EQ(heard(pool), range(68, 99));
}

TEST(VoicePool, AOneShotIsHeardOnlyWhenNearerThanASoundHeard)
{
    voicePool pool;
    pool.listenFrom(at(500));
    for (int i = 0; i < 32; ++i)
        pool.keepLoop(&devices[i], tone(), at(10.f * float(i)), at(10.f * float(i)), true);
    // Farther than every loop: not heard, and not later either.
    pool.playOnce(&devices[40], tone(), at(-100), at(-100));
    EXPECT_FALSE(pool.voiceOf(&devices[40]));
    pool.keepLoop(&devices[0], tone(), {}, {}, false);
    pool.listenFrom(at(500));
    EXPECT_FALSE(pool.voiceOf(&devices[40]));
    // Nearer than the farthest loop (device 1 at x 10): it takes that one's voice.
    pool.keepLoop(&devices[0], tone(), at(0), at(0), true);
    pool.playOnce(&devices[41], tone(), at(495), at(495));
    EXPECT_TRUE(pool.voiceOf(&devices[41]));
    EXPECT_FALSE(pool.voiceOf(&devices[0]));
    EXPECT_EQ(pool.voicesMade(), voicePool::voiceCount);
    // Fired again while it plays, it starts over on the same voice.
    const effectVoice* first = pool.voiceOf(&devices[41]);
    pool.playOnce(&devices[41], tone(), at(495), at(495));
    EXPECT_EQ(pool.voiceOf(&devices[41]), first);
}

TEST(VoicePool, AnArcIsAsNearAsTheNearestPointOfItsSegment)
{
    voicePool pool;
    pool.listenFrom(at(0, 0));
    // 31 points 100 away, one 150 away, and an arc whose ends are 1,000 away
    // but which passes 50 from the listener.
    for (int i = 0; i < 31; ++i)
        pool.keepLoop(&devices[i], tone(), at(100), at(100), true);
    pool.keepLoop(&devices[31], tone(), at(150), at(150), true);
    pool.keepLoop(&devices[32], tone(), at(-1000, 50), at(1000, 50), true);
    EXPECT_TRUE(pool.voiceOf(&devices[32]));
    EXPECT_FALSE(pool.voiceOf(&devices[31]));
    // A device at an absurd place is the farthest, never a hole in the order.
    pool.keepLoop(&devices[33], tone(), at(NAN, 0), at(0, INFINITY), true);
    EXPECT_FALSE(pool.voiceOf(&devices[33]));
    pool.keepLoop(&devices[0], tone(), {}, {}, false);
    pool.listenFrom(at(0, 0));
    EXPECT_TRUE(pool.voiceOf(&devices[31]));
}

TEST(VoicePool, PausingHoldsEveryVoiceAndResumingPlaysThemOn)
{
    voicePool pool;
    pool.keepLoop(&devices[0], tone(), at(0), at(0), true);
    pool.playOnce(&devices[1], tone(), at(0), at(0));
    if (pool.voiceOf(&devices[0])->status() != sf::SoundSource::Playing)
        GTEST_SKIP() << "no sound device, not even OpenAL's null one";
    pool.hold(true);
    for (int i : {0, 1})
        EXPECT_EQ(pool.voiceOf(&devices[i])->status(), sf::SoundSource::Paused);
    pool.hold(false);
    for (int i : {0, 1})
        EXPECT_EQ(pool.voiceOf(&devices[i])->status(), sf::SoundSource::Playing);
}

// Hundreds of arcs and launchers: no OpenAL error, a bounded number of
// voices, and every arc heard is nearer the camera than every live arc not
// heard.
TEST(VoicePool, HundredsOfArcsAndLaunchersShareTheVoices)
{
    std::ostringstream said;
    std::streambuf* before = sf::err().rdbuf(said.rdbuf());
    auto l = levelFromFixture("hostile/hundreds_of_arcs_and_launchers");
    ASSERT_EQ(l->electricities.size(), 300u);
    ASSERT_EQ(l->arrowLaunchers.size(), 300u);
    int framesChecked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        l->step();
        l->draw();
        const sf::Vector2f camera(float(l->cameraX), float(l->cameraY));
        auto distance = [&](const electricity& arc) {
            // To the nearest point of the arc.
            float ax = float(arc.x1), ay = float(arc.y1), dx = float(arc.x2) - ax, dy = float(arc.y2) - ay;
            float t = std::clamp(((camera.x - ax) * dx + (camera.y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
            return std::hypot(camera.x - ax - t * dx, camera.y - ay - t * dy);
        };
        float farthestHeard = 0.f, nearestSilent = INFINITY;
        int live = 0;
        for (const electricity& arc : l->electricities) {
            if (!arc.soundOn)
                continue;
            ++live;
            if (l->deviceVoices.voiceOf(&arc))
                farthestHeard = std::max(farthestHeard, distance(arc));
            else
                nearestSilent = std::min(nearestSilent, distance(arc));
        }
        if (live == 300) {
            ++framesChecked;
            EXPECT_LE(farthestHeard, nearestSilent) << "frame " << frame;
        }
        EXPECT_LE(l->deviceVoices.voicesMade(), voicePool::voiceCount);
    }
    sf::err().rdbuf(before);
    EXPECT_GT(framesChecked, 0);
    EXPECT_EQ(said.str(), "");
}

} // namespace
