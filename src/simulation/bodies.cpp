// Moving, falling, movable and glass blocks, each set in stored order.

#include "simulation/phases.h"

#include "content/niveau.h"
#include "geometry/collision.h"
#include "platform/ressource.h"
#include "simulation/physics.h"
#include "simulation/stopSearch.h"

#include <algorithm>
#include <cmath>

namespace {

const int fallDelay = 12;       // a touched falling block waits 12 frames, then drops
const float fallTrigger = -1.5f; // something within 1.5 pixels above triggers it
const float pushSpeed = 2.f;    // a touching hero adds 2 per frame: steady slide 4/3
const double pushDamping = 0.4;
const float minSlide = 0.25f;   // a pushed body slower than this is heard as standing

void moveHeroBy(level& l, hero& h, float dx, float dy)
{
    h.x += dx;
    h.y += dy;
    h.updateGeometry();
    l.moved(h);
}

// Movable and glass blocks: gravity (probed 2 pixels down for movable blocks,
// 1 for glass), pushes by touching heroes, damping, then the searches that
// never pass zero.
// Returns whether a hero pushes the body and it slides.
template <class Body>
bool stepPushable(level& l, Body& b, float gravityProbe)
{
    if (l.placeFree(b, 0.f, gravityProbe))
        b.vy = float(b.vy + gravity);
    else
        b.vy = 0.f;
    bool pushed = false;
    for (const hero& h : l.heroes) {
        if (isCollision(b.rect.shift(-1.f, 0.f), h.rect) && l.placeFree(b, 1.f, 0.f)) {
            b.vx += pushSpeed;
            pushed = true;
        }
        if (isCollision(b.rect.shift(1.f, 0.f), h.rect) && l.placeFree(b, -1.f, 0.f)) {
            b.vx -= pushSpeed;
            pushed = true;
        }
    }
    b.vx = float(b.vx * pushDamping);
    b.vy = float(b.vy * fallDamping);
    if (b.vx != 0.f && !l.placeFree(b, b.vx, 0.f))
        b.vx = boundedStopSearch(b.vx, [&](float t) { return l.placeFree(b, t, 0.f); });
    if (b.vy != 0.f && !l.placeFree(b, 0.f, b.vy))
        b.vy = boundedStopSearch(b.vy, [&](float t) { return l.placeFree(b, 0.f, t); });
    b.y += b.vy;
    b.x += b.vx;
    b.updateGeometry();
    l.moved(b);
    return pushed && std::fabs(b.vx) >= minSlide;
}

} // namespace

void stepMovingBlocks(level& l)
{
    for (movingBlock& m : l.movingBlocks) {
        float vx = m.vx, vy = m.vy;
        // Carry the heroes standing on it (or touching its sides), before it
        // moves and even if it turns out to be blocked.
        for (hero& h : l.heroes)
            if (isCollision(m.rect, h.rect.shift(0.f, 2.f)) && l.placeFree(h, vx, vy))
                moveHeroBy(l, h, vx, vy);
        if (!l.placeFree(m, vx, vy)) {
            for (hero& h : l.heroes)
                if (isCollision(m.rect.shift(vx, vy), h.rect) && l.placeFree(h, vx, vy))
                    moveHeroBy(l, h, vx, vy);
            if (!l.placeFree(m, vx, vy)) {
                m.vx = -vx;
                m.vy = -vy;
                continue;
            }
        }
        m.x += vx;
        m.y += vy;
        m.updateGeometry();
        l.moved(m);
    }
}

namespace {

// The walls' half of placeFree(f, 0, dy), kept while the block's box and the
// walls' grid stay the same (the walls' answer depends on nothing else).
bool wallsFreeKept(level& l, fallingBlock& f, float dy, fallingBlock::wallsLook& known, bool& isKnown)
{
    if (!l.staticBlocks.active)
        return l.wallsFree(f, 0.f, dy);
    if (!isKnown || !(known.box == f.rect) || known.wallBuild != l.staticBlocks.builds()) {
        known = {f.rect, l.staticBlocks.builds(), l.wallsFree(f, 0.f, dy)};
        isKnown = true;
    }
    return known.clear;
}

// Nothing within the trigger's reach above the block: placeFree(f, 0,
// fallTrigger), the walls' half kept; only the falling blocks are asked
// while no other body is near any untouched block's look (nothing but
// falling blocks moves in their step, and untouched ones stay put).
bool nothingAbove(level& l, fallingBlock& f, bool onlyFallingNear)
{
    return wallsFreeKept(l, f, fallTrigger, f.above, f.wallsAboveKnown) &&
           (onlyFallingNear ? l.fallingBlocksFree(f, 0.f, fallTrigger) : l.bodiesFree(f, 0.f, fallTrigger));
}

// Whether only falling blocks lie near the box round the untouched blocks'
// looks; false without untouched blocks.
bool onlyFallingAbove(const level& l)
{
    bool any = false;
    rectangle area;
    for (const fallingBlock& f : l.fallingBlocks) {
        if (f.shakeTimer != 0)
            continue;
        const rectangle look = f.rect.shift(0.f, fallTrigger);
        if (!(look.x1 <= look.x2 && look.y1 <= look.y2))
            return false;
        area = any ? rectangle(std::min(area.x1, look.x1), std::max(area.x2, look.x2), std::min(area.y1, look.y1),
                               std::max(area.y2, look.y2))
                   : look;
        any = true;
    }
    return any && l.onlyFallingBlocksNear(area);
}

} // namespace

void stepFallingBlocks(level& l)
{
    const bool onlyFallingNear = onlyFallingAbove(l);
    for (fallingBlock& f : l.fallingBlocks) {
        if (f.shakeTimer == 0) {
            if (!nothingAbove(l, f, onlyFallingNear)) {
                f.shakeTimer = 1;
                l.playSound(SB_shake);
            }
            continue;
        }
        int waited = f.shakeTimer++;
        if (waited <= fallDelay)
            continue;
        // placeFree(f, 0, 1), the walls' half kept: a fallen block rests
        // where it landed, asking every frame.
        if (wallsFreeKept(l, f, 1.f, f.below, f.wallsBelowKnown) && l.bodiesFree(f, 0.f, 1.f)) {
            float sum = float(f.vy + gravity);
            f.vy = float(sum * fallDamping);
            if (f.vy != 0.f && !l.placeFree(f, 0.f, f.vy)) {
                f.vy = stopSearch(f.vy, [&](float t) { return l.placeFree(f, 0.f, t); });
                // It meets what stops it in this frame.
                l.playSound(SB_blockLand);
            }
        } else {
            f.vy = 0.f;
        }
        f.y += f.vy;
        f.updateGeometry();
        l.moved(f);
    }
}

bool stepMovableBlocks(level& l)
{
    bool sliding = false;
    for (movableBlock& b : l.movableBlocks)
        if (stepPushable(l, b, 2.f))
            sliding = true;
    return sliding;
}

bool stepGlasses(level& l)
{
    bool sliding = false;
    for (glass& g : l.glasses)
        if (stepPushable(l, g, 1.f))
            sliding = true;
    return sliding;
}
