#include "content/niveau.h"

#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "simulation/boss.h"
#include "simulation/particules.h"
#include "simulation/textPanelHook.h"

#include <cmath>
#include <iterator>

namespace {

// The hole the hero sinks into at the end of the first tree level.
constexpr int holeX = 768;
constexpr int holeY = 416;
// The hero's top-left must stay within 40 pixels of the hole (squared distance below 1600).
constexpr long long holeReach = 1599;
// Frames the hero must wait at the hole before the story panel opens.
constexpr int holeWait = 100;
// Frames between the end of the panel and the start of the sinking.
constexpr int sinkDelay = 15;

// The hero waits by the hole, reads the story, then sinks into it.
void holeExit(level& lvl, special& event)
{
    if (lvl.heroes.empty())
        return;
    int& counter = event.values[holeSlot::counter];
    int& sinking = event.values[holeSlot::sinking];
    int& size = event.values[holeSlot::size];
    hero& first = lvl.heroes.front();
    int hx = truncToInt(first.x), hy = truncToInt(first.y);
    if (sinking == 0) {
        long long dx = (long long)holeX - hx, dy = (long long)holeY - hy;
        if (dx * dx + dy * dy <= holeReach) {
            ++counter;
            if (counter > holeWait) {
                textpopup story(2);
                showTextPanelFromStep(story);
                sinking = 1;
                counter = 0;
            }
        } else if (counter > 0) {
            // Time spent away from the hole is paid back frame by frame.
            --counter;
        }
        return;
    }
    ++counter;
    if (counter > sinkDelay) {
        size = int(size * 0.98);
        float scale = float(size / 100.0);
        first.sprite.setScale(scale, scale);
        first.x += float((holeX - (long long)hx) / 4);
        // Only until the next hero phase rebuilds the box from x and y.
        first.rect.y2 = float(first.rect.y1 + (24.0 * size + 240) / 110);
    }
    if (size <= 2)
        lvl.finishLevel();
}

// The hero comes in four times its size and shrinks to 1.04 within 38 frames.
void shrinkingEntrance(level& lvl, special& event)
{
    if (lvl.heroes.empty())
        return;
    int& frames = event.values[entranceSlot::frames];
    int& scalePercent = event.values[entranceSlot::scale];
    float scale = float(scalePercent / 100.0);
    lvl.heroes.front().sprite.setScale(scale, scale);
    ++frames;
    scalePercent += (95 - scalePercent) / 10;
}

// Twelve streaks a frame, from two fixed strips of the wind level.
void wind(level& lvl)
{
    for (int i = 0; i < 6; ++i) {
        int r1 = gameRandom();
        int r2 = gameRandom();
        lvl.particules.push_front(particuleWind(r2 % 176 + 112, r1 % 17 + 335));
        int r3 = gameRandom();
        int r4 = gameRandom();
        lvl.particules.push_front(particuleWind(r4 % 174 + 562, r3 % 14 + 466));
    }
}

// The seat charges while heroes sit in it, and the countdown beeps ever faster.
void chargingZone(level& lvl, special& event)
{
    int& counter = event.values[chargeSlot::counter];
    int& nextBeep = event.values[chargeSlot::nextBeep];
    int& interval = event.values[chargeSlot::beepInterval];
    const rectangle zone(301.f, 333.f, 160.f, 201.f);
    for (hero& h : lvl.heroes) {
        if (!isCollision(h.rect, zone))
            continue;
        // The hero is drawn to the charging point (309, 160).
        h.vx = 0.f;
        h.x = h.x + (309.f - h.x) / 3.f;
        h.y = h.y + (160.f - h.y) / 3.f;
        ++counter;
    }
    // After 100 hero-frames the charge runs on by itself to 251.
    if (counter > 100) {
        if (counter > 250)
            counter = 251;
        else
            ++counter;
        if (counter == 251 && interval <= 4)
            lvl.finishLevel();
    }
    // The countdown beeps ever faster, down to one beep every 5 frames.
    if (counter >= 1) {
        if (nextBeep >= 1) {
            --nextBeep;
        } else {
            lvl.playSound(SB_start);
            nextBeep = interval;
            interval = int((interval - 4) * 0.9 + 4);
        }
    }
}

struct column {
    int x;
    int y;
    int life;
};

// The rising columns of the tall tree level, each swaying by 4 pixels.
void particleColumns(level& lvl, special& event)
{
    static const column columns[7] = {{334, 1184, 60}, {526, 1120, 90}, {346, 960, 110}, {86, 864, 110},
                                      {86, 544, 90},   {304, 384, 90},  {496, 928, 130}};
    int& frames = event.values[columnsSlot::frames];
    ++frames;
    double s = std::sin(frames / 15.0);
    for (const column& c : columns)
        lvl.particules.push_front(accParticule(int(4 * s + c.x), c.y, float(-2 * s), c.life));
}

} // namespace

void level::stepSpecials()
{
    for (auto it = specials.begin(); it != specials.end();) {
        special& event = *it;
        bool burst = false;
        switch (event.type) {
        case holeExitEvent: holeExit(*this, event); break;
        case shrinkingEntranceEvent: shrinkingEntrance(*this, event); break;
        case bossEvent: burst = stepBoss(*this, event); break;
        case windEvent: wind(*this); break;
        case chargingZoneEvent: chargingZone(*this, event); break;
        case particleColumnsEvent: particleColumns(*this, event); break;
        default:
            // The ending is driven by its drawing; other types have no script.
            break;
        }
        // The burst tree leaves the list; the pass goes on with the next event.
        it = burst ? specials.erase(it) : std::next(it);
    }
}
