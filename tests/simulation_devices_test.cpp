// Detectors, spikes, accelerators, teleporters, cloners, buttons and the exit.

#include "support_simulation.h"

#include "geometry/angles.h"
#include "geometry/collision.h"
#include "platform/ressource.h"
#include "simulation/phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class Devices : public ::testing::Test {
protected:
    void SetUp() override { holdKeys({}); }
};

// A floor with its top at y = 200; heroes placed on it stand still.
const std::string floorLine = "b 0 200 2000 32\n";

TEST_F(Devices, DetectorIsPressedOnTheFramesAHeroTouchesIt)
{
    auto l = levelFromText(floorLine + "h 100 170\nh 104 170\ndetector 90 150 20 60\ndetector 120 150 20 60\n"
                                       "detector 300 150 20 60\n");
    // Two heroes on one detector press it once; one hero in two presses both.
    l->heroes[1].x = 100.f; // the twins stand on the same spot
    l->heroes[1].updateGeometry();
    l->step();
    EXPECT_TRUE(l->detectors[0].pressed);
    EXPECT_TRUE(l->detectors[1].pressed);
    EXPECT_FALSE(l->detectors[2].pressed);
    l->heroes.clear();
    l->heroCount = 0;
    l->step();
    EXPECT_FALSE(l->detectors[0].pressed) << "no memory from frame to frame";
}

struct spikeCase {
    const char* what;
    std::string detectorsAndIds; // detector lines, then the spike's own numbers after its mode
    int threshold;
    int mode;
    bool out;
};

TEST_F(Devices, SpikeConditionByModeAndThreshold)
{
    // Detector 0 is pressed by the hero, detector 1 is not.
    const std::string zones = "detector 90 150 20 60\ndetector 500 150 20 60\n";
    const spikeCase cases[] = {
        {"no detectors, mode 0, threshold 1: always out", "", 1, 0, true},
        {"no detectors, mode 1, threshold 0: always out", "", 0, 1, true},
        {"no detectors, mode 2, threshold 0: always in", "", 0, 2, false},
        {"one pressed of two, mode 1, threshold 1", " 0 1", 1, 1, true},
        {"one pressed of two, mode 2, threshold 0", " 0 1", 0, 2, true},
        {"one pressed of two, mode 0, threshold 1", " 0 1", 1, 0, false},
        {"an index out of range counts as not pressed", " 7 -1 1", 0, 1, true},
        {"an unknown mode never holds", " 0", 0, 3, false},
    };
    for (const spikeCase& c : cases) {
        auto l = levelFromText(floorLine + "h 100 170\n" + zones + "pic 1000 199 90 " +
                               std::to_string(c.threshold) + " " + std::to_string(c.mode) + c.detectorsAndIds + "\n");
        l->step();
        EXPECT_EQ(l->pics[0].extension, c.out ? 2 : 0) << c.what;
    }
}

TEST_F(Devices, SpikeSlidesOutByTwoAndBackByOne)
{
    auto l = levelFromText("detector 0 0 10 10\npic 1000 199 90 0 2 0\n");
    l->pics[0].mode = 0;
    l->pics[0].threshold = 1; // holds: nothing is pressed
    std::vector<int> out;
    for (int i = 0; i < 18; ++i) {
        l->step();
        out.push_back(l->pics[0].extension);
    }
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[15], 32);
    EXPECT_EQ(out[16], 32) << "32 is not 31 or less: it stays";
    l->pics[0].extension = 31;
    l->step();
    EXPECT_EQ(l->pics[0].extension, 33);
    l->pics[0].threshold = 0; // no longer holds
    l->step();
    EXPECT_EQ(l->pics[0].extension, 32);
}

TEST_F(Devices, SpikeKillsEvenFullyRetracted)
{
    // A spike pointing up from (200, 199): its triangle reaches y = 167.
    auto l = levelFromText(floorLine + "h 190 170\nh 400 170\npic 200 199 90 0 2\n");
    l->step();
    EXPECT_EQ(l->pics[0].extension, 0);
    EXPECT_EQ(l->heroes[0].life, 0);
    EXPECT_EQ(l->heroes[1].life, 7);
}

TEST_F(Devices, SpikesKillEveryHeroTheyTouchAndTheHurtIsHeardOnce)
{
    // Spikes pointing up from the floor, kept in: hero 0 stands on two, hero 2
    // on one, hero 1 on none. Hero 3 stands beyond the tip of a spike
    // pointing right that slides out 2 pixels a frame and reaches it in the
    // fifth frame.
    auto l = levelFromText(floorLine + "h 190 170\nh 400 170\nh 600 170\nh 851 170\n"
                                       "pic 200 199 90 0 2\npic 212 199 90 0 2\npic 610 199 90 0 2\n"
                                       "pic 810 185 0 1 0\n");
    l->step();
    EXPECT_EQ(l->heroes[0].life, 0);
    EXPECT_EQ(l->heroes[1].life, 7);
    EXPECT_EQ(l->heroes[2].life, 0);
    EXPECT_EQ(l->heroes[3].life, 7);
    int hurts = 0;
    for (const soundEffect* effect : l->soundsStarted)
        hurts += effect == &SB_hurt;
    EXPECT_EQ(hurts, 1);
    for (int frame = 2; frame <= 4; ++frame) {
        // Nobody dies, so nobody leaves the list.
        l->heroes[0].life = l->heroes[2].life = 7;
        l->heroes[0].x = 1200.f;
        l->heroes[2].x = 1400.f;
        l->heroes[0].updateGeometry();
        l->heroes[2].updateGeometry();
        l->step();
        EXPECT_EQ(l->heroes[3].life, 7) << "frame " << frame;
    }
    l->step();
    EXPECT_EQ(l->pics[3].extension, 10);
    EXPECT_EQ(l->heroes[3].life, 0);
}

TEST_F(Devices, ASpikeKillsExactlyTheHeroesItsFlanksMeet)
{
    // Spikes at every whole angle and extension, and heroes all around them,
    // a pixel or a fraction inside or outside their reach: a hero dies
    // exactly when the segment test finds one of the two flanks in its box.
    std::mt19937 random(5);
    const double degree = 3.14159265358979323846 / 180;
    int killed = 0, spared = 0;
    for (int angle = -360; angle <= 720; angle += 3) {
        level l;
        l.pics.emplace_back(int(random() % 2000), int(random() % 2000), angle, 0, spikeAboveThreshold,
                            std::vector<int>());
        pic& p = l.pics.back();
        p.extension = int(random() % 33);
        for (int n = 0; n < 12; ++n) {
            // Around the tip or a base corner of the spike.
            double a = double(p.angle) * degree, e = p.extension + (n % 2 ? 32 : 0);
            float x = float(p.x + e * std::cos(a)) + float(int(random() % 321) - 160) / 4.f - 15.f;
            float y = float(p.y - e * std::sin(a)) + float(int(random() % 321) - 160) / 4.f - 15.f;
            l.heroes.emplace_back(x, y);
        }
        stepSpikes(l);
        // The flanks, worked out plainly with the game's angle constants.
        float theta = float(p.angle * degreesToRadians);
        float c = std::cos(theta), sn = std::sin(theta);
        float e = float(p.extension), length = e + 32;
        float tipX = p.x + length * c, tipY = p.y - length * sn;
        float baseX = p.x + e * c, baseY = p.y - e * sn;
        double cw = std::cos(double(theta) + quarterTurn), sw = std::sin(double(theta) + quarterTurn);
        line first(float(baseX + 8 * cw), float(baseY - 8 * sw), tipX, tipY);
        line second(float(baseX - 8 * cw), float(baseY + 8 * sw), tipX, tipY);
        for (const hero& h : l.heroes) {
            bool meets = isCollision(h.rect, first) || isCollision(h.rect, second);
            ASSERT_EQ(h.life == 0, meets) << "angle " << angle << " hero at " << h.x << ", " << h.y;
            (meets ? killed : spared) += 1;
        }
    }
    EXPECT_GT(killed, 500);
    EXPECT_GT(spared, 500);
}

TEST_F(Devices, AcceleratorAddsThenMultiplies)
{
    auto l = levelFromText("h 100 100\naccelerateur 90 90 50 50 0 0 0.5\naccelerateur 500 0 10 10 3 -1 2\n");
    l->step();
    float vy = float(float(0.f + 1.7) * 0.95) * 0.5f;
    EXPECT_EQ(l->heroes[0].vy, vy);
    l->heroes[0].x = 500.f;
    l->heroes[0].y = 0.f;
    l->heroes[0].updateGeometry();
    l->heroes[0].vx = 0.f;
    l->step();
    EXPECT_EQ(l->heroes[0].vx, (0.f + 3.f) * 2.f);
}

TEST_F(Devices, HugeAcceleratorsDoNotHangTheGame)
{
    // Two zones that multiply by 1e30: speeds overflow to infinity, and
    // infinity times the 0 of a still axis is not a number.
    auto l = levelFromText(floorLine + "h 100 170\naccelerateur 0 0 400 400 1 0 1e30\n"
                                       "accelerateur 0 0 400 400 0 0 1e30\n");
    stepFrames(*l, 40);
    EXPECT_EQ(l->frameCount, 40);
    EXPECT_FALSE(l->heroes[0].x < 1e20f) << "flung far away, or nowhere";
}

TEST_F(Devices, TeleportersMoveAgainInTheSamePassOnlyWhenLaterInTheList)
{
    // Hero in the first zone; the offset lands it in the second: moved twice.
    auto later = levelFromText("h 100 100\nt 90 90 50 50 300 0\nt 390 90 50 50 0 500\n");
    later->step();
    EXPECT_EQ(later->heroes[0].x, 400.f);
    EXPECT_GT(later->heroes[0].y, 600.f);
    // The same with the zones swapped: moved once now, again next frame.
    auto earlier = levelFromText("h 100 100\nt 390 90 50 50 0 500\nt 90 90 50 50 300 0\n");
    earlier->step();
    EXPECT_EQ(earlier->heroes[0].x, 400.f);
    EXPECT_LT(earlier->heroes[0].y, 110.f);
    earlier->step();
    EXPECT_GT(earlier->heroes[0].y, 600.f);
    EXPECT_FALSE(earlier->smoothCamera);
}

TEST_F(Devices, ClonerNeedsItsCentreInTheHerosInnerBox)
{
    // The pad's centre is (116, 216). Inner box of a hero at (x, y): x + 8 to
    // x + 21.
    struct clonerCase {
        float heroX;
        bool clones;
    };
    for (clonerCase c : {clonerCase{95.f, true}, clonerCase{108.f, true}, clonerCase{109.f, false},
                         clonerCase{94.f, false}}) {
        auto l = levelFromText("clone 100 200 400 100\nh 0 195\n");
        l->heroes[0].x = c.heroX;
        l->heroes[0].updateGeometry();
        l->step();
        EXPECT_EQ(l->heroes.size(), c.clones ? 2u : 1u) << c.heroX;
        EXPECT_EQ(l->heroCount, int(l->heroes.size()));
        EXPECT_EQ(l->cloneurs[0].active, !c.clones);
        if (c.clones) {
            EXPECT_EQ(l->heroes[1].life, 7);
            EXPECT_EQ(l->currentHero, 0);
            EXPECT_EQ(l->particules.size(), 51u) << "stepped once in this frame, none finished";
        }
    }
}

TEST_F(Devices, TwoClonersInOneFrameAppendInClonerOrderAndWorkOnce)
{
    auto l = levelFromText("clone 100 200 400 100\nclone 100 200 600 100\nh 100 195\n");
    l->step();
    ASSERT_EQ(l->heroes.size(), 3u);
    EXPECT_EQ(l->heroes[1].x, 400.f);
    EXPECT_EQ(l->heroes[2].x, 600.f);
    stepFrames(*l, 5);
    EXPECT_EQ(l->heroes.size(), 3u);
}

TEST_F(Devices, ButtonCountsArrivalsUpToItsLastPosition)
{
    // The button at (300, 196) reacts to boxes reaching (296..304, 192..200).
    auto l = levelFromText(floorLine + "h 100 170\nh 100 170\nbouton 300 196 3\nbouton 300 196 1\n");
    auto place = [&](float x) {
        for (hero& h : l->heroes) {
            h.x = x;
            h.updateGeometry();
        }
    };
    const bouton& three = l->boutons.front();
    const bouton& one = l->boutons.back();
    place(280.f);
    l->step();
    EXPECT_EQ(three.value, 1) << "two heroes arriving together count once";
    stepFrames(*l, 5);
    EXPECT_EQ(three.value, 1) << "standing still counts once";
    place(100.f);
    l->step();
    EXPECT_FALSE(three.pressed);
    for (int i = 0; i < 3; ++i) {
        place(280.f);
        l->step();
        place(100.f);
        l->step();
    }
    EXPECT_EQ(three.value, 2) << "stops at positions - 1";
    EXPECT_EQ(one.value, 0) << "one position never changes";
}

TEST_F(Devices, ExitCountsAHeroKilledLaterInTheSameFrame)
{
    // A hero already dead is removed by the hero phase before the exit test...
    auto l = levelFromText(floorLine + "h 100 170\ne 120 180 10 10\n");
    l->heroes[0].life = -5;
    l->step();
    EXPECT_FALSE(l->finished);
    // ... but one that a spike kills after the exit test still finishes it.
    auto m = levelFromText(floorLine + "h 100 170\ne 120 180 10 10\npic 110 199 90 0 2\n");
    m->step();
    EXPECT_EQ(m->heroes[0].life, 0);
    EXPECT_TRUE(m->finished);
}

} // namespace
