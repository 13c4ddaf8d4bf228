// The dangers: spikes, creepers and arrows.

#include "simulation/phases.h"

#include "content/niveau.h"
#include "geometry/angles.h"
#include "geometry/collision.h"
#include "geometry/numeric.h"
#include "geometry/readySegment.h"
#include "platform/ressource.h"
#include "simulation/particules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

const int spikeLength = 32;   // the lethal triangle, 16 pixels wide
const int creeperFuse = 19;   // a lit creeper explodes once frame passes 19
const float creeperSight = 100.f; // |dx| + |dy| to a hero that lights it
const int explosionDebris = 21;
const float blastSpeed = 1500.f;   // speed change by the inverse square of the distance
const float maxBlastSpeed = 20.f;  // per axis
const int blastDamage = 30000;     // life lost: blastDamage / squared distance
const int arrowDamage = 100;
// An arrow backing out of what it hit moves a tenth of its speed per try;
// after a hero hit that can be 0.001 pixel, so thousands of tries are normal.
// Past a million, or once a try no longer moves it, it gives up where it is.
const int maxBackOutTries = 1000000;
// Arrows stuck in walls stay for the whole level. Past this many (the boss's
// volleys leave about a hundred, no other level a dozen) the ones that stuck
// last are dropped, so that a trap firing for ever into a wall, or from inside
// one, costs the same every frame.
const std::size_t maxArrowsInWalls = 1000;

bool spikeConditionHolds(const level& l, const pic& p)
{
    int pressed = 0;
    // An index outside the level's detectors counts as a detector not pressed.
    for (int id : p.detectorIds)
        if (id >= 0 && id < int(l.detectors.size()) && l.detectors[std::size_t(id)].pressed)
            ++pressed;
    switch (p.mode) {
    case spikeBelowThreshold: return pressed < p.threshold;
    case spikeAtThreshold: return pressed == p.threshold;
    case spikeAboveThreshold: return pressed > p.threshold;
    default: return false;
    }
}

// The two flanks of the spike's triangle; its base is never tested.
void workOutFlanks(const pic& p, line& first, line& second)
{
    float theta = float(p.angle * degreesToRadians);
    float c = std::cos(theta), s = std::sin(theta);
    float e = float(p.extension), length = e + spikeLength;
    float tipX = p.x + length * c, tipY = p.y - length * s;
    float baseX = p.x + e * c, baseY = p.y - e * s;
    double cw = std::cos(double(theta) + quarterTurn), sw = std::sin(double(theta) + quarterTurn);
    first.set(float(baseX + 8 * cw), float(baseY - 8 * sw), tipX, tipY);
    second.set(float(baseX - 8 * cw), float(baseY + 8 * sw), tipX, tipY);
}

// The same, kept with the spike until its base, angle or extension changes.
void keepFlanks(pic& p)
{
    pic::flanksFor& known = p.flanks;
    if (!p.flanksKnown || known.x != p.x || known.y != p.y || known.angle != p.angle ||
        known.extension != p.extension) {
        line first, second;
        workOutFlanks(p, first, second);
        readySegment a = readied(first), b = readied(second);
        known = {p.x,
                 p.y,
                 p.angle,
                 p.extension,
                 a,
                 b,
                 std::min(a.left, b.left),
                 std::max(a.right, b.right),
                 std::min(a.top, b.top),
                 std::max(a.bottom, b.bottom),
                 a.quick && b.quick && !a.flat && !a.upright && !b.flat && !b.upright};
        p.flanksKnown = true;
    }
}

void explode(level& l, creeper& c)
{
    c.state = 0;
    c.frame = 0;
    for (int n = 0; n < explosionDebris; ++n)
        l.particules.push_front(particuleCreeperExplosion(truncToInt(c.x), truncToInt(c.y)));
    for (hero& h : l.heroes) {
        float dx = h.x - c.x, dy = h.y - c.y;
        float d2 = dx * dx + dy * dy;
        // Closer than one pixel the blast counts as at one pixel: the speed
        // changes stay finite (none at the very centre) and the hero dies.
        float divisor = d2 < 1.f ? 1.f : d2;
        int lifeDivisor = truncToInt(d2);
        if (lifeDivisor < 1)
            lifeDivisor = 1;
        h.vx += inRange(blastSpeed * dx / divisor, -maxBlastSpeed, maxBlastSpeed);
        h.vy += inRange(blastSpeed * dy / divisor, -maxBlastSpeed, maxBlastSpeed);
        int damage = blastDamage / lifeDivisor;
        h.loseLife(damage);
        if (damage > 0)
            l.heroHurt();
    }
    l.playSound(SB_explosion);
}

bool fast(const arrow& a)
{
    return std::fabs(a.vx) > 1 || std::fabs(a.vy) > 1;
}

// The arrow hit something: it hurts the heroes its tip is in, backs out in
// tenths of its speed until its tip is free, goes back in by one tenth and
// sticks there.
void stick(level& l, arrow& a)
{
    if (fast(a))
        for (hero& h : l.heroes)
            if (isCollision(h.rect, a.tip)) {
                h.loseLife(arrowDamage);
                a.vy = 0.01f;
                l.heroHurt();
            }
    a.vx = float(a.vx * -0.1);
    a.vy = float(a.vy * -0.1);
    // Nothing moves while it backs out, so while its tip stays in the box that
    // last held it, the tip is known to be in a solid without asking again
    // (an arrow deep in a large wall backs out in up to a million small steps).
    const rectangle* holder = l.solidContaining(a.tip);
    for (int tries = 0; tries < maxBackOutTries && holder; ++tries) {
        float x = a.x, y = a.y;
        a.step();
        if (a.x == x && a.y == y)
            break;
        if (!isCollision(*holder, a.tip))
            holder = l.solidContaining(a.tip);
    }
    a.vx = -a.vx;
    a.vy = -a.vy;
    a.step();
    a.vx = 0.f;
    a.vy = 0.f;
    a.stuck = true;
    a.inWall = l.wallContains(a.tip);
}

} // namespace

void stepSpikes(level& l)
{
    for (pic& p : l.pics) {
        bool holds = spikeConditionHolds(l, p);
        bool slidingOut = holds && p.extension <= 31;
        // Heard when it starts to slide out; the spikes that stand out from
        // the level's first frame on were always there.
        if (slidingOut && !p.slidingOut && l.frameCount > 1)
            l.playSound(SB_spikes);
        p.slidingOut = slidingOut;
        if (slidingOut)
            p.extension += 2;
        else if (!holds && p.extension > 0)
            p.extension -= 1;
        keepFlanks(p);
    }
    // One touch kills, and the hurt is heard once a frame at most, so each
    // hero is tested against every spike in turn: most spikes are far from
    // it and refused in a few comparisons.
    for (hero& h : l.heroes) {
        readyBox box = readied(h.rect);
        for (const pic& p : l.pics) {
            const pic::flanksFor& f = p.flanks;
            if (box.quick && f.quick && (box.x2 < f.left || box.x1 > f.right || box.y2 < f.top || box.y1 > f.bottom))
                continue;
            if (meets(box, f.first) || meets(box, f.second)) {
                if (h.life > 0)
                    l.heroHurt();
                h.life = 0;
                break;
            }
        }
    }
}

void stepCreepers(level& l)
{
    for (auto it = l.creepers.begin(); it != l.creepers.end(); ++it) {
        creeper& c = *it;
        // It turns back when the point 7 steps ahead is in a block or a hero.
        if (l.collisionWithAllBlock(point(c.x + 7 * c.vx, c.y)))
            c.vx = -c.vx;
        else
            c.x += c.vx;
        c.updateGeometry();
        if (c.state == 1) {
            if (c.frame > creeperFuse) {
                explode(l, c);
                // The creepers after it wait for the next frame.
                l.creepers.erase(it);
                return;
            }
            ++c.frame;
        } else if (c.state == 0) {
            ++c.frame;
            for (const hero& h : l.heroes)
                if (std::fabs(h.x - c.x) + std::fabs(h.y - c.y) < creeperSight) {
                    c.state = 1;
                    c.frame = 0;
                }
            // A block landing on its head lights it with a short fuse.
            if (l.collisionWithAllBlock(c.rect)) {
                c.state = 1;
                c.frame = creeperFuse;
            }
        }
    }
}

namespace {

// Whether what a stuck arrow is in still holds it. Its tip does not move, and
// walls only change with a new build of their grid: a tip found in a wall is
// not looked for again until one of them changes.
bool stillHeld(const level& l, arrow& a)
{
    const blockGrid& walls = l.staticBlocks;
    if (!walls.active)
        return l.collisionWithAllBlock(a.tip);
    if (a.heldByWall && a.heldBuild == walls.builds() && a.heldAt.x == a.tip.x && a.heldAt.y == a.tip.y)
        return true;
    a.heldByWall = walls.anyContains(a.tip);
    a.heldAt = a.tip;
    a.heldBuild = walls.builds();
    return a.heldByWall || l.collisionWithAllBlock(a.tip);
}

// An arrow more than a view's size outside what the camera can show, and
// moving further out, can never come back into sight nor reach a hero there:
// it is dropped, so that a trap firing for ever costs the same every frame.
// Flying arrows keep their speed; stuck ones never move sideways again and
// only ever gain downward speed, so only an arrow flying up is sure to stay
// above. An arrow at no finite place is nowhere to be seen either.
// What the camera can show is worked out once for all the arrows.
struct shownArea {
    // A view's size beyond what the camera can show, on each side.
    double farLeft, farTop, farRight, farBottom;
};

shownArea areaShown(const level& l)
{
    const double minX = l.viewMinX, minY = l.viewMinY;
    const double maxX = std::max<double>(l.viewMaxX, minX + 640.0), maxY = std::max<double>(l.viewMaxY, minY + 480.0);
    return {minX - 640.0, minY - 480.0, maxX + 640.0, maxY + 480.0};
}

bool goneForGood(const shownArea& area, const arrow& a)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y))
        return true;
    return (a.x < area.farLeft && a.vx <= 0.f) || (a.x > area.farRight && a.vx >= 0.f) ||
           (a.y < area.farTop && a.vy < 0.f && !a.stuck) || (a.y > area.farBottom && a.vy >= 0.f);
}

} // namespace

void stepArrows(level& l)
{
    // Most levels have no arrows at all.
    if (l.arrows.empty())
        return;
    // The boss's volleys leave some sixty arrows in its walls; those at rest
    // are passed over while the walls stay the same build (builds count from
    // 1, and no arrow rests while the grid does not answer).
    const bool wallsKnown = l.staticBlocks.active;
    const std::size_t build = wallsKnown ? l.staticBlocks.builds() : std::numeric_limits<std::size_t>::max();
    const shownArea area = areaShown(l);
    // Whether an arrow not at rest is gone for good once stepped.
    bool someGone = false;
    for (arrow& a : l.arrows) {
        if (a.restingIn == build)
            continue;
        // A step with no speed leaves it where it is (a -0 becomes 0 once).
        const bool still = a.stuck && a.vx == 0.f && a.vy == 0.f;
        a.step();
        if (!a.stuck) {
            if (fast(a))
                l.particules.push_front(particuleArrow(truncToInt(a.x), truncToInt(a.y)));
            if (l.collisionWithAllBlock(a.tip))
                stick(l, a);
        }
        if (a.stuck && !stillHeld(l, a)) {
            // What held it has gone: it falls and fades out.
            a.vy += 1;
            a.alpha = a.alpha > 10 ? a.alpha - 10 : 0;
            a.sprite.setColor(sf::Color(255, 255, 255, sf::Uint8(a.alpha)));
        }
        // Held by a wall (stillHeld said so and keeps its answer for this
        // build), it has not moved and will not: next frame's step, and the
        // look at what holds it, would change nothing.
        a.restingIn = 0;
        if (wallsKnown && still && a.stuck && a.heldByWall && std::isfinite(a.x) && std::isfinite(a.y)) {
            a.restingIn = build;
            l.restingArrowsLeft = std::min(l.restingArrowsLeft, a.x);
            l.restingArrowsRight = std::max(l.restingArrowsRight, a.x);
            l.restingArrowsBottom = std::max(l.restingArrowsBottom, a.y);
        } else if (!someGone)
            someGone = goneForGood(area, a);
    }
    // An arrow at rest is finite, stuck and has no speed: it is gone for good
    // only beyond the left, right or bottom edge. While the bounds around
    // them all are inside those, none is; otherwise each one is judged, and
    // the bounds are drawn again around those that stay.
    const bool restingInside = l.restingArrowsLeft >= area.farLeft && l.restingArrowsRight <= area.farRight &&
                               l.restingArrowsBottom <= area.farBottom;
    // Nothing to drop: no arrow is gone for good, and there are not enough
    // arrows for too many in walls.
    if (restingInside && !someGone && l.arrows.size() <= maxArrowsInWalls)
        return;
    // Oldest first: the arrows fired last are at the front.
    std::size_t inWalls = 0;
    float left = std::numeric_limits<float>::infinity(), right = -left, bottom = -left;
    for (auto after = l.arrows.end(); after != l.arrows.begin();) {
        auto a = std::prev(after);
        bool gone;
        if (a->restingIn == build) {
            gone = !restingInside && (a->x < area.farLeft || a->x > area.farRight || a->y > area.farBottom);
            if (!restingInside && !gone) {
                left = std::min(left, a->x);
                right = std::max(right, a->x);
                bottom = std::max(bottom, a->y);
            }
        } else
            gone = goneForGood(area, *a);
        if (gone || (a->inWall && ++inWalls > maxArrowsInWalls))
            l.arrows.erase(a);
        else
            after = a;
    }
    if (!restingInside) {
        l.restingArrowsLeft = left;
        l.restingArrowsRight = right;
        l.restingArrowsBottom = bottom;
    }
}
