#pragma once
// Small painting helpers shared by the painters: bevelled plates, rivets,
// glows, soft dots.

#include "canvas.h"
#include "noise.h"
#include "palette.h"

#include <cmath>
#include <cstdint>

// A bevelled steel plate over [x0, x1) × [y0, y1) in whole pixels: a dark
// outline, a lit top-left edge, a shaded bottom-right edge and a fine grain.
inline void bevelPlate(canvas& c, int x0, int y0, int x1, int y1, rgba base, std::uint32_t seed,
                       int bevel = 2)
{
    float w = float(c.width()), h = float(c.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            rgba col;
            bool outline = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
            if (outline) {
                col = pal::ink;
            } else {
                int fromTop = y - y0 - 1, fromLeft = x - x0 - 1;
                int fromBottom = y1 - 2 - y, fromRight = x1 - 2 - x;
                float grain = fbm(x + 0.5f, (y + 0.5f) * 0.35f, w, h * 0.35f, 6.f, 3, seed) - 0.5f;
                float k = 1.f + grain * 0.16f - 0.12f * float(y - y0) / float(y1 - y0);
                col = shade(base, k);
                if (std::min(fromTop, fromLeft) < bevel && fromTop <= fromBottom && fromLeft <= fromRight)
                    col = shade(base, 1.32f - 0.08f * std::min(fromTop, fromLeft));
                else if (std::min(fromBottom, fromRight) < bevel)
                    col = shade(base, 0.62f + 0.08f * std::min(fromBottom, fromRight));
            }
            c.put(x, y, col);
        }
}

inline void rivet(canvas& c, float x, float y, float r, rgba base)
{
    c.fill(x - r - 1, y - r - 1, x + r + 2, y + r + 2,
           [&](float px, float py) { return sdCircle(px, py, x + 0.5f, y + 0.6f, r); },
           [&](float, float) { return withAlpha(pal::ink, 0.7f); });
    c.fill(x - r - 1, y - r - 1, x + r + 1, y + r + 1,
           [&](float px, float py) { return sdCircle(px, py, x, y, r); },
           [&](float px, float py) {
               float t = clamp01(((px - x) + (py - y)) / (2.f * r) * 0.5f + 0.5f);
               return mix(shade(base, 1.6f), shade(base, 0.55f), t);
           });
}

// A soft additive glow: colour fading with distance, radius r.
inline void glow(canvas& c, float x, float y, float r, rgba colour, float strength = 1.f,
                 blend mode = blend::add)
{
    c.fill(x - r, y - r, x + r, y + r, [&](float px, float py) { return sdCircle(px, py, x, y, r); },
           [&](float px, float py) {
               float d = std::hypot(px - x, py - y) / r;
               float k = (1.f - d);
               return withAlpha(colour, colour.a * strength * k * k);
           },
           mode);
}

// A solid anti-aliased disc.
inline void disc(canvas& c, float x, float y, float r, rgba colour, blend mode = blend::over)
{
    c.fill(x - r, y - r, x + r, y + r, [&](float px, float py) { return sdCircle(px, py, x, y, r); },
           [&](float, float) { return colour; }, mode);
}

// A capsule from a to b of radius r.
inline void line(canvas& c, float ax, float ay, float bx, float by, float r, rgba colour,
                 blend mode = blend::over)
{
    c.fill(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
           [&](float px, float py) { return sdSegment(px, py, ax, ay, bx, by, r); },
           [&](float, float) { return colour; }, mode);
}

// A filled polygon in one colour.
inline void fillPolygon(canvas& c, const polygon& p, rgba colour, blend mode = blend::over)
{
    float x0, y0, x1, y1;
    p.bounds(x0, y0, x1, y1);
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return p.sdf(px, py); },
           [&](float, float) { return colour; }, mode);
}
