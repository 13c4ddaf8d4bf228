// The engineered world: steel tiles with rivets, devices with cyan lights,
// hazards in hot orange and red, the hero and the quiet panelled background.
#include "art.h"
#include "paint.h"

namespace {

void cornerRivets(canvas& c, rgba base)
{
    for (float x : {5.f, 26.f})
        for (float y : {5.f, 26.f})
            rivet(c, x, y, 1.7f, base);
}

// A recessed groove along a segment: dark line with a lit lower edge.
void groove(canvas& c, float ax, float ay, float bx, float by, rgba base)
{
    line(c, ax, ay + 0.8f, bx, by + 0.8f, 0.7f, withAlpha(shade(base, 1.35f), 0.8f));
    line(c, ax, ay, bx, by, 0.7f, withAlpha(pal::ink, 0.85f));
}

} // namespace

void paintBlock1(canvas& c)
{
    bevelPlate(c, 0, 0, 32, 32, pal::steel2, 11);
    groove(c, 9, 9, 23, 9, pal::steel2);
    groove(c, 9, 22, 23, 22, pal::steel2);
    cornerRivets(c, pal::steel2);
}

void paintBlock2(canvas& c)
{
    // The pushable and falling blocks: a braced crate of steel.
    rgba base = mix(pal::steel2, pal::hazard, 0.08f);
    bevelPlate(c, 0, 0, 32, 32, base, 12);
    groove(c, 4, 4, 27, 27, base);
    groove(c, 27, 4, 4, 27, base);
    cornerRivets(c, base);
    disc(c, 16, 16, 3.2f, pal::ink);
    disc(c, 16, 16, 2.2f, shade(pal::hazard, 0.85f));
    disc(c, 15.4f, 15.4f, 0.9f, shade(pal::hazard, 1.5f));
}

void paintBlock3(canvas& c)
{
    // The moving platforms: steel with a cyan running light.
    bevelPlate(c, 0, 0, 32, 32, pal::steel2, 13);
    c.fill(6, 13, 26, 19, [](float px, float py) { return sdBox(px, py, 6, 13.5f, 26, 18.5f, 2.5f); },
           [](float, float) { return pal::ink; });
    c.fill(7, 14, 25, 18, [](float px, float py) { return sdBox(px, py, 7.5f, 14.8f, 24.5f, 17.2f, 1.2f); },
           [](float px, float) { return mix(pal::cyanDim, pal::cyan, 0.5f + 0.5f * std::sin(px * 0.9f)); });
    glow(c, 16, 16, 9, withAlpha(pal::cyan, 0.22f));
    cornerRivets(c, pal::steel2);
}

void paintBlock4(canvas& c)
{
    // Shown only near a hero: a cyan hologram of a block.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edge = x == 0 || y == 0 || x == 31 || y == 31;
            bool inner = x == 2 || y == 2 || x == 29 || y == 29;
            float a = edge ? 0.95f : (inner ? 0.35f : 0.18f + (y % 3 == 0 ? 0.12f : 0.f));
            c.put(x, y, withAlpha(edge ? pal::cyan : mix(pal::cyanDim, pal::cyan, 0.4f), a));
        }
    for (float x : {6.f, 25.f})
        for (float y : {6.f, 25.f})
            disc(c, x, y, 1.4f, withAlpha(pal::cyan, 0.9f));
}

void paintGlass(canvas& c)
{
    c.fill(0, 0, 32, 32, [](float px, float py) { return sdBox(px, py, 0, 0, 32, 32, 2.f); },
           [](float px, float py) {
               float t = (px + py) / 64.f;
               return withAlpha(mix(rgb8(150, 220, 255), rgb8(90, 170, 230), t), 0.38f);
           });
    // Frame.
    c.fill(0, 0, 32, 32,
           [](float px, float py) { return std::max(sdBox(px, py, 0, 0, 32, 32, 2.f), -sdBox(px, py, 2, 2, 30, 30, 1.f)); },
           [](float, float py) { return withAlpha(mix(rgb8(220, 245, 255), rgb8(120, 180, 220), py / 32.f), 0.9f); });
    // Reflections.
    line(c, 6, 20, 20, 6, 1.3f, withAlpha(pal::white, 0.55f));
    line(c, 10, 25, 25, 10, 0.7f, withAlpha(pal::white, 0.35f));
    line(c, 22, 27, 27, 22, 0.6f, withAlpha(pal::white, 0.3f));
}

void paintCloneur(canvas& c)
{
    // A gate: side posts, a cap, and a cyan emitter in the floor plate. The
    // middle stays clear so a hero inside it is seen.
    c.fill(4, 4, 28, 26, [](float px, float py) { return sdBox(px, py, 4, 4, 28, 27, 1.f); },
           [](float, float py) { return withAlpha(pal::cyan, 0.05f + 0.16f * py / 27.f); });
    bevelPlate(c, 0, 0, 4, 32, pal::steel2, 21, 1);
    bevelPlate(c, 28, 0, 32, 32, pal::steel2, 22, 1);
    bevelPlate(c, 0, 0, 32, 4, pal::steel3, 23, 1);
    bevelPlate(c, 0, 26, 32, 32, pal::steel1, 24, 1);
    c.fill(4, 26, 28, 29, [](float px, float py) { return sdBox(px, py, 5, 26.5f, 27, 28.5f, 1.f); },
           [](float, float) { return pal::cyan; });
    glow(c, 16, 27, 14, withAlpha(pal::cyan, 0.6f));
    for (float y : {9.f, 15.f, 21.f}) {
        disc(c, 2, y, 0.9f, pal::cyan);
        disc(c, 30, y, 0.9f, pal::cyan);
    }
    disc(c, 16, 2, 1.1f, pal::cyan);
}

void paintArrowLauncher(canvas& c)
{
    bevelPlate(c, 0, 0, 32, 32, pal::steel1, 31);
    // Warning stripes in the corners.
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x) {
            int dx = std::min(x, 31 - x), dy = std::min(y, 31 - y);
            if (dx + dy < 9 && dx > 1 && dy > 1)
                c.put(x, y, ((x + y) / 3) % 2 ? pal::yellow : pal::ink);
        }
    disc(c, 16, 16, 10.5f, pal::ink);
    c.fill(4, 4, 28, 28, [](float px, float py) { return std::fabs(sdCircle(px, py, 16, 16, 8.7f)) - 1.3f; },
           [](float px, float py) { return mix(shade(pal::hazard, 1.3f), shade(pal::hazard, 0.6f), (px + py - 16) / 32.f); });
    disc(c, 16, 16, 6.5f, rgb8(20, 6, 4));
    glow(c, 16, 16, 6.5f, withAlpha(pal::red, 0.9f));
    disc(c, 16, 16, 1.6f, shade(pal::hazard, 1.4f));
}

void paintTurret(canvas& c)
{
    // The pivot is (10, 3); the barrel points along +x.
    c.fill(13, 1, 32, 6, [](float px, float py) { return sdBox(px, py, 13, 1.5f, 30, 5.5f, 1.f); },
           [](float, float py) { return mix(pal::steel4, pal::steel1, py / 6.f); });
    c.fill(27, 0, 32, 7, [](float px, float py) { return sdBox(px, py, 27, 1, 32, 6, 1.5f); },
           [](float, float py) { return mix(pal::steel3, pal::steel0, py / 7.f); });
    disc(c, 31, 3.5f, 1.4f, pal::red);
    c.fill(0, 0, 17, 7, [](float px, float py) { return sdBox(px, py, 1, 0, 17, 7, 3.f); },
           [](float, float py) { return mix(pal::steel3, pal::steel0, py / 7.f); });
    disc(c, 10, 3.5f, 2.2f, pal::ink);
    disc(c, 10, 3.5f, 1.4f, pal::red);
    disc(c, 4, 3.5f, 0.9f, pal::cyan);
}

void paintMiroir(canvas& c)
{
    // The reflecting face lies on row 4 (the origin is (0, 4)).
    c.fill(0, 0, 32, 8, [](float px, float py) { return sdBox(px, py, 0, 1, 32, 7, 1.5f); },
           [](float, float) { return pal::steel0; });
    c.fill(0, 2, 32, 6, [](float px, float py) { return sdBox(px, py, 0.5f, 2.5f, 31.5f, 5.5f, 1.f); },
           [](float px, float py) {
               float s = 0.5f + 0.5f * std::sin(px * 0.35f + py);
               return mix(rgb8(170, 230, 255), pal::white, s * (1.f - std::fabs(py - 4.f) / 2.f));
           });
    for (float x : {3.f, 29.f})
        rivet(c, x, 4, 1.f, pal::steel3);
}

void paintPic(canvas& c)
{
    // Base at x 0 (origin (0, 8)), point at the right edge.
    c.fill(0, 0, 6, 16, [](float px, float py) { return sdBox(px, py, 0, 1, 5, 15, 1.f); },
           [](float, float py) { return mix(pal::steel3, pal::steel0, py / 16.f); });
    polygon upper, lower;
    upper.add(4, 2);
    upper.add(31.8f, 8);
    upper.add(4, 8);
    lower.add(4, 8);
    lower.add(31.8f, 8);
    lower.add(4, 14);
    float x0, y0, x1, y1;
    upper.bounds(x0, y0, x1, y1);
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return upper.sdf(px, py) - 0.1f; },
           [](float px, float) { return mix(pal::steel4, mix(pal::steel4, pal::hazard, 0.7f), px / 32.f); });
    lower.bounds(x0, y0, x1, y1);
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return lower.sdf(px, py) - 0.1f; },
           [](float px, float) { return mix(pal::steel2, mix(pal::steel1, pal::red, 0.8f), px / 32.f); });
    line(c, 6, 8, 30, 8, 0.35f, withAlpha(pal::white, 0.7f));
    glow(c, 29, 8, 4, withAlpha(pal::hazard, 0.9f));
    line(c, 2.5f, 3, 2.5f, 13, 0.6f, pal::red);
}

void paintArrow(canvas& c)
{
    // The point is at (24, 8), the origin; the shaft trails to the left.
    line(c, 4, 8, 20, 8, 0.9f, rgb8(196, 150, 92));
    line(c, 4, 7.6f, 20, 7.6f, 0.3f, withAlpha(rgb8(240, 206, 150), 0.8f));
    for (float s : {-1.f, 1.f}) {
        polygon f;
        f.add(0.5f, 8 + s * 5.f);
        f.add(4.f, 8 + s * 5.f);
        f.add(9.f, 8 + s * 0.9f);
        f.add(5.f, 8 + s * 0.9f);
        fillPolygon(c, f, s < 0 ? pal::red : shade(pal::red, 0.7f));
    }
    polygon head;
    head.add(17.5f, 4.2f);
    head.add(24.9f, 8);
    head.add(17.5f, 11.8f);
    head.add(19.5f, 8);
    fillPolygon(c, head, pal::steel4);
    line(c, 19.5f, 8, 24.f, 8, 0.35f, pal::white);
}

void paintCreeper(canvas& c)
{
    // Feet on the bottom edge (the origin (8, 16) is where it stands). A hot
    // orange shell with a dark visor and a red eye: it reads as a threat on
    // the dark steel and on the bark alike.
    for (float x : {4.8f, 11.2f})
        c.fill(x - 3, 12, x + 3, 16, [x](float px, float py) { return sdBox(px, py, x - 2.4f, 12.5f, x + 2.4f, 16, 1.2f); },
               [](float, float) { return pal::ink; });
    for (float x : {4.8f, 11.2f})
        c.fill(x - 3, 12, x + 3, 16, [x](float px, float py) { return sdBox(px, py, x - 1.6f, 13.f, x + 1.6f, 15.2f, 0.8f); },
               [](float, float) { return pal::steel2; });
    c.fill(0, 1, 16, 15, [](float px, float py) { return sdEllipse(px, py, 8, 8.3f, 7.6f, 6.6f); },
           [](float, float) { return pal::ink; });
    c.fill(1, 2, 15, 15, [](float px, float py) { return sdEllipse(px, py, 8, 8.3f, 6.6f, 5.7f); },
           [](float px, float py) {
               float t = clamp01((px - 4 + py - 4) / 14.f);
               return mix(rgb8(255, 170, 80), rgb8(178, 52, 20), t);
           });
    // Warning notches on the shell.
    for (float x : {4.5f, 8.f, 11.5f})
        line(c, x, 12.2f, x + 1.2f, 10.9f, 0.45f, withAlpha(pal::ink, 0.8f));
    // The visor and its eye.
    c.fill(2, 5, 14, 11, [](float px, float py) { return sdBox(px, py, 3.f, 5.8f, 13.f, 9.6f, 1.8f); },
           [](float, float) { return rgb8(22, 8, 8); });
    disc(c, 9.5f, 7.7f, 1.7f, pal::red);
    disc(c, 9.5f, 7.7f, 0.8f, pal::yellow);
    glow(c, 9.5f, 7.7f, 3.5f, withAlpha(pal::red, 0.8f));
    // Fuse with a spark.
    line(c, 8, 2, 9.6f, 0.8f, 0.55f, pal::steel3);
    disc(c, 10.2f, 0.8f, 0.9f, pal::yellow);
}

void paintElectricitySupport(canvas& c)
{
    disc(c, 8, 8, 7.5f, pal::ink);
    c.fill(0, 0, 16, 16, [](float px, float py) { return sdCircle(px, py, 8, 8, 6.5f); },
           [](float px, float py) { return mix(pal::steel3, pal::steel0, (px + py) / 20.f); });
    for (int k = 0; k < 6; ++k) {
        float a = k * 3.14159f / 3.f;
        disc(c, 8 + 5.f * std::cos(a), 8 + 5.f * std::sin(a), 0.8f, pal::steel4);
    }
    disc(c, 8, 8, 3.4f, shade(pal::yellow, 0.6f));
    disc(c, 8, 8, 2.4f, pal::yellow);
    glow(c, 8, 8, 6, withAlpha(pal::yellow, 0.8f));
    disc(c, 7.3f, 7.3f, 0.9f, pal::white);
}

void paintCoeur(canvas& c)
{
    auto heart = [](float px, float py) {
        float d1 = sdCircle(px, py, 5.2f, 6.0f, 3.9f);
        float d2 = sdCircle(px, py, 10.8f, 6.0f, 3.9f);
        polygon p;
        p.add(1.6f, 7.4f);
        p.add(8, 14.6f);
        p.add(14.4f, 7.4f);
        p.add(8, 5.f);
        return std::min(std::min(d1, d2), p.sdf(px, py));
    };
    c.fill(0, 0, 16, 16, [&](float px, float py) { return heart(px, py) - 1.f; }, [](float, float) { return rgb8(40, 6, 12); });
    c.fill(0, 0, 16, 16, heart, [](float px, float py) {
        return mix(rgb8(255, 96, 110), rgb8(180, 20, 40), clamp01((px * 0.3f + py) / 16.f));
    });
    disc(c, 5, 5.5f, 1.3f, withAlpha(pal::white, 0.85f));
}

void paintButton(canvas& c, int state)
{
    // Four states: the ring of three lights fills up, and the last state
    // lights the core.
    disc(c, 8, 8, 7.8f, pal::ink);
    c.fill(0, 0, 16, 16, [](float px, float py) { return sdCircle(px, py, 8, 8, 7.f); },
           [](float px, float py) { return mix(pal::steel3, pal::steel0, (px + py) / 18.f); });
    for (int k = 0; k < 3; ++k) {
        bool lit = k < state;
        float a0 = -1.5708f + k * 2.0944f + 0.25f, a1 = a0 + 2.0944f - 0.5f;
        c.fill(0, 0, 16, 16,
               [&](float px, float py) {
                   float a = std::atan2(py - 8, px - 8);
                   float da = a - a0;
                   while (da < 0)
                       da += 6.28318f;
                   float ring = std::fabs(std::hypot(px - 8, py - 8) - 5.3f) - 1.1f;
                   return da <= a1 - a0 ? ring : 1.f;
               },
               [&](float, float) { return lit ? pal::cyan : rgb8(24, 40, 50); });
    }
    bool full = state >= 3;
    disc(c, 8, 8, 3.f, full ? pal::white : pal::steel1);
    if (full) {
        glow(c, 8, 8, 8, withAlpha(pal::cyan, 0.9f));
        disc(c, 8, 8, 2.f, pal::white);
    } else {
        disc(c, 7.4f, 7.4f, 1.f, withAlpha(pal::steel4, 0.6f));
    }
}

void paintBackground(canvas& c)
{
    // One 24-pixel panel of the back wall: dark, low contrast, seamless.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            float n = fbm(x + 0.5f, y + 0.5f, 24, 24, 6.f, 2, 5) - 0.5f;
            rgba col = shade(pal::back1, 1.f + n * 0.12f);
            if (x == 23 || y == 23)
                col = pal::back0;
            else if (x == 0 || y == 0)
                col = pal::back2;
            c.put(x, y, col);
        }
    c.put(3, 3, pal::back2);
    c.put(4, 4, pal::back0);
    c.put(20, 20, pal::back0);
    c.put(19, 19, pal::back2);
}

void paintHero(canvas& c, bool facingLeft)
{
    // Painted facing right, then mirrored for the left picture.
    canvas h(30, 30);
    auto body = [](float px, float py) { return sdEllipse(px, py, 15, 15.8f, 11.2f, 11.f); };
    // Feet.
    for (float x : {10.f, 19.5f})
        h.fill(x - 5, 23, x + 5, 30, [x](float px, float py) { return sdEllipse(px, py, x, 27.2f, 4.f, 2.6f); },
               [](float, float) { return pal::heroInk; });
    for (float x : {10.f, 19.5f})
        h.fill(x - 5, 23, x + 5, 30, [x](float px, float py) { return sdEllipse(px, py, x, 27.f, 3.f, 1.7f); },
               [](float, float) { return pal::goldShade; });
    // Sprout.
    h.fill(8, 0, 16, 6, [](float px, float py) { return sdEllipse(px, py, 11.5f, 2.6f, 3.4f, 1.8f); },
           [](float, float) { return pal::heroInk; });
    h.fill(8, 0, 16, 6, [](float px, float py) { return sdEllipse(px, py, 11.5f, 2.6f, 2.6f, 1.1f); },
           [](float, float) { return pal::leaf; });
    line(h, 14, 5.5f, 14.5f, 2.2f, 0.6f, pal::heroInk);
    // Body with outline and shading.
    h.fill(2, 3, 28, 28, [&](float px, float py) { return body(px, py) - 1.2f; }, [](float, float) { return pal::heroInk; });
    h.fill(2, 3, 28, 28, body, [](float px, float py) {
        float t = clamp01((py - 6.f) / 20.f + (px - 15.f) / 60.f);
        return mix(shade(pal::gold, 1.15f), pal::goldShade, t * t);
    });
    disc(h, 9.5f, 9.5f, 2.f, withAlpha(pal::white, 0.55f));
    // Eye, looking ahead.
    h.fill(15, 7, 26, 19, [](float px, float py) { return sdEllipse(px, py, 20.f, 13.f, 4.f, 4.6f); },
           [](float, float) { return pal::heroInk; });
    h.fill(15, 7, 26, 19, [](float px, float py) { return sdEllipse(px, py, 20.f, 13.f, 3.1f, 3.7f); },
           [](float, float) { return pal::white; });
    disc(h, 21.4f, 13.4f, 1.9f, pal::heroInk);
    disc(h, 22.f, 12.5f, 0.7f, pal::white);
    // Cheek and scarf.
    disc(h, 12.5f, 16.f, 1.8f, withAlpha(rgb8(255, 120, 90), 0.5f));
    h.fill(4, 19, 26, 24, [&](float px, float py) {
        return std::max(body(px, py), std::fabs(py - 21.6f - (px - 15) * 0.05f) - 1.5f);
    }, [](float px, float) { return mix(pal::cyan, pal::cyanDim, px / 30.f); });
    line(h, 5.5f, 21.5f, 2.f, 24.5f, 1.1f, pal::cyanDim);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            rgba px = h.get(facingLeft ? 29 - x : x, y);
            if (px.a > 0.f)
                c.put(x, y, px);
        }
}

void paintLampe(canvas& c)
{
    // A hanging lamp (48 × 64): cord, shade, bulb and a faint cone of light.
    c.fill(0, 20, 48, 64,
           [](float px, float py) {
               float half = 6.f + (py - 22.f) * 0.45f;
               return std::max(std::fabs(px - 24.f) - half, std::max(22.f - py, py - 63.f));
           },
           [](float, float py) { return withAlpha(pal::cyan, 0.16f * (1.f - (py - 22.f) / 42.f)); });
    line(c, 24, 0, 24, 13, 0.6f, pal::ink);
    polygon shadeShape;
    shadeShape.add(19, 12);
    shadeShape.add(29, 12);
    shadeShape.add(36, 22);
    shadeShape.add(12, 22);
    fillPolygon(c, shadeShape, pal::steel1);
    line(c, 13, 21.5f, 35, 21.5f, 0.7f, pal::steel3);
    disc(c, 24, 22.5f, 3.5f, rgb8(220, 252, 255));
    glow(c, 24, 23, 12, withAlpha(pal::cyan, 0.7f));
}

void paintDecorGlass(canvas& c)
{
    // A window in the back wall (64 × 64).
    bevelPlate(c, 0, 0, 64, 64, pal::steel1, 51, 2);
    for (int py = 0; py < 2; ++py)
        for (int px = 0; px < 2; ++px) {
            float x0 = 5 + px * 28.f, y0 = 5 + py * 28.f;
            c.fill(x0, y0, x0 + 26, y0 + 26, [=](float x, float y) { return sdBox(x, y, x0, y0, x0 + 26, y0 + 26, 1.f); },
                   [=](float, float y) { return mix(rgb8(20, 50, 70), rgb8(10, 24, 36), (y - 5) / 58.f); });
            line(c, x0 + 4, y0 + 16, x0 + 16, y0 + 4, 1.f, withAlpha(pal::white, 0.22f));
            line(c, x0 + 9, y0 + 21, x0 + 21, y0 + 9, 0.5f, withAlpha(pal::white, 0.15f));
        }
    for (float x : {4.f, 60.f})
        for (float y : {4.f, 60.f})
            rivet(c, x, y, 1.2f, pal::steel1);
}

void paintPipe(canvas& c)
{
    // A vertical pipe 32 wide at x 3..35 with its flange on top (38 × 96);
    // drawn with origin (3, 0), or turned over with origin (35, 96).
    c.fill(3, 0, 35, 96, [](float px, float py) { return sdBox(px, py, 4, 0, 34, 96, 0.f); },
           [](float px, float) {
               float t = (px - 4.f) / 30.f;
               float light = 0.55f + 0.75f * std::sin(t * 3.14159f) * (1.f - 0.5f * t);
               return shade(mix(pal::steel2, pal::cyanDim, 0.25f), light);
           });
    for (float y : {0.f, 56.f}) {
        bevelPlate(c, 0, int(y), 38, int(y) + 9, pal::steel2, unsigned(y) + 70, 1);
        for (float x : {5.f, 19.f, 33.f})
            rivet(c, x, y + 4.5f, 1.3f, pal::steel2);
    }
}

namespace {

// A key cap: a light top face over a darker side, dark outline.
void keyCap(canvas& c, float x0, float y0, float x1, float y1)
{
    c.fill(x0, y0, x1, y1, [=](float px, float py) { return sdBox(px, py, x0, y0, x1, y1, 5.f); },
           [](float, float) { return rgb8(26, 30, 38); });
    c.fill(x0, y0, x1, y1, [=](float px, float py) { return sdBox(px, py, x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 4.f); },
           [](float, float) { return rgb8(150, 158, 170); });
    c.fill(x0, y0, x1, y1, [=](float px, float py) { return sdBox(px, py, x0 + 3, y0 + 2.5f, x1 - 3, y1 - 6.5f, 3.f); },
           [=](float, float py) { return mix(rgb8(240, 243, 247), rgb8(206, 212, 222), (py - y0) / (y1 - y0)); });
}

} // namespace

void paintSpaceKey(canvas& c)
{
    // 128 wide, drawn at the panel's right edge less 128; only its top 35
    // rows show above the window's bottom, so the key lies there.
    keyCap(c, 2, 1, 126, 34);
    // The space sign: an open box.
    rgba mark = rgb8(60, 66, 80);
    line(c, 44, 14, 44, 20, 1.3f, mark);
    line(c, 84, 14, 84, 20, 1.3f, mark);
    line(c, 44, 20, 84, 20, 1.3f, mark);
}

void paintArrowKeys(canvas& c)
{
    // Four arrow keys (104 × 72): up above left, down and right.
    struct key {
        float x, y, dx, dy;
    };
    const key keys[] = {{36, 2, 0, -1}, {2, 38, -1, 0}, {36, 38, 0, 1}, {70, 38, 1, 0}};
    for (const key& k : keys) {
        keyCap(c, k.x, k.y, k.x + 32, k.y + 32);
        float cx = k.x + 16, cy = k.y + 13.5f;
        polygon tri;
        float px = -k.dy, py = k.dx;
        tri.add(cx + k.dx * 7, cy + k.dy * 7);
        tri.add(cx - k.dx * 4 + px * 6, cy - k.dy * 4 + py * 6);
        tri.add(cx - k.dx * 4 - px * 6, cy - k.dy * 4 - py * 6);
        fillPolygon(c, tri, rgb8(60, 66, 80));
    }
}

void paintSteelWall(canvas& c)
{
    // The Workshop's walls, floors and ledges: dark riveted plating in 32-pixel
    // panels. Every panel is painted the same, so pieces laid side by side or
    // over each other on the 32-pixel grid join without a seam; it is darker
    // and plainer than the crates and platforms, which are the blocks that move.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            int px = x % 32, py = y % 32;
            float k = 1.f - 0.1f * float(py) / 32.f;
            if (((px + py) / 3) % 4 == 0)
                k *= 0.93f;
            rgba col = shade(pal::steel1, k);
            if (px == 0 || py == 0)
                col = shade(pal::steel1, 1.25f);
            else if (px == 31 || py == 31)
                col = pal::steel0;
            else if (py == 16)
                col = shade(pal::steel0, 1.1f);
            c.put(x, y, col);
        }
    for (int y = 0; y < c.height(); y += 32)
        for (int x = 0; x < c.width(); x += 32)
            for (float rx : {4.5f, 27.5f})
                for (float ry : {4.5f, 27.5f})
                    rivet(c, float(x) + rx, float(y) + ry, 1.1f, pal::steel1);
}

void paintPlate(canvas& c)
{
    // A pressure plate and the eye that marks it (64 × 40): the plate is the
    // bottom 8 rows, set on the floor over the plate's zone; the eye above it
    // glows on the wall behind. Only plates carry the eye.
    bevelPlate(c, 2, 32, 62, 40, pal::steel3, 71, 1);
    c.fill(6, 34, 58, 37, [](float px, float py) { return sdBox(px, py, 6.5f, 34.5f, 57.5f, 36.5f, 1.f); },
           [](float px, float) { return mix(shade(pal::hazard, 0.8f), pal::yellow, 0.5f + 0.5f * std::sin(px * 0.5f)); });
    auto almond = [](float px, float py) {
        float u = (px - 32.f) / 17.f;
        float half = 9.f * std::max(0.f, 1.f - u * u);
        return std::max(std::fabs(py - 14.f) - half, std::fabs(px - 32.f) - 17.f);
    };
    glow(c, 32, 14, 20, withAlpha(pal::hazard, 0.35f));
    c.fill(12, 2, 52, 26, almond, [](float, float py) { return mix(rgb8(250, 236, 200), rgb8(190, 170, 130), (py - 5) / 18.f); });
    c.fill(12, 2, 52, 26, [&](float px, float py) { return std::max(almond(px, py), sdCircle(px, py, 32, 14, 7.5f)); },
           [](float px, float py) { return mix(rgb8(255, 200, 60), rgb8(170, 70, 10), std::hypot(px - 32, py - 14) / 7.5f); });
    c.fill(12, 2, 52, 26, [&](float px, float py) { return std::max(almond(px, py), sdEllipse(px, py, 32, 14, 2.2f, 6.f)); },
           [](float, float) { return rgb8(10, 4, 2); });
    disc(c, 29, 11, 1.6f, withAlpha(pal::white, 0.9f));
    // The eye looks down at its plate: a dotted line of light between them.
    for (float y = 25.f; y < 32.f; y += 3.f)
        disc(c, 32, y, 0.9f, withAlpha(pal::hazard, 0.8f));
}
