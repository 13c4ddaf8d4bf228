#include "content/niveau.h"

#include "geometry/angles.h"
#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "rendering/laserBeam.h"
#include "rendering/shapeDraw.h"
#include "simulation/particules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

const sf::Color beamColour(50, 0, 0, 255);
const sf::Color glowColour(10, 0, 0, 255);

// A beam end on k mirrors at once splits into k beams, so mirrors meeting at
// one spot would make k^10 beams in a frame. Beams that leave the same point
// at the same angle with the same budget are one and the same beam: each is
// traced once and counts as its copies (copies darken the drawing by adding
// up, hurt and melt once per copy, as separate beams would). Mirrors at odd
// angles around one joint still make new beams at every reflection, so a
// turret traces at most this many distinct straight beams per frame: the
// game's levels trace two at most, a beam reflected ten times ten, a split
// into two at each of six reflections 63.
const int maxBeamsPerLaser = 64;
// Copies beyond this many change nothing a player could see or feel (the
// beam's colour is full, a hero is dead, a glass gone) and keep the counts
// in range.
const long long maxCopies = 1LL << 30;

// The mirror law for directions, 2m - a. Angles are not reduced to a range,
// only kept inside the int range by whole turns.
int reflect(int mirror, int angle)
{
    long long a = 2LL * mirror - angle;
    if (a > INT_MAX || a < INT_MIN)
        a %= 360;
    return int(a);
}

sf::Uint8 added(int channel, long long copies)
{
    return sf::Uint8(std::min<long long>(255, channel * copies));
}

// One straight beam to trace, with the number of identical beams it stands for.
struct beamCopies {
    int x, y, angle;
    long long copies;
};

// The beams of one reflection, in the order they were made.
struct beamWave {
    beamCopies beams[maxBeamsPerLaser];
    int count = 0;
};

} // namespace

namespace {

bool sameLine(const line& a, const line& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Every box but the walls' that a beam's segments are tested against, in one
// list: what a segment meets is whether any of them (or a wall, or a mirror) does.
template <class Visit>
void eachBodyBox(const level& scene, Visit visit)
{
    for (const movingBlock& b : scene.movingBlocks)
        visit(b.rect);
    for (const fallingBlock& b : scene.fallingBlocks)
        visit(b.rect);
    for (const movableBlock& b : scene.movableBlocks)
        visit(b.rect);
    for (const glass& g : scene.glasses)
        visit(g.rect);
    for (const hero& h : scene.heroes)
        visit(h.rect);
}

beamMemo::stepSet stepBit(int i)
{
    return beamMemo::stepSet(1u << i);
}

bool among(const float* values, int count, float v)
{
    for (int i = 0; i < count; ++i)
        if (values[i] == v)
            return true;
    return false;
}

// The steps whose segment the box meets. A quick box outside the bounds
// around every segment meets one only on the row of a flat segment or the
// column of an upright one, where the bounds do not refuse it.
beamMemo::stepSet stepsMeeting(const beamMemo& steps, const readyBox& box)
{
    if (box.quick && steps.allQuick &&
        (box.x2 < steps.left || box.x1 > steps.right || box.y2 < steps.top || box.y1 > steps.bottom) &&
        !among(steps.rows, steps.rowCount, box.y1) && !among(steps.rows, steps.rowCount, box.y2) &&
        !among(steps.columns, steps.columnCount, box.x1) && !among(steps.columns, steps.columnCount, box.x2))
        return 0;
    beamMemo::stepSet found = 0;
    for (int i = 0; i < beamMemo::steps; ++i)
        if (meets(box, steps.tried[i]))
            found |= stepBit(i);
    return found;
}

// Runs the beam's steps from step `first` on (see traceBeam), the beam
// standing at (ex, ey) before it, noting each one's segment and what it met,
// and which of them each body meets; what the steps before it met is kept.
// With the walls and mirrors known to be the ones the steps were last walked
// among, a step whose segment is the same as then takes the walls' and
// mirrors' answer from then.
void walkSteps(const level& scene, beamMemo& steps, int first, int ex, int ey, bool sameWalls)
{
    float length = 1000.f;
    for (int i = 0; i < first; ++i)
        length /= 2;
    for (int i = first; i < beamMemo::steps; ++i, length /= 2) {
        beamMemo::stepSet bit = stepBit(i);
        int nx = truncToInt(float(ex) + length * steps.c);
        int ny = truncToInt(float(ey) - length * steps.s);
        line tried{float(ex), float(ey), float(nx), float(ny)};
        bool wall = sameWalls && sameLine(tried, steps.tried[i].l) ? (steps.wallMet & bit) != 0
                                                                    : scene.wallOrMirrorMeets(tried);
        steps.tried[i] = readied(tried);
        steps.from[i] = sf::Vector2i(ex, ey);
        steps.to[i] = sf::Vector2i(nx, ny);
        bool body = false;
        for (beamMemo::body& b : steps.bodies) {
            b.meets &= beamMemo::stepSet(~bit);
            if (meets(b.box, steps.tried[i])) {
                b.meets |= bit;
                body = true;
            }
        }
        steps.wallMet = beamMemo::stepSet(wall ? steps.wallMet | bit : steps.wallMet & ~bit);
        steps.met = beamMemo::stepSet(wall || body ? steps.met | bit : steps.met & ~bit);
        if (wall || body)
            continue;
        ex = nx;
        ey = ny;
    }
    steps.end = sf::Vector2i(ex, ey);
    const float far = std::numeric_limits<float>::infinity();
    steps.left = steps.top = far;
    steps.right = steps.bottom = -far;
    steps.allQuick = true;
    steps.rowCount = steps.columnCount = 0;
    for (const readySegment& t : steps.tried) {
        steps.left = std::min(steps.left, t.left);
        steps.right = std::max(steps.right, t.right);
        steps.top = std::min(steps.top, t.top);
        steps.bottom = std::max(steps.bottom, t.bottom);
        steps.allQuick = steps.allQuick && t.quick;
        if (t.flat && !among(steps.rows, steps.rowCount, t.ya))
            steps.rows[steps.rowCount++] = t.ya;
        if (t.upright && !among(steps.columns, steps.columnCount, t.xa))
            steps.columns[steps.columnCount++] = t.xa;
    }
}

// The whole beam from (x, y) at that angle, among the bodies as they are.
void walkBeam(const level& scene, int x, int y, int angle, beamMemo& steps, bool sameWalls = false)
{
    steps.bodies.clear();
    eachBodyBox(scene, [&](const rectangle& r) { steps.bodies.push_back({readied(r), 0}); });
    // The beam turns in single precision.
    static_assert(float(degreesToRadians) == 0.0174532925f);
    float radians = float(angle) * float(degreesToRadians);
    steps.c = std::cos(radians);
    steps.s = std::sin(radians);
    walkSteps(scene, steps, 0, x, y, sameWalls);
}

// Four overlaid lines per step taken, added: a bright core with dim edges.
void appendBeam(std::vector<sf::Vertex>& drawing, const beamMemo& steps)
{
    for (int i = 0; i < beamMemo::steps; ++i) {
        if (steps.met & stepBit(i))
            continue;
        const line& s = steps.tried[i].l;
        for (int thickness = 1; thickness <= 4; ++thickness)
            appendLine(drawing, s.x1, s.y1, s.x2, s.y2, float(thickness), beamColour);
    }
}

// The beam's lines add something to draw: one step taken has a length (see
// appendLine).
bool beamShows(const beamMemo& steps)
{
    for (int i = 0; i < beamMemo::steps; ++i) {
        const line& s = steps.tried[i].l;
        if (!(steps.met & stepBit(i)) && lineHasLength(s.x1, s.y1, s.x2, s.y2))
            return true;
    }
    return false;
}

void remember(const level& scene, beamMemo& memo)
{
    memo.wallBuild = scene.staticBlocks.builds();
    memo.mirrors.clear();
    for (const staticMiroir& m : scene.staticMiroirs)
        memo.mirrors.push_back(m.segment);
}

// The walls' grid and the mirrors are the ones the memo was traced among.
bool sameWallsAndMirrors(const level& scene, const beamMemo& memo)
{
    if (memo.wallBuild != scene.staticBlocks.builds() || memo.mirrors.size() != scene.staticMiroirs.size())
        return false;
    for (std::size_t i = 0; i < memo.mirrors.size(); ++i)
        if (!sameLine(memo.mirrors[i], scene.staticMiroirs[i].segment))
            return false;
    return true;
}

// Brings the memo's bodies up to date: the bodies whose box changed are asked
// again which steps they meet. False when their number changed. Walls and
// mirrors being the same as then, metNow is then what each step meets now.
bool bodiesNow(const level& scene, beamMemo& memo, beamMemo::stepSet& metNow)
{
    std::size_t i = 0;
    bool sameCount = true;
    metNow = memo.wallMet;
    eachBodyBox(scene, [&](const rectangle& now) {
        if (i == memo.bodies.size()) {
            sameCount = false;
            return;
        }
        beamMemo::body& b = memo.bodies[i++];
        if (!(b.box.r == now)) {
            b.box = readied(now);
            b.meets = stepsMeeting(memo, b.box);
        }
        metNow |= b.meets;
    });
    return sameCount && i == memo.bodies.size();
}

// The steps of the beam from (x, y) at that angle, from the latest frames'
// beams when one still holds. Only while the walls' grid is active (the
// drawing's turret loop) are the walls known not to change unseen.
// Each step asks whether its segment meets any wall, mirror or body, and
// where it goes depends only on what the steps before it met. So while every
// step meets something exactly where it did, the memo holds as it is; and
// when the first step whose answer changed is step k, the steps before it
// and step k's segment are the same as then: the beam is walked on from
// there.
const beamMemo& tracedBeam(level& scene, int x, int y, int angle, std::unique_ptr<beamMemo>& fresh)
{
    if (!scene.staticBlocks.active) {
        fresh = std::make_unique<beamMemo>();
        walkBeam(scene, x, y, angle, *fresh);
        return *fresh;
    }
    std::vector<beamMemo>& memos = scene.beamMemos;
    for (beamMemo& memo : memos)
        if (memo.x == x && memo.y == y && memo.angle == angle) {
            memo.frame = scene.frameCount;
            beamMemo::stepSet metNow = 0;
            if (!sameWallsAndMirrors(scene, memo)) {
                walkBeam(scene, x, y, angle, memo);
                remember(scene, memo);
            } else if (!bodiesNow(scene, memo, metNow)) {
                walkBeam(scene, x, y, angle, memo, true);
            } else if (metNow != memo.met) {
                int k = 0;
                while (!(((metNow ^ memo.met) >> k) & 1))
                    ++k;
                beamMemo::stepSet bit = stepBit(k);
                bool metK = (metNow & bit) != 0;
                memo.met = beamMemo::stepSet(metK ? memo.met | bit : memo.met & ~bit);
                sf::Vector2i at = metK ? memo.from[k] : memo.to[k];
                walkSteps(scene, memo, k + 1, at.x, at.y, true);
            }
            return memo;
        }
    // Beams no longer traced (a turret turned, a mirror's beam went) are let go.
    memos.erase(std::remove_if(memos.begin(), memos.end(),
                               [&](const beamMemo& m) { return m.frame < scene.frameCount - 1; }),
                memos.end());
    memos.emplace_back();
    beamMemo& memo = memos.back();
    memo.x = x;
    memo.y = y;
    memo.angle = angle;
    memo.frame = scene.frameCount;
    walkBeam(scene, x, y, angle, memo);
    remember(scene, memo);
    return memo;
}

} // namespace

sf::Vector2i traceBeam(const level& scene, int x, int y, int angle, std::vector<sf::Vertex>* drawing)
{
    beamMemo steps;
    walkBeam(scene, x, y, angle, steps);
    if (drawing)
        appendBeam(*drawing, steps);
    return steps.end;
}

void level::laser(int x, int y, int angle, int depth)
{
    // Reflection after reflection, one wave of beams per step of the budget:
    // the beams of a wave are traced in the order they were made, and a beam
    // identical to one already waiting adds its copies to it. The turret
    // traces maxBeamsPerLaser beams in all, so a wave never needs to hold
    // more: a beam made beyond that many would never be traced.
    beamWave waves[2];
    beamWave* wave = &waves[0];
    beamWave* next = &waves[1];
    wave->beams[0] = {x, y, angle, 1};
    wave->count = 1;
    int traced = 0;
    long long sparkCopiesLeft = maxBeamsPerLaser;
    for (int budget = depth; budget >= 1 && wave->count > 0; --budget) {
        next->count = 0;
        for (int i = 0; i < wave->count; ++i) {
            const beamCopies& b = wave->beams[i];
            if (traced++ == maxBeamsPerLaser)
                return;
            sf::Vector2i end = laserBeam(b.x, b.y, b.angle, b.copies, sparkCopiesLeft);
            if (budget == 1)
                continue;
            // Every mirror the end touches sends its own reflected beam.
            rectangle square(float(end.x) - 5.f, float(end.x) + 5.f, float(end.y) - 5.f, float(end.y) + 5.f);
            for (const staticMiroir& m : staticMiroirs) {
                if (!isCollision(square, m.segment))
                    continue;
                int reflected = reflect(m.angle, b.angle);
                beamCopies* waiting = std::find_if(next->beams, next->beams + next->count, [&](const beamCopies& n) {
                    return n.x == end.x && n.y == end.y && n.angle == reflected;
                });
                if (waiting != next->beams + next->count)
                    waiting->copies = std::min(maxCopies, waiting->copies + b.copies);
                else if (next->count < maxBeamsPerLaser)
                    next->beams[next->count++] = {end.x, end.y, reflected, b.copies};
            }
        }
        std::swap(wave, next);
    }
}

sf::Vector2i level::laserBeam(int x, int y, int angle, long long copies, long long& sparkCopiesLeft)
{
    // Without pixels the beam's lines and its glow are only counted.
    bool pixels = screen.drawsPixels();
    // Room for eleven steps of four lines and sixteen discs of 40 triangles.
    std::vector<sf::Vertex> beam;
    if (pixels)
        beam.reserve(11 * 4 * 6 + 16 * 40 * 3);
    std::unique_ptr<beamMemo> fresh; // a beam traced outside the turrets' loop, kept for no other frame
    const beamMemo& steps = tracedBeam(*this, x, y, angle, fresh);
    sf::Vector2i e = steps.end;
    int ex = e.x, ey = e.y;
    if (pixels) {
        appendBeam(beam, steps);
        if (copies > 1)
            for (sf::Vertex& v : beam)
                v.color.r = added(beamColour.r, copies);
        drawTriangles(beam, sf::BlendAdd);
    } else if (beamShows(steps)) {
        screen.countOnly(nullptr, sf::BlendAdd, true);
    }

    // The glow at the end, 12 to 16 pixels, flickering from frame to frame:
    // every copy draws its own number of discs, which add up.
    int lastDisc[17] = {};
    for (long long c = 0; c < std::min<long long>(copies, maxBeamsPerLaser); ++c)
        ++lastDisc[12 + gameRandom() % 5];
    // Disc k is drawn by the copies whose last disc is k or larger.
    int reaching = 0;
    for (int n = 12; n <= 16; ++n)
        reaching += lastDisc[n];
    if (pixels) {
        beam.clear();
        for (int k = 1; k <= 16 && reaching > 0; reaching -= lastDisc[k++]) {
            sf::Color colour = glowColour;
            colour.r = added(glowColour.r, copies > maxBeamsPerLaser ? copies : reaching);
            appendDisc(beam, float(ex), float(ey), float(k), colour);
        }
        drawTriangles(beam, sf::BlendAdd);
    } else if (reaching > 0) {
        screen.countOnly(nullptr, sf::BlendAdd, true);
    }

    const point end{float(ex), float(ey)};
    // A hero under the beam's end loses one life point per beam per frame,
    // and every beam makes four sparks (up to the turret's share of them).
    for (hero& h : heroes)
        if (isCollision(h.rect.increase(4.f, 4.f), end)) {
            long long sparked = std::min(copies, sparkCopiesLeft);
            sparkCopiesLeft -= sparked;
            for (long long k = 0; k < 4 * sparked; ++k)
                particules.push_front(particuleLaserOnHero(ex, ey, x, y));
            h.loseLife(copies);
            heroHurt();
        }
    // Glass melts from the top, its bottom staying put, and goes once 3
    // pixels or less are left; each copy melts it again while it reaches it.
    for (std::size_t i = 0; i < glasses.size();) {
        bool removed = false;
        for (long long c = 0; c < copies; ++c) {
            glass& g = glasses[i];
            if (!isCollision(g.rect.increase(5.f, 5.f), end))
                break;
            if (sparkCopiesLeft > 0) {
                --sparkCopiesLeft;
                for (int k = 0; k < 4; ++k)
                    particules.push_front(particuleLaserOnGlass(ex, ey, x, y));
            }
            meltedThisFrame = true;
            g.sizeY -= 0.2f;
            g.y += 0.2f;
            g.updateGeometry();
            if (g.sizeY <= 3.f) {
                glasses.erase(glasses.begin() + long(i));
                removed = true;
                break;
            }
        }
        if (!removed)
            ++i;
    }
    return e;
}
