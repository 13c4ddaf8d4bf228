// The level's particle store against the plain way of stepping particles: a
// list of records, each stepped whole in turn and erased when finished.
// Random scenes of every kind, spawned between frames; both ways must draw
// the same random numbers and keep as many particles; seen, they keep them
// in the same order and, once the fires' flights are caught up, hold the
// very same numbers.

#include "content/particleStore.h"
#include "geometry/gameRandom.h"
#include "simulation/particules.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <random>

namespace {

void stepPlainly(std::list<particule>& particles)
{
    for (auto it = particles.begin(); it != particles.end();)
        it = it->step() ? particles.erase(it) : std::next(it);
}

// The next draws of a copy of the generator: equal states give equal draws.
std::vector<int> drawsAfter(gameRandomState state)
{
    std::vector<int> draws;
    for (int i = 0; i < 64; ++i)
        draws.push_back(state.next());
    return draws;
}

void expectSame(particule& stored, particule& plain)
{
    stored.settle();
    ASSERT_EQ(int(stored.kind), int(plain.kind));
    EXPECT_EQ(stored.place, plain.place);
    EXPECT_EQ(stored.turn, plain.turn);
    EXPECT_EQ(stored.tint, plain.tint);
    EXPECT_EQ(stored.vx, plain.vx);
    EXPECT_EQ(stored.vy, plain.vy);
    EXPECT_EQ(stored.x, plain.x);
    EXPECT_EQ(stored.y, plain.y);
    EXPECT_EQ(stored.intensity, plain.intensity);
    EXPECT_EQ(stored.age, plain.age);
    EXPECT_EQ(stored.behind, 0);
    EXPECT_EQ(plain.behind, 0);
    sf::Sprite a = stored.look(), b = plain.look();
    for (int m = 0; m < 16; ++m)
        ASSERT_EQ(a.getTransform().getMatrix()[m], b.getTransform().getMatrix()[m]) << m;
    EXPECT_EQ(a.getColor(), b.getColor());
}

// One particle of the kind, at a place and with values picked by the scene.
particule spawn(int kind, int streakLife, int nearlyOutFrom, std::mt19937& pick)
{
    int x = int(pick() % 640), y = int(pick() % 480);
    switch (kind) {
    case 0:
        return accParticule(x, y, float(int(pick() % 9) - 4) / 2.f, int(pick() % unsigned(streakLife)));
    case 1:
        return particuleWind(x, y);
    case 2: {
        sf::Color colour{sf::Uint8(pick()), sf::Uint8(pick()), 7, sf::Uint8(pick())};
        particule pixel = arbreBossParticule(x, y, colour);
        // Some nearly out already, among the others and beside each other.
        if (pick() % 4 == 0)
            pixel.intensity = float(nearlyOutFrom + int(pick() % 5));
        return pixel;
    }
    case 3:
        return particuleDead(x, y);
    case 4:
        return particuleArrow(x, y);
    case 5:
        return particuleCreeperExplosion(x, y);
    case 6:
        return particuleCloneur(x, y);
    case 7:
        return particuleLaserOnGlass(x, y, int(pick() % 640), int(pick() % 480));
    case 8:
        return particuleLaserOnHero(x, y, int(pick() % 640), int(pick() % 480));
    default:
        return fireParticule(x, y);
    }
}

struct sceneCase {
    const char* name;
    int kinds;      // spawned kinds are 0 .. kinds - 1, the last ones mostly fire
    int fireShare;  // in percent: how many of the spawned are fire
    int perFrame;   // at most this many spawned per frame
    int streakLife = 140; // accelerators' streaks live less than this many frames
    int onlyKind = -1;    // when set, every particle but the fires is of that kind
    int nearlyOutFrom = 1; // the tree's pixels put nearly out are this bright or a little more
};

// Unseen (a run without a window), the store keeps only what the rules see:
// the number of particles and the random numbers drawn. Most of them then
// leave the walk for a calendar of the frames they finish in, but the tree's
// pixels, the fires newer than a pixel and what lives too long to be filed.
TEST(ParticleStore, StepsAsTheParticlesSteppedOneByOne)
{
    useHeadlessScreen();
    const sceneCase cases[] = {
        {"every kind", 10, 10, 6},
        {"the boss tree: fires and arrow puffs", 10, 85, 30},
        {"fires only", 10, 100, 25},
        {"no fire", 9, 0, 8},
        {"the tree's pixels among streaks", 3, 0, 40},
        {"the tree's pixels among fires", 3, 60, 30},
        {"streaks outliving the calendar", 3, 20, 12, 1400},
        // Pixels put one after the other join in long runs, the nearly out
        // ones too.
        {"the tree's pixels alone", 3, 0, 12, 140, 2, 3},
        {"the tree's pixels and a few fires", 3, 3, 12, 140, 2, 3},
    };
    for (const sceneCase& c : cases) {
        for (bool seen : {true, false}) {
            for (unsigned seed = 1; seed <= 8; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (seen ? ", seen" : ", unseen") << ", scene " << seed);
                std::mt19937 pick(seed);
                gameSeed(seed);
                particleStore store;
                std::list<particule> plain;
                // Spawning stops at frame 300; the scene runs on until every
                // particle has finished (the tree's pixels live some hundreds of frames).
                for (int frame = 0; frame < 400 || !plain.empty(); ++frame) {
                    ASSERT_LT(frame, 6000);
                    // Spawning draws from the game's generator: both get the same particle.
                    int spawned = frame < 300 ? int(pick() % unsigned(c.perFrame + 1)) : 0;
                    for (int i = 0; i < spawned; ++i) {
                        int kind = int(pick() % 100) < c.fireShare
                                       ? 9
                                       : int(pick() % unsigned(c.kinds == 10 ? 9 : c.kinds));
                        if (kind != 9 && c.onlyKind >= 0)
                            kind = c.onlyKind;
                        particule p = spawn(kind, c.streakLife, c.nearlyOutFrom, pick);
                        store.push_front(p);
                        plain.push_front(p);
                    }
                    if (frame == 150 && seed == 3) {
                        store.clear();
                        plain.clear();
                    }
                    gameRandomState before = gameRandomNumbers;
                    stepParticules(store, seen);
                    gameRandomState afterStore = gameRandomNumbers;
                    gameRandomNumbers = before;
                    stepPlainly(plain);
                    ASSERT_EQ(drawsAfter(afterStore), drawsAfter(gameRandomNumbers)) << "frame " << frame;
                    ASSERT_EQ(store.size(), plain.size()) << "frame " << frame;
                    ASSERT_EQ(store.empty(), plain.empty());
                    if (seen && !plain.empty()) {
                        ASSERT_EQ(int(store.front().kind), int(plain.front().kind));
                    }
                    // Looked at now and then, as a window drawing some frames does.
                    bool looked = pick() % 7 == 0 || frame == 399 || (frame > 400 && frame % 50 == 0);
                    if (seen && looked) {
                        auto stored = store.begin();
                        for (particule& p : plain) {
                            ASSERT_NE(stored, store.end());
                            expectSame(*stored, p);
                            ++stored;
                        }
                        EXPECT_EQ(stored, store.end());
                    }
                }
                EXPECT_TRUE(store.empty());
            }
        }
    }
}

// A fire left behind for many frames catches up in one go, and a copy of the
// store (the simulator keeps one while it draws an overview) catches up alike.
TEST(ParticleStore, AFireLeftBehindCatchesUpWhenLookedAt)
{
    useHeadlessScreen();
    gameSeed(11);
    particleStore store;
    store.push_front(fireParticule(100, 200));
    particule eager = store.front();
    for (int frame = 0; frame < 60; ++frame) {
        gameRandomState before = gameRandomNumbers;
        stepParticules(store, true);
        gameRandomNumbers = before;
        eager.step();
    }
    EXPECT_EQ(store.front().behind, 60) << "nothing looked at it";
    particleStore copy = store;
    expectSame(store.front(), eager);
    expectSame(copy.front(), eager);
}

} // namespace
