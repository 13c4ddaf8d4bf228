/*
 * Paints branches, moss, leaves and vines by handing the canvas a bounding box, a signed distance
 * and a colour for each point. wander supplies a polyline with random sideways bends; drawVine
 * strokes one and hangs drawLeaves clusters on it, while drawBranch and drawMoss take the caller's
 * path and two end radii. The random draws come from the caller's generator, so adding or
 * reordering a draw changes what is painted after it.
 */
#include "treeparts.h"

#include "noise.h"
#include "paint.h"

#include <cmath>

float sdRotEllipse(float px, float py, float cx, float cy, float rx, float ry, float angle)
{
    // Turns the point by -angle into the ellipse's own axes. At a quarter turn, dx = 0 and dy = rx
    // give u = rx, v = 0: the tip of the rx axis.
    float c = std::cos(angle), s = std::sin(angle);
    float dx = px - cx, dy = py - cy;
    float u = dx * c + dy * s, v = -dx * s + dy * c;
    return sdEllipse(u, v, 0.f, 0.f, rx, ry);
}

void drawBranch(canvas& c, const std::vector<pt>& path, float w0, float w1, unsigned seed, float light)
{
    if (path.size() < 2)
        return;
    // Distance walked up to each point, so the taper follows length and not point count, however
    // unevenly the points are spaced.
    std::vector<float> along(path.size(), 0.f);
    for (size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    // The floor of 1 keeps the division by total finite when all points coincide.
    float total = std::max(along.back(), 1.f);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const pt& p : path) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    float pad = std::max(w0, w1) + 2.f;
    struct hit {
        float d, t, side, width;
    };
    // Subtracts the local radius before comparing, so the nearest surface wins, not the nearest
    // centreline: 10 away with radius 8 (d = 2) beats 6 away with radius 3 (d = 3).
    auto nearest = [&](float px, float py) {
        hit best{1e30f, 0.f, 0.f, w0};
        for (size_t i = 1; i < path.size(); ++i) {
            float ax = path[i - 1].x, ay = path[i - 1].y, bx = path[i].x, by = path[i].y;
            float vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
            // Clamping rounds off the ends and joints; a zero-length segment counts as its first
            // point.
            float u = l2 > 0 ? clamp01(((px - ax) * vx + (py - ay) * vy) / l2) : 0.f;
            float qx = ax + vx * u, qy = ay + vy * u;
            float t = (along[i - 1] + u * std::sqrt(l2)) / total;
            float width = w0 + (w1 - w0) * t;
            float d = std::hypot(px - qx, py - qy) - width;
            if (d < best.d) {
                float len = std::sqrt(std::max(l2, 1e-6f));
                // Which side of the branch, from -1 (upper-left) to +1.
                float nx = -vy / len, ny = vx / len;
                // Flips the normal towards +x +y, so the lit side stays the same whichever way the
                // path runs.
                if (nx + ny < 0) {
                    nx = -nx;
                    ny = -ny;
                }
                float side = ((px - qx) * nx + (py - qy) * ny) / std::max(width, 0.5f);
                best = {d, t, side, width};
            }
        }
        return best;
    };
    c.fill(x0 - pad, y0 - pad, x1 + pad, y1 + pad, [&](float px, float py) { return nearest(px, py).d; },
           [&](float px, float py) {
               hit h = nearest(px, py);
               float grain = grainNoise(px + h.side * 3.f, py, 4096, 4096, 2.5f, 14.f, seed);
               // With grain at 0.5, side -1 gives k = 1.05, the full light brown, and side +1
               // gives 0.55, a 45% mix towards the dark one.
               float k = 0.55f + 0.5f * clamp01(0.5f - 0.5f * h.side) + (grain - 0.5f) * 0.35f;
               float edge = smoothstep(0.6f, 1.f, std::fabs(h.side));
               rgba col = mix(rgb8(92, 62, 40), rgb8(40, 26, 18), clamp01(1.f - k));
               col = mix(col, rgb8(24, 15, 10), edge * 0.7f);
               return shade(col, light);
           });
}

void drawMoss(canvas& c, const std::vector<pt>& path, float w0, float w1, rng& random, float light)
{
    for (size_t i = 1; i < path.size(); ++i) {
        float ax = path[i - 1].x, ay = path[i - 1].y, bx = path[i].x, by = path[i].y;
        float len = std::hypot(bx - ax, by - ay);
        float t0 = float(i - 1) / float(path.size() - 1), t1 = float(i) / float(path.size() - 1);
        // A zero-length segment never enters this loop, so s / len has no zero divisor.
        for (float s = 0; s < len; s += 3.f) {
            if (random.uniform() < 0.35f)
                continue;
            float u = s / len;
            float width = w0 + (w1 - w0) * (t0 + (t1 - t0) * u);
            // The lift is straight up, not along the normal, so on a vertical stretch the moss
            // stays over the centreline.
            float x = ax + (bx - ax) * u, y = ay + (by - ay) * u - width * 0.8f;
            float r = random.range(1.2f, 2.8f);
            rgba col = mix(pal::moss0, pal::moss2, random.uniform());
            disc(c, x + random.range(-1, 1), y + random.range(-0.5f, 1.f), r, shade(col, light));
        }
    }
}

void drawLeaves(canvas& c, float x, float y, float r, int count, rng& random, float light)
{
    for (int i = 0; i < count; ++i) {
        // The square root spreads leaves evenly by area: a draw of 0.25 lands at half the radius,
        // which encloses a quarter of the disc.
        float a = random.range(0, 6.283f), d = r * std::sqrt(random.uniform());
        float lx = x + d * std::cos(a), ly = y + d * std::sin(a);
        float ang = random.range(0, 6.283f), len = random.range(2.5f, 4.5f);
        rgba col = mix(pal::moss0, mix(pal::moss1, pal::moss2, random.uniform()), 0.3f + 0.7f * (1.f - d / r));
        col = shade(col, light);
        // len is the longer half-axis, so this box holds the leaf at any angle.
        c.fill(lx - len - 1, ly - len - 1, lx + len + 1, ly + len + 1,
               [=](float px, float py) { return sdRotEllipse(px, py, lx, ly, len, len * 0.45f, ang); },
               [=](float px, float py) {
                   float t = clamp01(((px - lx) + (py - ly)) / (2 * len) * 0.5f + 0.5f);
                   return mix(shade(col, 1.25f), shade(col, 0.7f), t);
               });
    }
}

void drawVine(canvas& c, float x, float y, float len, rng& random, float light)
{
    std::vector<pt> path = wander({x, y}, {x + random.range(-6, 6), y + len}, 6, 2.5f, random);
    for (size_t i = 1; i < path.size(); ++i)
        line(c, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, 0.7f, shade(pal::moss0, light));
    // A second pass, so the leaves lie over the whole strand; starting at 1 leaves the anchor
    // point bare.
    for (size_t i = 1; i < path.size(); ++i)
        drawLeaves(c, path[i].x, path[i].y, 4.f, 4, random, light);
}

// Needs n of at least 2, since t divides by n - 1. Both ends stay exactly on a and b and use no
// random draw.
std::vector<pt> wander(pt a, pt b, int n, float jitter, rng& random)
{
    std::vector<pt> out;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::max(1.f, std::hypot(dx, dy));
    float nx = -dy / len, ny = dx / len;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        float off = (i == 0 || i == n - 1) ? 0.f : random.range(-jitter, jitter);
        out.push_back({a.x + dx * t + nx * off, a.y + dy * t + ny * off});
    }
    return out;
}
