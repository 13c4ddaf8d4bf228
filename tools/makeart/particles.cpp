// Particles: white cores fading out on transparent; the game tints them and
// most are drawn with additive blending, so white is what glows.
#include "art.h"
#include "paint.h"
#include "rng.h"

namespace {

// Each pixel's alpha from a falloff function of the pixel centre; colour white.
template <class Falloff>
void whiteAlpha(canvas& c, Falloff f)
{
    c.each([&](float px, float py) { return withAlpha(pal::white, clamp01(f(px, py))); });
}

} // namespace

void paintSmoothRound(canvas& c)
{
    float r = c.width() * 0.5f;
    whiteAlpha(c, [r](float px, float py) {
        float d = std::hypot(px - r, py - r) / r;
        return std::exp(-d * d * 3.5f) * (1.f - smoothstep(0.85f, 1.f, d));
    });
}

void paintEtincelles(canvas& c)
{
    // A spark, origin (3, 3) at its centre; its length lies along y because
    // the game turns it to the direction of flight less 90 degrees.
    whiteAlpha(c, [](float px, float py) {
        float dx = px - 3.5f, dy = py - 3.5f;
        return std::exp(-(dx * dx) / 0.9f - (dy * dy) / 5.f) * 1.15f;
    });
}

void paintFire(canvas& c)
{
    // A flame blob, origin (8, 8) at its centre.
    whiteAlpha(c, [](float px, float py) {
        float dx = px - 8.f, dy = (py - 8.f) * (py < 8.f ? 0.8f : 1.15f);
        float d = std::hypot(dx, dy) / 7.6f;
        float n = fbm(px, py, 16, 16, 4.f, 2, 77) * 0.25f;
        return (1.f - smoothstep(0.f, 1.f, d + n - 0.1f)) * 1.1f;
    });
}

void paintExplosion(canvas& c)
{
    // A puff of debris and smoke, origin (16, 16) at its centre.
    rng random(91);
    struct puff {
        float x, y, r;
    };
    puff puffs[7];
    puffs[0] = {16, 16, 9};
    for (int i = 1; i < 7; ++i) {
        float a = i * 1.047f + random.range(-0.3f, 0.3f);
        float d = random.range(5.f, 8.f);
        puffs[i] = {16 + d * std::cos(a), 16 + d * std::sin(a), random.range(4.f, 6.5f)};
    }
    whiteAlpha(c, [&](float px, float py) {
        float best = 0.f;
        for (const puff& p : puffs) {
            float d = std::hypot(px - p.x, py - p.y) / p.r;
            best = std::max(best, 1.f - d * d);
        }
        float n = fbm(px, py, 32, 32, 6.f, 3, 92);
        float edge = 1.f - smoothstep(12.f, 15.5f, std::hypot(px - 16, py - 16));
        return best * (0.6f + 0.6f * n) * edge * 1.2f;
    });
}

void paintPixel(canvas& c)
{
    // One sampled pixel of the boss tree (origin (1, 1)): a solid square, so
    // the burst starts as the tree itself.
    c.each([](float, float) { return pal::white; });
}

void paintLine(canvas& c)
{
    // A wind streak, origin (0, 0) at its top-left; the game squeezes it to
    // 0.3 wide and stretches it 5 times.
    float w = float(c.width()), h = float(c.height());
    whiteAlpha(c, [w, h](float px, float py) {
        float across = 1.f - std::fabs(px - w * 0.5f) / (w * 0.5f);
        float along = std::sin(py / h * 3.14159f);
        return across * along * 1.2f;
    });
}

void paintParticleArrow(canvas& c)
{
    // A fleck left behind a flying arrow, origin (3, 3) at its centre.
    polygon p;
    p.add(3.5f, 0.5f);
    p.add(6.f, 3.5f);
    p.add(3.5f, 6.5f);
    p.add(1.f, 3.5f);
    fillPolygon(c, p, withAlpha(pal::white, 0.9f));
    disc(c, 3.5f, 3.5f, 1.f, pal::white);
}

void paintParticleP(canvas& c)
{
    // A rising streak, origin (16, 4) at its centre.
    whiteAlpha(c, [](float px, float py) {
        float dx = (px - 16.f) / 15.f, dy = (py - 4.f) / 3.2f;
        return std::exp(-dx * dx * 2.5f - dy * dy * 2.2f) * 1.1f;
    });
}

void paintBubble(canvas& c)
{
    float r = c.width() * 0.5f;
    c.fill(0, 0, 2 * r, 2 * r, [r](float px, float py) { return sdCircle(px, py, r, r, r - 0.8f); },
           [r](float px, float py) {
               float d = std::hypot(px - r, py - r) / (r - 0.8f);
               return withAlpha(pal::white, 0.12f + 0.75f * std::pow(d, 6.f));
           });
    disc(c, r * 0.65f, r * 0.62f, r * 0.2f, withAlpha(pal::white, 0.9f));
}
