#include "geometry/gameRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Recorded solutions were played with the C library's rand(); the game's own
// generator must give the very same numbers, seeded or not.
TEST(GameRandom, DrawsWhatTheLibrarysRandDraws)
{
    const unsigned seeds[] = {0u, 1u, 2u, 7u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        gameSeed(seed);
        int mismatches = 0;
        for (int i = 0; i < 200000; ++i)
            if (std::rand() != gameRandom())
                ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(GameRandom, UnseededStartsAsSeedOne)
{
    gameRandomState fresh, seeded;
    seeded.seed(1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(fresh.next(), seeded.next()) << i;
    gameRandomState zero;
    zero.seed(0);
    gameRandomState one;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(zero.next(), one.next()) << "seed 0 counts as 1, draw " << i;
}

// The words are made in batches: a copy taken anywhere, at a batch's edge
// too, draws on exactly as the original does.
TEST(GameRandom, ACopyDrawsOnAsTheOriginal)
{
    gameRandomState original;
    original.seed(99);
    for (int taken = 0; taken < 700; ++taken) {
        gameRandomState again = original;
        std::srand(99);
        for (int i = 0; i < taken; ++i)
            std::rand();
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(again.next(), std::rand()) << "copied after " << taken << ", draw " << i;
        original.next();
    }
}

// A generator made from where another stood (the tree's pixels catching up
// frames of dimming) draws what the other drew from there, wherever in a
// batch it stood.
TEST(GameRandom, GoesOnFromWhereAnotherStood)
{
    gameRandomState original;
    original.seed(7);
    std::srand(7);
    for (int taken = 0; taken < 1200; ++taken) {
        gameRandomState resumed(original.here());
        gameRandomState copy = original;
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(resumed.next(), copy.next()) << "from " << taken << ", draw " << i;
        ASSERT_EQ(original.next(), std::rand());
    }
}

} // namespace

// Going past numbers without taking them (the particles no window shows)
// leaves the generator where as many draws would, across its batches.
TEST(GameRandom, SkippingGoesPastAsManyDraws)
{
    std::srand(5);
    std::vector<int> expected(4000);
    for (int& r : expected)
        r = std::rand();
    for (int taken : {0, 1, 2, 3, 200}) {
        for (int count = 0; count <= 1200; ++count) {
            SCOPED_TRACE(testing::Message() << taken << " taken, " << count << " skipped");
            gameRandomState skipping, after;
            skipping.seed(5);
            after.seed(5);
            for (int i = 0; i < taken; ++i) {
                skipping.next();
                after.next();
            }
            skipping.skip(count);
            ASSERT_EQ(after.nextAfter(count), expected[std::size_t(taken + count)]);
            for (int i = 0; i < 40; ++i) {
                ASSERT_EQ(skipping.next(), expected[std::size_t(taken + count + i)]) << "draw " << i;
                ASSERT_EQ(after.next(), expected[std::size_t(taken + count + 1 + i)]) << "draw " << i;
            }
        }
    }
}
