// The game's icon: the hero in front of a laser beam on a rounded steel
// tile. It is painted at every size from one drawing scaled to the picture,
// so the small icons are not blurred copies of the large one; below 32 pixels
// the fine details are left out, as they would only turn to noise.
#include "art.h"
#include "paint.h"

void paintIcon(canvas& c)
{
    const float s = c.width() / 256.f; // the drawing is made on a 256-unit grid
    const bool small = c.width() < 32;
    auto tile = [s](float px, float py) { return sdBox(px, py, 8 * s, 8 * s, 248 * s, 248 * s, 44 * s); };
    // Outline, then the steel face, lit from the top left.
    c.fill(0, 0, c.width(), c.height(), tile, [](float, float) { return pal::ink; });
    c.fill(0, 0, c.width(), c.height(), [&](float px, float py) { return tile(px, py) + std::max(1.f, 8 * s); },
           [s](float px, float py) {
               float t = clamp01((px + py) / (512 * s));
               return mix(pal::steel2, pal::steel0, t);
           });
    // The beam crosses the tile behind the hero and bounces off a mirror.
    float beamWidth = std::max(1.f, 7 * s);
    if (!small)
        line(c, 30 * s, 70 * s, 200 * s, 70 * s, beamWidth * 2.6f, withAlpha(pal::cyan, 0.35f), blend::add);
    line(c, 30 * s, 70 * s, 200 * s, 70 * s, beamWidth, pal::cyan);
    line(c, 200 * s, 70 * s, 226 * s, 226 * s, beamWidth, pal::cyan);
    line(c, 184 * s, 56 * s, 222 * s, 88 * s, std::max(1.f, 9 * s), pal::steel4);
    // The hero: a gold body with a dark outline, one eye looking right, the
    // leaf on its head and the cyan scarf.
    const float cx = 118 * s, cy = 150 * s, r = 76 * s;
    disc(c, cx, cy, r + std::max(1.f, 9 * s), pal::heroInk);
    c.fill(cx - r, cy - r, cx + r, cy + r, [&](float px, float py) { return sdCircle(px, py, cx, cy, r); },
           [&](float px, float py) {
               float t = clamp01((py - (cy - r)) / (2 * r) + (px - cx) / (6 * r));
               return mix(shade(pal::gold, 1.15f), pal::goldShade, t * t);
           });
    if (!small) {
        c.fill(cx - 60 * s, cy + 20 * s, cx + 80 * s, cy + 70 * s,
               [&](float px, float py) {
                   return std::max(sdCircle(px, py, cx, cy, r), std::fabs(py - cy - 44 * s) - 11 * s);
               },
               [&](float px, float) { return mix(pal::cyan, pal::cyanDim, clamp01((px - cx + r) / (2 * r))); });
        c.fill(cx - 40 * s, cy - r - 30 * s, cx + 30 * s, cy - r + 10 * s,
               [&](float px, float py) { return sdEllipse(px, py, cx - 8 * s, cy - r - 12 * s, 26 * s, 13 * s); },
               [](float, float) { return pal::leaf; });
        disc(c, cx - 40 * s, cy - 40 * s, 12 * s, withAlpha(pal::white, 0.5f));
    }
    const float ex = cx + 34 * s, ey = cy - 14 * s;
    c.fill(ex - 34 * s, ey - 40 * s, ex + 34 * s, ey + 40 * s,
           [&](float px, float py) { return sdEllipse(px, py, ex, ey, 26 * s, 32 * s); },
           [](float, float) { return pal::heroInk; });
    c.fill(ex - 30 * s, ey - 36 * s, ex + 30 * s, ey + 36 * s,
           [&](float px, float py) { return sdEllipse(px, py, ex, ey, 19 * s, 25 * s); },
           [](float, float) { return pal::white; });
    disc(c, ex + 7 * s, ey + 3 * s, std::max(1.f, 11 * s), pal::heroInk);
}
