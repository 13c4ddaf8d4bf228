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
#include <map>
#include <optional>
#include <tuple>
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

// The steps whose segment the box meets.
beamMemo::stepSet stepsMeeting(const beamMemo& steps, const readyBox& box)
{
    beamMemo::stepSet found = 0;
    for (int i = 0; i < beamMemo::steps; ++i)
        if (meets(box, steps.tried[i]))
            found |= stepBit(i);
    return found;
}

// Runs the beam's eleven steps (see traceBeam), noting each one's segment and
// what it met, and which steps each body meets. With the walls and mirrors
// known to be the ones the steps were last walked among, a step whose segment
// is the same as then takes the walls' and mirrors' answer from then.
void walkBeam(const level& scene, int x, int y, int angle, beamMemo& steps, bool sameWalls = false)
{
    steps.bodies.clear();
    eachBodyBox(scene, [&](const rectangle& r) { steps.bodies.push_back({readied(r), 0}); });
    // The beam turns in single precision.
    static_assert(float(degreesToRadians) == 0.0174532925f);
    float radians = float(angle) * float(degreesToRadians);
    float c = std::cos(radians), s = std::sin(radians);
    int ex = x, ey = y;
    float length = 1000.f;
    beamMemo::stepSet met = 0, wallMet = 0;
    for (int i = 0; i < beamMemo::steps; ++i, length /= 2) {
        int nx = truncToInt(float(ex) + length * c);
        int ny = truncToInt(float(ey) - length * s);
        line tried{float(ex), float(ey), float(nx), float(ny)};
        bool wall = sameWalls && sameLine(tried, steps.tried[i].l) ? (steps.wallMet & stepBit(i)) != 0
                                                                    : scene.wallOrMirrorMeets(tried);
        steps.tried[i] = readied(tried);
        bool body = false;
        for (beamMemo::body& b : steps.bodies)
            if (meets(b.box, steps.tried[i])) {
                b.meets |= stepBit(i);
                body = true;
            }
        if (wall)
            wallMet |= stepBit(i);
        if (wall || body) {
            met |= stepBit(i);
            continue;
        }
        ex = nx;
        ey = ny;
    }
    steps.met = met;
    steps.wallMet = wallMet;
    steps.end = sf::Vector2i(ex, ey);
}

// Four overlaid lines per step taken, added: a bright core with dim edges.
void appendBeam(std::vector<sf::Vertex>& drawing, const beamMemo& steps)
{
    bool pixels = screen.drawsPixels();
    for (int i = 0; i < beamMemo::steps; ++i) {
        if (steps.met & stepBit(i))
            continue;
        const line& s = steps.tried[i].l;
        if (!pixels) {
            // Only whether the beam is drawn counts: whether one line has a
            // length (see appendLine).
            if (lineHasLength(s.x1, s.y1, s.x2, s.y2)) {
                if (drawing.empty())
                    drawing.emplace_back();
                return;
            }
            continue;
        }
        for (int thickness = 1; thickness <= 4; ++thickness)
            appendLine(drawing, s.x1, s.y1, s.x2, s.y2, float(thickness), beamColour);
    }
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

// Whether a fresh trace would take the very steps the memo holds. Each step
// asks whether its segment meets any wall, mirror or body, and where it goes
// depends only on what the steps before it met. Walls and mirrors are the
// same as then; the bodies whose box changed are asked again (and kept so).
// When every step meets something exactly where it did, every segment and
// the end are the same.
bool stillHolds(const level& scene, beamMemo& memo)
{
    if (!sameWallsAndMirrors(scene, memo))
        return false;
    std::size_t i = 0;
    bool sameCount = true;
    beamMemo::stepSet metNow = memo.wallMet;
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
    return sameCount && i == memo.bodies.size() && metNow == memo.met;
}

// The steps of the beam from (x, y) at that angle, from the latest frames'
// beams when one still holds. Only while the walls' grid is active (the
// drawing's turret loop) are the walls known not to change unseen.
const beamMemo& tracedBeam(level& scene, int x, int y, int angle, std::optional<beamMemo>& fresh)
{
    if (!scene.staticBlocks.active) {
        walkBeam(scene, x, y, angle, fresh.emplace());
        return *fresh;
    }
    std::vector<beamMemo>& memos = scene.beamMemos;
    for (beamMemo& memo : memos)
        if (memo.x == x && memo.y == y && memo.angle == angle) {
            if (!stillHolds(scene, memo)) {
                walkBeam(scene, x, y, angle, memo, sameWallsAndMirrors(scene, memo));
                remember(scene, memo);
            }
            memo.frame = scene.frameCount;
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
    // identical to one already waiting adds its copies to it.
    std::vector<beamCopies> wave{{x, y, angle, 1}};
    int traced = 0;
    long long sparkCopiesLeft = maxBeamsPerLaser;
    for (int budget = depth; budget >= 1 && !wave.empty(); --budget) {
        std::vector<beamCopies> next;
        std::map<std::tuple<int, int, int>, std::size_t> waiting;
        for (const beamCopies& b : wave) {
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
                auto key = std::make_tuple(end.x, end.y, reflect(m.angle, b.angle));
                auto found = waiting.find(key);
                if (found == waiting.end()) {
                    waiting.emplace(key, next.size());
                    next.push_back({end.x, end.y, std::get<2>(key), b.copies});
                } else {
                    long long& copies = next[found->second].copies;
                    copies = std::min(maxCopies, copies + b.copies);
                }
            }
        }
        wave.swap(next);
    }
}

sf::Vector2i level::laserBeam(int x, int y, int angle, long long copies, long long& sparkCopiesLeft)
{
    // Room for eleven steps of four lines and sixteen discs of 40 triangles.
    std::vector<sf::Vertex> beam;
    if (screen.drawsPixels())
        beam.reserve(11 * 4 * 6 + 16 * 40 * 3);
    std::optional<beamMemo> fresh;
    const beamMemo& steps = tracedBeam(*this, x, y, angle, fresh);
    appendBeam(beam, steps);
    sf::Vector2i e = steps.end;
    int ex = e.x, ey = e.y;
    if (copies > 1)
        for (sf::Vertex& v : beam)
            v.color.r = added(beamColour.r, copies);
    drawTriangles(beam, sf::BlendAdd);

    // The glow at the end, 12 to 16 pixels, flickering from frame to frame:
    // every copy draws its own number of discs, which add up.
    int lastDisc[17] = {};
    for (long long c = 0; c < std::min<long long>(copies, maxBeamsPerLaser); ++c)
        ++lastDisc[12 + gameRandom() % 5];
    beam.clear();
    // Disc k is drawn by the copies whose last disc is k or larger.
    int reaching = 0;
    for (int n = 12; n <= 16; ++n)
        reaching += lastDisc[n];
    bool pixels = screen.drawsPixels();
    for (int k = 1; k <= 16 && reaching > 0; reaching -= lastDisc[k++]) {
        sf::Color colour = glowColour;
        colour.r = added(glowColour.r, copies > maxBeamsPerLaser ? copies : reaching);
        appendDisc(beam, float(ex), float(ey), float(k), colour);
        // Without pixels the glow is only counted: one disc tells it is drawn.
        if (!pixels)
            break;
    }
    drawTriangles(beam, sf::BlendAdd);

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
