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

sf::Vector2i traceBeam(const level& scene, int x, int y, int angle, std::vector<sf::Vertex>* drawing)
{
    // The beam turns in single precision.
    static_assert(float(degreesToRadians) == 0.0174532925f);
    float radians = float(angle) * float(degreesToRadians);
    float c = std::cos(radians), s = std::sin(radians);
    int ex = x, ey = y;
    float length = 1000.f;
    for (int i = 0; i < 11; ++i, length /= 2) {
        int nx = truncToInt(float(ex) + length * c);
        int ny = truncToInt(float(ey) - length * s);
        if (scene.collisionWithAllBlock(line(float(ex), float(ey), float(nx), float(ny))))
            continue;
        // Four overlaid lines, added: a bright core with dim edges.
        if (drawing)
            for (int thickness = 1; thickness <= 4; ++thickness)
                appendLine(*drawing, float(ex), float(ey), float(nx), float(ny), float(thickness), beamColour);
        ex = nx;
        ey = ny;
    }
    return sf::Vector2i(ex, ey);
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
    sf::Vector2i e = traceBeam(*this, x, y, angle, &beam);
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
    for (int k = 1; k <= 16; ++k) {
        int reaching = 0;
        for (int n = k; n <= 16; ++n)
            reaching += lastDisc[n];
        if (reaching == 0)
            break;
        sf::Color colour = glowColour;
        colour.r = added(glowColour.r, copies > maxBeamsPerLaser ? copies : reaching);
        appendDisc(beam, float(ex), float(ey), float(k), colour);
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
            h.life = int(std::max<long long>(INT_MIN, h.life - copies));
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
