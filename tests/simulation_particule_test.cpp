// The particles: lifetimes, start values, the order of random draws, and
// drawing.

#include "content/particule.h"
#include "geometry/gameRandom.h"
#include "platform/gameWindow.h"
#include "simulation/particules.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Steps until the behaviour says the particle is finished.
int stepsUntilRemoved(particule p, int limit = 100000)
{
    for (int n = 1; n <= limit; ++n)
        if (p.step())
            return n;
    return -1;
}

struct lifetimeCase {
    const char* name;
    std::function<particule()> make;
    int steps; // in level::step, after the spawner
};

TEST(Particules, LifetimesOfEveryKind)
{
    useHeadlessScreen();
    const lifetimeCase cases[] = {
        {"accParticule", [] { return accParticule(0, 0, 2.f, 17); }, 17},
        {"accParticule with no life", [] { return accParticule(0, 0, 2.f, 0); }, 1},
        {"wind", [] { return particuleWind(0, 0); }, 12},
        {"dead hero", [] { return particuleDead(0, 0); }, 37},
        {"arrow trail", [] { return particuleArrow(0, 0); }, 10},
        {"creeper debris", [] { return particuleCreeperExplosion(0, 0); }, 148},
        {"cloner sparks", [] { return particuleCloneur(0, 0); }, 20},
        {"glass sparks", [] { return particuleLaserOnGlass(0, 0, 30, 40); }, 20},
        {"hero sparks", [] { return particuleLaserOnHero(0, 0, 30, 40); }, 61},
        {"fire", [] { return fireParticule(0, 0); }, 91},
    };
    for (const lifetimeCase& c : cases)
        EXPECT_EQ(stepsUntilRemoved(c.make()), c.steps) << c.name;
    // The boss pixels live a random time, some hundreds of frames.
    int boss = stepsUntilRemoved(arbreBossParticule(0, 0, sf::Color::Red));
    EXPECT_GT(boss, 255);
    EXPECT_LT(boss, 5000);
}

TEST(Particules, StartValuesAndTheOrderOfRandomDraws)
{
    useHeadlessScreen();
    gameSeed(7);
    int r[3] = {gameRandom(), gameRandom(), gameRandom()};
    gameSeed(7);
    particule wind = particuleWind(10, 20);
    // Turned counter-clockwise by (rand mod 11) - 5 degrees.
    float angle = float(r[0] % 11 - 5);
    EXPECT_FLOAT_EQ(wind.look().getRotation(), std::fmod(360.f - angle, 360.f));
    EXPECT_EQ(wind.vx, float((r[1] % 10 - 5) / 3.0));
    EXPECT_EQ(wind.vy, float((r[2] % 10 - 5) / 3.0 - 12));
    EXPECT_EQ(wind.intensity, 120.f);
    EXPECT_EQ(wind.look().getScale(), sf::Vector2f(0.3f, 5.f));
    EXPECT_EQ(wind.x, 10.f);

    gameSeed(7);
    particule debris = particuleCreeperExplosion(10, 20);
    // Already stepped once: slowed by 0.9, moved, faded, one frame old.
    EXPECT_EQ(debris.age, 1);
    EXPECT_EQ(debris.vx, float(float(r[0] % 10 - 5) * 0.9));
    EXPECT_EQ(debris.vy, float(float(r[1] % 10 - 5) * 0.9));
    EXPECT_EQ(debris.look().getPosition(), sf::Vector2f(10.f + debris.vx, 25.f + debris.vy));
    EXPECT_EQ(debris.intensity, float(200.f * 0.95));

    gameSeed(7);
    particule fire = fireParticule(3, 4);
    EXPECT_EQ(fire.vx, float(r[0] % 6 - 2));
    EXPECT_EQ(fire.vy, float(r[1] % 6 - 2));
    EXPECT_EQ(fire.age, 0) << "not stepped at spawn";

    particule ghost = particuleDead(5, 6);
    EXPECT_EQ(ghost.vy, -4.f);
    EXPECT_EQ(ghost.intensity, 255.f);
    particule clone = particuleCloneur(50, 60);
    EXPECT_EQ(clone.look().getPosition(), sf::Vector2f(50.f, 60.f - 9.f - 2.f)) << "rises 2 per frame";
    EXPECT_EQ(clone.age, 1);
}

TEST(Particules, LaserSparksFlyBackAlongTheBeam)
{
    useHeadlessScreen();
    gameSeed(3);
    int r[2] = {gameRandom(), gameRandom()};
    gameSeed(3);
    // The beam ends at (0, 0) and started at (30, 40): back along it at 5.
    particule hot = particuleLaserOnHero(0, 0, 30, 40);
    EXPECT_EQ(hot.vx, float(3.0 + (r[0] % 4 - 1)));
    EXPECT_EQ(hot.vy, float(4.0 + (r[1] % 4 - 1)));
    // A beam of length 0 has no direction: the sparks go straight up.
    for (int i = 0; i < 20; ++i) {
        particule glassSpark = particuleLaserOnGlass(5, 5, 5, 5);
        particule heroSpark = particuleLaserOnHero(5, 5, 5, 5);
        for (const particule* p : {&glassSpark, &heroSpark}) {
            EXPECT_TRUE(std::isfinite(p->vx) && std::isfinite(p->vy));
            EXPECT_TRUE(std::isfinite(p->turn));
            EXPECT_LT(p->vy, 0.f) << "upwards";
        }
    }
}

// The steps keep a particle's place, turn and tint beside its sprite; the
// sprite drawn must be the one the library would have made had the steps
// moved, turned and tinted it themselves.
TEST(Particules, TheSpriteDrawnIsTheOneTheLibraryWouldHaveTurned)
{
    useHeadlessScreen();
    gameSeed(5);
    particule fire = fireParticule(3, 4);
    particule arrowPuff = particuleArrow(0, 0);
    // The sprites as the particles were made: picture, origin and scale.
    sf::Sprite fireReference = fire.look(), puffReference = arrowPuff.look();
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        gameRandomState before = gameRandomNumbers;
        fireReference.move(fire.vx, fire.vy);
        fire.step();
        // The fire's one draw of the frame turns it clockwise by 1 to 3 degrees.
        fireReference.rotate(-float(before.next() % 3 + 1));
        const sf::Sprite& drawn = fire.look();
        ASSERT_EQ(drawn.getRotation(), fireReference.getRotation());
        ASSERT_EQ(drawn.getPosition(), fireReference.getPosition());
        for (int m = 0; m < 16; ++m)
            ASSERT_EQ(drawn.getTransform().getMatrix()[m], fireReference.getTransform().getMatrix()[m]) << m;
        int i = int(fire.intensity);
        EXPECT_EQ(drawn.getColor(), sf::Color(255, sf::Uint8(i), sf::Uint8(int(fire.intensity * 0.5)), sf::Uint8(i)));
        if (frame < 9) {
            arrowPuff.step();
            puffReference.rotate(-10.f);
            ASSERT_EQ(arrowPuff.look().getRotation(), puffReference.getRotation());
        }
    }
    // Set angles go through the same reduction: the explosion debris turns
    // to minus its age.
    particule debris = particuleCreeperExplosion(0, 0);
    for (int frame = 0; frame < 500; ++frame) {
        debris.step();
        sf::Sprite reference;
        reference.setRotation(-float(debris.age - 1));
        ASSERT_EQ(debris.look().getRotation(), reference.getRotation()) << frame;
    }
}

TEST(Particules, DrawIsOneSpriteWithItsBlendMode)
{
    useHeadlessScreen();
    EXPECT_EQ(accParticule(0, 0, 1.f, 5).blend(), sf::BlendAdd);
    EXPECT_EQ(fireParticule(0, 0).blend(), sf::BlendAdd);
    EXPECT_EQ(particuleCreeperExplosion(0, 0).blend(), sf::BlendAdd);
    EXPECT_EQ(particuleDead(0, 0).blend(), sf::BlendAlpha);
    EXPECT_EQ(particuleWind(0, 0).blend(), sf::BlendAlpha);
    particule p = particuleArrow(0, 0);
    screen.display();
    p.draw();
    screen.display();
    EXPECT_EQ(screen.lastFrameDrawCalls(), 1u);
}

} // namespace
