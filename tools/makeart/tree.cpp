// The tree world: the bark that lines the inside of the great tree, the boss
// fir and its arm, the tweezers, the scenery of the story levels and the
// ending's layers.
#include "art.h"
#include "paint.h"
#include "treeparts.h"

#include <cmath>

namespace {

// A rounded metal tube along a polyline: outline, body, highlight.
void tube(canvas& c, const std::vector<pt>& path, float w0, float w1, rgba base)
{
    size_t n = path.size();
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 1; i < n; ++i) {
            float t = float(i) / float(n - 1);
            float w = w0 + (w1 - w0) * t;
            const pt &a = path[i - 1], &b = path[i];
            if (pass == 0)
                line(c, a.x, a.y, b.x, b.y, w + 1.f, pal::ink);
            else if (pass == 1)
                line(c, a.x, a.y, b.x, b.y, w, base);
            else
                line(c, a.x - w * 0.35f, a.y, b.x - w * 0.35f, b.y, w * 0.28f, shade(base, 1.5f));
        }
}

float wrapDelta(float d, float period)
{
    d = std::fmod(d, period);
    if (d > period * 0.5f)
        d -= period;
    if (d < -period * 0.5f)
        d += period;
    return d;
}

} // namespace

void paintBarkTexture(canvas& c)
{
    // 340 × 340 and seamless: every noise and knot wraps with the picture.
    const float P = 340.f;
    struct knot {
        float x, y, r;
    };
    const knot knots[] = {{70, 90, 26}, {250, 230, 20}, {180, 40, 14}, {300, 320, 16}};
    c.each([&](float px, float py) {
        float warp = (grainNoise(px, py, P, P, 85, 68, 3) - 0.5f) * 26.f;
        float kx = 0.f;
        float ring = 0.f;
        for (const knot& k : knots) {
            float dx = wrapDelta(px - k.x, P), dy = wrapDelta(py - k.y, P);
            float d = std::hypot(dx, dy * 0.6f);
            if (d < k.r * 2.2f) {
                float fall = 1.f - d / (k.r * 2.2f);
                kx += (dx > 0 ? 1.f : -1.f) * fall * fall * 14.f;
            }
            if (d < k.r)
                ring = std::max(ring, (0.5f + 0.5f * std::sin(d * 1.1f)) * (1.f - d / k.r));
        }
        float g = grainNoise(px + warp + kx, py, P, P, 5.f, 42.5f, 4);
        float g2 = grainNoise(px + warp + kx, py, P, P, 2.5f, 17.f, 5);
        float broad = grainNoise(px, py, P, P, 56.7f, 56.7f, 6);
        float v = 0.45f * g + 0.3f * g2 + 0.25f * broad;
        float crevice = smoothstep(0.36f, 0.22f, g);
        rgba col = mix(pal::bark0, rgb8(48, 32, 22), v);
        col = mix(col, rgb8(18, 12, 8), crevice * 0.5f);
        col = mix(col, rgb8(20, 12, 8), ring * 0.6f);
        return col;
    });
}

void paintSapin(canvas& c)
{
    // The boss fir, 120 × 177, drawn at (520, 303). Its needles cover the six
    // fire places (36..91, 24..124 here) and its foot stands in the burning
    // zone.
    const float cx = 60.f;
    // Roots and trunk.
    polygon trunk;
    trunk.add(cx - 7, 140);
    trunk.add(cx + 7, 140);
    trunk.add(cx + 9, 165);
    trunk.add(cx + 26, 177);
    trunk.add(cx - 28, 177);
    trunk.add(cx - 9, 165);
    float x0, y0, x1, y1;
    trunk.bounds(x0, y0, x1, y1);
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return trunk.sdf(px, py); },
           [&](float px, float py) {
               float g = grainNoise(px, py, 4096, 4096, 2.f, 9.f, 8);
               return mix(pal::bark1, pal::bark3, clamp01(0.3f + 0.5f * g - (px - cx) / 40.f));
           });
    struct tier {
        float apex, base, half;
    };
    const tier tiers[] = {{90, 158, 60}, {64, 133, 54}, {40, 103, 44}, {18, 73, 32}, {2, 43, 20}};
    int index = 0;
    for (const tier& t : tiers) {
        polygon p;
        p.add(cx, t.apex);
        int teeth = int(t.half / 5.f) * 2;
        for (int i = 0; i <= teeth; ++i) {
            float u = float(i) / float(teeth);
            float x = cx + t.half - 2.f * t.half * u;
            float droop = 4.f * (1.f - std::pow(2.f * u - 1.f, 2.f));
            float y = t.base - droop + ((i % 2) ? -6.f : 0.f);
            p.add(x, y);
        }
        p.bounds(x0, y0, x1, y1);
        unsigned seed = 20u + unsigned(index++);
        c.fill(x0, y0, x1, y1, [&](float px, float py) { return p.sdf(px, py); },
               [&](float px, float py) {
                   float side = (px - cx) / t.half;
                   float down = (py - t.apex) / (t.base - t.apex);
                   float needles = grainNoise(px + py * 0.8f, py, 4096, 4096, 1.6f, 5.f, seed);
                   float k = 0.55f - 0.35f * side + 0.35f * needles - 0.3f * down * down;
                   rgba col = mix(pal::fir0, pal::fir2, clamp01(k));
                   return col;
               });
        // A dark seam under each tier's skirt.
        for (int i = 1; i < int(p.xs.size()); ++i)
            if (p.ys[size_t(i)] > t.base - 7.f)
                disc(c, p.xs[size_t(i)], p.ys[size_t(i)] - 1.f, 1.1f, withAlpha(pal::fir0, 0.9f));
    }
    // The face: slanted glowing eyes and a jagged mouth.
    for (float s : {-1.f, 1.f}) {
        float ex = cx + s * 9.f, ey = 50.f;
        polygon eye;
        eye.add(ex - 5.5f * s, ey - 3.5f);
        eye.add(ex + 5.5f * s, ey + 0.5f);
        eye.add(ex + 3.f * s, ey + 3.5f);
        eye.add(ex - 5.f * s, ey + 1.5f);
        fillPolygon(c, eye, rgb8(30, 6, 0));
        glow(c, ex, ey + 0.5f, 7.f, withAlpha(pal::hazard, 0.8f));
        disc(c, ex + 0.5f * s, ey + 0.8f, 1.6f, pal::yellow);
    }
    polygon mouth;
    mouth.add(cx - 11, 61);
    for (int i = 0; i <= 8; ++i)
        mouth.add(cx - 11 + i * 2.75f, 61 + ((i % 2) ? 3.f : 0.f));
    mouth.add(cx + 11, 61);
    mouth.add(cx + 7, 68);
    mouth.add(cx - 7, 68);
    fillPolygon(c, mouth, rgb8(26, 4, 0));
    glow(c, cx, 65, 8, withAlpha(pal::red, 0.6f));
}

void paintSapinBras(canvas& c)
{
    // The arm, 40 × 18: its joint is the origin (10, 9) and the next joint
    // 30 pixels along +x, at (40, 9). A bare bough with needle tufts.
    rng random(33);
    drawBranch(c, {{4, 9}, {22, 8.6f}, {39, 9}}, 2.8f, 1.8f, 34);
    for (int i = 0; i < 8; ++i) {
        float x = 14.f + i * 3.3f;
        for (float s : {-1.f, 1.f}) {
            float len = random.range(4.5f, 7.5f);
            line(c, x, 9 + s * 1.5f, x + 3.5f, 9 + s * len, 0.75f, mix(pal::fir1, pal::fir2, 0.4f + 0.6f * random.uniform()));
        }
    }
    disc(c, 10, 9, 4.6f, pal::bark0);
    disc(c, 10, 9, 3.6f, pal::bark2);
    disc(c, 9, 8, 1.4f, pal::bark3);
    for (float s : {-1.f, 0.f, 1.f})
        line(c, 36.5f, 9, 39.5f, 9 + s * 4.f, 0.7f, pal::bark0);
}

void paintPincette(canvas& c)
{
    // Tweezers 34 × 300: the jaws hold the hero figure 280 pixels below the
    // top, between x 4 and 30.
    rgba metal = rgb8(150, 164, 182);
    tube(c, {{12, 12}, {9, 120}, {4, 240}, {3, 282}, {6.5f, 297}}, 3.f, 2.4f, metal);
    tube(c, {{22, 12}, {25, 120}, {30, 240}, {31, 282}, {27.5f, 297}}, 3.f, 2.4f, metal);
    c.fill(4, 0, 30, 24, [](float px, float py) { return sdBox(px, py, 6, 0, 28, 22, 7.f); },
           [](float, float) { return pal::ink; });
    c.fill(4, 0, 30, 24, [](float px, float py) { return sdBox(px, py, 7, 1, 27, 21, 6.f); },
           [&](float px, float) { return mix(shade(metal, 1.3f), shade(metal, 0.6f), (px - 7) / 20.f); });
    disc(c, 17, 9, 4.f, pal::ink);
    c.fill(0, 0, 34, 300, [](float px, float py) { return sdCircle(px, py, 17, 9, 2.6f); },
           [](float, float) { return pal::white; }, blend::erase);
    // Grip pads on the jaws.
    for (float x : {3.8f, 30.2f}) {
        c.fill(x - 4, 278, x + 4, 296, [x](float px, float py) { return sdBox(px, py, x - 2.6f, 279, x + 2.6f, 294, 1.5f); },
               [](float, float) { return pal::ink; });
        c.fill(x - 4, 278, x + 4, 296, [x](float px, float py) { return sdBox(px, py, x - 1.8f, 280, x + 1.8f, 293, 1.f); },
               [](float, float py) { return mix(rgb8(230, 90, 60), rgb8(140, 30, 20), (py - 280) / 13.f); });
        for (float y : {283.f, 286.f, 289.f})
            line(c, x - 1.5f, y, x + 1.5f, y, 0.35f, withAlpha(pal::ink, 0.6f));
    }
}

void paintArbre(canvas& c)
{
    // The tree of the ending, 220 × 132 at (700, 348): its roots stand on the
    // ground at the picture's bottom edge.
    rng random(44);
    drawBranch(c, {{92, 132}, {104, 112}, {108, 80}, {110, 56}}, 11.f, 6.f, 45);
    drawBranch(c, {{108, 84}, {84, 64}, {62, 52}}, 5.f, 2.5f, 46);
    drawBranch(c, {{110, 78}, {136, 60}, {160, 50}}, 5.f, 2.5f, 47);
    drawBranch(c, {{104, 130}, {80, 131}}, 4.f, 1.5f, 48);
    drawBranch(c, {{112, 130}, {140, 131}}, 4.f, 1.5f, 49);
    struct blob {
        float x, y, r;
    };
    const blob blobs[] = {{58, 54, 26}, {96, 36, 32}, {140, 34, 30}, {176, 56, 24},
                          {40, 74, 16}, {118, 62, 28}, {80, 66, 24}, {160, 76, 16}};
    auto crown = [&](float px, float py) {
        float d = 1e9f;
        for (const blob& b : blobs)
            d = std::min(d, sdCircle(px, py, b.x, b.y, b.r));
        return d + (fbm(px, py, 220, 132, 8.f, 2, 50) - 0.5f) * 6.f;
    };
    c.fill(0, 0, 220, 110, [&](float px, float py) { return crown(px, py) - 1.5f; },
           [](float, float) { return rgb8(10, 26, 12); });
    c.fill(0, 0, 220, 110, crown, [](float px, float py) {
        float n = fbm(px, py, 220, 132, 6.f, 3, 51);
        float k = 0.75f - py / 160.f + (n - 0.5f) * 0.7f - (px - 110.f) / 400.f;
        return mix(pal::moss0, pal::moss2, clamp01(k));
    });
    for (const blob& b : blobs)
        drawLeaves(c, b.x - b.r * 0.25f, b.y - b.r * 0.3f, b.r * 0.7f, int(b.r * 1.2f), random, 1.1f);
    for (int i = 0; i < 14; ++i) {
        const blob& b = blobs[size_t(random.below(8))];
        float a = random.range(0, 6.283f), d = random.range(0, b.r * 0.8f);
        disc(c, b.x + d * std::cos(a), b.y + d * std::sin(a), 1.6f, rgb8(255, 190, 200));
    }
}

void paintArbreWhite(canvas& c)
{
    // The tree's glow: added over the tree, it lights the leaves (brighter
    // ones more, so the crown keeps its shape) and spreads a soft halo.
    canvas tree(c.width(), c.height());
    paintArbre(tree);
    const int R = 6;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            rgba p = tree.get(x, y);
            float lum = (p.r + p.g + p.b) / 3.f;
            float inside = p.a * (0.35f + 0.9f * lum);
            float halo = 0.f;
            for (int dy = -R; dy <= R; dy += 2)
                for (int dx = -R; dx <= R; dx += 2) {
                    float d = std::hypot(float(dx), float(dy));
                    if (d <= R)
                        halo = std::max(halo, tree.get(x + dx, y + dy).a * (1.f - d / (R + 1.f)));
                }
            float a = std::max(clamp01(inside), halo * halo * 0.6f);
            if (a > 0.f)
                c.put(x, y, withAlpha(rgb8(255, 252, 230), a));
        }
}

void paintTrou(canvas& c)
{
    // The hole, 96 × 64: a dark opening centred at (48, 34). With the cover
    // (img_couchetrou) at the same place, the lip's top is at row 46; placed
    // at (735, 400) it takes the hero standing at (768, 416).
    c.fill(0, 0, 96, 64, [](float px, float py) { return sdEllipse(px, py, 48, 34, 46, 31); },
           [](float px, float py) {
               float d = std::hypot((px - 48) / 46.f, (py - 34) / 31.f);
               float g = grainNoise(std::atan2(py - 34, px - 48) * 40.f, d * 60.f, 4096, 4096, 3.f, 8.f, 60);
               return mix(pal::bark2, pal::bark0, clamp01(1.f - (d - 0.8f) * 5.f + (g - 0.5f) * 0.4f));
           });
    c.fill(0, 0, 96, 64, [](float px, float py) { return sdEllipse(px, py, 48, 35, 38, 25); },
           [](float px, float py) {
               float d = std::hypot((px - 48) / 38.f, (py - 35) / 25.f);
               return mix(rgb8(2, 1, 1), rgb8(26, 16, 10), d * d);
           });
    // Roots hang over the opening's upper rim.
    rng random(63);
    for (int i = 0; i < 7; ++i) {
        float a = 3.14159f + 0.35f + i * 0.4f;
        float x = 48 + 40.f * std::cos(a), y = 35 + 26.f * std::sin(a);
        drawBranch(c, wander({x, y - 2.f}, {x + random.range(-5, 5), y + random.range(8.f, 16.f)}, 4, 2.f, random),
                   random.range(1.6f, 2.6f), 0.6f, 64u + unsigned(i), 0.8f);
    }
}

void paintCoucheTrou(canvas& c)
{
    // The lip in front of the hole: ground from row 46 down, moss on top.
    rng random(61);
    auto top = [](float px) { return 46.f + 2.f * std::sin(px * 0.15f) - 3.f * std::sin(px / 96.f * 3.14159f); };
    c.fill(0, 38, 96, 64, [&](float px, float py) { return std::max(top(px) - py, sdBox(px, py, 0, 30, 96, 64, 6.f)); },
           [&](float px, float py) {
               float g = grainNoise(px, py, 4096, 4096, 10.f, 3.f, 62);
               return mix(pal::bark1, pal::bark3, clamp01(0.6f - (py - 46.f) / 30.f + (g - 0.5f) * 0.5f));
           });
    for (float x = 2; x < 94; x += 2.5f)
        disc(c, x, top(x) + random.range(0.f, 1.5f), random.range(1.2f, 2.4f), mix(pal::moss0, pal::moss2, random.uniform()));
}

void paintOuvertureEffect(canvas& c)
{
    // Light pouring out of an opening (128 × 128): a soft warm glow with rays.
    c.each([](float px, float py) {
        float dx = px - 64.f, dy = py - 64.f;
        float d = std::hypot(dx, dy) / 64.f;
        float a = std::atan2(dy, dx);
        float rays = 0.65f + 0.35f * std::pow(0.5f + 0.5f * std::sin(a * 9.f), 3.f);
        float k = std::max(0.f, 1.f - d);
        return withAlpha(mix(rgb8(255, 236, 170), pal::white, k * k), k * k * rays * 0.85f);
    });
}

void paintNoisette(canvas& c)
{
    // A hazelnut (32 × 32).
    c.fill(3, 8, 29, 31, [](float px, float py) {
        return std::min(sdEllipse(px, py, 16, 20, 11.5f, 10.5f), sdSegment(px, py, 16, 24, 16, 30.5f, 1.f) - 1.f);
    }, [](float px, float py) {
        return mix(rgb8(200, 130, 70), rgb8(90, 48, 22), clamp01((px - 8) / 26.f + (py - 12) / 40.f));
    });
    line(c, 10, 17, 13, 25, 0.6f, withAlpha(rgb8(240, 190, 130), 0.6f));
    c.fill(2, 3, 30, 15, [](float px, float py) { return sdEllipse(px, py, 16, 10.5f, 13, 5.5f); },
           [](float px, float py) {
               float g = fbm(px, py, 32, 32, 3.f, 2, 71);
               return mix(rgb8(186, 170, 100), rgb8(110, 96, 46), clamp01(g + (py - 6) / 12.f - 0.3f));
           });
    line(c, 16, 5, 18, 1, 1.f, pal::bark2);
}

void paintTuyau(canvas& c)
{
    // A hollow branch lying across (128 × 40), used as a tunnel or a pipe.
    rng random(81);
    drawBranch(c, {{6, 20}, {64, 19}, {120, 20}}, 15.f, 15.f, 82);
    drawMoss(c, {{8, 20}, {64, 19}, {118, 20}}, 15.f, 15.f, random);
    c.fill(112, 3, 128, 37, [](float px, float py) { return sdEllipse(px, py, 121, 20, 6.5f, 16.f); },
           [](float px, float py) {
               float d = std::hypot((px - 121) / 6.5f, (py - 20) / 16.f);
               return mix(rgb8(8, 5, 3), rgb8(150, 110, 70), smoothstep(0.6f, 0.95f, d));
           });
}

namespace {

// Which edges of a front scenery picture carry growth.
struct growthEdges {
    bool top, bottom, left, right;
    int branches;
    unsigned seed;
};

// A branch with twigs, ending in clumps of leaves; depth counts the levels
// of twigs still to grow.
void growBranch(canvas& c, rng& random, pt start, float angle, float len, float width, int depth)
{
    std::vector<pt> path;
    pt p = start;
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        path.push_back(p);
        angle += random.range(-0.22f, 0.22f);
        p = {p.x + std::cos(angle) * len / (n - 1), p.y + std::sin(angle) * len / (n - 1)};
    }
    float tip = std::max(1.2f, width * 0.3f);
    // Leaves behind the wood first, so the branch shows through them.
    for (size_t i = 3; i < path.size(); i += 2)
        drawLeaves(c, path[i].x, path[i].y + 4.f, 10.f + width * 0.6f, 14, random, 0.6f);
    drawBranch(c, path, width, tip, random.next() & 0xffff);
    drawMoss(c, path, width, tip, random);
    if (depth > 0)
        for (size_t i = 2; i + 1 < path.size(); i += 2) {
            float side = random.uniform() < 0.5f ? -1.f : 1.f;
            growBranch(c, random, path[i], angle + side * random.range(0.5f, 0.9f), len * random.range(0.3f, 0.45f),
                       width * 0.45f, depth - 1);
        }
    drawLeaves(c, path.back().x, path.back().y, 12.f + width, 40 + int(width * 3), random);
    for (size_t i = 2; i < path.size(); i += 3)
        if (random.uniform() < 0.5f)
            drawVine(c, path[i].x, path[i].y + width * 0.5f, random.range(20.f, 60.f), random);
}

void frontFrame(canvas& c, const growthEdges& edges)
{
    rng random(edges.seed);
    float w = float(c.width()), h = float(c.height());
    for (int i = 0; i < edges.branches; ++i) {
        if (edges.top) {
            bool fromLeft = i % 2 == 0;
            float y = random.range(-6.f, 24.f);
            growBranch(c, random, {fromLeft ? -16.f : w + 16.f, y}, fromLeft ? random.range(0.05f, 0.3f) : 3.14159f - random.range(0.05f, 0.3f),
                       random.range(w * 0.3f, w * 0.42f), random.range(11.f, 16.f), 2);
        }
        if (edges.left)
            growBranch(c, random, {-16.f, random.range(h * 0.25f, h * 0.85f)}, random.range(-0.5f, 0.1f),
                       random.range(90.f, 150.f), random.range(8.f, 12.f), 1);
        if (edges.right)
            growBranch(c, random, {w + 16.f, random.range(h * 0.25f, h * 0.85f)}, 3.14159f - random.range(-0.5f, 0.1f),
                       random.range(90.f, 150.f), random.range(8.f, 12.f), 1);
    }
    if (edges.top)
        for (float x = random.range(0, 30); x < w; x += random.range(40.f, 90.f))
            drawVine(c, x, -2.f, random.range(15.f, 55.f), random);
    if (edges.bottom) {
        // Roots and moss along the bottom edge, in the corners.
        for (float side : {0.f, 1.f}) {
            float x0 = side == 0.f ? -10.f : w + 10.f;
            float dir = side == 0.f ? 1.f : -1.f;
            for (int k = 0; k < 3; ++k) {
                float len = random.range(90.f, 180.f);
                std::vector<pt> path = wander({x0, h - random.range(0.f, 24.f)}, {x0 + dir * len, h + 6.f}, 6, 6.f, random);
                drawBranch(c, path, random.range(8.f, 14.f), 2.f, random.next() & 0xffff);
                drawMoss(c, path, 10.f, 2.f, random);
            }
            drawLeaves(c, x0 + dir * 40.f, h - 16.f, 30.f, 70, random);
        }
        for (float x = 0; x < w; x += 2.f) {
            if (x > w * 0.3f && x < w * 0.7f && random.uniform() < 0.7f)
                continue;
            float len = random.range(3.f, 12.f);
            line(c, x, h, x + random.range(-3, 3), h - len, 0.7f, mix(pal::moss0, pal::moss2, random.uniform()));
        }
    }
}

// Front scenery never hides a level's way out: the growth fades out around
// the exit's glow, centred at (cx, cy).
void clearAroundExit(canvas& c, float cx, float cy)
{
    const float inner = 56.f, outer = 80.f;
    for (int y = int(cy - outer); y <= int(cy + outer); ++y)
        for (int x = int(cx - outer); x <= int(cx + outer); ++x) {
            if (x < 0 || y < 0 || x >= c.width() || y >= c.height())
                continue;
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            if (d >= outer)
                continue;
            c.put(x, y, pal::ink, 1.f - clamp01((d - inner) / (outer - inner)), blend::erase);
        }
}

// Dim, large wood shapes that sit behind the play: columns of inner wood,
// growth rings and faint glowing fungus.
void backWood(canvas& c, unsigned seed, int kind)
{
    rng random(seed);
    float w = float(c.width()), h = float(c.height());
    const float light = 0.42f;
    if (kind == 0) {
        for (int i = 0; i < 3; ++i) {
            float x = random.range(0.f, w), sway = random.range(-40.f, 40.f);
            drawBranch(c, wander({x, -20.f}, {x + sway, h + 20.f}, 8, 14.f, random), random.range(18.f, 34.f),
                       random.range(14.f, 26.f), random.next() & 0xffff, light);
        }
        for (int i = 0; i < 4; ++i) {
            float y = random.range(40.f, h - 40.f);
            drawBranch(c, wander({-20.f, y}, {w + 20.f, y + random.range(-80.f, 80.f)}, 9, 20.f, random),
                       random.range(6.f, 12.f), random.range(3.f, 6.f), random.next() & 0xffff, light * 0.9f);
        }
    } else if (kind == 1) {
        // Roots hanging from the top edge: a band that also reads turned over.
        for (int i = 0; i < 12; ++i) {
            float x = random.range(-20.f, w + 20.f);
            float len = random.range(h * 0.4f, h * 0.95f);
            drawBranch(c, wander({x, -8.f}, {x + random.range(-50.f, 50.f), len}, 7, 10.f, random),
                       random.range(6.f, 14.f), 1.5f, random.next() & 0xffff, light);
        }
        drawBranch(c, wander({-20.f, 10.f}, {w + 20.f, 14.f}, 10, 8.f, random), 16.f, 14.f, seed + 1, light);
    } else {
        // Growth rings seen from inside the trunk, with sap that glows.
        float cx = w * 0.5f, cy = h * 0.55f;
        c.each([&](float px, float py) {
            float d = std::hypot(px - cx, (py - cy) * 1.15f);
            float wob = (fbm(px, py, w, h, 40.f, 3, seed) - 0.5f) * 30.f;
            float ring = 0.5f + 0.5f * std::sin((d + wob) * 0.16f);
            float fade = 1.f - smoothstep(w * 0.25f, w * 0.55f, d);
            return withAlpha(mix(rgb8(32, 21, 15), rgb8(52, 36, 24), ring), 0.6f * fade);
        });
        for (int i = 0; i < 40; ++i) {
            float a = random.range(0, 6.283f), d = random.range(30.f, w * 0.4f);
            glow(c, cx + d * std::cos(a), cy + d * std::sin(a) / 1.15f, random.range(3.f, 7.f),
                 withAlpha(rgb8(200, 230, 120), 0.35f), 1.f, blend::over);
        }
    }
    // Fungus dots that glow faintly: something alive in the dark.
    for (int i = 0; i < int(w * h / 9000.f); ++i) {
        float x = random.range(0, w), y = random.range(0, h);
        disc(c, x, y, random.range(1.f, 2.f), withAlpha(rgb8(140, 220, 170), 0.5f));
        glow(c, x, y, 6.f, withAlpha(rgb8(120, 220, 170), 0.18f), 1.f, blend::over);
    }
}

// A band painted on its own canvas and laid onto the picture at (x, y),
// turned upside down if asked.
void layBand(canvas& c, const canvas& band, int x, int y, bool upsideDown)
{
    for (int by = 0; by < band.height(); ++by)
        for (int bx = 0; bx < band.width(); ++bx) {
            rgba p = band.get(bx, upsideDown ? band.height() - 1 - by : by);
            if (p.a > 0.f)
                c.put(x + bx, y + by, p);
        }
}

} // namespace

// The back pictures of the tree levels are their whole camera region: the
// dim wood behind the play, then (painted by makeart from the level file)
// the level's own walls, floors and ledges over it.
void paintTreeDecor(canvas& c, int which)
{
    switch (which) {
    case 0:                                                             // arbreDecorsFront (LevelArbre1)
        frontFrame(c, {true, true, false, true, 3, 1001});
        clearAroundExit(c, 1200, 336);
        break;
    case 1: backWood(c, 1002, 0); break;                                // arbreDecorsBack (LevelArbre1)
    case 2:                                                             // arbreDecors2Front (LevelArbreVent)
        frontFrame(c, {true, false, true, true, 1, 1003});
        clearAroundExit(c, 56, 48);
        break;
    case 3: {                                                           // arbreDecors2Back (LevelArbreVent)
        // Roots hanging from the ceiling, and the same band turned over
        // rising from the pit.
        backWood(c, 1011, 0);
        canvas band(c.width(), 160);
        backWood(band, 1004, 1);
        layBand(c, band, 0, 0, false);
        layBand(c, band, 0, 272, true);
        break;
    }
    case 4: backWood(c, 1005, 0); break;                                // arbreDecors3Front (LevelArbreColonnes)
    case 5: {                                                           // arbreDecors4Back (LevelArbreTrou)
        // The rings of the tree's heart behind the wall and the hole.
        backWood(c, 1012, 0);
        canvas rings(640, 480);
        backWood(rings, 1006, 2);
        c.blit(rings, 384, 0);
        break;
    }
    case 6: frontFrame(c, {false, true, true, true, 2, 1007}); break;   // arbreDecors4Front (LevelArbreTrou)
    case 7: frontFrame(c, {true, true, true, true, 4, 1008}); break;    // arbreDecors5Front (LevelArbreColonnes)
    case 8:                                                             // arbreDecors6Front (LevelArbreCharge)
        backWood(c, 1013, 0);
        frontFrame(c, {true, false, false, true, 2, 1009});
        break;
    case 9:                                                             // arbreDecorsBossFront (LevelArbreBoss)
        backWood(c, 1014, 0);
        frontFrame(c, {true, false, true, false, 2, 1010});
        break;
    default: break;
    }
}

void paintEndBack(canvas& c)
{
    // The ending's far layer (960 × 480): the world outside at dusk, with
    // stars, a moon and far hills.
    float w = float(c.width()), h = float(c.height());
    c.each([&](float, float py) {
        float t = py / h;
        return mix(rgb8(8, 12, 34), rgb8(60, 70, 110), t * t);
    });
    rng random(1101);
    for (int i = 0; i < 220; ++i) {
        float x = random.range(0, w), y = random.range(0, h * 0.7f);
        float b = random.range(0.3f, 1.f);
        disc(c, x, y, random.range(0.4f, 1.1f), withAlpha(pal::white, b));
    }
    disc(c, w * 0.78f, 80, 22, rgb8(250, 246, 220));
    glow(c, w * 0.78f, 80, 70, withAlpha(rgb8(250, 246, 220), 0.35f), 1.f, blend::over);
    for (int layer = 0; layer < 3; ++layer) {
        float base = h * (0.62f + 0.11f * layer);
        rgba col = mix(rgb8(40, 52, 86), rgb8(12, 20, 24), layer / 2.f);
        unsigned s = 1102u + unsigned(layer);
        c.fill(0, base - 80, w, h, [&](float px, float py) {
            float top = base - 60.f * fbm(px, 0.f, w, 64.f, 160.f - layer * 40.f, 3, s);
            return top - py;
        }, [&](float, float) { return col; });
    }
}

void paintEndBack2(canvas& c)
{
    // Light filling the inside of the tree (960 × 480, opaque): the charging
    // zone's overlay (its brightest point near (317, 180)) and a layer of the
    // ending.
    rng random(1201);
    float w = float(c.width()), h = float(c.height());
    c.each([&](float px, float py) {
        float dx = px - 317.f, dy = py - 180.f;
        float d = std::hypot(dx, dy) / 520.f;
        float a = std::atan2(dy, dx);
        float rays = 0.85f + 0.15f * std::sin(a * 13.f) * std::sin(a * 5.f + 1.f);
        float grain = grainNoise(px, py, w, h, 4.f, 30.f, 1202);
        float k = clamp01((1.f - d) * rays);
        rgba col = mix(rgb8(70, 46, 26), rgb8(238, 198, 100), k * k);
        col = mix(col, rgb8(255, 250, 224), std::pow(k, 6.f));
        return shade(col, 0.92f + 0.16f * grain);
    });
    for (int i = 0; i < 160; ++i) {
        float x = random.range(0, w), y = random.range(0, h);
        glow(c, x, y, random.range(2.f, 5.f), withAlpha(rgb8(255, 250, 210), 0.7f), 1.f, blend::over);
    }
}

void paintEndFront(canvas& c)
{
    // The ending's front layer (960 × 480): grass and flowers along the
    // bottom, leaves hanging into the top corners.
    float w = float(c.width()), h = float(c.height());
    rng random(1301);
    for (float x = 0; x < w; x += 1.5f) {
        float len = random.range(6.f, 22.f);
        line(c, x, h + 2, x + random.range(-4, 4), h - len, 0.8f, mix(pal::moss0, pal::moss2, random.uniform()));
    }
    for (int i = 0; i < 40; ++i) {
        float x = random.range(0, w), y = h - random.range(4.f, 18.f);
        rgba col = random.uniform() < 0.5f ? rgb8(255, 210, 230) : rgb8(255, 240, 150);
        for (int k = 0; k < 5; ++k) {
            float a = k * 1.2566f;
            disc(c, x + 2.f * std::cos(a), y + 2.f * std::sin(a), 1.4f, col);
        }
        disc(c, x, y, 1.1f, pal::yellow);
    }
    frontFrame(c, {true, false, false, false, 2, 1302});
}
