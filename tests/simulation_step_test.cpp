// The step driver: input, hero selection, death, restart, sounds and
// particles.

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "simulation/particules.h"
#include "support_simulation.h"

#include <gtest/gtest.h>

namespace {

class StepDriver : public ::testing::Test {
protected:
    // Held keys live outside the level, so those of one test would reach the next if they were not
    // released on both sides.
    void SetUp() override { holdKeys({}); }
    void TearDown() override { holdKeys({}); }
};

// A hero is 30 pixels high, so at 170 all three stand on the floor at 200 and none falls in the
// first steps.
const std::string threeHeroes = "b 0 200 2000 32\nh 100 170\nh 200 170\nh 300 170\n";

TEST_F(StepDriver, SpaceSwitchesOncePerPress)
{
    auto l = levelFromText(threeHeroes);
    l->step(); // Space up: the press memory is cleared
    holdKeys({sf::Keyboard::Space});
    // Ten frames of one press move the control by one hero only, from 0 to 1.
    stepFrames(*l, 10);
    EXPECT_EQ(l->currentHero, 1);
    holdKeys({});
    l->step();
    holdKeys({sf::Keyboard::Space});
    l->step();
    EXPECT_EQ(l->currentHero, 2);
    holdKeys({});
    l->step();
    holdKeys({sf::Keyboard::Space});
    l->step();
    EXPECT_EQ(l->currentHero, 0) << "wraps around";
}

TEST_F(StepDriver, SpaceHeldIntoTheNextLevelDoesNotSwitchThere)
{
    auto first = levelFromText(threeHeroes);
    first->step();
    holdKeys({sf::Keyboard::Space});
    first->step();
    EXPECT_EQ(first->currentHero, 1);
    // The press memory outlives the level.
    auto second = levelFromText(threeHeroes);
    // Space is still down but already remembered as pressed, so the new level sees no new press.
    second->step();
    EXPECT_EQ(second->currentHero, 0);
}

TEST_F(StepDriver, DeathKeepsTheSameHeroUnderControl)
{
    struct deathCase {
        int dies;
        int currentBefore;
        int currentAfter;
    };
    // In order: an earlier hero dies and the index follows the shift from 2 to 1; the controlled
    // hero is last and dies, so the index returns to 0; a later one dies and nothing shifts; the
    // controlled first one dies and its successor takes index 0.
    for (deathCase c : {deathCase{0, 2, 1}, deathCase{2, 2, 0}, deathCase{1, 0, 0}, deathCase{0, 0, 0}}) {
        auto l = levelFromText(threeHeroes);
        l->currentHero = c.currentBefore;
        l->heroes[std::size_t(c.dies)].life = 0;
        l->step();
        EXPECT_EQ(l->heroes.size(), 2u);
        EXPECT_EQ(l->heroCount, 2);
        EXPECT_EQ(l->currentHero, c.currentAfter) << c.dies << " " << c.currentBefore;
    }
}

TEST_F(StepDriver, OneDeathPerFrameAndTheHeroesAfterItWait)
{
    auto l = levelFromText(threeHeroes);
    l->heroes[0].life = 0;
    // A life below 0 counts as dead just like 0, but this hero has to wait for the second step.
    l->heroes[2].life = -1;
    l->heroes[1].vx = 4.f;
    l->step();
    ASSERT_EQ(l->heroes.size(), 2u);
    EXPECT_EQ(l->heroes[0].x, 200.f) << "not moved in the frame of the death";
    EXPECT_EQ(l->particules.size(), 1u) << "the ghost";
    l->step();
    ASSERT_EQ(l->heroes.size(), 1u);
    // The speed of 4 is slowed to 3 before the move. The hero now at index 0 comes before the dead
    // one, so it still moves in this frame.
    EXPECT_EQ(l->heroes[0].x, 200.f + 3.f) << "moved before the second death";
}

TEST_F(StepDriver, RestartThirtyOneFramesAfterTheLastHero)
{
    auto l = levelFromText(threeHeroes);
    l->heroes.erase(l->heroes.begin() + 1, l->heroes.end());
    // The count is stored apart from the vector, so shortening the vector by hand means setting it
    // too.
    l->heroCount = 1;
    l->heroes[0].life = 0;
    l->step(); // removed here
    EXPECT_TRUE(l->heroes.empty());
    // The frame of the removal does not count: thirty more bring the counter to 30, and only the
    // next one restarts.
    stepFrames(*l, 30);
    EXPECT_FALSE(l->restart);
    EXPECT_EQ(l->noHeroFrames, 30);
    l->step();
    EXPECT_TRUE(l->restart);
    auto empty = levelFromText("b 0 0 32 32\n");
    // With no hero from the start there is no removal frame, and the restart comes on the 31st
    // step.
    stepFrames(*empty, 30);
    EXPECT_FALSE(empty->restart);
    empty->step();
    EXPECT_TRUE(empty->restart);
}

TEST_F(StepDriver, KeysAndCloseSetTheFlags)
{
    auto r = levelFromText(threeHeroes);
    holdKeys({sf::Keyboard::R});
    r->step();
    EXPECT_TRUE(r->restart);
    EXPECT_FALSE(r->quit);
    auto escape = levelFromText(threeHeroes);
    holdKeys({sf::Keyboard::Escape});
    escape->step();
    EXPECT_TRUE(escape->quit);
    holdKeys({});
    auto closed = levelFromText(threeHeroes);
    sf::Event event;
    event.type = sf::Event::Closed;
    // The event waits in the window's queue until the step reads it.
    screen.pushEvent(event);
    closed->step();
    EXPECT_TRUE(closed->quit);
    EXPECT_EQ(closed->frameCount, 1);
}

TEST_F(StepDriver, SoundsGoInFrontAndStoppedOnesLeave)
{
    auto l = levelFromText(threeHeroes);
    l->playSound(SB_explosion);
    l->playSound(SB_start);
    ASSERT_EQ(l->sounds.size(), 2u);
    // The sound started last is at the front.
    EXPECT_EQ(l->sounds.front().effect(), &SB_start);
    for (effectVoice& s : l->sounds)
        s.stop();
    l->step();
    EXPECT_TRUE(l->sounds.empty());
}

TEST_F(StepDriver, ParticlesAreSteppedAndRemovedInTheStep)
{
    auto l = levelFromText(threeHeroes);
    l->particules.push_front(accParticule(0, 0, 1.f, 3));
    l->particules.push_front(accParticule(0, 0, 1.f, 0)); // finished at its first step
    // Lives 0 and 1 both finish in the first step and lie next to each other at the front, so
    // removing one must not skip the next.
    l->particules.push_front(accParticule(0, 0, 1.f, 1));
    // Without a window only their number is kept: the streak of life 3 is
    // there for two more frames and gone after the third.
    l->step();
    ASSERT_EQ(l->particules.size(), 1u);
    l->step();
    EXPECT_EQ(l->particules.size(), 1u);
    l->step();
    EXPECT_TRUE(l->particules.empty());
}

TEST_F(StepDriver, PincettesCountFrames)
{
    auto l = levelFromText("pincette\npincette\n");
    stepFrames(*l, 4);
    // Both counters advance by one a step, with no hero in the level.
    EXPECT_EQ(l->pincettes[0].counter, 4);
    EXPECT_EQ(l->pincettes[1].counter, 4);
}

} // namespace
