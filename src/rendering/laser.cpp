#include "content/niveau.h"

#include "geometry/angles.h"
#include "geometry/collision.h"
#include "geometry/numeric.h"
#include "rendering/laserBeam.h"
#include "rendering/shapeDraw.h"
#include "simulation/particules.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const sf::Color beamColour(50, 0, 0, 255);
const sf::Color glowColour(10, 0, 0, 255);

// A beam end on k mirrors at once splits into k beams, so mirrors piled on one
// spot could make k^10 beams in a frame. Real levels trace a few dozen at most
// (even a split into two at every one of the ten reflections is 1,023 beams);
// past this many straight beams from one turret, no more are traced.
const int maxBeamsPerLaser = 2048;

// The mirror law for directions, 2m - a. Angles are not reduced to a range,
// only kept inside the int range by whole turns.
int reflect(int mirror, int angle)
{
    long long a = 2LL * mirror - angle;
    if (a > INT_MAX || a < INT_MIN)
        a %= 360;
    return int(a);
}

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
    int beamsLeft = maxBeamsPerLaser;
    laserBeam(x, y, angle, depth, beamsLeft);
}

void level::laserBeam(int x, int y, int angle, int depth, int& beamsLeft)
{
    if (depth < 1 || beamsLeft < 1)
        return;
    --beamsLeft;
    std::vector<sf::Vertex> beam;
    sf::Vector2i e = traceBeam(*this, x, y, angle, &beam);
    int ex = e.x, ey = e.y;
    drawTriangles(beam, sf::BlendAdd);

    // The glow at the end, 12 to 16 pixels, flickering from frame to frame.
    int discs = 12 + std::rand() % 5;
    for (int k = 1; k <= discs; ++k)
        appendDisc(beam, float(ex), float(ey), float(k), glowColour);
    drawTriangles(beam, sf::BlendAdd);

    const point end{float(ex), float(ey)};
    // A hero under the beam's end loses one life point per beam per frame.
    for (hero& h : heroes)
        if (isCollision(h.rect.increase(4.f, 4.f), end)) {
            for (int k = 0; k < 4; ++k)
                particules.push_front(particuleLaserOnHero(ex, ey, x, y));
            h.life -= 1;
            heroHurt();
        }
    // Glass melts from the top, its bottom staying put, and goes once 3
    // pixels or less are left.
    for (std::size_t i = 0; i < glasses.size();) {
        glass& g = glasses[i];
        if (!isCollision(g.rect.increase(5.f, 5.f), end)) {
            ++i;
            continue;
        }
        for (int k = 0; k < 4; ++k)
            particules.push_front(particuleLaserOnGlass(ex, ey, x, y));
        meltedThisFrame = true;
        g.sizeY -= 0.2f;
        g.y += 0.2f;
        g.updateGeometry();
        if (g.sizeY <= 3.f)
            glasses.erase(glasses.begin() + long(i));
        else
            ++i;
    }
    // Every mirror the end touches sends its own reflected beam.
    rectangle square(float(ex) - 5.f, float(ex) + 5.f, float(ey) - 5.f, float(ey) + 5.f);
    for (std::size_t i = 0; i < staticMiroirs.size(); ++i)
        if (isCollision(square, staticMiroirs[i].segment))
            laserBeam(ex, ey, reflect(staticMiroirs[i].angle, angle), depth - 1, beamsLeft);
}
